#include "policies/severance/general/liquidation.h"
#include "policies/severance/general/variables.h"
#include "runtime/day_count.h"
#include "runtime/legal.h"

namespace vorta::severance {
namespace {

/// A day's average pay, and the month's as the line shows it.
struct Average {
    double prom_dia = 0;
    Rounded<0> sal_pro_r;
};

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
        case SalaryClass::day: a.sal_pro_r = divide(average, tnm.hrs_dia, "TNM:HRS_DIA") * tnm.hors_por_mes; break;
        case SalaryClass::unknown: throw BadData{"Pmc:ClaseSal no valida: " + upper(c.pmc.salary.prs.clasesal)};
    }
    if (c.pmc.salary.clase_salario_d) {
        a.sal_pro_r = a.prom_dia * legal::month_days;
        c.trace(" Maneja Promedio Dia como Promedio Mes ", a.prom_dia, " Loc:PromMes ", a.prom_dia * legal::month_days);
    }
    c.trace(" INICIA LiquidarCes Promedio Dia ", a.prom_dia, " Rpt:Sal_ProR ", a.sal_pro_r);
    return a;
}

/// The old regime counts all the service; Ley 50, only that since the last annual consolidation.
Period service_period(const Case& c, const Salary& salary) {
    const Emp& emp = c.emp;
    const Dates& loc = c.loc;
    const LeaverSettings& leavers = c.pmc.leavers;
    Period period{emp.f_antiguedad, loc.fch_fnl_cns};
    if (c.leaver.in_retiro && (leavers.retirados == Retirados::E || leavers.mostrar_dias_ret))
        period.to = std::min(period.to, emp.f_retiro);
    c.trace("INICIO Calcular_dias_trabajados  fecha Fin LOC:FFINALD ", period.to, " Loc:TipCld ", loc.tip_cld.letter,
            " LOC:EMPLEY50 ", c.history.emp_ley50);
    c.trace(" INRETIRO# ", c.leaver.in_retiro, " EMP:F_RETIRO ", emp.f_retiro, label("Pmc:Retirados"),
            leavers.retirados_shown, label("Pmc:MostrarDiasRet"), leavers.mostrar_dias_ret);
    if (!c.history.emp_ley50) {
        if (!emp.f_antiguedad) throw BadData{"Sin fecha de antiguedad"};
        return period;
    }

    period.from = loc.fch_ini;
    c.trace(" Por Nuevo Regimen Loc:FchIniCns ", period.from, " F_Ini$ ", salary.f_ini, " LOC:FFINALD  ", period.to,
            " LOC:F_FINACU ", salary.f_finacu, label("Pmc:DiaLabIgAcu"), c.pmc.accrual.dia_lab_ig_acu,
            " PCE:F_Ult_Cons ", loc.f_ult_cons);
    if (c.pmc.accrual.dia_lab_ig_acu) {
        period = {salary.f_ini, salary.f_finacu};
        c.trace(" Despues de Pmc:DiaLabIgAcu ", period.from, " LOC:FFINALD ", period.to);
    }
    c.trace(" Fecha Inicial ", period.from, " F Ult Consol  ", loc.f_ult_cons, " F ley 50 EMP  ", emp.fch_l50);
    if (loc.f_ult_cons < emp.fch_l50) period.from = emp.fch_l50;
    c.trace(" despues de EMP:Fch_L50 ", period.from, " F antiguedad  ", emp.f_antiguedad);
    period.from = std::max(period.from, emp.f_antiguedad);
    c.trace(" Despues de emp:F_antiguedad ", emp.f_antiguedad, " F Inicial ", period.from, " F Final   ", period.to);
    return period;
}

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

double calcular_dias_trabajados(const Case& c, const Salary& salary, Period period) {
    const Calendar& calendar = c.loc.tip_cld;
    const double dia_ctl_trb = c.year_days(c.pmc.accrual.dia_ctl_trb);
    double days = calendar.real() ? days_actual(period.from, period.to) : days_360(period.from, period.to);
    if (c.trace) {
        const int first = period.from.at_most_30th().day(), last = period.to.at_most_30th().day();
        if (c.history.emp_ley50) {
            c.trace(" Dias Trabajados Ley 50 ", days, " Dias de Control trabajados ", dia_ctl_trb, " Fecha Ini ",
                    period.from, " fecha Fin ", period.to, " DiaFfin$ ", last, " DiaIIni$ ", first,
                    label("Pmc:TipCldCes"), c.pmc.gates.tip_cld_ces, " loc:TipCld ", calendar.letter);
        } else {
            if (calendar.real()) c.trace(" Dias Trabajados Regimen Anterior Julianos ", days);
            c.trace(" Dias Trabajados Regimen Anterior ", days, " Fecha Ini ", period.from, " fecha Fin ", period.to,
                    " DiaFfin$ ", last, label("Pmc:TipCldCes"), c.pmc.gates.tip_cld_ces, " loc:TipCld ",
                    calendar.letter, " DiaIni$ ", first);
        }
    }
    if (c.history.emp_ley50) days = std::min(days, dia_ctl_trb);

    const int february = manejofebrero(c, calendar);
    days = caldias_t(c, salary, period, days + february);
    c.trace(" despues de caldiasT  Dias Trabajados ", days, " Dias de Control ", dia_ctl_trb, " sumdiafebrero# ",
            february);

    days = c.pmc.accrual.calcula_dias ? salary.w_diascalctt : days - salary.dia_aus;
    c.trace(" Dias Trabajados ", days, " Menos Ausencias ", salary.dia_aus, label("Prs:CalculaDias"),
            c.pmc.accrual.calcula_dias, " GLO:w_DiasCalcTt ", salary.w_diascalctt);
    if (days <= 0) c.trace(" Revisar negativos Dias Trabajados ", days);
    days = std::max(days, 0.0);
    c.trace("FINAL Calcular_dias_trabajados Loc:DiaTrb ", days);
    return days;
}

/// Days of pay per year of service.
double dias_a_pagar(const Case& c, double dia_trb) {
    const AccrualSettings& pmc = c.pmc.accrual;
    const auto employee_variable = [&](int number) { return number != 0 ? c.e.drumo.leervrbtrb(c.emp, number) : 0; };
    double days = pmc.dias_pag;
    if (const double construction = employee_variable(pmc.n_var_cons); construction > 0) {
        days = construction;
        c.trace(" No Variable de Construccion ", pmc.n_var_cons, " Variable de Construccion ", construction,
                " Dias Pagar de Construccion ", days);
    }
    c.trace(" Dias a pagar ", days);
    if (const double own = employee_variable(pmc.n_var_trab); own > 0 && own < dia_trb) days = own;
    return positive_or(days, legal::month_days);
}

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

void trace_severance(const Case& c, const Accrual& a) {
    const History& paid = c.history;
    c.trace(" valor de cesantias RPT:Ces_Con_Act ", a.ces_con_act, " Loc:VlrCstCns ", a.vlr_cst_cns,
            " RPT:Ces_Con_Pag ", paid.ces_con_pag);
    c.trace(" RPT:Ces_Con_Cau ", a.ces_con_cau, " Loc:VlrCstCns ", a.vlr_cst_cns, " RPT:Ces_Con_Ant ",
            paid.ces_con_ant);
}

/// Sets the accrued value against what the history says was consolidated and paid, and carries last year's row over.
void set_severance_figures(const Case& c, Accrual& a) {
    const History& paid = c.history;
    trace_carried(c, " inicia CES_INT RPT:CesPagAct ", paid.ces_pag_act, paid.int_pag_act);
    a.ces_pag_act = paid.ces_pag_act;
    a.ces_pag_act += paid.ces_ant_l50;
    a.int_pag_act = paid.int_pag_act + paid.int_ant_l50;
    trace_carried(c, " RPT:CesPagAct ", a.ces_pag_act, a.int_pag_act);

    a.cst_cau_ttl = a.vlr_cst_cns;
    a.ces_con_act = a.vlr_cst_cns - paid.ces_con_pag;
    a.ces_con_cau = a.vlr_cst_cns - paid.ces_con_ant + paid.ces_ant_l50;
    a.ces_cau_act = round_to(a.ces_con_act + a.ces_pag_act - paid.ces_con_ant, 2);
    trace_severance(c, a);
    if (!c.pmc.accrual.consol_neg && a.ces_con_act <= 0) {
        a.ces_con_act = 0;
        c.trace(" Nuevo RPT:Ces_Con_Act ", a.ces_con_act);
    }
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
    const double dias_m = dias_a_pagar(c, dia_trb);
    const double dia_ces = c.year_days(c.pmc.accrual.dia_ces);

    Accrual a{
        .prom_dia = average.prom_dia,
        .sal_pro_r = average.sal_pro_r,
        .service = service,
        .dias_t_t = dia_trb,
        .dias_r = salary.dia_aus,
        .vlr_cst_cns = dia_trb * average.prom_dia * dias_m / dia_ces + doceavas(c, salary),
    };
    trace_liquidation(c, a, salary, dia_trb, dias_m, dia_ces);
    set_severance_figures(c, a);
    return a;
}

}  // namespace vorta::severance
