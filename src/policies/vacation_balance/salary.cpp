/*
 * Finds the average salary that values an employee's vacation days. average_window sets the dates,
 * hallar_aus_enk counts absences over them, add_average asks for the monthly average with both,
 * and add_daily_average divides it by the payroll's rule. basic_salary starts the Salary that the
 * later steps fill in, so it comes first. Dates come from the Case, which must be fully set up
 * before any of this, and an active employee without a salary stops the calculation with BadData.
 */
#include "policies/vacation_balance/salary.h"

#include "frame/currency.h"
#include "runtime/day_count.h"

namespace vorta::vacation_balance {
namespace {

/// `periodos_nomina`: the end of the last closed ordinary pay period, or no date.
Date last_closed_period_end(const Case& c) {
    // Walks from the latest period back, so the first match is the last one closed by the date;
    // this relies on pay_periods being in order. A period with a blank state or with a type is
    // passed over.
    for (const Cpr& period : pay_periods(c) | std::views::reverse)
        if (!period.estado.empty() && period.tipoperiodo.empty() && period.f_fin <= c.f_consol) return period.f_fin;
    return {};
}

// The average may run to the end of the pay period while the rest of the case stays at f_consol.
Date average_date(const Case& c) { return c.pmc.liq_fecha_fin_mes == ToPeriodEnd::average ? c.f_finacu : c.f_consol; }

double absence_days(const Case& c, Date from, Date to) {
    const Stopwatch stopwatch{c, "O_Revape"};
    const double days = c.e.drumo.o_revape(c.emp, from, to, c.pmc.absences.agrup_cpt_au);
    stopwatch.stop();
    return days;
}

void trace_window_asked(const Case& c, int days) {
    c.trace(" Tipo Salario (Pmc:Tipo_Sal) ", c.pmc.salary.prs.tipo_sal.letter(), c.pmc[pmc("Pmc:PerVac")],
            " Tipo de Calendario (Pmc:TipCld) ", c.tip_cld, " EMP:REL_SINDICAL ", c.emp.rel_sindical, " loc:f_consol ",
            c.f_consol, " Pmc:DiaSlrPrm ", days, " LOC:F_FINACU ", c.f_finacu, c.pmc[pmc("Pmc:LiqFechaFinMes")]);
}

void trace_window_end(const Case& c, Date from, Date ffin_acu, Date to) {
    // The first row shows the accumulation end before the leaving date is considered and the
    // second the end chosen, so the log tells whether the leaving date replaced it.
    c.trace(c.pmc[pmc("Pmc:CtrolRet")], " Loc:FchIniAcm ", from, " Pmc:FfinAcu ", ffin_acu, " EMP:F_RETIRO ",
            c.emp.f_retiro, " loc:f_consol ", c.f_consol, " loc:FchFinAcm ", ffin_acu);
    c.trace(c.pmc[pmc("Pmc:CtrolRet")], " loc:FchFinAcm ", to);
}

void trace_fixed_start(const Case& c, Date from, Date ffin_acu, int days) {
    c.trace(" Loc:FchIniAcm ", from, " Pmc:FfinAcu ", ffin_acu, " Pmc:DiaSlrPrm ", days, " Pmc:TipCld ", c.tip_cld);
}

void trace_window(const Case& c, const AverageWindow& window) {
    const SalarySettings& salary = c.pmc.salary;
    c.trace(" Fecha para Acumulados ", window.fch_fin_acm, " Fecha Consolidacion   ", c.f_consol, " Dias de acumulado ",
            window.dia_slr_prm, " Dias Basico ", salary.dias_bsv_i_acu ? window.dia_slr_prm : salary.dias_bsv,
            c.pmc.spelt("Pmc:APlicaAU", pmc("Pmc:APlicaAu")));
}

void trace_absence_span(const Case& c, const AverageWindow& window, Date fi_au, Date ff_au) {
    const std::string& agrup_cpt_au = c.pmc.absences.agrup_cpt_au;
    c.trace(" --Pmc:FI_Au ", fi_au, " Pmc:Ff_Au ", ff_au, " Loc:FchIniAcm ", window.fch_ini_acm, " loc:f_consol",
            c.f_consol, c.pmc[pmc("Pmc:TipAu")], " Pmc:Agrup_Cpt_Au ", agrup_cpt_au);
    c.trace(" --Inicia Ausencia Total Pmc:FI_Au ", fi_au, " Pmc:Ff_Au ", ff_au, c.pmc[pmc("Pmc:TipAu")],
            " Pmc:Agrup_Cpt_Au ", agrup_cpt_au);
}

void trace_absences_of_window(const Case& c, const AverageWindow& window) {
    c.trace(" --Inicia Ausencia Año Loc:FchIniAcm ", window.fch_ini_acm, " loc:f_consol ", c.f_consol,
            c.pmc[pmc("Pmc:TipAu")], " Pmc:Agrup_Cpt_Au ", c.pmc.absences.agrup_cpt_au);
}

void trace_absences_counted(const Case& c, const Absences& absences) {
    c.trace(" --Dias de Ausencia Ultimo Ano ", absences.dias_au_ulta, " --Dias de Ausencia Total ", absences.total,
            c.pmc.spelt("Pmc:APlicaAU", pmc("Pmc:APlicaAu")));
}

void trace_average_asked(const Case& c, const AverageWindow& window, const Absences& absences, double dias_ause) {
    c.trace(c.pmc[pmc("Pmc:AUPromedio")], " Prs:DiasAuse ", dias_ause, " diasAuUlta$ ", absences.dias_au_ulta,
            " DiaAus$ ", absences.dia_aus, " Pmc:DiaSlrPrm ", window.dia_slr_prm, " Pmc:SalFijo ",
            c.pmc.salary.sal_fijo);
}

}  // namespace

int average_days(const Case& c) {
    // A configured length wins; zero or less means a whole year as the employee's calendar counts
    // it.
    const int configured = c.pmc.salary.prs.diaslrprm;
    if (configured > 0) return configured;
    return c.tip_cld.year_days(c.f_consol);
}

Date accumulation_end(const Case& c) { return date_or(c.pmc.salary.ffin_acu, average_date(c)); }

Date leaving_date_or(const Case& c, Date otherwise) {
    // Compares months, not days: with a calculation on the 15th, a leaving on the 28th of the same
    // month still ends the window on the 28th.
    const bool left = c.emp.estado == "R" && c.emp.f_retiro.year_month() <= c.f_consol.year_month();
    return c.pmc.leavers.ctrol_ret && left ? c.emp.f_retiro : otherwise;
}

// Settles the start, the end and the number of days in turn, each rule overriding the ones before
// it, so the order of the steps is part of the result.
AverageWindow average_window(const Case& c, WindowEnd end) {
    const SalarySettings& salary = c.pmc.salary;
    const Date ffin_acu = accumulation_end(c);
    int days = average_days(c);
    Date from = average_date(c) - days;
    Date to = c.f_consol;
    trace_window_asked(c, days);
    if (end == WindowEnd::ffin_acu) {
        to = leaving_date_or(c, ffin_acu);
        trace_window_end(c, from, ffin_acu, to);
    }
    if (salary.fini_acu_prom) {
        from = salary.fini_acu_prom;
        // A fixed start makes the configured length meaningless, so the days are counted again
        // from it to the accumulation end.
        days = c.tip_cld.days(from, ffin_acu);
        trace_fixed_start(c, from, ffin_acu, days);
    }
    // Months of 30 whose last day is their 30th count the window back from its end, wherever it started.
    if (c.tip_cld.convention().commercial()) from = c.tip_cld.back(ffin_acu, days);
    c.trace(" Fecha Ini ", from, " Fecha Fin ", c.f_consol);
    // Comes after every other rule for the start, so that no window begins before the hire. The
    // number of days is not counted again.
    if (c.emp.f_antiguedad > from) {
        from = c.emp.f_antiguedad;
        c.trace(" Fecha por Antiguedad ", from, " Fecha Fin ", c.f_consol);
    }
    // Applied last, so a closed period's end replaces even a leaving date; when no period
    // qualifies, the end chosen above stays.
    if (salary.ult_per_cer) to = date_or(last_closed_period_end(c), to);
    const AverageWindow window{from, to, days};
    trace_window(c, window);
    return window;
}

// The deducted count is the one that hallar_aus_enk has already chosen by "Pmc:APlicaAu", so it
// means something only after that function has run.
double Absences::count(AbsenceCount which) const {
    switch (which) {
        case AbsenceCount::average_window: return dias_au_ulta;
        case AbsenceCount::total: return total;
        case AbsenceCount::deducted: return dia_aus;
        case AbsenceCount::none: break;
    }
    return 0;
}

// Makes two counts, one over the configured span and one over the average window, then picks the
// one to deduct. If the total is 40 and the window has 12, a setting of average_window deducts 12.
// Without "Pmc:TipAu" nothing is searched.
Absences hallar_aus_enk(const Case& c, const AverageWindow& window, TotalAbsencesFrom from) {
    const AbsenceSettings& absences_settings = c.pmc.absences;
    Absences absences;
    if (absences_settings.tip_au) {
        const bool since_hire =
            from == TotalAbsencesFrom::hire_date && absences_settings.aplica_au == AbsenceCount::total;
        // Counting since the hire takes the configured start as it stands, so a blank one gives
        // way to the hire date. Otherwise a blank start falls back to that of the window. In both
        // cases absences before the hire stay out.
        const Date fi_au =
            std::max(since_hire ? absences_settings.fi_au : date_or(absences_settings.fi_au, window.fch_ini_acm),
                     c.emp.f_antiguedad);
        const Date ff_au = date_or(absences_settings.ff_au, c.f_consol);
        trace_absence_span(c, window, fi_au, ff_au);
        absences.total = absence_days(c, fi_au, ff_au);
        trace_absences_of_window(c, window);
        // This count runs to the date of the calculation, not to the window's own end, which may
        // be a leaving date or a closed period.
        absences.dias_au_ulta = absence_days(c, window.fch_ini_acm, c.f_consol);
        trace_absences_counted(c, absences);
        absences.dia_aus = absences.count(absences_settings.aplica_au);
    }
    c.trace(" Dias de Ausencia Total ", absences.total, " Dias de Ausencia Para Restar ", absences.dia_aus,
            " Pmc:DiaSlrPrm ", window.dia_slr_prm);
    return absences;
}

Salary basic_salary(const Case& c, Date date, int dia_slr_prm) {
    const AverageSalary basic =
        c.e.drumo.o_promsal(c.emp, {.tipo_sal = "B",
                                    .f_fin = date,
                                    .diaslrprm = dia_slr_prm,
                                    .tipcld = read_calendar(CalendarReader::average_salary, c.tip_cld.letter()),
                                    .clasesal = "M"});
    // A leaver without a basic salary goes on with what was found; for an active employee it is an
    // error in the data.
    if (basic.value <= 0 && c.active())
        throw BadData{concat(" Revise ", c.emp.empleado, " ", c.emp.apellido, " Empleado sin Basico ")};
    c.trace(" Basico ", basic.value);
    // The days worked out here survive only under a fixed salary, since add_average otherwise
    // overwrites them with its own.
    return {.slr_bsc_mes = basic.value, .w_diascalctt = basic.w_diascalctt};
}

Prs average_request(const Case& c, const AverageWindow& window, double dias_ause) {
    // The settings are shared by the whole run, so the employee's dates, days and calendar go into
    // a copy.
    Prs prs = c.pmc.salary.prs;
    prs.f_fin = window.fch_fin_acm;
    prs.diaslrprm = window.dia_slr_prm;
    prs.tipcld = read_calendar(CalendarReader::average_salary, c.tip_cld.letter());
    prs.diasause = dias_ause;
    return prs;
}

void add_average(Salary& salary, const Case& c, const AverageWindow& window, const Absences& absences) {
    const double dias_ause = absences.count(c.pmc.absences.au_promedio);
    trace_average_asked(c, window, absences, dias_ause);

    const Stopwatch stopwatch{c, "O_PromSal"};
    // A fixed salary replaces the average altogether: no search is made, and neither the window
    // nor the absences affect it.
    if (c.pmc.salary.sal_fijo > 0) {
        salary.prom_mes = c.pmc.salary.sal_fijo;
    } else {
        const AverageSalary average = c.e.o_promsal(average_request(c, window, dias_ause));
        salary.prom_mes = average.value;
        salary.w_diascalctt = average.w_diascalctt;
    }
    // Stopped before the check below, so that the time is logged even when the employee is
    // rejected.
    stopwatch.stop();

    if (salary.prom_mes <= 0 && c.active())
        throw BadData{concat("Empleado sin Salario Calculado Revise ", c.emp.empleado, " ", c.emp.apellido)};
    c.trace(" Promedio ", salary.prom_mes);
}

// Converts the monthly average only, at the run's date. It has to come between add_average and
// add_daily_average: run any later, the daily figure would stay in the old currency.
void salario_otra_moneda(Salary& salary, const Case& c) {
    salary.prom_mes =
        cambiarmoneda(c.e.drumo, c.emp, {CurrencyHandling::always(), c.f_cierre, salary.prom_mes}, c.trace);
}

void add_daily_average(Salary& salary, const Case& c, const Payroll& payroll) {
    salary.prom_dia = payroll.daily(salary.prom_mes);
    c.trace(" Promedio Dia ", salary.prom_dia);
}

}  // namespace vorta::vacation_balance
