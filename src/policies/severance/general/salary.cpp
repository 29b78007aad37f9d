/*
 * Builds the average salary that the severance liquidation reads, together with the basic salary
 * and the absences behind it. `liquida` drives the steps in order: it fixes the window of dates
 * and its days, counts absences over windows of their own, reads the basic salary, then has the
 * average computed and converted to the configured currency. Steps hand their results on by value
 * and read everything else from the constant `Case`. An employee without a positive basic salary
 * stops with `BadData`, and so may one without a positive average.
 */
#include "frame/currency.h"
#include "policies/severance/general/liquidation.h"
#include "policies/severance/general/variables.h"
#include "runtime/day_count.h"

namespace vorta::severance {
namespace {

/// The average's window: where it starts, where it ends, and its days.
struct Window {
    // `f_ini` keeps its default date under `given_days`, since `liquida` fills in only `f_finacu`
    // and the days.
    Date f_ini, f_finacu;
    int dia_slr_prm = 0;
};

/// The absences, and those that come off the average's divisor.
struct Absences {
    double dia_aus = 0, dias_au_ulta = 0;
    // Only this count reaches the average; the two above are returned for the caller whichever one
    // is deducted.
    double for_average = 0;
};

void trace_set_up(const Case& c, int dia_slr_prm) {
    const SalarySettings& pmc = c.pmc.salary;
    const Dates& loc = c.loc;
    // This row shows the setting as configured, while the last one shows the days in use; they
    // differ when the setting is zero or negative.
    c.trace(" 1. Pmc:DiaSlrPrm ", pmc.prs.diaslrprm);
    c.trace(" --ANTES DE O_PrdAct ");
    c.trace(" Glo:F_Cierre ", c.f_cierre, label("Pmc:LiqFechaFinMes"), c.pmc.gates.liq_fecha_fin_mes);
    c.trace(" PCE:F_Ult_Cons ", loc.f_ult_cons, " Loc:FchFnlCns ", loc.fch_fnl_cns, " EMP:F_Antiguedad ",
            c.emp.f_antiguedad, label("Pmc:MnjDiaSalpro"), pmc.mnj_dia_salpro_shown, label("Pmc:TipCld"),
            loc.tip_cld_prm.letter(), label("Pmc:Ext_dias"), pmc.ext_dias, label("Pmc:Ext_Div"), pmc.ext_div);
    c.trace(label("Pmc:DiasBsV"), pmc.dias_bsv, label("Pmc:FiniAcu"), loc.fini_acu, label("Pmc:TpInfCnsl"),
            c.pmc.payments.tp_inf_cnsl_shown, label("Pmc:DiaSlrPrm"), dia_slr_prm, label("Pmc:FiniAcu"), loc.fini_acu);
}

void trace_window_start(const Case& c) {
    const Dates& loc = c.loc;
    c.trace(" inicia Calcular_dias_promedio Pmc:MnjDiaSalpro ", c.pmc.salary.mnj_dia_salpro_shown, " PCE:F_Ult_Cons ",
            loc.f_ult_cons, " INRETIRO# ", c.leaver.in_retiro, " Loc:FchFnlCns ", loc.fch_fnl_cns, label("Pmc:FiniAcu"),
            loc.fini_acu);
}

// `february` comes in separately because the window holds only the total, which may or may not
// include it.
void trace_window_days(const Case& c, const Window& window, int february) {
    c.trace(" Fin CAL_DIASLRPRM F_Ini$ ", window.f_ini, " LOC:F_FINACU ", window.f_finacu, label("Pmc:DiaSlrPrm"),
            window.dia_slr_prm, label("Pmc:TipCld"), c.loc.tip_cld_prm.letter(), " Loc:TipCld ", c.loc.tip_cld.letter(),
            " DiaFfin$ ", window.f_finacu.at_most_30th().day(), " sumdiafebrero# ", february, label("Pmc:SumFeb"),
            c.pmc.salary.sum_feb);
}

/// `Calcular_dias_promedio`: "Pmc:MnjDiaSalpro" starts the window on a date, and then its days are counted.
Window calcular_dias_promedio(const Case& c, Window window) {
    const SalarySettings& pmc = c.pmc.salary;
    const Dates& loc = c.loc;
    trace_window_start(c);
    // No dates are worked out here: the days stay as `liquida` set them.
    if (pmc.mnj_dia_salpro == AverageStart::given_days) return window;

    const Date start = pmc.mnj_dia_salpro == AverageStart::at_fini_acu ? loc.fini_acu : loc.fch_ini;
    // The window cannot open before the seniority date: a start of 1 January with seniority from
    // 15 March gives 15 March.
    window.f_ini = std::max(start, c.emp.f_antiguedad);
    // Only this mode, and only for a leaver with `in_retiro`, moves the end; otherwise the
    // `f_finacu` set by `liquida` stands.
    if (pmc.mnj_dia_salpro == AverageStart::after_last_annual_to_leaving && c.leaver.in_retiro)
        window.f_finacu = loc.fch_fnl_cns;
    // Computed even when it is not added below, because the trace row shows it either way.
    const int february = february_days(c, loc.tip_cld);
    // The count replaces any days given in the settings. With 150 days between the dates and 2 for
    // February, the result is 152 when the settings complete February and 150 when they do not.
    window.dia_slr_prm =
        loc.tip_cld_prm.average().days(window.f_ini, window.f_finacu) + (pmc.completes_february() ? february : 0);
    trace_window_days(c, window, february);
    return window;
}

void trace_window(const Case& c, const Window& window) {
    const SalarySettings& pmc = c.pmc.salary;
    // Serves the trace row only; the settings passed to `o_promsal` do not receive it.
    const double fallback = pmc.prs.ext_agrup.empty() ? 0 : window.dia_slr_prm;
    c.trace(" Tipo Salario (Pmc:Tipo_Sal) ", pmc.prs.tipo_sal.letter(), label("Pmc:Ext_dias"),
            positive_or(pmc.ext_dias, fallback), label("Pmc:Ext_Div"), positive_or(pmc.ext_div, fallback),
            " Tipo de Calendario (Pmc:TipCld) ", c.loc.tip_cld_prm.letter(), label("Pmc:MnjDiaSalpro"),
            pmc.mnj_dia_salpro_shown, label("Pmc:Agrup_Cpt_BA"), pmc.prs.agrup_cpt_ba, label("Pmc:DiaSlrPrm"),
            window.dia_slr_prm, label("Pmc:TipCldCes"), c.pmc.gates.tip_cld_ces, " loc:TipCld ",
            c.loc.tip_cld.letter());
}

void trace_absences(const Case& c, const Absences& absences, int dia_slr_prm) {
    const SalarySettings& pmc = c.pmc.salary;
    c.trace(" Dias de Ausencia Ultimo Ano ", absences.dias_au_ulta, " Dias de Ausencia Total ", absences.dia_aus,
            " Pmc:APlicaAU ", pmc.aplica_au_shown);
    c.trace(" Dias de Ausencia Total ", absences.dia_aus, " Dias de Ausencia Para Promedio ", absences.for_average,
            " Dias Bsv ", pmc.dias_bsv, label("Pmc:DiaSlrPrm"), dia_slr_prm, label("Pmc:DiasbsvIPrm"),
            pmc.diasbsv_iprm);
    c.trace(" ANTES DE Pmc:DiaSlrPrm ", dia_slr_prm, label("Pmc:DiasBsV"), pmc.dias_bsv);
}

/// `Ausencia`: all absences in their window, and those of the year since the start of the accumulated pay.
Absences ausencia(const Case& c, int dia_slr_prm) {
    const SalarySettings& pmc = c.pmc.salary;
    const Emp& emp = c.emp;
    // All counts are then zero, so nothing comes off the average.
    if (!pmc.counts_absences()) return {};
    c.trace();
    c.trace(" --------- Inicia Ausencia ----------------- Pmc:TipAu ", pmc.tip_au);

    Date f_ini_a = date_or(pmc.fi_au_ano, c.loc.fch_ini_acm);
    // A Ley 50 date on or after the last consolidation overrides both the configured start and the
    // accumulated pay's.
    if (emp.fch_l50 >= c.loc.f_ult_cons) f_ini_a = emp.fch_l50;
    // Must come last: outside Ley 50 the year's absences run from the seniority date whatever was
    // chosen above, and under it that date is still the earliest start.
    if (!c.history.emp_ley50 || f_ini_a < emp.f_antiguedad) f_ini_a = emp.f_antiguedad;
    // The total's window falls back on the year's start, so without settings of its own it gives
    // the same dates as the year's. The seniority limit is applied again because a configured date
    // may be earlier.
    const Date fi_au = std::max(date_or(pmc.fi_au, f_ini_a), emp.f_antiguedad);
    const Date ff_au = date_or(pmc.ff_au, c.loc.fch_fnl_cns);
    const auto absent = [&](Date from, Date to) {
        return c.timed("O_Revape", [&] { return c.e.drumo.o_revape(emp, from, to, pmc.agrup_cpt_au); });
    };

    Absences absences;
    c.trace(" Ausencias Totales Pmc:TipAu ", pmc.tip_au, " Pmc:FI_Au ", fi_au, label("Pmc:Ff_Au"), ff_au,
            " Pmc:Agrup_Cpt_Au ", pmc.agrup_cpt_au, " F_IniA$ ", f_ini_a);
    absences.dia_aus = absent(fi_au, ff_au);
    c.trace(" Finaliza Ausencias Totales Loc:DiaAus ", absences.dia_aus);
    c.trace(" Ausencias Año Pmc:TipAu ", pmc.tip_au, " F_IniA$ ", f_ini_a, " Loc:FchFnlCns ", c.loc.fch_fnl_cns);
    absences.dias_au_ulta = absent(f_ini_a, c.loc.fch_fnl_cns);
    c.trace(" Finaliza Ausencias Año diasAuUlta$  ", absences.dias_au_ulta);

    // With 5 days in the year and 12 in total, 5 or 12 come off; under any other setting neither
    // test matches and the deduction stays 0, though both counts are still returned.
    if (pmc.aplica_au == AbsencesOff::of_the_year) absences.for_average = absences.dias_au_ulta;
    if (pmc.aplica_au == AbsencesOff::all) absences.for_average = absences.dia_aus;
    trace_absences(c, absences, dia_slr_prm);
    return absences;
}

double basic_salary(const Case& c) {
    // Stands in when the lookup returns null, so that the calculation and the trace below read
    // default values.
    static const Hsl none;
    const Hsl* found = c.e.drumo.o_cnshsl(c.emp, c.f_cierre);
    const Hsl& hsl = found ? *found : none;
    const Tnm& tnm = *c.e.drumo.tnm(c.emp);
    const double monthly = c.e.drumo.monthly_basic(c.emp, hsl.salario);
    c.trace(" Loc:SlrBscMes ", monthly, " HSL:SALARIO ", hsl.salario, " TNM:Dias_P ", tnm.dias_p, " TNM:Hrs_Dia ",
            tnm.hrs_dia, " TNM:HORS_POR_MES ", tnm.hors_por_mes, " GLO:HSLFCT ", 1, " EMP:F_Ult_Salar ",
            c.emp.f_ult_salar, " JORNADA ", c.emp.jornada, " HSL:CNSHSL ", hsl.cnshsl, " HSL:F_AUMENTO ",
            hsl.f_aumento);
    // Checked after the trace row, which therefore already shows the values that led to the
    // failure.
    if (monthly <= 0) throw BadData{concat(" Revise ", c.emp.empleado, " ", c.emp.apellido, " Empleado sin Basico ")};
    return monthly;
}

/// The average over the window, less the absences given, in pesos.
AverageSalary average_salary(const Case& c, const Window& window, double absences, double slr_bsc_mes) {
    const SalarySettings& pmc = c.pmc.salary;
    // The basic salary is only traced here; it does not enter the average.
    c.trace(" Basico ", slr_bsc_mes, " Glo:F_Cierre ", c.loc.f_cierre_d, " loc:F_CierreD ", c.loc.f_cierre_d);
    c.trace(" ", c.loc.f_cierre_d, " dolares antes ");

    // A copy, because the settings are constant: the window, calendar and absences of this case
    // are written over it.
    Prs prs = pmc.prs;
    prs.f_fin = window.f_finacu;
    prs.diaslrprm = window.dia_slr_prm;
    prs.tipcld = read_calendar(CalendarReader::average_salary, c.loc.tip_cld_prm.letter());
    // Absences travel separately from the days, which still count the whole window.
    prs.diasause = absences;
    if (c.pmc.debug_all) c.e.log("         ");
    AverageSalary average = c.timed("O_PromSal", [&] { return c.e.o_promsal(prs); });
    // Tested before the currency conversion. With `fctrol_ret` on, a zero or negative average is
    // let through to the caller.
    if (average.value <= 0 && !c.pmc.leavers.fctrol_ret)
        throw BadData{concat("Empleado sin Salario Calculado Revise ", c.emp.empleado, " ", c.emp.apellido)};

    c.trace(" ", c.f_cierre, " dolares DESPUES ");
    // Only the value is converted; `w_diascalctt` stays as `o_promsal` returned it.
    average.value = cambiarmoneda(c.e.drumo, c.emp, {pmc.mnj_moneda, c.f_cierre, average.value}, c.trace);
    c.trace(" Promedio ", average.value, label("Pmc:ClaseSal"), prs.clasesal.letter(), " **RPT:CesPagAct ",
            c.history.ces_pag_act);
    return average;
}

}  // namespace

Salary liquida(const Case& c) {
    const int given_days = c.pmc.salary.prs.diaslrprm;
    Window window{.f_finacu = c.loc.f_finacu, .dia_slr_prm = given_days};
    // A setting of 180 is kept, while 0 or less takes the year's days at the closing date.
    // `calcular_dias_promedio` may still replace either.
    if (given_days <= 0) window.dia_slr_prm = c.loc.tip_cld_prm.average().year_days(c.f_cierre);
    trace_set_up(c, window.dia_slr_prm);
    window = calcular_dias_promedio(c, window);
    trace_window(c, window);
    const Absences absences = ausencia(c, window.dia_slr_prm);
    if (c.pmc.salary.traces_new_days()) c.trace(" Nuevos Dias Bsv (Pmc:DiasBsV) ", window.dia_slr_prm);

    // Runs before the average, so a missing basic salary is reported first.
    const double slr_bsc_mes = basic_salary(c);
    const AverageSalary average = average_salary(c, window, absences.for_average, slr_bsc_mes);
    return {
        .f_ini = window.f_ini,
        .f_finacu = window.f_finacu,
        .dia_slr_prm = window.dia_slr_prm,
        .dia_aus = absences.dia_aus,
        .dias_au_ulta = absences.dias_au_ulta,
        .slr_bsc_mes = slr_bsc_mes,
        .prom_mes = average.value,
        .w_diascalctt = average.w_diascalctt,
    };
}

}  // namespace vorta::severance
