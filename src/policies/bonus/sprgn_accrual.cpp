// The days, the salary base and the value of the bonus in SPRGN.

#include "policies/bonus/sprgn_steps.h"
#include "runtime/day_count.h"
#include "runtime/legal.h"
#include "runtime/number.h"

namespace vorta::bonus::general {
namespace {

// Needs inretiro as well as the date, so a leaver whom keep_owing has turned back into an active
// employee keeps the full window. Leaving on the last day itself does not count as inside, and the
// window would end on the same date either way.
bool left_inside_window(const Case& c) {
    return c.standing.inretiro && c.e.emp.f_retiro && c.e.emp.f_retiro < c.loc.f_finacu;
}

// The February correction that liquida hands to the averaging window, the bonus days and the days
// of service alike. It is 0 when the settings switch it off, or when the employee left inside the
// window and no later than the consolidation date.
int february_days(const Case& c) {
    const int sumdiafebrero = bonus::sumdiafebrero(c);
    const bool left_by_then = left_inside_window(c) && c.e.emp.f_retiro <= c.loc.f_consol;
    return c.pmc.days.no_febrero || left_by_then ? 0 : sumdiafebrero;
}

void trace_window_end(const Case& c, const Window& window, bool moved, int dias_febrero) {
    if (moved) c.e.trace(" Mueve Fecha por Retiro inRETIRO# 1 LOC:F_FINACU ", window.f_finacu);
    c.e.trace(" Dias a pagar ", c.pmc.days.dias_pag, named("Pmc:DiaSlrPrm"), window.diaslrprm, " DiasFebrero# ",
              dias_febrero);
}

void trace_window(const Case& c, const Window& window, Date from, int dia_sem) {
    const DaySettings& pmc = c.pmc.days;
    c.e.trace(" 1-.Dias semestre ", dia_sem, named("Pmc:F_IniAcu"), pmc.f_ini_acu, " LOC:F_FINACU ", window.f_finacu);
    if (from != pmc.f_ini_acu) c.e.trace(" Nueva", named("Pmc:F_IniAcu"), from);
    c.e.trace(" 2-.Dias del Semestre ", dia_sem, named("Pmc:DiaSlrPrm"), window.diaslrprm);
}

/// It ends on the leaving date inside it, and is no longer than the days since "Pmc:F_IniAcu".
Window average_window(const Case& c, int dias_febrero) {
    const DaySettings& pmc = c.pmc.days;
    const bool moved = left_inside_window(c);
    Window window{moved ? c.e.emp.f_retiro : c.loc.f_finacu, c.pmc.salary.prs.diaslrprm};
    trace_window_end(c, window, moved, dias_febrero);
    // With no start date there is nothing to measure the window against, so the length from the
    // settings stands uncapped.
    if (!pmc.f_ini_acu) return window;

    // Someone hired after "Pmc:F_IniAcu" is measured from the hire date, since no salary can be
    // averaged before it.
    const Date from = std::max(pmc.f_ini_acu, c.e.emp.f_antiguedad);
    const DayCount average = c.loc.tip_cld_prom.average();
    const int dia_sem = average.days(from, window.f_finacu) + average.on_months_of_30(dias_febrero);
    // The length only ever shrinks. With 180 in the settings and 121 days since the start it
    // becomes 121; with 200 days it stays 180. A count of 0 or less is ignored, so the window
    // never loses its length that way.
    if (pmc.ctrol_facu && dia_sem > 0) window.diaslrprm = std::min(window.diaslrprm, dia_sem);
    trace_window(c, window, from, dia_sem);
    return window;
}

Date first_day(const Case& c, const Window& window) {
    const Date f_ul_pag = c.pmc.days.f_ul_pag;
    // The last payment date is fitted to its month by the convention of tip_cld_prom, the one used
    // for the average, and not by that of tip_cld, which last_day and days_of_service use.
    return period_start(c, c.loc.tip_cld_prom.convention().within_month(f_ul_pag), window);
}

void trace_last_day(const Case& c, Date fch_fnl) {
    const LeaverSettings& pmc = c.pmc.leavers;
    const Emp& emp = c.e.emp;
    c.e.trace(" ", named("Pmc:RevPagoRet"), pmc.shown.rev_pago_ret, " inRETIRO# ", c.standing.inretiro);
    c.e.trace(" **EMP:ESTADO ", emp.estado, " EMP:F_RETIRO ", emp.f_retiro, named("Pmc:Retirados"),
              pmc.shown.retirados);
    c.e.trace(" FchFnl$ ", fch_fnl);
}

// Works in two steps: first where the period would end for anyone, then whether the leaving date
// cuts it short. Both tests for a leaver lead to the same cut, so it is enough that one of them
// holds.
Date last_day(const Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    const Emp& emp = c.e.emp;
    const Letter<PeriodBound>& revdias_cpr = c.pmc.calendar.revdias_cpr;
    // The end of the pay period replaces the consolidation date only when tip_cld ends on the last
    // day and the letter is neither of these two capitals.
    const bool by_pay_period = c.loc.tip_cld.ends_on_last_day() && !revdias_cpr.is_capital(PeriodBound::never) &&
                               !revdias_cpr.is_capital(PeriodBound::consolidate_at_end);
    const Date end = by_pay_period ? end_of_pay_period(c) : c.loc.f_consol;

    // Under "Pmc:RevPagoRet" "S" a leaver who is not yet paid goes on accruing, except under the letters "P" and "AR".
    const bool by_standing =
        c.standing.inretiro && (pmc.rev_pago_ret != UnpaidLeaver::keeps_balance || c.standing.terminated());
    // Looks at the employee's own state and date instead of the standing. It therefore also
    // reaches leavers admitted by admit_by_payment, which does not set inretiro.
    const bool by_letter =
        emp.estado == "R" && emp.f_retiro &&
        among(pmc.retirados, {Retirados::against_settlement_not_negative, Retirados::cleared_to_leaving});
    // The earlier date wins, so leaving can shorten the period but not lengthen it. With an end of
    // 30 June, leaving on 12 June gives 12 June, and leaving on 5 July still gives 30 June.
    const Date fch_fnl = by_standing || by_letter ? std::min(end, emp.f_retiro) : end;
    trace_last_day(c, fch_fnl);
    return fch_fnl;
}

/// The base of a bonus that is a fixed amount; nothing when it is the average.
std::optional<double> fixed_base(const Case& c, double slr_bsc_mes, double porcent, DivisionSalaries& divisions) {
    const SalarySettings& pmc = c.pmc.salary;
    Employee& e = c.e;
    e.trace(" **", name_of("Pmc:TipoSalario"), " ", pmc.tipo_salario_shown, named("Pmc:SalFijo"), pmc.sal_fijo);
    switch (pmc.tipo_salario) {
        case FixedSalary::basic_days: {
            e.trace(" BASICO MES  ", slr_bsc_mes, " ASE:Porcent ", porcent);
            const Tnm& tnm = *e.drumo.tnm(e.emp);
            // The percentage is a plain factor and is not divided by 100. A monthly salary of
            // 2,400,000 over 240 hours, at 8 hours a day, is 80,000 a day, and a factor of 15
            // makes the base 1,200,000.
            return divide(slr_bsc_mes, tnm.hors_por_mes, "TNM:HORS_POR_MES") * tnm.hrs_dia * porcent;
        }
        case FixedSalary::minimum_salaries:
            e.trace(" VSY:SAL_MIN_LEGA  ", e.run.vsy.sal_min_lega, " ASE:Porcent ", porcent);
            return e.run.vsy.sal_min_lega * porcent;
        // Returned as read, even when it is 0, so this case does not fall back on the average.
        case FixedSalary::by_division: return divisions.of(e);
        case FixedSalary::none: break;
    }
    // Reached only when no kind of fixed salary is set. An amount of 0 or less means that there is
    // none, and the empty result makes salary_base use the average.
    if (pmc.sal_fijo > 0) return pmc.sal_fijo;
    return std::nullopt;
}

/// The base of the bonus, and a day of it as "Pmc:CLaseSalario" counts it.
Salary salary_of(const Case& c, const Window& window, double dia_aus, double porcent, DivisionSalaries& divisions) {
    const SalarySettings& pmc = c.pmc.salary;
    // The basic salary is rounded before it is checked and used, so fixed_base and salary_base
    // start from the same rounded figure.
    const double slr_bsc_mes = require_basic(c, round_to(monthly_basic(c)));
    Salary salary = salary_base(c, slr_bsc_mes, fixed_base(c, slr_bsc_mes, porcent, divisions), window, dia_aus);
    // The month is rebuilt from the day, so the two agree on the commercial month whatever
    // salary_base divided by.
    if (pmc.clase_salario == DayOfBase::thirtieth) salary.prom_mes = salary.prom_dia * legal::commercial_month.only();
    // Here the day takes the value of the whole month, so whatever is later multiplied by prom_dia
    // counts whole bases and not days.
    if (pmc.clase_salario == DayOfBase::whole_base) {
        salary.prom_dia = salary.prom_mes;
        c.e.trace(" Maneja Promedio Dia como Promedio Mes ", salary.prom_dia);
    }
    return salary;
}

void trace_hours(const Case& c, double hrs_trab, double hrs_dia, double by_calendar, double days) {
    c.e.trace(" HrsTrab$ ", hrs_trab, named("Pmc:DivHrsTTL"), hrs_dia);
    c.e.trace(" ANTES Dias_Prima$ ", by_calendar);
    c.e.trace(" DESPUES Dias_Prima$ ", days);
}

/// The hours worked in the period, as days, if the concept counts them and there are any.
double dias_por_horas(const Case& c, const BonusPeriod& period, double by_calendar) {
    const DaySettings& pmc = c.pmc.days;
    Employee& e = c.e;
    e.trace(named("Pmc:caldiasT"), pmc.shown.caldias_t);
    if (!pmc.by_hours || pmc.agrup_hrs_ttl.empty()) return by_calendar;
    const double hrs_trab = e.drumo.o_salpro(e.emp, pmc.agrup_hrs_ttl, period.f_prim, period.fch_fnl, Measure::horas);
    // The divisor of the concept wins when it is above 0; otherwise the daily hours of the payroll
    // type apply.
    const double hrs_dia = positive_or(pmc.div_hrs_ttl, e.drumo.tnm(e.emp)->hrs_dia);
    // 960 hours at 8 a day are 120 days, which replace the calendar count. A period without hours
    // keeps the calendar count, so missing hours do not wipe out the bonus.
    const double days = positive_or(divide(hrs_trab, hrs_dia, "TNM:HRS_DIA"), by_calendar);
    trace_hours(c, hrs_trab, hrs_dia, by_calendar, days);
    return days;
}

double bonus_days(const Case& c, const BonusPeriod& period, int dias_febrero, double dia_aus) {
    const double days = dias_por_horas(c, period, count_days(c, period, dias_febrero));
    c.e.trace(" Controlaus", named("Pmc:ControlAus"), c.pmc.days.control_aus, " Dias_Prima$ ", days, " Loc:DiaAus ",
              dia_aus);
    // Under "Pmc:ControlAus" a single day of absence takes away all the days. Otherwise absences
    // are subtracted: 180 days less 5 leave 175, and the result stops at 0 when absences exceed
    // the days.
    return c.pmc.days.control_aus && dia_aus > 0 ? 0 : not_below_zero(days - dia_aus);
}

int days_of_service(const Case& c, int dias_febrero) {
    const Date hired = c.e.emp.f_antiguedad;
    const DayCount service = c.loc.tip_cld.service();
    // Service runs to the closing date of the run, not to the consolidation date or the leaving
    // date. The February correction is added only for someone hired after "Pmc:F_IniAcu".
    return service.days(hired, c.e.run.f_cierre) +
           service.on_months_of_30(hired > c.pmc.days.f_ini_acu ? dias_febrero : 0);
}

/// The rows that say, whatever the trace, why an employee earns nothing.
void log_short_of_minimum(const Case& c, const Accrual& a, int dias_ant, double counted) {
    const DaySettings& pmc = c.pmc.days;
    Employee& e = c.e;
    e.log(" Empleado ", e.emp.empleado, named("Pmc:TpCtlDiasMinimos"), pmc.shown.tp_ctl_dias_minimos);
    e.log(" Dias de Prima Dias_Prima$ ", a.dias_prima, named("Pmc:TipCld"), c.loc.tip_cld.letter(), " del ",
          a.period.fch_fnl, " al ", a.period.f_prim);
    e.log(" LOC:DIASANT ", dias_ant, " EMP:F_ANTIGUEDAD ", e.emp.f_antiguedad, " CtlDiasMinimos$ ", counted,
          " Menores que", named("Pmc:Dias_Minimos"), pmc.dias_minimos);
}

bool reaches_minimum(const Case& c, const Accrual& a, int dias_febrero) {
    const DaySettings& pmc = c.pmc.days;
    const int dias_ant = days_of_service(c, dias_febrero);
    c.e.trace(" Dias Antiguedad ", dias_ant, " EMP:F_ANTIGUEDAD ", c.e.emp.f_antiguedad);
    const double counted = pmc.minimum_on_bonus_days ? a.dias_prima : dias_ant;
    // A minimum of 0 or less switches the test off, and reaching it exactly is enough: 30 days
    // pass a minimum of 30. Depending on the setting, the days compared are those of the bonus,
    // after absences, or those of service.
    if (pmc.dias_minimos <= 0 || counted >= pmc.dias_minimos) return true;
    log_short_of_minimum(c, a, dias_ant, counted);
    return false;
}

void trace_settings(const Case& c) {
    const DaySettings& pmc = c.pmc.days;
    const Trace& trace = c.e.trace;
    trace(" 0-.", name_of("Pmc:F_FIN_ACU"), " ", c.pmc.calendar.f_fin_acu, " LOC:F_FINACU ", c.loc.f_finacu);
    trace(" 1-.", name_of("Pmc:TpCtlDiasMinimos"), " ", pmc.shown.tp_ctl_dias_minimos, named("Pmc:Dias_Minimos"),
          pmc.dias_minimos);
    trace(" 2-. Fecha Consolidado ", c.loc.f_consol);
    trace(named("Pmc:MnjMesPago"), c.pmc.payments.mnj_mes_pago, named("Pmc:MesPago"), c.pmc.payments.mes_pago_shown);
    trace(" 3-.Dias a pagar por Variable ", pmc.dias_pag_read);
    trace(" Nuevos Dias a pagar ", pmc.dias_pag, named("Pmc:DivDias"), pmc.div_dias);
}

void trace_value(const Case& c, const Accrual& a) {
    c.e.trace(" Retirado# ", c.standing.number(), " GLO:w_DiasCalcTt ", a.salary.w_diascalctt.value_or(0),
              " DIAS PROPORCION LOC:DIAS_P ", a.dias_p, " Loc:PromMes ", a.salary.prom_mes, " Pmc:RevSalAnt ",
              c.pmc.leavers.shown.rev_sal_ant, " loc:AnoMesRetiro ", c.e.emp.f_retiro.year_month(),
              " loc:AnoMesConsol ", c.loc.f_consol.year_month(), " w_Valor$ ", a.valor);
}

void trace_nothing_due(const Case& c, bool seguirret) {
    c.e.trace(" seguirret# ", seguirret);
    if (seguirret) c.e.trace(" Valor A Pagar ceros ", c.e.emp.empleado, " Por Retirado DE MESES ANTERIORES");
}

/// `CONT`: whether "Pmc:RevSalAnt" reaches a leaver who left then.
bool rev_sal_ant_applies(const Case& c) {
    // Compares year and month only, so leaving on any day of the consolidation month is not
    // earlier.
    const bool left_earlier = c.e.emp.f_retiro.year_month() < c.loc.f_consol.year_month();
    switch (c.pmc.leavers.rev_sal_ant) {
        case RevSalAnt::all: return true;
        case RevSalAnt::this_month: return !left_earlier;
        case RevSalAnt::earlier_months: return left_earlier;
    }
    return false;
}

/// Whether a leaver's bonus is 0, the final settlement having paid it.
bool nothing_due(const Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    const Standing& s = c.standing;
    // keep_owing marks an unpaid leaver as active, and it is called only while seguirret is false,
    // so the bonus that is still owed passes through here untouched.
    if (s.active()) return s.seguirret;

    const bool cont = rev_sal_ant_applies(c);
    c.e.trace(" CONT# ", cont);
    // When "Pmc:RevSalAnt" does not reach the leaver, the payment search made during the admission
    // decides alone.
    if (!cont) return s.seguirret;
    c.e.trace(" retirado# ", s.number(), " RETMES# ", s.retmes, " Loc:retiradoAntes ", s.retirado_antes);
    // Here the payment search no longer counts. The bonus survives only when all four conditions
    // hold: consolidation by month, a terminated employee, leaving in this month, and no mark as a
    // leaver of an earlier one.
    return !(pmc.consolidado_mes && s.terminated() && s.retmes && !s.retirado_antes);
}

}  // namespace

double DivisionSalaries::of(const Employee& e) {
    // Looks up and reserves the entry in one step, so the variable is read for the first employee
    // of a division and the kept value serves the rest.
    const auto [entry, added] = known_.try_emplace(e.emp.division);
    if (added) {
        constexpr Family by_division{pmc("Pmc:SalFijo")};
        entry->second = e.run.variables.number(by_division(e.emp.division));
    }
    e.trace(" Por FD ", pmc("Pmc:SalFijo").declaration().name, e.emp.division, " ", entry->second);
    return entry->second;
}

// The order is fixed by what each step needs: the February days shape the window, the window gives
// the first day and the salary, and the days left after absences decide the minimum before any
// value is worked out.
std::optional<Accrual> liquida(const Case& c, double porcent, DivisionSalaries& divisions) {
    const DaySettings& pmc = c.pmc.days;
    Employee& e = c.e;
    trace_settings(c);

    const int dias_febrero = february_days(c);
    const Window window = average_window(c, dias_febrero);
    const Date start = first_day(c, window);

    Accrual a{.period = since_hiring(c, start, last_day(c))};
    a.dia_aus = absences(c, a.period.f_prim);
    a.salary = salary_of(c, window, a.dia_aus, porcent, divisions);
    // Comes after the absences on purpose: they were counted from the first day that since_hiring
    // gave. Putting the earlier start back affects only what follows, namely the days, the minimum
    // and the value.
    if (pmc.respeta_antg) {
        a.period = {start, a.period.fch_fnl};
        e.trace(" Nueva F_Prim$ ", start);
    }
    a.dias_prima = bonus_days(c, a.period, dias_febrero, a.dia_aus);
    // An empty result means no line at all, unlike a bonus of 0 further down, which still produces
    // one.
    if (!reaches_minimum(c, a, dias_febrero)) return std::nullopt;

    a = valor_prima(c, a);
    trace_value(c, a);
    const bool seguirret = nothing_due(c);
    trace_nothing_due(c, seguirret);
    // Only the value is cleared; the days and the salary stay in the accrual, so pagos and line_of
    // still receive them.
    a.valor = round_to(seguirret ? 0 : a.valor, 2);
    e.trace(" Dias A Pagar ", a.dias_p, " w_Valor$ ", a.valor);
    return a;
}

}  // namespace vorta::bonus::general
