#pragma once

// The liquidation of one case: what a day of service is worth, the severance that the days earn, its interest, and
// the history row that stores them. Each step reads the case and the steps before it, and returns what it found.

#include "policies/severance/general/line.h"

namespace vorta::severance {

/// What a day of service is worth, and the absences that come off the days.
struct Salary {
    Date f_ini;                            ///< Start of the average's window, where the concept fixes it.
    Date f_finacu;                         ///< Its end.
    int dia_slr_prm = 0;                   ///< Its days.
    double dia_aus = 0, dias_au_ulta = 0;  ///< Absence days in all, and in the last year.
    double slr_bsc_mes = 0;                ///< Basic monthly salary.
    double prom_mes = 0;                   ///< The average, per month unless "Pmc:ClaseSal" says otherwise.
    double w_diascalctt = 0;               ///< Its divisor.
};

/// `liquida`. Throws `BadData` for an employee without a basic or an average salary.
Salary liquida(const Case& c);

/// The severance that the service earns, set against what the history says was consolidated and paid. The figures
/// that the line shows are rounded as it shows them, since the later steps read them back so.
struct Accrual {
    double prom_dia = 0;     ///< A day's average pay.
    Rounded<0> sal_pro_r;    ///< A month's.
    Period service;          ///< The days of service counted; the interest counts to the same last day.
    Rounded<2> dias_t_t;     ///< Their number.
    Rounded<2> dias_r;       ///< The absence days taken off them.
    double vlr_cst_cns = 0;  ///< What they earn.
    Rounded<0> ces_pag_act;  ///< Paid this year, with last year's row where the concept carries it over.
    double int_pag_act = 0;  ///< Interest paid this year, likewise.
    Rounded<0> cst_cau_ttl;  ///< Accrued in all.
    Rounded<2> ces_con_act;  ///< The balance: accrued less paid.
    Rounded<0> ces_con_cau;  ///< Accrued in the period.
    Rounded<0> ces_cau_act;  ///< Accrued this year.
};

/// `LiquidarCes`.
Accrual liquidar_ces(const Case& c, const Salary& salary);

/// The interest on the severance.
struct Interest {
    Date f_ult_pag;          ///< First day of the count.
    double por_int = 0;      ///< The rate for the days counted.
    Rounded<0> ces_con_cau;  ///< The severance accrued in the period, never negative where all of it bears interest.
    Rounded<2> int_con_act;  ///< The balance.
    Rounded<0> int_con_cau;  ///< Accrued.
};

/// `CES_INT`.
Interest ces_int(const Case& c, const Salary& salary, const Accrual& accrual);

/// `GRAB_CES`: writes the history row of the run's date from the line's figures, where the run may write over what is
/// stored. Returns the figures as the row stores them: rounded, and a leaver's emptied unless "Pmc:GrabarRet" keeps
/// them. `retirado` is whether the employee is closed as a leaver; `dia_aus` the absence days.
Figures grab_ces(const Case& c, const Figures& figures, bool retirado, double dia_aus);

}  // namespace vorta::severance
