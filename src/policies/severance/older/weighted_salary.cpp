#include "policies/severance/older/weighted_salary.h"

#include "runtime/day_count.h"

namespace vorta::severance::older {
namespace {

struct Weights {
    double dias = 0;
    double sal_dia = 0;  ///< Each daily salary times its days.

    void add(double daily_salary, int days) {
        dias += days;
        sal_dia += daily_salary * days;
    }
};

/// From `from` to the day before `until`.
int segment_days(Date from, Date until, const Calendar& calendar) { return calendar.days(from, until) - 1; }

/// The first change after `date` that has already come about, or null.
const Hsl* siguiente_cambio(Employee& e, Date date) {
    const std::span<const Hsl> rows = e.rows<Hsl>();
    for (const Hsl& row : rows)
        if (row.f_aumento > date && row.f_aumento <= e.run.f_cierre) {
            require_one_salary(rows, row);
            return &row;
        }
    return nullptr;
}

void trace_first_segment(Employee& e, const Calendar& calendar, Period segment, double salary, double sal1, int days,
                         const Weights& weights) {
    e.trace("      Pmc:TipCld ", calendar.letter(), " FchUltSlr$ ", segment.to, " F_IniChg$ ", segment.from,
            " Dias_CH1$ ", days, " dias$ ", weights.dias, " SAL_dia$ ", weights.sal_dia, " SAL1$ ", sal1);
    e.trace(" Fin ult_slr SAL1$ ", Date::from_number(sal1), " SlrBscPrd$ ", salary, " Dias_CH1$ ", days, " dias$ ",
            weights.dias, " SAL_dia$ ", weights.sal_dia);
}

/// The salary in force at `start`, up to the first change. This segment has no February complement.
Weights ult_slr(Employee& e, const Tnm& tnm, const Calendar& calendar, Date start, Date first_change) {
    const Hsl* in_force = e.drumo.o_cnshsl(e.emp, start);
    const double salary = in_force ? in_force->salario : 0;
    e.trace(" Inicio ult_slr FchUltSlr$ ", first_change, " SlrBscPrd$ ", salary, " tnm:dias_p ", tnm.dias_p);
    if (salary <= 0 || !first_change) return {};

    const double sal1 = salary / tnm.dias_p;
    const int days = segment_days(start, first_change, calendar);
    Weights weights;
    weights.add(sal1, days);
    trace_first_segment(e, calendar, {start, first_change}, salary, sal1, days, weights);
    return weights;
}

void trace_changes_from(Employee& e, const Calendar& calendar, Date start) {
    e.trace(" ");
    e.trace(" Inicio cambios_Sal F_IniChg$ ", start, " Glo:f_cierre ", e.run.f_cierre, " Pmc:TipCld ",
            calendar.letter());
}

void trace_first_change(Employee& e, Date first_change) {
    e.trace(" ");
    e.trace(" Se van a Mirar los cambios F_IniChg$ ", first_change, " HSL:F_AUMENTO ", first_change);
}

void trace_next_change(Employee& e, Period segment, bool last, double sal1) {
    e.trace(" Despues del Next HSL:F_AUMENTO ", segment.to, " F_IniChg$ ", segment.from, " done# ", last, " SAL1$ ",
            sal1);
}

void trace_segment(Employee& e, Period segment, int days, const Weights& weights, double sal1, int february) {
    if (!e.trace) return;
    e.trace(" HSL:F_AUMENTO ", segment.to, " F_IniChg$ ", segment.from, " Dias_CH1$ ", days, " dias$ ", weights.dias,
            " SAL_dia$ ", weights.sal_dia, " SAL1$ ", sal1, " sumdiafebrero# ", february, " DiaFfin$ ",
            segment.to.at_most_30th().day());
}

void trace_weighted(Employee& e, double sal_chg, const Weights& weights) {
    e.trace(" ");
    e.trace(" Final Sal_CHG$ ", sal_chg, " Sal_dia$ ", weights.sal_dia, " dias$ ", weights.dias);
}

/// 0 when there are no days to weigh. Each later salary counts from its change to the next, the last one to the
/// date, which it counts too.
double cambios_sal(Employee& e, const Tnm& tnm, const Calendar& calendar, Date start) {
    trace_changes_from(e, calendar, start);
    const Hsl* change = siguiente_cambio(e, start);
    const Date first_change = change ? change->f_aumento : Date{};
    Weights weights = ult_slr(e, tnm, calendar, start, first_change);
    trace_first_change(e, first_change);

    while (change) {
        const Date from = change->f_aumento;
        const double sal1 = change->salario / tnm.dias_p;
        change = siguiente_cambio(e, from);
        const bool last = change == nullptr;
        const Period segment{from, last ? e.run.f_cierre : change->f_aumento};
        trace_next_change(e, segment, last, sal1);

        const int february = manejofebrero(e.trace, calendar, segment.to, " HSL:F_Aumento ");
        const int days = segment_days(segment.from, segment.to, calendar) + february + (last ? 1 : 0);
        weights.add(sal1, days);
        trace_segment(e, segment, days, weights, sal1, february);
    }
    const double sal_chg = weights.dias > 0 ? weights.sal_dia / weights.dias : 0;
    trace_weighted(e, sal_chg, weights);
    return sal_chg;
}

/// The last year of service, over which a salary that varied is averaged: a year back from the date, in months of 30
/// under "C" and in the calendar's days otherwise. Not before the hire date. On calendar days the date is one of the
/// year's days; under "C" the year lies wholly before it, and the span holds one day more.
Date weighing_start(Employee& e, const Calendar& calendar) {
    const Date f_cierre = e.run.f_cierre;
    const Date year_back = calendar.first_of_last(f_cierre, calendar.year_days(f_cierre));
    return std::max(year_back, e.emp.f_antiguedad);
}

void trace_basic(Employee& e, const Basis& basis, double sal_bas_dia) {
    e.trace(" Dias SAL_BAS_DIA$ ", sal_bas_dia, " Loc:SlrBscPrd ", basis.slr_bsc_prd, " TNM:DIAS_P ", basis.tnm.dias_p);
}

void trace_limit(Employee& e, const Calendar& calendar, Date f_lim, double dias_minimos) {
    e.trace(" f_lim$ ", f_lim, " Glo:f_cierre ", e.run.f_cierre, " DIAS_MINIMOS ", dias_minimos, " Pmc:TipCld ",
            calendar.letter(), " emp:f_antiguedad ", e.emp.f_antiguedad);
}

void trace_basic_salary(Employee& e, double sal_bas_dia, Date f_ini_chg) {
    e.trace(" Sal_Pro_LIQ$ ", sal_bas_dia, " Glo:f_cierre ", e.run.f_cierre, " F_IniChg$ ", f_ini_chg,
            " emp:f_antiguedad ", e.emp.f_antiguedad);
}

}  // namespace

double tomar_slr_bsc(Employee& e, const Basis& basis, const Calendar& calendar, double dias_minimos) {
    const Date f_cierre = e.run.f_cierre;
    const double in_force = basis.slr_bsc_prd / basis.tnm.dias_p;
    trace_basic(e, basis, in_force);
    const Date f_lim = calendar.first_of_last(f_cierre, dias_minimos);
    trace_limit(e, calendar, f_lim, dias_minimos);

    const bool changed = e.emp.f_antiguedad <= f_lim && Period{f_lim, f_cierre}.holds(basis.fch_ult_slr);
    const Date f_ini_chg = changed ? weighing_start(e, calendar) : Date{};
    const double sal_bas_dia =
        changed ? positive_or(cambios_sal(e, basis.tnm, calendar, f_ini_chg), in_force) : in_force;
    trace_basic_salary(e, sal_bas_dia, f_ini_chg);
    return sal_bas_dia;
}

}  // namespace vorta::severance::older
