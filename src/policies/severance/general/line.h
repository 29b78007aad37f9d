#pragma once

#include "policies/common/policy_run.h"
#include "runtime/number.h"

namespace vorta::severance {

/// An employee's line of the listing. The rows are written from these same rounded figures.
struct Line {
    std::string nomina, empleado, apenmb, rel_sind;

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

    Date f_liq, f_ini, fch_l50;
    Date f_ult_pag;  ///< First day of the interest count.
    Date fch_fnl_cns, f_retiro;
};

Listing<Line> describe_listing(const PolicyRun& run, Date f_ult_cons);

}  // namespace vorta::severance
