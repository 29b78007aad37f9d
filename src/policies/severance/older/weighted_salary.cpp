#include "policies/severance/older/weighted_salary.h"

#include "runtime/day_count.h"
#include "runtime/legal.h"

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
int segment_days(Date from, Date until, const Calendar& calendar) {
    return (calendar.real_days ? days_actual(from, until) : days_360_end_capped(from, until)) - 1;
}

int manejofebrero(Employee& e, Date until, const Calendar& calendar) {
    if (until.month() != 2 || !calendar.february) return 0;
    e.trace(" DayF$ ", o_lastday(until), " datefeb$ ", until.last_of_month(), " HSL:F_Aumento ", until);
    const int complement = february_complement(until);
    if (complement > 0) e.trace(" sumdiafebrero# ", complement);
    return complement;
}

/// The first change after `date` that has already come about, or null.
const Hsl* siguiente_cambio(Employee& e, Date date) {
    for (const Hsl& row : e.rows<Hsl>())
        if (row.f_aumento > date && row.f_aumento <= e.run.f_cierre) return &row;
    return nullptr;
}

/// The salary in force at `start`, up to the first change. This segment has no February complement.
Weights ult_slr(Employee& e, const Tnm& tnm, const Calendar& calendar, Date start, Date first_change) {
    const Hsl* in_force = e.drumo.o_cnshsl(e.emp, start);
    const double salary = in_force ? in_force->salario : 0;
    e.trace(" Inicio ult_slr FchUltSlr$ ", first_change, " SlrBscPrd$ ", salary, " tnm:dias_p ", tnm.dias_p);
    Weights weights;
    if (salary <= 0 || !first_change) return weights;

    const double sal1 = salary / tnm.dias_p;
    const int days = segment_days(start, first_change, calendar);
    weights.add(sal1, days);
    e.trace("      Pmc:TipCld ", calendar.letter, " FchUltSlr$ ", first_change, " F_IniChg$ ", start, " Dias_CH1$ ",
            days, " dias$ ", weights.dias, " SAL_dia$ ", weights.sal_dia, " SAL1$ ", sal1);
    e.trace(" Fin ult_slr SAL1$ ", Date::from_number(sal1), " SlrBscPrd$ ", salary, " Dias_CH1$ ", days, " dias$ ",
            weights.dias, " SAL_dia$ ", weights.sal_dia);
    return weights;
}

/// 0 when there are no days to weigh.
double cambios_sal(Employee& e, const Tnm& tnm, const Calendar& calendar, Date start) {
    e.trace(" ");
    e.trace(" Inicio cambios_Sal F_IniChg$ ", start, " Glo:f_cierre ", e.run.f_cierre, " Pmc:TipCld ", calendar.letter);
    const Hsl* change = siguiente_cambio(e, start);
    const Date first_change = change ? change->f_aumento : Date{};
    Weights weights = ult_slr(e, tnm, calendar, start, first_change);
    e.trace(" ");
    e.trace(" Se van a Mirar los cambios F_IniChg$ ", first_change, " HSL:F_AUMENTO ", first_change);

    while (change) {
        const Date from = change->f_aumento;
        const double sal1 = change->salario / tnm.dias_p;
        change = siguiente_cambio(e, from);
        const bool last = change == nullptr;
        const Date until = last ? e.run.f_cierre : change->f_aumento;
        e.trace(" Despues del Next HSL:F_AUMENTO ", until, " F_IniChg$ ", from, " done# ", last, " SAL1$ ", sal1);

        const int february = manejofebrero(e, until, calendar);
        const int days = segment_days(from, until, calendar) + february + (last ? 1 : 0);
        weights.add(sal1, days);
        if (e.trace)
            e.trace(" HSL:F_AUMENTO ", until, " F_IniChg$ ", from, " Dias_CH1$ ", days, " dias$ ", weights.dias,
                    " SAL_dia$ ", weights.sal_dia, " SAL1$ ", sal1, " sumdiafebrero# ", february, " DiaFfin$ ",
                    until.at_most_30th().day());
    }
    const double sal_chg = weights.dias > 0 ? weights.sal_dia / weights.dias : 0;
    e.trace(" ");
    e.trace(" Final Sal_CHG$ ", sal_chg, " Sal_dia$ ", weights.sal_dia, " dias$ ", weights.dias);
    return sal_chg;
}

}  // namespace

double tomar_slr_bsc(Employee& e, const Basis& basis, const Calendar& calendar, double dias_minimos) {
    const Date f_cierre = e.run.f_cierre;
    const Date hired = e.emp.f_antiguedad;
    const bool commercial = calendar.commercial_dates;
    double sal_bas_dia = basis.slr_bsc_prd / basis.tnm.dias_p;
    e.trace(" Dias SAL_BAS_DIA$ ", sal_bas_dia, " Loc:SlrBscPrd ", basis.slr_bsc_prd, " TNM:DIAS_P ", basis.tnm.dias_p);

    const Date f_lim = commercial ? o_fchcomercial(f_cierre, whole_int(dias_minimos))
                                  : Date::from_number(f_cierre.number() - dias_minimos + 1);
    e.trace(" f_lim$ ", f_lim, " Glo:f_cierre ", f_cierre, " DIAS_MINIMOS ", dias_minimos, " Pmc:TipCld ",
            calendar.letter, " emp:f_antiguedad ", hired);

    Date f_ini_chg;
    if (hired <= f_lim && Period{f_lim, f_cierre}.holds(basis.fch_ult_slr)) {
        f_ini_chg = std::max(commercial ? o_fchcomercial(f_cierre, legal::year_days) : f_cierre - 364, hired);
        sal_bas_dia = positive_or(cambios_sal(e, basis.tnm, calendar, f_ini_chg), sal_bas_dia);
    }
    e.trace(" Sal_Pro_LIQ$ ", sal_bas_dia, " Glo:f_cierre ", f_cierre, " F_IniChg$ ", f_ini_chg, " emp:f_antiguedad ",
            hired);
    return sal_bas_dia;
}

}  // namespace vorta::severance::older
