// Who SPRGN consolidates, and as what. The letters of "Pmc:Retirados" are its own: they are not SCEGN's.

#include "policies/bonus/sprgn_steps.h"

namespace vorta::bonus::general {
namespace {

void trace_payment_search(const Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    c.e.trace(" VALIDA_PAGOS", named("Pmc:NewProcess"), pmc.new_process, named("Pmc:ConsolidadoMes"),
              pmc.consolidado_mes);
    c.e.trace("    BuscaPagoMes LOC:Agrupa ", pmc.agrupa);
}

void trace_payments_found(const Case& c, Date from, double pagos_mes) {
    const std::string& agrupa = c.pmc.leavers.agrupa;
    if (!agrupa.empty())
        c.e.trace("    Busca Valor Pagadas por Acumulados agrupacion ", agrupa, " PagosMes$ ", pagos_mes, " del ",
                  from);
    c.e.trace(" FIN VALIDA_PAGOS seguirRet# ", pagos_mes != 0);
}

/// `VALIDA_PAGOS`: whether the leaver was paid in the month.
bool valida_pagos(const Case& c) {
    Employee& e = c.e;
    trace_payment_search(c);
    // Starts at the hire date when it falls inside the month, so payments from an earlier
    // employment are left out. For a month from 1 June and a hire date of 10 June, the search
    // begins on 10 June.
    const Date from = std::max(c.loc.f_inimes, e.emp.f_antiguedad);
    const double pagos_mes = e.drumo.o_salpro(e.emp, c.pmc.leavers.agrupa, from, e.run.f_cierre);
    trace_payments_found(c, from, pagos_mes);
    // Any total other than 0 counts as a payment, a negative one included.
    return pagos_mes != 0;
}

bool admit_by_payment(Case& c) {
    // Only a blank state together with no leaving date means an active employee, who is admitted
    // without a payment search. Either sign of leaving makes the payment decisive.
    if (!c.e.emp.f_retiro && c.e.emp.estado.empty()) return true;
    c.standing.retirado = Retirado::terminated;
    c.standing.seguirret = valida_pagos(c);
    return c.standing.seguirret;
}

/// The letters "P", "N" and "G" take the year for the period; the others, the month.
bool left_this_period(const Case& c) {
    using enum Retirados;
    // For someone who left on 10 March, a consolidation on 30 June of the same year is still in
    // the period under these letters, but not under the others.
    if (among(c.pmc.leavers.retirados, {against_settlement_not_negative, settled_in_year, cleared_in_year}))
        return c.e.emp.f_retiro.year() == c.loc.f_consol.year();
    return c.left_this_month();
}

bool left_too_long_ago(const Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    const Date f_retiro = c.e.emp.f_retiro;
    const Date f_lmt_ret = date_or(pmc.fctrol_ret, c.loc.f_consol.first_of_month());
    c.e.trace(" 1. EMP:F_Retiro ", f_retiro, " VERIFICA SI MENOR QUE F_lmtRet$ ", f_lmt_ret);
    // Consolidation by month skips this limit, because admit_by_month later judges leavers of
    // earlier months by their payments.
    if (!pmc.consolidado_mes && f_retiro < f_lmt_ret) return true;
    // This test holds in both modes. Someone who left on 20 December is too old for a January
    // closing even if "Pmc:FCtrol_Ret" reaches back to December, except under the two letters
    // named.
    return !among(pmc.retirados, {Retirados::against_settlement_not_negative, Retirados::cleared_to_leaving}) &&
           f_retiro.year() < c.e.run.f_cierre.year();
}

bool admit_by_letter(Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    using enum Retirados;
    const Retirados letter = pmc.retirados;
    const Emp& emp = c.e.emp;
    if (left_too_long_ago(c)) return false;
    if (letter == none) return false;
    const bool has_left = emp.f_retiro && emp.f_retiro <= c.loc.f_consol;
    // Still employed on the consolidation date, despite the state. The standing is left untouched,
    // so the rest of the calculation treats the employee as active.
    if (among(letter, {against_settlement_not_negative, settled_in_year}) && !has_left) return true;

    c.e.trace(" ATENCION Empleado Retirado ", emp.empleado, named("Pmc:Retirados"), pmc.shown.retirados,
              " EMP:F_Retiro ", emp.f_retiro);
    // Replaces the whole standing, so anything set in it earlier would be lost. That is why
    // proceso_actual fills in retmes only after this function.
    c.standing = {.retirado = Retirado::terminated, .inretiro = true};
    const bool earlier_month = emp.f_retiro.year_month() < c.loc.f_consol.year_month();
    // These two letters admit leavers whatever their month and record here whether it was an
    // earlier one, which nothing_due reads.
    if (among(letter, {against_settlement_not_negative, cleared_in_year})) {
        c.standing.retirado_antes = earlier_month;
        return true;
    }
    if (among(letter, {cleared_to_leaving, cleared}))
        c.e.trace("  Por AR Empleado Retirado ", emp.empleado, named("Pmc:ConsolidadoMes"), pmc.consolidado_mes);
    // Month by month, whatever the letter, the month that pays a leaver of an earlier month shows the payment.
    if (earlier_month && pmc.consolidado_mes && pmc.has_agrup_cpt_pag) return true;
    // Comes after the exception for payments shown month by month; placed before it, this would
    // refuse the very leavers that the exception lets in.
    if (earlier_month && among(letter, {cleared_to_leaving, cleared})) return false;
    return left_this_period(c);
}

/// A leaver who has not been paid is still owed the bonus, unless the balance has just started again.
void keep_owing(Case& c) {
    Emp& emp = c.e.emp;
    const bool as_active = c.pmc.leavers.rev_pago_ret == UnpaidLeaver::as_active;
    // Leaving the standing as terminated here is what drops the balance, since nothing_due then
    // applies its rules for leavers.
    if (opens_half_year(emp.f_retiro) && c.pmc.row.ano_fiscal == FiscalYear::half_year && !as_active) return;
    c.standing.retirado = Retirado::active;
    // Without as_active the employee counts as active only for the value; inretiro stays true, so
    // the leaving date still ends the averaging window.
    if (!as_active) return;
    count_as_active(emp);
    c.standing.inretiro = false;
    c.e.trace(" **CAMBIA EL ESTADO A BLANCO EMP:ESTADO ", emp.estado, " Empleado ", emp.empleado);
}

bool admit_earlier_leaver(Case& c, const PostponedSettlements& settlements) {
    Employee& e = c.e;
    c.standing.retirado_antes = true;
    c.standing.sin_pago = c.pmc.leavers.cpt_sin_pago;

    e.trace(" **BUSCAR_QLQER EMPLEADO ", e.emp.empleado);
    // Tested before the payments, so a leaver whose settlement was done again is refused even if a
    // payment appears in the month.
    if (settlements.resettled(e.emp)) {
        e.trace(" **ENCONTRO QLQER EMPLEADO ", e.emp.empleado);
        e.trace("   SE SALE PORQUE ES UN RETIRADO CON RELIQUIDACION ", e.emp.empleado);
        return false;
    }
    // Searched even when sin_pago already admits the leaver, because nothing_due needs the answer.
    c.standing.seguirret = valida_pagos(c);
    if (c.standing.sin_pago || c.standing.seguirret) return true;

    e.trace(" **BUSCAR_QLQEA EMPLEADO ", e.emp.empleado);
    // With no payment and no postponed settlement nothing is pending, so the leaver is dropped.
    if (!settlements.postponed(e.emp)) return false;
    e.trace(" **ENCONTRO QLQEA EMPLEADO ", e.emp.empleado);
    keep_owing(c);
    return true;
}

/// Mode "M": what counts is the month in which the leaver is paid.
bool admit_by_month(Case& c, const PostponedSettlements& settlements) {
    const Emp& emp = c.e.emp;
    c.e.trace("  3.1. Empleado Retirado ", emp.empleado, " LOC:F_INIMES ", c.loc.f_inimes);
    if (c.pmc.calendar.revdias_cpr.is_capital(PeriodBound::consolidate_at_end) && emp.f_retiro < c.loc.f_inimes)
        return false;
    if (!left_this_period(c)) return admit_earlier_leaver(c, settlements);
    // Under this one setting no search is made and the leaver stays terminated; under the others,
    // a leaver without a payment goes on being owed the bonus.
    if (c.pmc.leavers.rev_pago_ret != UnpaidLeaver::leaver) {
        c.standing.seguirret = valida_pagos(c);
        c.e.trace("   el Empleado ", emp.empleado, named("Pmc:RevPagoRet"), c.pmc.leavers.shown.rev_pago_ret);
        if (!c.standing.seguirret) keep_owing(c);
    }
    return true;
}

/// Someone hired again after the date counts only for the period of employment that was settled in the month.
bool admit_rehired(const Case& c) {
    Employee& e = c.e;
    // Asks for the earlier settlements only when the setting is on, and a total of 0 or less
    // refuses the employee.
    if (!c.pmc.leavers.nctrol_ant || earlier_settlements_paid(c) <= 0) return false;
    const Date f_cierre = e.run.f_cierre;
    if (e.drumo.o_salpro(e.emp, c.pmc.payments.agr_cpt_retiro, f_cierre.first_of_month(), f_cierre) == 0)
        count_as_active(e.emp);
    return true;
}

}  // namespace

double earlier_settlements_paid(const Case& c) {
    const PaymentSettings& pmc = c.pmc.payments;
    // The leaving date limits the search only when both settings name the same group; otherwise an
    // empty date is passed.
    return ver_emr(c, same(pmc.agr_pag_prm_act, pmc.agr_cpt_retiro) ? c.e.emp.f_retiro : Date{});
}

// Decides whether the employee is consolidated and leaves in the standing what liquida needs to
// know. It also changes the employee, so it has to run before the accrual and only once for each
// case.
bool proceso_actual(Case& c, const PostponedSettlements& settlements) {
    const LeaverSettings& pmc = c.pmc.leavers;
    Emp& emp = c.e.emp;
    // This mode returns early, so retmes stays unset and the hire date is not adjusted by
    // tip_cld.closing.
    if (pmc.new_process) return admit_by_payment(c);

    if (!emp.estado.empty()) {
        if (!admit_by_letter(c)) return false;
    } else if (emp.f_jubilado) {
        c.e.trace("   2.1. Empleado ", emp.empleado, " EMP:F_JUBILADO ", emp.f_jubilado);
        if (!admits_pensioner(emp, pmc, c.loc.f_consol)) return false;
        c.standing.retirado = Retirado::pensioned;
    }
    if (c.pmc.calendar.revdias_cpr.is(PeriodBound::consolidate_at_end) && emp.f_antiguedad >= c.loc.f_consol)
        return false;
    c.standing.retmes = c.left_this_month();
    c.e.trace(" 1-.DESPUES DE VER RETIRADO Para el Empleado ", emp.empleado, " retirado# ", c.standing.number(),
              " RETMES# ", c.standing.retmes);

    // Only those marked as terminated go through the month's rules; pensioners and employees
    // admitted as still employed skip them.
    if (c.standing.terminated() && pmc.consolidado_mes && !admit_by_month(c, settlements)) return false;
    c.e.trace(" 2-.DESPUES DE VER RETIRADO Para el Empleado ", emp.empleado, " retirado# ", c.standing.number(),
              " Loc:retiradoAntes ", c.standing.retirado_antes);

    // Done last, because the payment searches above start from the hire date as it was. The
    // comparison below and the later day counts use the adjusted one.
    emp.f_antiguedad = c.loc.tip_cld.closing(emp.f_antiguedad);
    // Someone hired by the consolidation date is admitted directly; admit_rehired is asked only
    // about a later hire date.
    return emp.f_antiguedad <= c.loc.f_consol || admit_rehired(c);
}

}  // namespace vorta::bonus::general
