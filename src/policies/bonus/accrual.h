#pragma once

// From days and salary to the bonus accrued: the steps that SPRGN and SPRES take alike.

#include "policies/bonus/standing.h"

namespace vorta::bonus {

/// The pay that is averaged.
struct Window {
    Date f_finacu;      ///< Its last day.
    int diaslrprm = 0;  ///< Its length.
};

/// The days that earn the bonus.
struct BonusPeriod {
    Date f_prim;             ///< The day before the first, or the first itself: see `count_days`.
    Date fch_fnl;            ///< The last.
    bool sumdiaemp = false;  ///< It starts on the hire date.
};

struct Salary {
    double slr_bsc_mes = 0;              ///< A month of basic salary.
    double prom_mes = 0;                 ///< The base of the bonus,
    double prom_dia = 0;                 ///< and a day of it.
    bool fixed = false;                  ///< The base is itself the bonus of a whole half-year.
    std::optional<double> w_diascalctt;  ///< The days of the average, if one was asked for.
};

struct Accrual {
    BonusPeriod period;
    Salary salary;
    double dia_aus = 0;     ///< Days absent.
    double dias_prima = 0;  ///< Days that earn the bonus, net of those.
    double dias_p = 0;      ///< The days of pay that they are worth.
    double valor = 0;       ///< The bonus, as it is printed.
};

/// What the bonus days add to make up February at their date, traced as the bonus traces it.
int sumdiafebrero(const Case& c);

/// `f_ul_pag`, or without it the start of the window.
Date period_start(const Case& c, Date f_ul_pag, const Window& window);
/// From `start`, or from the hire date if that is later.
BonusPeriod since_hiring(const Case& c, Date start, Date fch_fnl);
/// The end of the pay period that holds the consolidation date.
Date end_of_pay_period(const Case& c);
double count_days(const Case& c, const BonusPeriod& period, int sumdiafebrero);
double absences(const Case& c, Date f_prim);

/// A month of the salary in force, or 0.
double monthly_basic(const Case& c);
/// Throws `BadData` unless it is above 0.
double require_basic(const Case& c, double slr_bsc_mes);
/// The base of the bonus in pesos, and a day of it: `fixed`, or else the average of the window. Throws `BadData`
/// unless the base is above 0.
Salary salary_base(const Case& c, double slr_bsc_mes, std::optional<double> fixed, const Window& window,
                   double dia_aus);

/// Completes the accrual with its days of pay and its value, not yet rounded.
Accrual valor_prima(const Case& c, Accrual accrual);

/// `LOC:DIAS_P` holds five characters, so stored days lose the decimals that do not fit.
double in_five_characters(double days);

}  // namespace vorta::bonus
