#include "policies/vacation_balance/accrual.h"

#include "runtime/day_count.h"

namespace vorta::vacation_balance {
namespace {

/// "Pmc:Tipo_Pag" "F": a last period that is not within `fraccion` of being complete is dropped.
double without_short_fraction(const Case& c, double n_per) {
    const double fraccion = c.pmc.service.fraccion;
    const double complete = whole(n_per);
    const double prd_dec = n_per - complete;
    c.trace(" Empleado ", c.emp.empleado, " # de periodos por Fracion ", n_per, " Pmc:Fraccion ", fraccion,
            " fraccion$ ", 1 - fraccion, " PrdDec$ ", prd_dec);
    // Compared to nine decimals, so that a fraction equal to the threshold stays.
    const double counted = fraccion > 0 && round_to(prd_dec, 9) < round_to(1 - fraccion, 9) ? complete : n_per;
    c.trace(" Empleado ", c.emp.empleado, " # de periodos por Fracion ", counted, " Pmc:Fraccion ", fraccion,
            " fraccion$ ", 1 - fraccion);
    return counted;
}

}  // namespace

Accrual empty_accrual(const Case& c, const Payroll& payroll) {
    const ServiceSettings& pmc = c.pmc.service;
    return {.dia_ano = positive_or(pmc.dia_ano, c.commercial() ? 360 : days_in_year(c.f_consol.year())),
            .dias_vac = positive_or(pmc.dias_vac, payroll.dias_vac),
            .per_vac = positive_or(pmc.per_vac, payroll.dias_vac)};
}

Date service_end(const Case& c, Date fallback) {
    if (!c.inretiro || c.pmc.leavers.retirados != Retirados::E) return fallback;
    return std::min(fallback, c.emp.f_retiro);
}

int manejofebrero(const Case& c, Date ffinald) {
    const int sumdiafebrero = february_complement(ffinald);
    if (c.trace && ffinald.month() == 2)
        c.trace(" DayF$ ", o_lastday(ffinald), " datefeb$ ", ffinald.last_of_month(), " LOC:FFINALD ", ffinald);
    if (sumdiafebrero > 0) c.trace(" sumdiafebrero# ", sumdiafebrero);
    return sumdiafebrero;
}

double calcular_dias_trabajados(const Case& c, Date ffinald) {
    const Date fch_ing = c.emp.f_antiguedad;
    int dia_ttl = days_actual(fch_ing, ffinald);
    if (c.tip_cld_vac.commercial()) {
        const int sumdiafebrero = manejofebrero(c, ffinald);
        dia_ttl = days_360_end_capped(fch_ing, ffinald) + sumdiafebrero;
        c.trace(" Dias Totales   ", dia_ttl, " Pmc:TipCldVac ", c.tip_cld_vac, " Pmc:TipCld ", c.tip_cld, " del ",
                fch_ing, " Al ", ffinald.at_most_30th(), " sumdiafebrero# ", sumdiafebrero);
    }
    c.trace(" Dias Totales   ", dia_ttl, " Pmc:TipCldVac ", c.tip_cld_vac, " Pmc:TipCld ", c.tip_cld, " del ", fch_ing,
            " Al ", ffinald);
    return dia_ttl;
}

double dias_por_horas(const Case& c, const Payroll& payroll, Date ffinald, double dia_ttl_org) {
    const ServiceSettings& pmc = c.pmc.service;
    c.trace(c.pmc["Pmc:caldiasT"], " DiaTtl$ ", dia_ttl_org, " DiaTtlOrg$ ", dia_ttl_org);
    if (!pmc.by_hours || pmc.agrup_hrs_ttl.empty()) return dia_ttl_org;

    const double hrs_trab = c.e.drumo.o_salpro(c.emp, pmc.agrup_hrs_ttl, c.emp.f_antiguedad, ffinald, Measure::horas);
    c.trace(" HrsTrab$ ", hrs_trab, " Pmc:AgrupHrsTTL ", pmc.agrup_hrs_ttl, " del ", c.emp.f_antiguedad, " al ",
            ffinald);
    const double div_hrs_ttl = positive_or(pmc.div_hrs_ttl, payroll.tnm.hrs_dia);
    const double dia_ttl = divide(hrs_trab, div_hrs_ttl, "Pmc:DivHrsTTL");
    c.trace(" ANTES DiaTtl$ ", dia_ttl, " HrsTrab$ ", hrs_trab, " Pmc:DivHrsTTL ", div_hrs_ttl, " DiaTtlOrg$ ",
            dia_ttl_org);
    if (dia_ttl > 0) return dia_ttl;
    c.trace(" DESPUES DiaTtl$ ", dia_ttl_org, " DiaTtlOrg$ ", dia_ttl_org);
    return dia_ttl_org;
}

bool accrue(Accrual& accrual, const Case& c, double dias_servicio, const Absences& absences, const Salary& salary) {
    const ServiceSettings& pmc = c.pmc.service;
    accrual.dias_servicio = dias_servicio;
    accrual.dia_aus = absences.dia_aus;

    double served = dias_servicio - absences.dia_aus;
    c.trace(" Dias Totales   ", served, " restando ausencias DiaAus$  ", absences.dia_aus, " Pmc:Dias_minimos ",
            pmc.dias_minimos);
    if (served < pmc.dias_minimos) return false;

    double n_per = served / accrual.dia_ano;
    if (c.pmc.wording.dias_a_pagar) {
        c.trace(" Empleado ", c.emp.empleado, " # de periodos ", n_per, " Dias a Pagar Pmc:Dias_Vac ", accrual.dias_vac,
                " menos Ausencias ", absences.total, c.pmc["Pmc:Tipo_pag"]);
    } else {
        c.trace(" Empleado ", c.emp.empleado, " # de periodos ", n_per, " menos Ausencias ", absences.total,
                c.pmc["Pmc:Tipo_pag"]);
    }
    if (pmc.whole_periods) {
        n_per = without_short_fraction(c, n_per);
        if (n_per <= 0) return false;
        served = n_per * accrual.dia_ano;
    }
    accrual.dia_ttl = served * pmc.nro_per_ano;
    c.trace(" Dias Totales ", accrual.dia_ttl, " # de periodos por Fracion ", n_per, " Dias ano ", accrual.dia_ano,
            " Pmc:NroPerAno ", pmc.nro_per_ano);

    accrual.sld_ttl = pmc.calcula_dias ? salary.w_diascalctt.value_or(accrual.dia_ttl) : accrual.dia_ttl;
    c.trace(" Saldo Total ", accrual.sld_ttl, c.pmc["Prs:CalculaDias"], " GLO:w_DiasCalcTt ",
            salary.w_diascalctt.value_or(0), " DiaTtl$ ", accrual.dia_ttl);
    return true;
}

}  // namespace vorta::vacation_balance
