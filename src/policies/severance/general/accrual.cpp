/*
 * Works out the severance accrued for one employee and sets it against what the history says was
 * already consolidated and paid. liquidar_ces runs the steps in order: the average pay per day,
 * the period of service, the days worked in it, the days of pay per year, and then the value,
 * which against_history turns into balances. The regime in the history decides where the service
 * starts and whether its days are capped. Case and Salary are read and not changed; the results
 * travel by value in Accrual, and the trace functions report figures without altering them.
 */
#include "policies/severance/general/liquidation.h"
#include "policies/severance/general/variables.h"
#include "runtime/day_count.h"
#include "runtime/legal.h"

namespace vorta::severance {
namespace {

/// A day's average pay, and the month's as the line shows it.
struct Average {
    // Kept unrounded because the accrued value is multiplied from it; the monthly figure beside it
    // is rounded and goes to the reported line.
    double prom_dia = 0;
    Rounded<0> sal_pro_r;
};

// Brings the average to a day's and a month's pay through the hours in the Tnm row. With 8 hours a
// day and 240 a month, a monthly 1,200,000 gives 1,200,000 * 8 / 240 = 40,000 a day. An hourly
// 5,000 gives 40,000 a day and 1,200,000 a month, and a daily 40,000 gives 40,000 / 8 * 240 =
// 1,200,000 a month. An unknown salary class stops the calculation with BadData.
Average daily_average(const Case& c, const Salary& salary) {
    const Tnm& tnm = *c.e.drumo.tnm(c.emp);
    const double average = salary.prom_mes;
    Average a{.prom_dia = average};
    switch (c.pmc.salary.clase_sal) {
        case SalaryClass::month:
            a.prom_dia = divide(average * tnm.hrs_dia, tnm.hors_por_mes, "TNM:HORS_POR_MES");
            a.sal_pro_r = average;
            break;
        case SalaryClass::hour:
            a.prom_dia = average * tnm.hrs_dia;
            a.sal_pro_r = average * tnm.hors_por_mes;
            break;
        // The average is already a day's pay here, so prom_dia keeps the value it was initialised
        // with and the month alone is derived.
        case SalaryClass::day: a.sal_pro_r = divide(average, tnm.hrs_dia, "TNM:HRS_DIA") * tnm.hors_por_mes; break;
        case SalaryClass::unknown:
            throw BadData{"Pmc:ClaseSal no valida: " + upper(c.pmc.salary.prs.clasesal.letter())};
    }
    // Must follow the switch: it replaces the month's figure from the final prom_dia, whatever the
    // salary class. The daily pay, and so the accrued value, stays the same.
    if (c.pmc.salary.clase_salario_d) {
        a.sal_pro_r = a.prom_dia * legal::commercial_month.only();
        c.trace(" Maneja Promedio Dia como Promedio Mes ", a.prom_dia, " Loc:PromMes ",
                a.prom_dia * legal::commercial_month.only());
    }
    c.trace(" INICIA LiquidarCes Promedio Dia ", a.prom_dia, " Rpt:Sal_ProR ", a.sal_pro_r);
    return a;
}

void trace_service(const Case& c, Period period) {
    const Emp& emp = c.emp;
    const LeaverSettings& leavers = c.pmc.leavers;
    c.trace("INICIO Calcular_dias_trabajados  fecha Fin LOC:FFINALD ", period.to, " Loc:TipCld ",
            c.loc.tip_cld.letter(), " LOC:EMPLEY50 ", c.history.emp_ley50);
    c.trace(" INRETIRO# ", c.leaver.in_retiro, " EMP:F_RETIRO ", emp.f_retiro, label("Pmc:Retirados"),
            leavers.retirados_shown, label("Pmc:MostrarDiasRet"), leavers.mostrar_dias_ret);
}

/// Under Ley 50 the days count from the last annual consolidation, or over the average's window where the concept
/// says so, but never from before Ley 50 or the hiring.
struct Ley50Service {
    Period window;     ///< From the day after the last annual consolidation, or the average's window.
    Date after_ley50;  ///< Its first day, or Ley 50's where that came after the last annual consolidation.
    Period period;     ///< The days counted.
};

// Settles the window first and then moves its start forward, so the order of the two bounds on the
// start matters to the trace, which shows each stage. Under dia_lab_ig_acu the end is the
// average's own and `to` is not used.
Ley50Service ley50_service(const Case& c, const Salary& salary, Date to) {
    const Emp& emp = c.emp;
    const Period window =
        c.pmc.accrual.dia_lab_ig_acu ? Period{salary.f_ini, salary.f_finacu} : Period{c.loc.fch_ini, to};
    // The test is on the last consolidation, not on the window's start. With a consolidation on 31
    // December and Ley 50 from 1 March, counting starts on 1 March even if the average's window
    // starts on another day.
    const Date after_ley50 = c.loc.f_ult_cons < emp.fch_l50 ? emp.fch_l50 : window.from;
    return {window, after_ley50, {std::max(after_ley50, emp.f_antiguedad), window.to}};
}

/// `to` is the last day of the service before the concept's window was applied.
void trace_ley50_service(const Case& c, const Salary& salary, Date to, const Ley50Service& s) {
    const Emp& emp = c.emp;
    const Dates& loc = c.loc;
    const bool dia_lab_ig_acu = c.pmc.accrual.dia_lab_ig_acu;
    c.trace(" Por Nuevo Regimen Loc:FchIniCns ", loc.fch_ini, " F_Ini$ ", salary.f_ini, " LOC:FFINALD  ", to,
            " LOC:F_FINACU ", salary.f_finacu, label("Pmc:DiaLabIgAcu"), dia_lab_ig_acu, " PCE:F_Ult_Cons ",
            loc.f_ult_cons);
    if (dia_lab_ig_acu) c.trace(" Despues de Pmc:DiaLabIgAcu ", s.window.from, " LOC:FFINALD ", s.window.to);
    c.trace(" Fecha Inicial ", s.window.from, " F Ult Consol  ", loc.f_ult_cons, " F ley 50 EMP  ", emp.fch_l50);
    c.trace(" despues de EMP:Fch_L50 ", s.after_ley50, " F antiguedad  ", emp.f_antiguedad);
    c.trace(" Despues de emp:F_antiguedad ", emp.f_antiguedad, " F Inicial ", s.period.from, " F Final   ",
            s.period.to);
}

/// The old regime counts all the service; Ley 50, only that since the last annual consolidation. Both count to the
/// leaving where the line shows a leaver's days.
Period service_period(const Case& c, const Salary& salary) {
    const Emp& emp = c.emp;
    const LeaverSettings& leavers = c.pmc.leavers;
    // Both conditions need in_retiro. With the consolidation ending on 30 June and a leaving on 12
    // June the service ends on 12 June; a leaving after 30 June does not extend it, because the
    // earlier date is taken.
    const bool to_leaving =
        c.leaver.in_retiro && (leavers.retirados == Retirados::appropriated_to_leaving || leavers.mostrar_dias_ret);
    const Date end = c.loc.fch_fnl_cns;
    const Period all{emp.f_antiguedad, to_leaving ? std::min(end, emp.f_retiro) : end};
    trace_service(c, all);
    if (!c.history.emp_ley50) {
        // The old regime cannot do without the seniority date, as it is itself the first day
        // counted. The check comes after the trace, so the log already shows the dates when the
        // error is raised.
        if (!emp.f_antiguedad) throw BadData{"Sin fecha de antiguedad"};
        return all;
    }
    const Ley50Service ley50 = ley50_service(c, salary, all.to);
    trace_ley50_service(c, salary, all.to, ley50);
    return ley50.period;
}

// Turns the hours the payroll holds for a grouping into days: 1,840 hours at 8 a day are 230 days.
// The divisor is the concept's own when positive, otherwise the hours per day of the Tnm row.
// `counted` comes back when no grouping is set or the hours give no positive number of days.
double dias_por_horas(const Case& c, Period period, double counted) {
    const AccrualSettings& pmc = c.pmc.accrual;
    if (pmc.agrup_hrs_ttl.empty()) return counted;
    const double hours_per_day = positive_or(pmc.div_hrs_ttl, c.e.drumo.tnm(c.emp)->hrs_dia);
    const double hours = c.e.drumo.o_salpro(c.emp, pmc.agrup_hrs_ttl, period.from, period.to, Measure::horas);
    c.trace(" HrsTrab$ ", hours, label("Pmc:AgrupHrsTTL"), pmc.agrup_hrs_ttl, " del ", period.from, " al ", period.to);
    const double days = divide(hours, hours_per_day, "Pmc:DivHrsTTL");
    c.trace(" ANTES Loc:DiaTrb ", days, " HrsTrab$ ", hours, label("Pmc:DivHrsTTL"), hours_per_day, " DiaTrborg$ ",
            counted);
    if (days <= 0) c.trace(" DESPUES Loc:DiaTrb ", counted, " DiaTrborg$ ", counted);
    return positive_or(days, counted);
}

// Chooses whose day count stands: the one from hours, the one the average salary was taken over,
// or, for other settings, `counted` unchanged. The first two replace `counted` whole, so the cap
// and the February days already in it do not carry over to them.
double caldias_t(const Case& c, const Salary& salary, Period period, double counted) {
    const AccrualSettings& pmc = c.pmc.accrual;
    c.trace(" INICIA caldiasT Pmc:caldiasT ", pmc.caldias_t_shown, " Loc:DiaTrb ", counted, " DiaTrborg$ ", counted);
    if (pmc.caldias_t == DaysWorked::by_hours) return dias_por_horas(c, period, counted);
    if (pmc.caldias_t != DaysWorked::as_average) return counted;
    const int window = salary.dia_slr_prm;
    c.trace(" IGUALES AL SALARIO PROMEDIO Pmc:caldiasT ", pmc.caldias_t_shown, " Loc:DiaTrb ", window,
            label("Pmc:DiaSlrPrm"), window);
    return window;
}

/// `days` are those between the dates of the period, before any limit.
void trace_days_counted(const Case& c, Period period, double days, double dia_ctl_trb) {
    // Leaves before the calendar work below, which serves the log alone.
    if (!c.trace) return;
    const Calendar& calendar = c.loc.tip_cld;
    const int first = period.from.at_most_30th().day(), last = period.to.at_most_30th().day();
    if (c.history.emp_ley50) {
        c.trace(" Dias Trabajados Ley 50 ", days, " Dias de Control trabajados ", dia_ctl_trb, " Fecha Ini ",
                period.from, " fecha Fin ", period.to, " DiaFfin$ ", last, " DiaIIni$ ", first, label("Pmc:TipCldCes"),
                c.pmc.gates.tip_cld_ces, " loc:TipCld ", calendar.letter());
        return;
    }
    if (calendar.convention().actual()) c.trace(" Dias Trabajados Regimen Anterior Julianos ", days);
    c.trace(" Dias Trabajados Regimen Anterior ", days, " Fecha Ini ", period.from, " fecha Fin ", period.to,
            " DiaFfin$ ", last, label("Pmc:TipCldCes"), c.pmc.gates.tip_cld_ces, " loc:TipCld ", calendar.letter(),
            " DiaIni$ ", first);
}

/// `worked` are the days as "Pmc:caldiasT" counts them, `net` those less the absences, or as the concept gives them.
void trace_days_worked(const Case& c, const Salary& salary, double dia_ctl_trb, int february, double worked,
                       double net) {
    // Takes `net` before it is raised to 0, so that a negative count still appears in the log
    // ahead of the final figure.
    c.trace(" despues de caldiasT  Dias Trabajados ", worked, " Dias de Control ", dia_ctl_trb, " sumdiafebrero# ",
            february);
    c.trace(" Dias Trabajados ", net, " Menos Ausencias ", salary.dia_aus, label("Prs:CalculaDias"),
            c.pmc.accrual.calcula_dias, " GLO:w_DiasCalcTt ", salary.w_diascalctt);
    if (net <= 0) c.trace(" Revisar negativos Dias Trabajados ", net);
    c.trace("FINAL Calcular_dias_trabajados Loc:DiaTrb ", std::max(net, 0.0));
}

// Counts, caps, adjusts for February, applies caldias_t and then takes off absences, in that
// order. Under Ley 50 with a control of 360, a count of 362 is capped to 360; with no February
// days and 10 of absence the result is 350.
double calcular_dias_trabajados(const Case& c, const Salary& salary, Period period) {
    const Calendar& calendar = c.loc.tip_cld;
    // The limit is the concept's own when positive, otherwise the length of the year in the
    // employee's calendar.
    const double dia_ctl_trb = positive_or(c.pmc.accrual.dia_ctl_trb, calendar.year_days(c.f_cierre));
    const double days = calendar.days(period.from, period.to);
    trace_days_counted(c, period, days, dia_ctl_trb);
    // The old regime counts many years at once, so the yearly limit applies under Ley 50 alone.
    // February's days are added after it and can take the total past the limit.
    const double capped = c.history.emp_ley50 ? std::min(days, dia_ctl_trb) : days;

    const int february = february_days(c, calendar);
    const double worked = caldias_t(c, salary, period, capped + february);
    // Under calcula_dias the days come ready from the salary step: the count above is dropped and
    // absences are not subtracted from them here.
    const double net = c.pmc.accrual.calcula_dias ? salary.w_diascalctt : worked - salary.dia_aus;
    trace_days_worked(c, salary, dia_ctl_trb, february, worked, net);
    return std::max(net, 0.0);
}

/// Days of pay per year of service.
double dias_a_pagar(const Case& c, double dia_trb) {
    const AccrualSettings& pmc = c.pmc.accrual;
    // Number 0 means the concept names no variable, so the payroll is not asked; the 0 returned
    // fails the tests for a positive value below.
    const auto employee_variable = [&](int number) { return number != 0 ? c.e.drumo.leervrbtrb(c.emp, number) : 0; };
    double days = pmc.dias_pag;
    if (const double construction = employee_variable(pmc.n_var_cons); construction > 0) {
        days = construction;
        c.trace(" No Variable de Construccion ", pmc.n_var_cons, " Variable de Construccion ", construction,
                " Dias Pagar de Construccion ", days);
    }
    c.trace(" Dias a pagar ", days);
    // The employee's own variable overrides both the concept and construction, but it must be
    // strictly below the days worked: 45 is taken with 200 days worked and ignored with 30.
    if (const double own = employee_variable(pmc.n_var_trab); own > 0 && own < dia_trb) days = own;
    // Keeps the factor positive when neither the concept nor a variable gives one; a 0 here would
    // wipe out the accrued value.
    return positive_or(days, legal::commercial_month.only());
}

// An addition for people who have not left. Despite the trace's wording porc_doce is a divisor: 12
// on a basic 1,200,000 adds 100,000. The early return also keeps a zero or negative divisor out of
// the division.
double doceavas(const Case& c, const Salary& salary) {
    const double porc_doce = c.pmc.accrual.porc_doce;
    if (c.leaver.retirado || porc_doce <= 0) return 0;
    const double twelfth = salary.slr_bsc_mes / porc_doce;
    c.trace(" Porcentaje de doceavas Pmc:porc_doce ", porc_doce, " doceavaCES$ ", twelfth, " Loc:SlrBscMes ",
            salary.slr_bsc_mes, " emp:empleado ", c.emp.empleado);
    return twelfth;
}

void trace_carried(const Case& c, std::string_view caption, double ces_pag_act, double int_pag_act) {
    const History& paid = c.history;
    c.trace(caption, ces_pag_act, " Loc:CesAntL50 ", paid.ces_ant_l50, " IntPagAct$ ", int_pag_act, " Loc:IntAntL50 ",
            paid.int_ant_l50, label("Pmc:ConsolidadoAnt"), c.pmc.history.consolidado_ant_shown);
}

/// Under "Pmc:ConsolNeg" a balance may stay negative; otherwise one not above 0 shows as 0.
bool floors_balance(const Case& c, double balance) { return !c.pmc.accrual.consol_neg && balance <= 0; }

/// `balance` is the balance before it is kept from going negative.
void trace_against_history(const Case& c, const Accrual& a, Rounded<2> balance) {
    const History& paid = c.history;
    trace_carried(c, " inicia CES_INT RPT:CesPagAct ", paid.ces_pag_act, paid.int_pag_act);
    trace_carried(c, " RPT:CesPagAct ", a.ces_pag_act, a.int_pag_act);
    c.trace(" valor de cesantias RPT:Ces_Con_Act ", balance, " Loc:VlrCstCns ", a.vlr_cst_cns, " RPT:Ces_Con_Pag ",
            paid.ces_con_pag);
    c.trace(" RPT:Ces_Con_Cau ", a.ces_con_cau, " Loc:VlrCstCns ", a.vlr_cst_cns, " RPT:Ces_Con_Ant ",
            paid.ces_con_ant);
    if (floors_balance(c, balance)) c.trace(" Nuevo RPT:Ces_Con_Act ", a.ces_con_act);
}

/// The accrued value set against what the history says was consolidated and paid, with last year's row carried over.
/// What was accrued this year is read from the balance as rounded, before it is kept from going negative.
Accrual against_history(const Case& c, const Accrual& accrued) {
    const History& paid = c.history;
    Accrual a = accrued;
    // The year's payments include the carried row from here on, and ces_cau_act below relies on
    // that sum.
    a.ces_pag_act = paid.ces_pag_act + paid.ces_ant_l50;
    a.int_pag_act = paid.int_pag_act + paid.int_ant_l50;
    a.cst_cau_ttl = a.vlr_cst_cns;
    // With 1,000 accrued, 200 in ces_con_pag, 300 in ces_con_ant, 100 paid and 50 carried, the
    // balance is 800, ces_con_cau is 1,000 - 300 + 50 = 750 and ces_cau_act is 800 + 150 - 300 =
    // 650. If ces_con_pag were 1,040 the balance would be -40, and ces_con_act would show 0 unless
    // consol_neg is set.
    const Rounded<2> balance = a.vlr_cst_cns - paid.ces_con_pag;
    a.ces_con_cau = a.vlr_cst_cns - paid.ces_con_ant + paid.ces_ant_l50;
    a.ces_cau_act = round_to(balance + a.ces_pag_act - paid.ces_con_ant, 2);
    a.ces_con_act = floors_balance(c, balance) ? Rounded<2>{} : balance;
    trace_against_history(c, a, balance);
    return a;
}

void trace_liquidation(const Case& c, const Accrual& a, const Salary& salary, double dia_trb, double dias_m,
                       double dia_ces) {
    c.trace(" ANTES de CES_INT Valor Cesantias Loc:VlrCstCns ", a.vlr_cst_cns, " Promedio Dia ", a.prom_dia,
            " Dias Trabajados ", dia_trb, " DIAS_M$ ", dias_m, label("Pmc:DiaCes"), dia_ces, " RPT:Dias_R ", a.dias_r,
            " Loc:DiaAus ", salary.dia_aus);
}

}  // namespace

Accrual liquidar_ces(const Case& c, const Salary& salary) {
    const Average average = daily_average(c, salary);
    const Period service = service_period(c, salary);
    const double dia_trb = calcular_dias_trabajados(c, salary, service);
    // Needs the days worked first, because the employee's own variable is compared with them.
    const double dias_m = dias_a_pagar(c, dia_trb);
    const double dia_ces = positive_or(c.pmc.accrual.dia_ces, c.loc.tip_cld.year_days(c.f_cierre));

    // For 180 days at 40,000, 30 days of pay and a year of 360, the value is 180 * 40,000 * 30 /
    // 360 = 600,000, before any twelfth is added.
    const Accrual accrued{
        .prom_dia = average.prom_dia,
        .sal_pro_r = average.sal_pro_r,
        .service = service,
        .dias_t_t = dia_trb,
        .dias_r = salary.dia_aus,
        .vlr_cst_cns = dia_trb * average.prom_dia * dias_m / dia_ces + doceavas(c, salary),
    };
    trace_liquidation(c, accrued, salary, dia_trb, dias_m, dia_ces);
    return against_history(c, accrued);
}

}  // namespace vorta::severance
