#include "policies/vacation_balance/accrual.h"

#include "runtime/day_count.h"
#include "runtime/legal.h"

namespace vorta::vacation_balance {
namespace {

void trace_fraction(const Case& c, double n_per, double fraccion, std::optional<double> prd_dec = {}) {
    if (prd_dec)
        c.trace(" Empleado ", c.emp.empleado, " # de periodos por Fracion ", n_per, " Pmc:Fraccion ", fraccion,
                " fraccion$ ", 1 - fraccion, " PrdDec$ ", *prd_dec);
    else
        c.trace(" Empleado ", c.emp.empleado, " # de periodos por Fracion ", n_per, " Pmc:Fraccion ", fraccion,
                " fraccion$ ", 1 - fraccion);
}

/// "Pmc:Tipo_Pag" "F": a last period that is not within `fraccion` of being complete is dropped.
double without_short_fraction(const Case& c, double n_per) {
    const double fraccion = c.pmc.service.fraccion;
    const double complete = whole(n_per);
    const double prd_dec = n_per - complete;
    trace_fraction(c, n_per, fraccion, prd_dec);
    // Compared to nine decimals, so that a fraction equal to the threshold stays.
    const bool short_fraction = fraccion > 0 && round_to(prd_dec, 9) < round_to(1 - fraccion, 9);
    const double counted = short_fraction ? complete : n_per;
    trace_fraction(c, counted, fraccion);
    return counted;
}

void trace_hours(const Case& c, Date ffinald, double hrs_trab) {
    c.trace(" HrsTrab$ ", hrs_trab, " Pmc:AgrupHrsTTL ", c.pmc.service.agrup_hrs_ttl, " del ", c.emp.f_antiguedad,
            " al ", ffinald);
}

void trace_days_of_hours(const Case& c, double dia_ttl, double hrs_trab, double div_hrs_ttl, double dia_ttl_org) {
    c.trace(" ANTES DiaTtl$ ", dia_ttl, " HrsTrab$ ", hrs_trab, " Pmc:DivHrsTTL ", div_hrs_ttl, " DiaTtlOrg$ ",
            dia_ttl_org);
    if (dia_ttl <= 0) c.trace(" DESPUES DiaTtl$ ", dia_ttl_org, " DiaTtlOrg$ ", dia_ttl_org);
}

void trace_service(const Case& c, double served, const Absences& absences) {
    c.trace(" Dias Totales   ", served, " restando ausencias DiaAus$  ", absences.dia_aus, " Pmc:Dias_minimos ",
            c.pmc.service.dias_minimos);
}

void trace_periods(const Case& c, const Accrual& accrual, double n_per, const Absences& absences) {
    if (c.pmc.wording.dias_a_pagar) {
        c.trace(" Empleado ", c.emp.empleado, " # de periodos ", n_per, " Dias a Pagar Pmc:Dias_Vac ", accrual.dias_vac,
                " menos Ausencias ", absences.total, c.pmc.spelt("Pmc:Tipo_pag", pmc("Pmc:Tipo_Pag")));
    } else {
        c.trace(" Empleado ", c.emp.empleado, " # de periodos ", n_per, " menos Ausencias ", absences.total,
                c.pmc.spelt("Pmc:Tipo_pag", pmc("Pmc:Tipo_Pag")));
    }
}

void trace_accrual(const Case& c, const Accrual& accrual, double n_per, const Salary& salary) {
    c.trace(" Dias Totales ", accrual.dia_ttl, " # de periodos por Fracion ", n_per, " Dias ano ", accrual.dia_ano,
            " Pmc:NroPerAno ", c.pmc.service.nro_per_ano);
    c.trace(" Saldo Total ", accrual.sld_ttl, c.pmc[pmc("Prs:CalculaDias")], " GLO:w_DiasCalcTt ",
            salary.w_diascalctt.value_or(0), " DiaTtl$ ", accrual.dia_ttl);
}

}  // namespace

Accrual empty_accrual(const Case& c, const Payroll& payroll) {
    const ServiceSettings& service = c.pmc.service;
    return {.dia_ano = positive_or(service.dia_ano, c.tip_cld.days_of_year(c.f_consol)),
            .dias_vac = positive_or(service.dias_vac, payroll.dias_vac),
            .per_vac = positive_or(service.per_vac, payroll.dias_vac)};
}

Date service_end(const Case& c, Date fallback) {
    if (!c.inretiro || c.pmc.leavers.retirados != Retirados::settlement_of_month) return fallback;
    return std::min(fallback, c.emp.f_retiro);
}

double calcular_dias_trabajados(const Case& c, Date ffinald) {
    const Date fch_ing = c.emp.f_antiguedad;
    int dia_ttl = c.tip_cld_vac.service().days(fch_ing, ffinald);
    if (c.tip_cld_vac.completes_february()) {
        const int sumdiafebrero = manejofebrero(c.trace, c.tip_cld_vac, ffinald, " LOC:FFINALD ");
        dia_ttl += sumdiafebrero;
        c.trace(" Dias Totales   ", dia_ttl, " Pmc:TipCldVac ", c.tip_cld_vac, " Pmc:TipCld ", c.tip_cld, " del ",
                fch_ing, " Al ", ffinald.at_most_30th(), " sumdiafebrero# ", sumdiafebrero);
    }
    c.trace(" Dias Totales   ", dia_ttl, " Pmc:TipCldVac ", c.tip_cld_vac, " Pmc:TipCld ", c.tip_cld, " del ", fch_ing,
            " Al ", ffinald);
    return dia_ttl;
}

double dias_por_horas(const Case& c, const Payroll& payroll, Date ffinald, double dia_ttl_org) {
    const ServiceSettings& service = c.pmc.service;
    c.trace(c.pmc[pmc("Pmc:caldiasT")], " DiaTtl$ ", dia_ttl_org, " DiaTtlOrg$ ", dia_ttl_org);
    if (!service.by_hours || service.agrup_hrs_ttl.empty()) return dia_ttl_org;

    const double hrs_trab =
        c.e.drumo.o_salpro(c.emp, service.agrup_hrs_ttl, c.emp.f_antiguedad, ffinald, Measure::horas);
    trace_hours(c, ffinald, hrs_trab);
    const double div_hrs_ttl = positive_or(service.div_hrs_ttl, payroll.tnm.hrs_dia);
    const double dia_ttl = divide(hrs_trab, div_hrs_ttl, pmc("Pmc:DivHrsTTL").declaration().name);
    trace_days_of_hours(c, dia_ttl, hrs_trab, div_hrs_ttl, dia_ttl_org);
    return dia_ttl > 0 ? dia_ttl : dia_ttl_org;
}

bool accrue(Accrual& accrual, const Case& c, double dias_servicio, const Absences& absences, const Salary& salary) {
    const ServiceSettings& service = c.pmc.service;
    accrual.dias_servicio = dias_servicio;
    accrual.dia_aus = absences.dia_aus;

    double served = dias_servicio - absences.dia_aus;
    trace_service(c, served, absences);
    if (served < service.dias_minimos) return false;

    double n_per = served / accrual.dia_ano;
    trace_periods(c, accrual, n_per, absences);
    if (service.whole_periods) {
        n_per = without_short_fraction(c, n_per);
        if (n_per <= 0) return false;
        served = n_per * accrual.dia_ano;
    }
    accrual.dia_ttl = served * service.nro_per_ano;
    accrual.sld_ttl = service.calcula_dias ? salary.w_diascalctt.value_or(accrual.dia_ttl) : accrual.dia_ttl;
    trace_accrual(c, accrual, n_per, salary);
    return true;
}

}  // namespace vorta::vacation_balance
