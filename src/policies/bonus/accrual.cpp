/*
 * Computes a bonus accrual step by step. The period comes first, from `period_start` and
 * `since_hiring`, and gives the days that `count_days` counts; `salary_base` finds the monthly
 * base and derives a day's pay from it; `valor_prima` joins days and salary into the value. The
 * steps share the read-only `Case`, pass results on by value, and trace their figures as they go.
 * Two calendars are in play: `tip_cld` counts the bonus days, `tip_cld_prom` the averaging window.
 */
#include "policies/bonus/accrual.h"

#include <cmath>

#include "frame/currency.h"
#include "runtime/day_count.h"
#include "runtime/number.h"

namespace vorta::bonus {

namespace {

void trace_february(const Case& c, int sumdiafebrero) {
    if (sumdiafebrero > 0) c.e.trace(" DayF$ ", c.loc.f_consol.day(), " loc:f_consol ", c.loc.f_consol);
    c.e.trace(" sumdiafebrero# ", sumdiafebrero);
}

void trace_period(const Case& c, const BonusPeriod& period) {
    c.e.trace("  F_Prim$ ", period.f_prim, " sumdiaemp# ", period.sumdiaemp);
    c.e.trace("  FchFnl$ ", period.fch_fnl);
}

void trace_absences(const Case& c, Period window, double days) {
    c.e.trace(" Dias de Ausencia Total ", days, " del ", window.from, " al ", window.to);
    c.e.trace(" Dias de Ausencia Ultimo Ano ", days, named("Pmc:APlicaAu"), c.pmc.days.aplica_au);
}

void trace_day_of(const Case& c, double prom_mes, double prom_dia) {
    c.e.trace(" RPT:Slr_Bse_Liq ", round_to(prom_mes));
    c.e.trace(" Promedio Dia ", prom_dia);
}

// Works on a copy of the configured parameters, so one employee's window and absences do not leak
// into the next. The absences are passed on only under `aplica_au`, and as 0 otherwise.
AverageSalary average_salary(const Case& c, const Window& window, double dia_aus) {
    Prs prs = c.pmc.salary.prs;
    prs.f_fin = window.f_finacu;
    prs.diaslrprm = window.diaslrprm;
    prs.tipcld = read_calendar(CalendarReader::average_salary, c.loc.tip_cld_prom.letter());
    prs.diasause = c.pmc.days.aplica_au ? dia_aus : 0;
    const AverageSalary average = c.e.o_promsal(prs);
    c.e.trace(" Promedio ", average.value, " PRS:F_FIN ", prs.f_fin, " GLO:w_DiasCalcTt ", average.w_diascalctt);
    return average;
}

/// "Pmc:ILA" twelfths of the average.
double promedio_ila(const Case& c, double prom_mes) {
    // With 14 twelfths, a base of 1,200,000 becomes 1,400,000. Zero or less leaves the base as it
    // is.
    const double ila = c.pmc.salary.ila;
    if (ila <= 0) return prom_mes;
    const double scaled = prom_mes * ila / 12;
    c.e.trace(named("Pmc:ILA"), ila, " Loc:PromMes ", scaled);
    return scaled;
}

/// `cambio_moneda_promedio`: a base held in another currency, in pesos.
double in_local_currency(const Case& c, double prom_mes) {
    Employee& e = c.e;
    // This dialect ignores the policy's own currency setting and omits the traces before and
    // after.
    if (c.pmc.dialect.conversion == Conversion::always)
        return cambiarmoneda(e.drumo, e.emp, {CurrencyHandling::always(), c.loc.f_consol, prom_mes}, e.trace);
    e.trace(" Glo:F_Cierre ", c.loc.f_consol, " dolares antes ", prom_mes);
    const double converted =
        cambiarmoneda(e.drumo, e.emp, {c.pmc.salary.mnj_moneda, c.loc.f_consol, prom_mes}, e.trace);
    e.trace(" Glo:F_Cierre ", c.loc.f_consol, " dolares DESPUES ", converted);
    return converted;
}

double a_day_of(const Case& c, double prom_mes) {
    const Tnm& tnm = *c.e.drumo.tnm(c.e.emp);
    // A day is its share of the month's hours: with 8 hours a day and 240 a month, 2,400,000 gives
    // 80,000.
    const double prom_dia = divide(prom_mes * tnm.hrs_dia, tnm.hors_por_mes, "TNM:HORS_POR_MES");
    trace_day_of(c, prom_mes, prom_dia);
    return prom_dia;
}

void trace_value(const Case& c, const Accrual& a) {
    const DaySettings& pmc = c.pmc.days;
    c.e.trace(" --Valor A Pagar ", a.valor, " = Dias_prima ", a.dias_prima, " * Dias a Pagar ", pmc.dias_pag,
              " / Dias Semestre ", pmc.dias_semestre, " * Salario Pormedio Dia ", a.salary.prom_dia,
              named("Prs:CalculaDias"), pmc.calcula_dias);
}

}  // namespace

int sumdiafebrero(const Case& c) {
    const int sumdiafebrero = c.loc.tip_cld.february_complement(c.loc.f_consol);
    trace_february(c, sumdiafebrero);
    return sumdiafebrero;
}

Date period_start(const Case& c, Date f_ul_pag, const Window& window) {
    if (f_ul_pag) return f_ul_pag;
    // Goes back over the averaging window in the calendar of the average, not in that of the bonus
    // days.
    return c.loc.tip_cld_prom.back(window.f_finacu, window.diaslrprm);
}

BonusPeriod since_hiring(const Case& c, Date start, Date fch_fnl) {
    const Date hired = c.e.emp.f_antiguedad;
    // The flag is set only when the hire date really moved the start. A start equal to the hire
    // date leaves it false, and `count_days` then adds no day for it.
    const BonusPeriod period{std::max(start, hired), fch_fnl, start < hired};
    trace_period(c, period);
    return period;
}

Date end_of_pay_period(const Case& c) {
    c.e.trace(" ANTES O_Periodos loc:f_consol ", c.loc.f_consol);
    // Without a pay period for the date, the consolidation date itself is the end.
    const Date end = date_or(c.e.drumo.o_periodos(c.e.emp, c.loc.f_consol), c.loc.f_consol);
    c.e.trace(" DESPUES O_Periodos loc:f_consol ", end);
    return end;
}

double count_days(const Case& c, const BonusPeriod& period, int sumdiafebrero) {
    // Stored balances rest on this count: a 31st is not capped, and the two extra days can both apply.
    const int elapsed = c.loc.tip_cld.days(period.f_prim, period.fch_fnl) - 1 + sumdiafebrero;
    // If the calendar counts 181 days and February adds none, 180 have elapsed. Without the
    // `f_ul_pag` setting that makes 181, and for someone hired within the period 182.
    const int days = elapsed + (c.pmc.days.f_ul_pag ? 0 : 1) + (period.sumdiaemp ? 1 : 0);
    c.e.trace(" Dias de Prima ", days, named("Pmc:TipCld"), c.loc.tip_cld.letter(), " del ", period.f_prim, " al ",
              period.fch_fnl);
    return days;
}

double absences(const Case& c, Date f_prim) {
    const DaySettings& pmc = c.pmc.days;
    c.e.trace("  del F_Prim$ ", f_prim, named("Pmc:TipAu"), pmc.tip_au);
    if (!pmc.tip_au) return 0;
    // Configured dates take precedence over the bonus period, but the window does not open before
    // the hire date even when `fi_au` is earlier.
    const Period window{std::max(date_or(pmc.fi_au, f_prim), c.e.emp.f_antiguedad), date_or(pmc.ff_au, c.loc.f_consol)};
    const double days = c.e.drumo.o_revape(c.e.emp, window.from, window.to, pmc.agrup_cpt_au);
    trace_absences(c, window, days);
    return days;
}

double monthly_basic(const Case& c) {
    // An employee without a salary row counts as earning 0.
    const Hsl* salary = c.e.drumo.o_cnshsl(c.e.emp, c.loc.f_consol);
    return c.e.drumo.monthly_basic(c.e.emp, salary ? salary->salario : 0);
}

double require_basic(const Case& c, double slr_bsc_mes) {
    const Emp& emp = c.e.emp;
    c.e.trace(" Loc:SlrBscMes ", slr_bsc_mes);
    if (slr_bsc_mes <= 0) throw BadData{concat(" Revise ", emp.empleado, " ", emp.apellido, " Empleado sin Basico ")};
    c.e.trace(" Basico ", slr_bsc_mes, " Empleado ", emp.empleado);
    return slr_bsc_mes;
}

Salary salary_base(const Case& c, double slr_bsc_mes, std::optional<double> fixed, const Window& window,
                   double dia_aus) {
    const Emp& emp = c.e.emp;
    Salary salary{.slr_bsc_mes = slr_bsc_mes, .fixed = fixed.has_value()};
    if (fixed) {
        salary.prom_mes = *fixed;
    } else {
        const AverageSalary average = average_salary(c, window, dia_aus);
        salary.prom_mes = average.value;
        salary.w_diascalctt = average.w_diascalctt;
    }
    // Tested before the twelfths and the currency, so the check applies to the base as it was
    // given or averaged.
    if (salary.prom_mes <= 0) throw BadData{concat(c.pmc.dialect.sin_salario, emp.empleado, " ", emp.apellido)};
    if (c.pmc.dialect.ila_twelfths) salary.prom_mes = promedio_ila(c, salary.prom_mes);
    // The order matters: the day's pay is derived last, from a base already scaled and converted.
    salary.prom_mes = in_local_currency(c, salary.prom_mes);
    salary.prom_dia = a_day_of(c, salary.prom_mes);
    return salary;
}

Accrual valor_prima(const Case& c, Accrual a) {
    const DaySettings& pmc = c.pmc.days;
    c.e.trace(" Dias del Semestre ", pmc.dias_semestre);
    // The average's own count of days replaces the counted ones. A fixed base has no average, so
    // there the counted days stay.
    if (pmc.calcula_dias) a.dias_prima = a.salary.w_diascalctt.value_or(a.dias_prima);

    const double days_of_pay = a.dias_prima * pmc.dias_pag / pmc.dias_semestre;
    // For 90 days of a 180-day half-year, a fixed base of 1,000,000 gives 500,000. Otherwise, at
    // 15 days of pay, the 90 days are worth 7.5, and at 50,000 a day that gives 375,000.
    a.valor = a.salary.fixed ? a.dias_prima / pmc.dias_semestre * a.salary.prom_mes : days_of_pay * a.salary.prom_dia;
    a.dias_p = in_five_characters(a.salary.fixed ? a.dias_prima : days_of_pay);
    trace_value(c, a);
    return a;
}

double in_five_characters(double days) {
    // The sign takes one of the five characters, so negative days start with two decimals instead
    // of three. Each further digit before the point costs one more: 7.123 stays, 15.4512 becomes
    // 15.45 and 123.42 becomes 123.4.
    double scale = days < 0 ? 100 : 1000;
    for (double limit = 10; scale > 1 && std::abs(days) >= limit; limit *= 10) scale /= 10;
    return whole(days * scale) / scale;
}

}  // namespace vorta::bonus
