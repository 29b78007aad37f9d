/*
 * Puts questions to one vacation row at a time and keeps an employee's vacation balance from the
 * answers. There is no loop over rows here: a caller fetches them, tests dates and payment, turns
 * a row into days and periods, and hands the periods to take. Only take and
 * descontar_dias_definitiva change an Accrual; the tests read and trace. A value that decides
 * something goes through the row's flaws first, so many of these tests can throw BadData, and the
 * order of their conditions settles which columns a row may have unreadable.
 */
#include "policies/vacation_balance/taken.h"

#include "policies/common/store.h"

namespace vorta::vacation_balance {
namespace {

// Empty text and text that does not parse both give 0, so the callers cannot tell them from a
// written zero.
int number_in(const std::string& text) { return text.empty() ? 0 : whole_int(parse_number(text).value_or(0)); }

}  // namespace

int estado(const Vac& vac) { return number_in(vac.estado); }

// Builds one comparable number: ANOP "2023" and MESP "7" give 2023 * 100 + 7 = 202307. The cap on
// the year keeps a long run of digits from overflowing the product. A row with both columns empty
// gives 0, which paid_later does not take for a later month.
int payment_month(const Vac& vac) { return std::min(number_in(vac.anop), 9999) * 100 + number_in(vac.mesp) % 100; }

bool paid_later(const Case& c, const Vac& vac) { return payment_month(vac) > c.f_consol.year_month(); }

bool marked_for_later(const Case& c, const Vac& vac) {
    return (vac.tipo_pag.empty() || same(vac.tipo_pag, "N")) && vac.indper == "1" && paid_later(c, vac);
}

Date judged_departure_or_payment(const Vac& vac) {
    // F_ID is judged only when F_SAL_R is empty, so an unreadable payment day does no harm to a
    // row that has a real departure.
    return judged(vac, vac.f_sal_r, "F_SAL_R") ? vac.f_sal_r : judged(vac, vac.f_id, "F_ID");
}

// Hired on 15 March 2020, the anniversary is 15 March 2021 and the result 14 March 2021.
Date first_accrual(const Case& c) { return c.emp.f_antiguedad.plus_months(12) - 1; }

Date earliest_planned(const Case& c) { return c.pmc.taken.rev_ano_antig ? c.emp.f_antiguedad : first_accrual(c); }

bool before_hiring(const Case& c, Date departure) {
    const Date hired = c.emp.f_antiguedad;
    // For a hire date of 15 March 2020, a departure on 10 January 2020 precedes it only with
    // val_fec_sal_rea set; one in December 2019 does so either way.
    return departure < hired && (c.pmc.taken.val_fec_sal_rea || departure.year() < hired.year());
}

bool lies_ahead(const Case& c, Date departure) {
    if (departure <= c.f_consol) return false;
    const Advances anticipos = c.pmc.taken.anticipos;
    // With f_consol at 30 June 2023, a departure on 1 September 2023 lies ahead under none but not
    // under within_year, while one on 5 January 2024 lies ahead under both. Any other setting
    // answers false.
    return anticipos == Advances::none || (anticipos == Advances::within_year && departure.year() > c.f_consol.year());
}

bool departs_after_date(const Case& c, Date departure) {
    // With f_consol on 30 January, a departure on the 31st is read as the 30th and so is not after
    // the date.
    return departure > c.f_consol && departure.at_most_30th() > c.f_consol;
}

bool is_unpaid_advance(const Case& c, const Vac& vac, Date departure) {
    c.trace("    VACF_Sal_R1  ", departure, " fecha de consolidación ", c.f_consol, " VAC:TIPO_PAG ", vac.tipo_pag,
            " VAC:ESTADO ", vac.estado, " VAC:CNS ", vac.cns);
    // CNS is judged last, and only for a departure after the date on a row whose part was paid. An
    // unreadable number therefore stops no other row. The first part, CNS 1, still counts as an
    // advance.
    return departs_after_date(c, departure) && !(part_was_paid(vac) && judged(vac, vac.cns, "CNS") > 1);
}

// Sorts an additional row into one of three outcomes and changes nothing, so acting on paid_later
// is left to the caller. The salir# and ADICREV$ figures in the traces are literals that accompany
// that outcome.
Additional review_additional(const Case& c, const Vac& vac) {
    const int month = c.f_consol.year_month();
    switch (c.pmc.taken.rev_vac_par) {
        case PartPaid::by_period_mark:
            c.trace("    VALIDACION INDADIC PMC:RevVacPar en A y VAC:TIPO_PAG en  N VAC:INDPER ", vac.indper,
                    " VAC:ANOP-VAC:MESP ", vac.anop, vac.mesp, " ANO-MES CONSOL ", month, " VAC:DIAS_VAC ",
                    vac.dias_vac);
            // Under this setting a row is never counted at once: it is either paid later or left
            // out.
            if (!marked_for_later(c, vac)) return Additional::left_out;
            c.trace("    salir# ", 0, " ADICREV$ ", 1);
            return Additional::paid_later;
        case PartPaid::by_payment_month:
            c.trace("    VALIDACION INDADIC PMC:RevVacPar en T y  VAC:ANOP & VAC:MESP ", payment_month(vac),
                    " YEAR(loc:f_consol) & MONTH(loc:f_consol) ", month);
            if (paid_later(c, vac)) {
                c.trace("    Por T , salir por periodo salir# ", 0, " ADICREV$ ", 1);
                return Additional::paid_later;
            }
            c.trace("    Periodo Pago no es mayor VAC:ANOP & VAC:MESP ", payment_month(vac));
            // With a month of 202306, a payment in 202307 has already returned paid_later. One in
            // 202306 is counted if paid in parts, and one in 202305 is left out.
            return payment_month(vac) == month && paid_in_parts(vac) ? Additional::counted : Additional::left_out;
        case PartPaid::by_payment_kind:
        case PartPaid::in_full: break;
    }
    c.trace("    VALIDACION INDADIC PMC:RevVacPar BLANCO VAC:TIPO_PAG EN N VAC:TIPO_PAG ", vac.tipo_pag, " VAC:ESTADO ",
            vac.estado);
    return part_was_paid(vac) ? Additional::counted : Additional::left_out;
}

double days_taken(const Case& c, const Vac& vac, Days days) {
    c.trace("   ", c.pmc.spelt("Pmc:SUSPENSION", pmc("Pmc:Suspension")), " VAC:SUSP  ", vac.susp, " VAC:IND_SUSP ",
            vac.ind_susp, " VAC:Dias_T ", vac.dias_t, " VAC:DIAS_SUSP ", vac.dias_susp);
    const bool counted = days == Days::counted;
    const double dias_t = counted ? vac.taken_days() : vac.dias_t;
    // Suspended days are added only if the setting is on, the row is marked "1" and SUSP is not 2.
    // An empty SUSP reads as 0 and does not prevent it.
    if (!c.pmc.taken.suspension || vac.ind_susp != "1" || number_in(vac.susp) == 2) return dias_t;
    c.trace("    Sumar dias de suspension ", vac.dias_susp, " VAC:Dias_T ", dias_t + vac.dias_susp);
    // DIAS_T 10 with DIAS_SUSP 5 gives 15. DIAS_SUSP is judged only here, once it is known to
    // count, and not at all for Days::shown.
    return dias_t + (counted ? judged(vac, vac.dias_susp, "DIAS_SUSP") : vac.dias_susp);
}

bool counts_days_planned(const Case& c, const Vac& vac) { return c.pmc.taken.antipo_prima && estado(vac) == 1; }

double whole_days_taken(const Case& c, const Vac& vac, double dias_t) {
    double days = whole(dias_t);
    c.trace("    antes de", c.pmc[pmc("Pmc:AntipoPrima")], " VAC:Estado ", vac.estado, " VACDIAS_T ", days,
            " VAC:DIAS_T ", dias_t, " VAC:DIAS_VAC  ", vac.dias_vac);
    // A planned row with no days taken and DIAS_VAC 15 gives 15 here instead of 0. The planned
    // days replace dias_t, suspended days included, and are not added to it.
    if (counts_days_planned(c, vac)) {
        days = whole(judged(vac, vac.dias_vac, "DIAS_VAC"));
        c.trace("    Nuevos dias VACDIAS_T ", days, " VAC:DIAS_T ", dias_t, " VAC:DIAS_VAC  ", vac.dias_vac);
    }
    c.trace("    VAC:INDADIC ", vac.indadic, c.pmc.spelt("PMC:RevVacPar", pmc("Pmc:RevVacPar")), " VAC:TIPO_PAG ",
            vac.tipo_pag, " VACDIAS_T ", days);
    return days;
}

double period_days(const Case& c, const Accrual& accrual) {
    return c.pmc.taken.saldo_per ? static_cast<double>(accrual.per_vac) : accrual.dias_vac;
}

namespace {

void trace_before_taking(const Case& c, const Accrual& accrual, const Vac& vac, double sld_vac) {
    c.trace("    despues de", c.pmc[pmc("Pmc:SaldoPer")], " VAC:Dias_T ", vac.dias_t, " VAC:Dias_Dinero ",
            vac.dias_dinero, " Pmc:PerVac ", accrual.per_vac, " Pmc:Dias_Vac ", accrual.dias_vac, " SldVac$ ", sld_vac,
            " SldTtl$ ", accrual.sld_ttl);
}

void trace_taken(const Case& c, const Accrual& accrual, double sld_vac) {
    c.trace("    **Al final SldTtl$ ", accrual.sld_ttl, " SldVac$ ", sld_vac, " DiaAno$ ", accrual.dia_ano,
            " Pmc:Dias_Vac ", accrual.dias_vac, " Rpt:cancelados ", accrual.listed_cancelados);
    c.trace("    Periodos Pagados ", accrual.listed_cancelados, " Dias Pagados ",
            accrual.listed_cancelados * accrual.dia_ano, " Dias Ano ", accrual.dia_ano, " Saldo en dias ",
            accrual.sld_ttl, c.pmc[pmc("Pmc:DescDiaDef")], " Retirado# ", c.retirado(), " cancelados ",
            accrual.cancelados);
}

void trace_settled_days(const Case& c, double days) {
    c.trace(" Dias Vacaciones Pagadas por Definitiva ", days, " Pmc:AgrCptRetiroHrs ", c.pmc.taken.agr_cpt_retiro_hrs,
            " Fecha RETIRO ", c.emp.f_retiro, " loc:cpt_cns ", c.pmc.own_row.cpt_cns);
}

void trace_settled_service(const Case& c, const Accrual& accrual, const Payroll& payroll, double days, double service) {
    c.trace(" SALDO ACTUAL ", accrual.sld_ttl, " Dias de Vacaciones Pagados Definitivas ", days,
            " Dias en Periodos pagados Definitivas ", service, " TNM:Hrs_Dia ", payroll.tnm.hrs_dia, " Fact$ ",
            c.e.drumo.o_factor(c.emp));
}

}  // namespace

// Periods convert to the balance through dia_ano: if that is 360, half a period takes off 180, and
// 1.4 periods are cut to 1 and take off 360. There is no lower limit, so a negative sld_vac raises
// sld_ttl and lowers both counts of cancelled periods.
void take(Accrual& accrual, const Case& c, const Vac& vac, double sld_vac) {
    sld_vac = std::min(sld_vac, 1.0);
    // Has to precede the updates below, since it shows the balance as it was before this row; the
    // periods it shows are already capped.
    trace_before_taking(c, accrual, vac, sld_vac);
    // The first row taken starts the range with its own planned departure at both ends; later rows
    // can only widen it.
    const Period planned = accrual.planned.value_or(Period{vac.f_sal_p, vac.f_sal_p});
    accrual.planned = {std::min(planned.from, vac.f_sal_p), std::max(planned.to, vac.f_sal_p)};
    accrual.cancelados += sld_vac;
    accrual.listed_cancelados += sld_vac;
    accrual.sld_ttl -= sld_vac * accrual.dia_ano;
    trace_taken(c, accrual, sld_vac);
}

void descontar_dias_definitiva(Accrual& accrual, const Case& c, const Payroll& payroll) {
    const std::string& grouping = c.pmc.taken.agr_cpt_retiro_hrs;
    // Nothing is looked up for an active employee, or when no grouping says which payments to
    // search.
    if (!c.pmc.taken.desc_dia_def || c.active() || grouping.empty()) return;

    const double days = c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, grouping, Measure::dias);
    trace_settled_days(c, days);
    if (days <= 0) return;

    // Turns days paid into days of service: 7.5 days of a 15-day period, with dia_ano 360, are
    // half a period and take off 180. Unlike take, this sets no limit of one period and leaves the
    // cancelled counts alone.
    const double service = days / period_days(c, accrual) * accrual.dia_ano;
    trace_settled_service(c, accrual, payroll, days, service);
    accrual.sld_ttl -= service;
    c.trace(" SALDO FINAL ", accrual.sld_ttl);
}

std::span<const Vac> vacations_judged_by_the_walk(const Case& c) {
    const std::span<const Vac> rows = c.e.rows(vacations_judged_by_reader);
    // Traced after the fetch, because it prints the last statement run.
    c.trace("FILTRO VAC ", c.e.last_statement(), " ERROR  ");
    return rows;
}

void require_departure_or_payment(const Vac& vac) {
    vac.flaws.judge("DIAS_T");
    // A row without days taken needs no date and passes. The call below is reached only when both
    // dates are empty.
    if (vac.dias_t == 0 || judged(vac, vac.f_sal_r, "F_SAL_R") || judged(vac, vac.f_id, "F_ID")) return;
    sql::require_date(vac, vac.f_sal_r, "F_SAL_R");
}

void require_placed(const Vac& vac, Date departure) {
    // A row that has a departure returns before DIAS_T is judged, so this does not vouch for its
    // days.
    if (departure) return;
    vac.flaws.judge("DIAS_T");
    if (vac.dias_t != 0) sql::require_date(vac, vac.f_sal_r, "F_SAL_R");
}

void judge_days_taken(const Case& c, const Vac& vac) {
    vac.flaws.judge("DIAS_T");
    // DIAS_SUSP is judged whenever the setting is on, whatever the row's IND_SUSP and SUSP say.
    if (c.pmc.taken.suspension) vac.flaws.judge("DIAS_SUSP");
}

void append_value(std::string& row, VacationShown shown) {
    const Vac& vac = shown.vac;
    // The fields are read directly, without judging them, so that a row holding flaws can still be
    // traced.
    row += concat("VAC:ANO ", vac.ano, " VAC:CNS ", vac.cns, " VAC:ESTADO ", vac.estado, " VACF_Sal_R  ", vac.f_sal_r,
                  " VAC:F_Reg_R ", vac.f_reg_r, " VAC:F_ID ", vac.f_id, " VAC:Dias_T ", vac.dias_t);
}

}  // namespace vorta::vacation_balance
