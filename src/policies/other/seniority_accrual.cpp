/*
 * Works out what one employee has earned of a seniority bonus since its last payment, as a
 * percentage of the average salary or as days of it. Length of service sets the step or year being
 * worked towards, that selects the table's figure, and the days since the last payment, less
 * absences, give the share earned. The order is binding: the last payment date can depend on the
 * step, and the absences are counted from that date. A missing salary is reported and yields no
 * accrual, while a missing table figure or too little service throws.
 */
#include "frame/currency.h"
#include "policies/common/routines.h"
#include "policies/other/seniority.h"
#include "runtime/day_count.h"

namespace vorta::other::seniority {

// The dialect is held by reference, so it must outlive the settings; the two constants in the
// header do.
Settings::Settings(PolicyRun& run, const ConceptVariables& v, const Dialect& which)
    : dialect{which},
      npag{v.is(pmc("Pmc:Npag"), "S")},
      tip_cld{v.text(pmc("Pmc:TipCld"))},
      tip_cld_prom{v.text(pmc("Pmc:TipCldProm"))},
      prs{average_salary_settings(v)},
      absences{v},
      f_ul_pag{v.date(pmc("Pmc:F_UlPag"))},
      dias_semestre{v.number(pmc("Pmc:Dias_semestre"))},
      dias_minimos{v.number(pmc("Pmc:Dias_Minimos"))},
      div_dias{v.number(pmc("Pmc:DivDias"))},
      divisor{whole_count(v, pmc("Pmc:Divisor"))},
      completes_february{!v.is(pmc("Pmc:MnjFebrero"), "N")},
      calcula_dias{v.is(pmc("Prs:CalculaDias"), "S")},
      sal_min_lega{run.drumo.leeresso_p(run.f_cierre.ano())},
      shown{v.text(pmc("Pmc:Npag")), padded(v.text(pmc("Prs:CalculaDias")), 4)} {
    // A window of zero or less counts as not given: SPRAN then averages over 360 days, SPRV1 over
    // 180.
    if (prs.diaslrprm <= 0) prs.diaslrprm = dialect.average_days;
}

namespace {

/// SPRAN accrues over five years of 360 days, whatever the step and the calendar. Stored balances rest on that.
constexpr double percentage_period = 5 * legal::commercial_year.only();

/// The seniority that the employee is working towards: the next step, or the year begun.
double target_years(const Case& c, double years) {
    const Settings& pmc = c.pmc;
    // With a divisor of 5, 7.2 years give (1 + 1) * 5 = 10. Exactly 5 years also give 10, since a
    // completed step already points to the next.
    if (!pmc.in_days()) return (whole(years / pmc.divisor) + 1) * pmc.divisor;
    const double completed = whole(years);
    c.e.trace(" TIEMPO ", years, " ENTERO ", completed, " DECIMAL ", years - completed);
    // 3.4 years count as 4, but exactly 3 stay 3: on the anniversary itself the year just
    // completed still applies.
    const double begun = years > completed ? completed + 1 : completed;
    c.e.trace(" TIEMPO FINAL ", begun);
    return begun;
}

double table_value(const Case& c, double tiempo) {
    if (c.e.trace) c.e.trace(" FILTRADO TAG ", sql::Statement{"TAG.CLASE_ANTG = ?", c.clase_antg});
    const Tag* row = c.e.drumo.seniority_row(c.clase_antg, tiempo);
    const double value = row ? row->var_antg_01 : 0;
    if (value <= 0) c.e.trace(" No encontro tabla ", c.clase_antg, " ", row != nullptr, " ", value);
    return value;
}

/// The period, the seniority and the table's value.
Step dias_pagar(const Case& c, int dias_ant) {
    const Settings& pmc = c.pmc;
    const double year = positive_or(pmc.dias_semestre, c.tip_cld.year_days(c.f_consol));
    // Seniority is divided by the year as given, but days accrue over its whole part, so 365.5
    // gives a period of 365. A year below 1 falls back to 360, which keeps the later division off
    // zero.
    const double period = pmc.in_days() ? positive_or(whole(year), legal::commercial_year.only()) : percentage_period;
    c.e.trace(" Dias del Año ", period);
    c.e.trace(" IR DIAS_PAGAR DIASANT ", dias_ant, label("Pmc:Dias_semestre"), year);
    // Without a full day of service the table is not read; the figure stays 0 and the caller
    // throws.
    if (dias_ant < 1) return {period};
    const double tiempo = target_years(c, dias_ant / year);
    return {period, tiempo, table_value(c, tiempo) / pmc.div_dias};
}

Date anniversary(Date hired, int year) { return {year, hired.month(), hired.day()}; }

/// The last step or anniversary reached, unless the concept gives the date.
Date last_payment(const Case& c, double tiempo) {
    const Settings& pmc = c.pmc;
    if (pmc.f_ul_pag) return pmc.f_ul_pag;
    const Date hired = c.e.emp.f_antiguedad, f_cierre = c.e.run.f_cierre;
    if (!pmc.in_days()) {
        // For a target of 10 years and a divisor of 5, someone hired in 2015 gets the 2020
        // anniversary. Service is measured in days, so it can complete a step before that date
        // arrives; the check below then goes back one more step.
        const int year = hired.year() + whole_int(tiempo - pmc.divisor);
        const Date step = anniversary(hired, year);
        return step <= f_cierre ? step : anniversary(hired, year - pmc.divisor);
    }
    const int year = f_cierre.year();
    const Date this_year = anniversary(hired, year);
    c.e.trace(" **Pmc:F_UlPag ", this_year, " GLO:F_Cierre ", f_cierre, " YEAR(GLO:F_Cierre) ", year);
    // Hired on 20 August and closed on 30 June 2024, the employee was last due on 20 August 2023.
    if (this_year <= f_cierre) return this_year;
    const Date last_year = anniversary(hired, year - 1);
    c.e.trace(" **Nueva Pmc:F_UlPag ", last_year, " GLO:F_Cierre ", f_cierre, " AÑO ", year - 1);
    return last_year;
}

/// The bonus does not use the minimum salary, but operators count on being told that it is missing.
void check_minimum_salary(const Case& c) {
    constexpr auto looking = " BUSCAR SALARIO MINIMO TABLA ESSO AÑO ";
    const Settings& pmc = c.pmc;
    if (c.e.trace) {
        if (!pmc.in_days()) c.e.trace(looking, c.f_consol.year(), " loc:f_consol ", c.f_consol);
        c.e.trace(pmc.in_days() ? "" : " DESPUES", looking, c.f_consol.year(), " loc:f_consol ", c.f_consol,
                  " VSY:SAL_MIN_LEGA ", pmc.sal_min_lega);
    }
    if (pmc.sal_min_lega <= 0) c.e.run.warn_once("Tabla ESSO SAL_MIN_LEGA = 0  ");
}

double salario_otra_moneda(const Case& c, const Hsl& hsl, double average) {
    c.e.trace(" INICIA por PMc:Debug OTRAMND# ", hsl.otra_moneda, c.pmc.dialect.average_label, average);
    if (hsl.otra_moneda == 0) return average;
    return cambiarmoneda(c.e.drumo, c.e.emp, {CurrencyHandling::always(), c.e.run.f_cierre, average}, c.e.trace);
}

double days_accrued(const Case& c, Date f_prim, double dia_aus) {
    const Settings& pmc = c.pmc;
    // The complement looks at the calculation date alone, not at the start of the interval.
    const int february = pmc.completes_february ? c.tip_cld.february_complement(c.f_consol) : 0;
    const int days = c.tip_cld.days(f_prim, c.f_consol) + february;
    const std::string_view days_label = pmc.dialect.days_label;
    c.e.trace(days_label, days, label("Pmc:TipCld"), c.tip_cld, " del ", f_prim, " al ", c.f_consol);
    // The minimum is only shown here; the caller tests it against the whole service, not against
    // these days.
    c.e.trace(days_label, days - dia_aus, " despues de Restar Ausencias ", dia_aus, label("Pmc:Dias_Minimos"),
              pmc.dias_minimos);
    return days - dia_aus;
}

/// The share of the bonus earned so far: days or a percentage, and its value.
struct Earned {
    double dias_cons = 0;
    double value = 0;
};

void trace_days_value(const Case& c, const Step& step, double dias_prima, double prom_dia, const Earned& earned,
                      double w_diascalctt) {
    c.e.trace(" Promedio Dia ", prom_dia);
    c.e.trace(" Valor A Pagar ", earned.value, " = Dias_prima ", dias_prima, " * Dias a Pagar ", step.dias_pag,
              " / Dias Semestre ", step.period, " * Salario Pormedio Dia ", prom_dia, label("Prs:CalculaDias"),
              c.pmc.shown.calcula_dias, " dias consolidado ", earned.dias_cons, " retirado# ",
              static_cast<int>(c.standing), " GLO:w_DiasCalcTt ", w_diascalctt);
}

void trace_percentage_value(const Case& c, const Step& step, double dias_prima, double prom_mes, const Earned& earned) {
    c.e.trace(" Promedio ", prom_mes);
    c.e.trace(" Valor A Pagar ", earned.value, " = Porcentaje ", step.dias_pag, " / 100 * Salario Promedio ", prom_mes,
              " * Dias_prima ", dias_prima, " / ", step.period);
}

Earned valor_prima(const Case& c, const Step& step, double prom_mes, double dias_prima, double w_diascalctt) {
    if (c.pmc.in_days()) {
        const double prom_dia = daily(prom_mes, c.tnm);
        // 180 days accrued of a 360-day period, at 15 days in the table, earn 7.5 days; at a daily
        // average of 100 the value is 750.
        const double dias_cons = dias_prima * step.dias_pag / step.period;
        const Earned earned{dias_cons, dias_cons * prom_dia};
        trace_days_value(c, step, dias_prima, prom_dia, earned, w_diascalctt);
        return earned;
    }
    // Only the value is prorated; the percentage is kept as the table gives it. 50% of 3000 with
    // 900 of 1800 days accrued is 750.
    const Earned earned{step.dias_pag, step.dias_pag / 100 * prom_mes * dias_prima / step.period};
    trace_percentage_value(c, step, dias_prima, prom_mes, earned);
    return earned;
}

void trace_start(const Case& c) {
    const Settings& pmc = c.pmc;
    const Emp& emp = c.e.emp;
    if (c.e.trace)
        c.e.trace(" Empleado ", emp.empleado, " Fecha Consolidado ", c.e.run.f_cierre, " Fecha Antiguedad ",
                  emp.f_antiguedad, label("Pmc:F_UlPag"), pmc.f_ul_pag, label("Pmc:TipCld"), c.tip_cld,
                  pmc.in_days() ? "" : concat(label("Pmc:Divisor"), pmc.divisor));
}

void trace_absences(const Case& c, const Prs& prs, double dia_aus) {
    if (!c.pmc.absences.counted) return;
    c.e.trace(" Dias de Ausencia Ultimo Ano ", prs.diasause);
    c.e.trace(" Dias de Ausencia Total ", dia_aus);
}

}  // namespace

std::optional<Accrual> accrue_seniority_bonus(const Case& c) {
    Employee& e = c.e;
    const Settings& pmc = c.pmc;
    const Emp& emp = e.emp;
    const Date hired = emp.f_antiguedad, f_cierre = e.run.f_cierre;
    e.trace(" ****Inicia liquida Empleado ", emp.empleado, label("Pmc:Npag"), pmc.shown.npag);
    if (pmc.npag) {
        e.trace(" Concepto no Liquidado  por ", pmc.shown.npag);
        return std::nullopt;
    }
    trace_start(c);

    // Service runs to the closing date, whereas the accrued days and the absences run to the
    // calculation date.
    const int dias_ant = c.tip_cld.service().days(hired, f_cierre);
    const Step step = dias_pagar(c, dias_ant);
    if (step.dias_pag <= 0) throw BadData{" Dias a pagar en variable = Pmc:Dias_Pag ,Sin Valor o Dato "};

    const Date f_ul_pag = last_payment(c, step.tiempo);
    // A payment date before the hire date must not add days, so counting starts at the later of
    // the two. The accrual still carries the payment date as found.
    const Date f_prim = std::max(f_ul_pag, hired);
    const double dia_aus = pmc.absences.days(e, {f_prim, c.f_consol});
    // The settings are shared and read-only, so the dates, calendar and absences of this case go
    // into a copy.
    Prs prs = pmc.prs;
    prs.f_fin = c.f_consol;
    prs.tipcld = read_calendar(CalendarReader::average_salary, c.tip_cld_prom);
    // Absences reduce the average only when the concept applies them there; days_accrued takes
    // them off in either case.
    prs.diasause = pmc.absences.applied() ? dia_aus : 0;
    trace_absences(c, prs, dia_aus);
    check_minimum_salary(c);

    const BasicSalary basic = basic_salary(e);
    if (basic.monthly <= 0) {
        report_no_basic_salary(e);
        return std::nullopt;
    }
    const AverageSalary average = e.o_promsal(prs);
    if (average.value <= 0) {
        report_no_average_salary(e);
        return std::nullopt;
    }
    e.trace(" Promedio ", average.value);
    const double prom_mes = salario_otra_moneda(c, *basic.hsl, average.value);

    const double counted = days_accrued(c, f_prim, dia_aus);
    if (dias_ant < pmc.dias_minimos)
        throw BadData{concat(" Empleado ", emp.empleado, " LOC:DIASANT ", dias_ant, " Menores que Pmc:Dias_Minimos ",
                             pmc.dias_minimos)};
    // The average's own day count replaces the calendar count, and dia_aus is not taken off it
    // here. The calendar count is worked out regardless, for its trace rows.
    const double dias_prima = pmc.calcula_dias ? average.w_diascalctt : counted;
    const Earned earned = valor_prima(c, step, prom_mes, dias_prima, average.w_diascalctt);
    // Only the value is zeroed for a leaver. The days stay, because the ledger may keep them in
    // the row, depending on the leaver letter.
    const bool active = c.standing == Standing::active;
    if (!active) e.trace(" Valor A Pagar ceros ", 0, " Por Retirado");
    return Accrual{step,     f_ul_pag,   dia_aus,          basic.monthly,
                   prom_mes, dias_prima, earned.dias_cons, active ? earned.value : 0};
}

}  // namespace vorta::other::seniority
