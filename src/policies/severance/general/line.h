#pragma once

#include "policies/severance/general/case.h"

namespace vorta::severance {

/// The figures that the history row stores and the line lists: as the liquidation finds them, then as the history row
/// rounds them and as the period's payments leave them. Each is rounded as the line shows it at every hand-over,
/// since the later steps read it back so.
struct Figures {
    Rounded<0> ces_con_ant;  ///< Severance at the last annual consolidation.
    Rounded<0> cst_cau_ttl;  ///< Accrued in all.
    Rounded<0> ces_con_cau;  ///< Accrued in the period.
    Rounded<0> ces_con_pag;  ///< Paid in all.
    Rounded<2> ces_con_act;  ///< The balance.
    Rounded<0> ces_cau_act;  ///< Accrued this year.
    Rounded<0> ces_pag_act;  ///< Paid this year.

    Rounded<0> int_con_ant;  ///< Interest at the last annual consolidation.
    Rounded<0> int_con_cau;  ///< Accrued.
    Rounded<0> int_con_pag;  ///< Paid.
    Rounded<2> int_con_act;  ///< The balance.

    Rounded<2> dias_t_t, dias_r;  ///< Days of service, and of absence.
    Rounded<0> sal_pro_r;         ///< Average monthly salary.
    double slr_bsc_mes = 0;       ///< Basic monthly salary.

    Date f_liq, f_ini;
    Date f_ult_pag;  ///< First day of the interest count.
};

/// An employee's line of the listing: who they are, and the figures that their rows were written from.
struct Line : Figures {
    std::string nomina, empleado, apenmb, rel_sind;
    Date fch_l50;
    Date fch_fnl_cns, f_retiro;
};

/// Who the employee is to the listing, beside the figures. Only a consolidated employee's line shows the union
/// relation; one written for their payments only leaves it blank.
Line line_of(const Case& c, const Figures& figures, bool consolidated);

Listing<Line> describe_listing(const PolicyRun& run, Date f_ult_cons);

}  // namespace vorta::severance
