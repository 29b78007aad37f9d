#include "policies/vacation_balance/accrual.h"

#include "runtime/day_count.h"

namespace vorta::vacation_balance {
namespace {

/// "Pmc:Tipo_Pag" "F": a last period that is not within `fraccion` of being complete is dropped.
double without_short_fraction(const Turn& t, double n_per) {
    const double fraccion = t.pmc.service.fraccion;
    const double complete = whole(n_per);
    const double prd_dec = n_per - complete;
    t.trace(" Empleado ", t.emp.empleado, " # de periodos por Fracion ", n_per, " Pmc:Fraccion ", fraccion,
            " fraccion$ ", 1 - fraccion, " PrdDec$ ", prd_dec);
    // Compared to nine decimals, so that a fraction equal to the threshold stays.
    const double counted = fraccion > 0 && round_to(prd_dec, 9) < round_to(1 - fraccion, 9) ? complete : n_per;
    t.trace(" Empleado ", t.emp.empleado, " # de periodos por Fracion ", counted, " Pmc:Fraccion ", fraccion,
            " fraccion$ ", 1 - fraccion);
    return counted;
}

}  // namespace

Accrual empty_accrual(const Turn& t, const Payroll& payroll) {
    const ServiceSettings& pmc = t.pmc.service;
    return {.dia_ano = positive_or(pmc.dia_ano, t.commercial() ? 360 : days_in_year(t.f_consol.year())),
            .dias_vac = positive_or(pmc.dias_vac, payroll.dias_vac),
            .per_vac = positive_or(pmc.per_vac, payroll.dias_vac)};
}

Date service_end(const Turn& t, Date fallback) {
    if (!t.inretiro || t.pmc.leavers.retirados != Retirados::E) return fallback;
    return std::min(fallback, t.emp.f_retiro);
}

int manejofebrero(const Turn& t, Date ffinald) {
    const int sumdiafebrero = february_complement(ffinald);
    if (t.trace && ffinald.month() == 2)
        t.trace(" DayF$ ", o_lastday(ffinald), " datefeb$ ", ffinald.last_of_month(), " LOC:FFINALD ", ffinald);
    if (sumdiafebrero > 0) t.trace(" sumdiafebrero# ", sumdiafebrero);
    return sumdiafebrero;
}

double calcular_dias_trabajados(const Turn& t, Date ffinald) {
    const Date fch_ing = t.emp.f_antiguedad;
    int dia_ttl = days_actual(fch_ing, ffinald);
    if (t.tip_cld_vac.commercial()) {
        const int sumdiafebrero = manejofebrero(t, ffinald);
        dia_ttl = days_360_end_capped(fch_ing, ffinald) + sumdiafebrero;
        t.trace(" Dias Totales   ", dia_ttl, " Pmc:TipCldVac ", t.tip_cld_vac, " Pmc:TipCld ", t.tip_cld, " del ",
                fch_ing, " Al ", ffinald.at_most_30th(), " sumdiafebrero# ", sumdiafebrero);
    }
    t.trace(" Dias Totales   ", dia_ttl, " Pmc:TipCldVac ", t.tip_cld_vac, " Pmc:TipCld ", t.tip_cld, " del ", fch_ing,
            " Al ", ffinald);
    return dia_ttl;
}

double dias_por_horas(const Turn& t, const Payroll& payroll, Date ffinald, double dia_ttl_org) {
    const ServiceSettings& pmc = t.pmc.service;
    t.trace(t.pmc["Pmc:caldiasT"], " DiaTtl$ ", dia_ttl_org, " DiaTtlOrg$ ", dia_ttl_org);
    if (!pmc.by_hours || pmc.agrup_hrs_ttl.empty()) return dia_ttl_org;

    const double hrs_trab = t.e.drumo.o_salpro(t.emp, pmc.agrup_hrs_ttl, t.emp.f_antiguedad, ffinald, Measure::horas);
    t.trace(" HrsTrab$ ", hrs_trab, " Pmc:AgrupHrsTTL ", pmc.agrup_hrs_ttl, " del ", t.emp.f_antiguedad, " al ",
            ffinald);
    const double div_hrs_ttl = positive_or(pmc.div_hrs_ttl, payroll.tnm.hrs_dia);
    const double dia_ttl = divide(hrs_trab, div_hrs_ttl, "Pmc:DivHrsTTL");
    t.trace(" ANTES DiaTtl$ ", dia_ttl, " HrsTrab$ ", hrs_trab, " Pmc:DivHrsTTL ", div_hrs_ttl, " DiaTtlOrg$ ",
            dia_ttl_org);
    if (dia_ttl > 0) return dia_ttl;
    t.trace(" DESPUES DiaTtl$ ", dia_ttl_org, " DiaTtlOrg$ ", dia_ttl_org);
    return dia_ttl_org;
}

bool accrue(Accrual& accrual, const Turn& t, double dias_servicio, const Absences& absences, const Salary& salary) {
    const ServiceSettings& pmc = t.pmc.service;
    accrual.dias_servicio = dias_servicio;
    accrual.dia_aus = absences.dia_aus;

    double served = dias_servicio - absences.dia_aus;
    t.trace(" Dias Totales   ", served, " restando ausencias DiaAus$  ", absences.dia_aus, " Pmc:Dias_minimos ",
            pmc.dias_minimos);
    if (served < pmc.dias_minimos) return false;

    double n_per = served / accrual.dia_ano;
    if (t.pmc.wording.dias_a_pagar) {
        t.trace(" Empleado ", t.emp.empleado, " # de periodos ", n_per, " Dias a Pagar Pmc:Dias_Vac ", accrual.dias_vac,
                " menos Ausencias ", absences.total, t.pmc["Pmc:Tipo_pag"]);
    } else {
        t.trace(" Empleado ", t.emp.empleado, " # de periodos ", n_per, " menos Ausencias ", absences.total,
                t.pmc["Pmc:Tipo_pag"]);
    }
    if (pmc.whole_periods) {
        n_per = without_short_fraction(t, n_per);
        if (n_per <= 0) return false;
        served = n_per * accrual.dia_ano;
    }
    accrual.dia_ttl = served * pmc.nro_per_ano;
    t.trace(" Dias Totales ", accrual.dia_ttl, " # de periodos por Fracion ", n_per, " Dias ano ", accrual.dia_ano,
            " Pmc:NroPerAno ", pmc.nro_per_ano);

    accrual.sld_ttl = pmc.calcula_dias ? salary.w_diascalctt.value_or(accrual.dia_ttl) : accrual.dia_ttl;
    t.trace(" Saldo Total ", accrual.sld_ttl, t.pmc["Prs:CalculaDias"], " GLO:w_DiasCalcTt ",
            salary.w_diascalctt.value_or(0), " DiaTtl$ ", accrual.dia_ttl);
    return true;
}

}  // namespace vorta::vacation_balance
