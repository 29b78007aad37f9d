#include "policies/vacation_balance/taken.h"

namespace vorta::vacation_balance {
namespace {

int number_in(const std::string& text) { return text.empty() ? 0 : whole_int(parse_number(text).value_or(0)); }

}  // namespace

int estado(const Vac& vac) { return number_in(vac.estado); }

int payment_month(const Vac& vac) { return std::min(number_in(vac.anop), 9999) * 100 + number_in(vac.mesp) % 100; }

bool paid_later(const Turn& t, const Vac& vac) { return payment_month(vac) > t.f_consol.year_month(); }

bool marked_for_later(const Turn& t, const Vac& vac) {
    return (vac.tipo_pag.empty() || same(vac.tipo_pag, "N")) && vac.indper == "1" && paid_later(t, vac);
}

Date first_accrual(const Turn& t) { return t.emp.f_antiguedad.plus_months(12) - 1; }

Date earliest_planned(const Turn& t) { return t.pmc.taken.rev_ano_antig ? t.emp.f_antiguedad : first_accrual(t); }

bool before_hiring(const Turn& t, Date departure) {
    const Date hired = t.emp.f_antiguedad;
    return departure < hired && (t.pmc.taken.val_fec_sal_rea || departure.year() < hired.year());
}

bool lies_ahead(const Turn& t, Date departure) {
    if (departure <= t.f_consol) return false;
    const Advances anticipos = t.pmc.taken.anticipos;
    return anticipos == Advances::none || (anticipos == Advances::within_year && departure.year() > t.f_consol.year());
}

bool departs_after_date(const Turn& t, Date departure) {
    return departure > t.f_consol && departure.at_most_30th() > t.f_consol;
}

bool is_unpaid_advance(const Turn& t, const Vac& vac, Date departure) {
    t.trace("    VACF_Sal_R1  ", departure, " fecha de consolidación ", t.f_consol, " VAC:TIPO_PAG ", vac.tipo_pag,
            " VAC:ESTADO ", vac.estado, " VAC:CNS ", vac.cns);
    return departs_after_date(t, departure) && !(part_was_paid(vac) && vac.cns > 1);
}

Additional review_additional(const Turn& t, const Vac& vac) {
    const int month = t.f_consol.year_month();
    switch (t.pmc.taken.rev_vac_par) {
        case PartPaid::by_period_mark:
            t.trace("    VALIDACION INDADIC PMC:RevVacPar en A y VAC:TIPO_PAG en  N VAC:INDPER ", vac.indper,
                    " VAC:ANOP-VAC:MESP ", vac.anop, vac.mesp, " ANO-MES CONSOL ", month, " VAC:DIAS_VAC ",
                    vac.dias_vac);
            if (!marked_for_later(t, vac)) return Additional::left_out;
            t.trace("    salir# ", 0, " ADICREV$ ", 1);
            return Additional::paid_later;
        case PartPaid::by_payment_month:
            t.trace("    VALIDACION INDADIC PMC:RevVacPar en T y  VAC:ANOP & VAC:MESP ", payment_month(vac),
                    " YEAR(loc:f_consol) & MONTH(loc:f_consol) ", month);
            if (paid_later(t, vac)) {
                t.trace("    Por T , salir por periodo salir# ", 0, " ADICREV$ ", 1);
                return Additional::paid_later;
            }
            t.trace("    Periodo Pago no es mayor VAC:ANOP & VAC:MESP ", payment_month(vac));
            return payment_month(vac) == month && paid_in_parts(vac) ? Additional::counted : Additional::left_out;
        case PartPaid::by_payment_kind:
        case PartPaid::in_full: break;
    }
    t.trace("    VALIDACION INDADIC PMC:RevVacPar BLANCO VAC:TIPO_PAG EN N VAC:TIPO_PAG ", vac.tipo_pag, " VAC:ESTADO ",
            vac.estado);
    return part_was_paid(vac) ? Additional::counted : Additional::left_out;
}

double days_taken(const Turn& t, const Vac& vac) {
    t.trace("   ", t.pmc["Pmc:SUSPENSION"], " VAC:SUSP  ", vac.susp, " VAC:IND_SUSP ", vac.ind_susp, " VAC:Dias_T ",
            vac.dias_t, " VAC:DIAS_SUSP ", vac.dias_susp);
    if (!t.pmc.taken.suspension || vac.ind_susp != "1" || number_in(vac.susp) == 2) return vac.dias_t;
    t.trace("    Sumar dias de suspension ", vac.dias_susp, " VAC:Dias_T ", vac.dias_t + vac.dias_susp);
    return vac.dias_t + vac.dias_susp;
}

double whole_days_taken(const Turn& t, const Vac& vac, double dias_t) {
    double days = whole(dias_t);
    t.trace("    antes de", t.pmc["Pmc:AntipoPrima"], " VAC:Estado ", vac.estado, " VACDIAS_T ", days, " VAC:DIAS_T ",
            dias_t, " VAC:DIAS_VAC  ", vac.dias_vac);
    if (t.pmc.taken.antipo_prima && estado(vac) == 1) {
        days = whole(vac.dias_vac);
        t.trace("    Nuevos dias VACDIAS_T ", days, " VAC:DIAS_T ", dias_t, " VAC:DIAS_VAC  ", vac.dias_vac);
    }
    t.trace("    VAC:INDADIC ", vac.indadic, t.pmc["PMC:RevVacPar"], " VAC:TIPO_PAG ", vac.tipo_pag, " VACDIAS_T ",
            days);
    return days;
}

double period_days(const Turn& t, const Accrual& accrual) {
    return t.pmc.taken.saldo_per ? accrual.per_vac : accrual.dias_vac;
}

void take(Accrual& accrual, const Turn& t, const Vac& vac, double sld_vac) {
    sld_vac = std::min(sld_vac, 1.0);
    t.trace("    despues de", t.pmc["Pmc:SaldoPer"], " VAC:Dias_T ", vac.dias_t, " VAC:Dias_Dinero ", vac.dias_dinero,
            " Pmc:PerVac ", accrual.per_vac, " Pmc:Dias_Vac ", accrual.dias_vac, " SldVac$ ", sld_vac, " SldTtl$ ",
            accrual.sld_ttl);

    const Period planned = accrual.planned.value_or(Period{vac.f_sal_p, vac.f_sal_p});
    accrual.planned = {std::min(planned.from, vac.f_sal_p), std::max(planned.to, vac.f_sal_p)};
    accrual.cancelados += sld_vac;
    accrual.listed_cancelados += sld_vac;
    accrual.sld_ttl -= sld_vac * accrual.dia_ano;

    t.trace("    **Al final SldTtl$ ", accrual.sld_ttl, " SldVac$ ", sld_vac, " DiaAno$ ", accrual.dia_ano,
            " Pmc:Dias_Vac ", accrual.dias_vac, " Rpt:cancelados ", accrual.listed_cancelados);
    t.trace("    Periodos Pagados ", accrual.listed_cancelados, " Dias Pagados ",
            accrual.listed_cancelados * accrual.dia_ano, " Dias Ano ", accrual.dia_ano, " Saldo en dias ",
            accrual.sld_ttl, t.pmc["Pmc:DescDiaDef"], " Retirado# ", t.retirado(), " cancelados ", accrual.cancelados);
}

void descontar_dias_definitiva(Accrual& accrual, const Turn& t, const Payroll& payroll) {
    const std::string& grouping = t.pmc.taken.agr_cpt_retiro_hrs;
    if (!t.pmc.taken.desc_dia_def || t.active() || grouping.empty()) return;

    const double days = t.e.drumo.o_baseld(t.emp, t.emp.f_retiro, grouping, Measure::dias);
    t.trace(" Dias Vacaciones Pagadas por Definitiva ", days, " Pmc:AgrCptRetiroHrs ", grouping, " Fecha RETIRO ",
            t.emp.f_retiro, " loc:cpt_cns ", t.pmc.own_row.cpt_cns);
    if (days <= 0) return;

    const double service = days / period_days(t, accrual) * accrual.dia_ano;
    t.trace(" SALDO ACTUAL ", accrual.sld_ttl, " Dias de Vacaciones Pagados Definitivas ", days,
            " Dias en Periodos pagados Definitivas ", service, " TNM:Hrs_Dia ", payroll.tnm.hrs_dia, " Fact$ ",
            t.e.drumo.o_factor(t.emp));
    accrual.sld_ttl -= service;
    t.trace(" SALDO FINAL ", accrual.sld_ttl);
}

std::span<const Vac> vacations(const Turn& t) {
    const std::span<const Vac> rows = t.e.rows<Vac>();
    t.trace("FILTRO VAC ", t.e.last_statement(), " ERROR  ");
    return rows;
}

void append_value(std::string& row, VacationShown shown) {
    const Vac& vac = shown.vac;
    row += concat("VAC:ANO ", vac.ano, " VAC:CNS ", vac.cns, " VAC:ESTADO ", vac.estado, " VACF_Sal_R  ", vac.f_sal_r,
                  " VAC:F_Reg_R ", vac.f_reg_r, " VAC:F_ID ", vac.f_id, " VAC:Dias_T ", vac.dias_t);
}

}  // namespace vorta::vacation_balance
