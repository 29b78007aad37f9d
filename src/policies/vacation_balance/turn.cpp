/*
 * Sets up one employee's turn and adjusts it before a balance is worked out. The constructor
 * derives the working dates from the closing date and the calendars from the settings; separate
 * steps then change the calendars, the consolidation date, and the employee's status, hire date
 * and leaving date. These steps communicate only through the Turn they are given, so their order
 * matters: a date or status changed by one is what the next one tests. The payment and settlement
 * lookups leave the turn as it is, and payroll_of refuses an employee whose payroll data cannot
 * support a calculation.
 */
#include "policies/vacation_balance/turn.h"

#include <algorithm>

#include "runtime/number.h"

namespace vorta::vacation_balance {

// Members are initialised in the order the class declares them, not the order written here. The
// ones read by others, such as e, pmc, tip_cld and f_cierre, must therefore stay declared ahead of
// those that use them.
Turn::Turn(Employee& employee, const Settings& settings)
    : e{employee},
      emp{e.emp},
      trace{e.trace},
      pmc{settings},
      f_cierre{e.run.f_cierre},
      tip_cld{pmc.salary.prs.tipcld},
      tip_cld_vac{pmc.service.tip_cld_vac.empty() ? tip_cld : Calendar{pmc.service.tip_cld_vac}},
      f_consol{f_cierre},
      f_inimes{f_cierre.first_of_month()},
      fch_fnl_cns{f_cierre} {}

std::string payroll_calendar(const Turn& t) {
    const Nom* nom = t.e.drumo.nom(t.emp);
    // An employee without a payroll row gets an empty letter here; payroll_of is where that
    // absence becomes an error.
    return nom ? std::string{left(nom->calendario, 1)} : "";
}

void default_to_payroll_calendar(Turn& t) {
    if (t.tip_cld.letter.empty()) t.tip_cld = {payroll_calendar(t)};
    // Comes second so that an empty vacation calendar receives the letter just filled in above. A
    // vacation calendar with its own letter is kept.
    if (t.tip_cld_vac.letter.empty()) t.tip_cld_vac = t.tip_cld;
}

void trace_period_dates(const Turn& t, Period period) {
    t.trace(" Glo:F_Cierre ", t.f_cierre, " loc:F_CierreA ", t.f_cierre, " loc:F_CierreD ", period.to, " GLO:F_F ",
            period.to);
    t.trace(" DESPUES Recalcular Fechas Glo:F_Final ", " LOC:F_FINACU ", t.f_finacu, " LOC:F_FINMES ", period.to,
            " Loc:FchFnlCns ", t.fch_fnl_cns.number(), t.pmc["Pmc:LiqFechaFinMes"]);
}

void choose_union_section(Turn& t) {
    t.trace(" **----------INICIA CONCEPTO ", t.e.run.concepto, " EMPLEADO ", t.emp.empleado, " EMP:ESTADO ",
            t.emp.estado, " Pmc:EMVSeccion ", t.pmc.sections.emv_seccion, t.pmc["Pmc:EMVSeccion2"]);
    t.pmc.sections.apply(t.e);
    t.trace(" **----------INICIA CONCEPTO ", t.e.run.concepto, " EMPLEADO ", t.emp.empleado, " EMP:ESTADO ",
            t.emp.estado, " EMP:SECCION ", t.emp.seccion);
}

void choose_ley50_hire_date(Turn& t) {
    t.trace(" **EMPLEADO ", t.emp.empleado, t.pmc["Pmc:EmpSenaLey50"], " GLO:EMPSenaLEY50 ", t.pmc.emp_sena_ley50,
            " EMP:F_ANTIGUEDAD ", t.emp.f_antiguedad, " EMP:FCH_L50 ", t.emp.fch_l50);
    if (t.pmc.emp_sena_ley50) count_seniority_from_ley50(t.e);
}

void skip_hire_on_31st(Turn& t) {
    t.trace(" Revisa Antiguedad Empleado ", t.emp.empleado, " EMP:F_ANTIGUEDAD ", t.emp.f_antiguedad,
            t.pmc["Pmc:NoPag31Ing"]);
    if (!t.pmc.no_pag31_ing || t.emp.f_antiguedad.day() != 31) return;
    // A hire on 31 January becomes 1 February. The date is tested as it stands at the call, so a
    // hire date replaced afterwards is not moved.
    t.emp.f_antiguedad = t.emp.f_antiguedad + 1;
    t.trace(" Nueva EMP:F_ANTIGUEDAD ", t.emp.f_antiguedad);
}

void apply_substitution(Turn& t, Date after) {
    if (!t.pmc.leavers.maneja_sust) return;
    // With after at 31 May and f_consol at 30 June, leaving on 15 June moves f_consol to 15 June
    // and clears the status, while f_retiro is kept. Leaving on 31 May itself is outside the
    // range. A repeated call finds no "R" and changes nothing more.
    if (t.emp.estado == "R" && t.emp.f_retiro > after && t.emp.f_retiro <= t.f_consol) {
        t.f_consol = t.emp.f_retiro;
        t.emp.estado.clear();
    }
    t.trace(" Empleado ", t.emp.empleado, " Fecha Consolidado ", t.f_consol, " Fecha Cierre ", t.f_cierre,
            " EMP:ESTADO ", t.emp.estado, " EMP:F_RETIRO ", t.emp.f_retiro);
}

void ignore_leaving_after(Turn& t, Date last_day) {
    // With last_day on 30 January, a leaver of the 31st is read as leaving on the 30th and remains
    // a leaver. One of 1 February loses both date and status, and is then treated as not having
    // left.
    if (!t.pmc.leavers.ctrol_ret || t.emp.estado != "R" || t.emp.f_retiro.at_most_30th() <= last_day) return;
    t.emp.f_retiro = {};
    t.emp.estado.clear();
}

void end_commercial_month(Turn& t) {
    // Works from f_cierre, not from the current f_consol: called after apply_substitution, it
    // would overwrite the leaving date stored there whenever the closing day is a 31st.
    if (t.tip_cld.commercial_in_any_case() && t.f_cierre.day() == 31) t.f_consol = t.f_cierre - 1;
}

bool left_recently(const Turn& t, bool december_too) {
    const Date left_on = t.emp.f_retiro;
    // A control date replaces the year rule entirely, so december_too then has no effect. Leaving
    // on the control date itself still counts as recent.
    if (t.pmc.leavers.fctrol_ret) return left_on >= t.pmc.leavers.fctrol_ret;
    return left_on.year() >= t.f_cierre.year() || (december_too && left_on.month() == 12);
}

bool admit_pensioner(Turn& t) {
    // The standing is written only on success; after false, whatever was set earlier still holds.
    if (!t.pmc.leavers.jubilados || !t.in_month(t.emp.f_jubilado)) return false;
    t.standing = Standing::pensioner;
    return true;
}

bool paid_in_month(const Turn& t, const std::string& agrupa) {
    // The zero for PagosMes$ is a literal printed before the lookup, not a result.
    t.trace("    BuscaPagoMes LOC:Agrupa ", agrupa, " PagosMes$ ", 0, " Loc:FchFnlCns ", t.fch_fnl_cns,
            " EMP:F_ANTIGUEDAD ", t.emp.f_antiguedad);
    // Without a grouping the answer is "not paid", and no lookup is made.
    if (agrupa.empty()) return false;
    // Someone hired on 10 June is searched from that day and not from 1 June, which leaves out
    // payments dated before the present hire date.
    const Date from = std::max(t.f_inimes, t.emp.f_antiguedad);
    t.trace("  **Glo:F_Cierre ", t.f_cierre, " Loc:FchFnlCns ", t.fch_fnl_cns, t.pmc["Pmc:LiqFechaFinMes"],
            " LOC:F_INIMES ", t.f_inimes);
    t.trace("  --FchIni$ ", from, " FchFin$ ", t.fch_fnl_cns);
    const double pagos_mes = t.e.drumo.o_salpro(t.emp, agrupa, from, t.fch_fnl_cns);
    t.trace("    Busca Valor Pagadas por Acumulados agrupacion ", agrupa, " PagosMes$ ", pagos_mes, " FchIni$ ", from,
            " FchFin$ ", t.fch_fnl_cns);
    t.trace(" VALIDA_PAGOS Despues de ir BuscaPagoMes Pmc:Agrup_Cpt_Pag ", agrupa, " PagosMes$ ", pagos_mes,
            " Loc:FchFnlCns ", t.fch_fnl_cns, " EMP:F_ANTIGUEDAD ", t.emp.f_antiguedad);
    // Compares with zero instead of testing for a positive sum, so a negative total also counts as
    // a payment.
    return pagos_mes != 0;
}

bool settlement_postponed(const Turn& t, const PostponedSettlements& settlements) {
    t.trace(" BUSCAR_QLQEA EMPLEADO ", t.emp.empleado, " seguirRet# ", 0, " LIQAPLAZA# ", 0);
    const bool found = settlements.postponed(t.emp);
    if (found) t.trace(" ENCONTRO QLQEA EMPLEADO ", t.emp.empleado, " seguirRet# ", 1, " LIQAPLAZA# ", 1);
    return found;
}

bool resettled(const Turn& t, const PostponedSettlements& settlements) {
    t.trace(" **BUSCAR_QLQER EMPLEADO ", t.emp.empleado, " RELIQLQE# ", 0);
    const bool found = settlements.resettled(t.emp);
    if (found) t.trace(" **ENCONTRO QLQER EMPLEADO ", t.emp.empleado, " RELIQLQE# ", 1);
    t.trace("   --DESPUES BUSCAR_QLQER PMC:RevLiqAplaz RELIQLQE# ", found);
    if (found) t.trace("   SE SALE PORQUE ES UN RETIRADO CON RELIQUIDACION CONTINUAR# ", 1);
    return found;
}

bool valida_pagos(const Turn& t) { return paid_in_month(t, t.pmc.leavers.agrupa); }

// Does not test for status "R" itself, so the caller must already know that the employee has left.
// True means that status and leaving date have been changed and earlier conclusions about the
// leaver no longer hold.
bool reinstate_if_unpaid(Turn& t) {
    t.trace("  4.1 PAGO_MES Empleado Retirado ", t.emp.empleado, t.pmc["Pmc:Retirados"], " loc:AnoMesCO ",
            t.f_consol.year_month(), " loc:AnoMesRO ", t.emp.f_retiro.year_month(), t.pmc["Pmc:RevPagoRet"],
            t.pmc["Pmc:Agrup_Cpt_PLiq"], t.pmc["Pmc:Agrup_Cpt_Pag"], " LOC:Agrupa ", t.pmc.leavers.agrupa);
    // The setting is tested first, so payments are looked up only when the answer can matter. An
    // empty grouping finds no payment and leads to reinstatement.
    if (t.pmc.leavers.rev_pago_ret != UnpaidLeaver::reinstated || valida_pagos(t)) return false;
    t.emp.estado.clear();
    // The leaving date becomes the closing date instead of being emptied, as ignore_leaving_after
    // does.
    t.emp.f_retiro = t.f_cierre;
    t.trace(" **CAMBIA EL ESTADO A BLANCO EMP:ESTADO ", t.emp.estado, " retirado# ", t.retirado(),
            t.pmc["Pmc:AnoFiscal"], " FORMAT(MONTH(EMP:F_RETIRO),@N02) ", t.emp.f_retiro.mes());
    return true;
}

double Payroll::daily(double monthly) const {
    // A monthly 2400 with 8 hours a day and 240 hours a month gives 2400 * 8 / 240 = 80.
    return divide(monthly * tnm.hrs_dia, tnm.hors_por_mes, "TNM:HORS_POR_MES");
}

// Returns the first code that matches, or null. The pointer refers to an entry in the catalogue's
// list, so the caller does not own it.
const Tva* vacation_code(Catalog& catalog, const std::string& cod_vac) {
    const std::vector<Tva>& codes = catalog.all<Tva>();
    const auto found = std::ranges::find(codes, cod_vac, &Tva::cod_vac);
    return found == codes.end() ? nullptr : &*found;
}

// The checks run in a fixed order and the first failure throws, so an employee with several gaps
// is reported for one of them only.
Payroll payroll_of(const Turn& t) {
    Drumo& drumo = t.e.drumo;
    const std::string& empleado = t.emp.empleado;

    const Cnm* cnm = drumo.cnm(t.emp);
    if (!cnm) throw BadData{"Clase de nomina no definida " + empleado};
    double dias_vac = cnm->dias_vac;
    if (same(t.e.run.vsy.mnj_vacac, "E")) {
        const Tva* tva = vacation_code(drumo, t.emp.cod_vac);
        // An unknown vacation code becomes 0 days, which the check below rejects. The days of the
        // payroll class do not step in, although the class itself must exist even under "E".
        dias_vac = tva ? tva->dias_vac : 0;
    }
    if (dias_vac <= 0) throw BadData{"Empleado " + empleado + " sin # de dias de vacaciones"};

    const Tnm* tnm = drumo.tnm(t.emp);
    if (!tnm) throw BadData{"Tipo de nomina no definida " + empleado};
    // The row is not used in the result; it only has to exist.
    if (!drumo.nom(t.emp)) throw BadData{"nomina no definida " + empleado};
    if (tnm->dias_p <= 0) throw BadData{" tipo de nomina sin # de dias del periodo " + empleado};
    return {*tnm, dias_vac};
}

std::span<const Cpr> pay_periods(const Turn& t) {
    // One key serves both sides of the search, since the employee and the period rows have the
    // same two fields.
    const auto payroll = [](const auto& row) { return std::tie(row.tipo_nom, row.clase_nom); };
    // A binary search: the rows must be sorted by tipo_nom and then clase_nom, or periods would be
    // missed. A payroll without periods gives an empty span.
    return std::ranges::equal_range(t.e.drumo.all<Cpr>(), payroll(t.emp), {}, payroll);
}

Stopwatch::Stopwatch(const Turn& t, std::string_view step) : t_{t}, step_{step} {
    if (!t.pmc.debug_all) return;
    start_ = t.e.run.now();
    t.e.log("         ");
    t.e.log(" Antes   ", step, " locHraini$ ", start_);
}

void Stopwatch::stop() const {
    // Tests the same flag as the constructor, because start_ receives a time only when debugging
    // is on. Stopping twice logs two times measured from the same start.
    if (!t_.pmc.debug_all) return;
    const Time end = t_.e.run.now();
    t_.e.log(" Despues ", step_, " locHraini$ ", start_, " locHraFIN$ ", end, " tiempo = ", end - start_);
}

}  // namespace vorta::vacation_balance
