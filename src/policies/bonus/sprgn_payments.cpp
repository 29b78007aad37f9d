// What payments, last month's balance and the leaver letters make of the bonus in SPRGN.

#include <algorithm>

#include "policies/bonus/sprgn_steps.h"
#include "runtime/legal.h"
#include "runtime/number.h"

namespace vorta::bonus::general {
namespace {

// Payments.

/// "W" and "CW" close a leaver's balance in the month of leaving against what was paid, and see the leaver in no
/// later month; under mode "M", "N" does the same and the later months that pay the leaver find the payment shown.
bool closes_on_leaving(const Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    if (pmc.new_process || !c.standing.terminated() || !c.left_this_month()) return false;
    return among(pmc.retirados, {Retirados::against_accumulated, Retirados::against_month_or_accumulated}) ||
           (pmc.retirados == Retirados::settled_in_year && pmc.consolidado_mes);
}

/// For such a leaver, the final settlement counts as paid in the month of leaving though the payroll pays it later,
/// as it would had it been paid: in each grouping of payments that has paid nothing in the month yet.
double settlement_not_yet_paid(const Case& c, const std::string& grouping) {
    if (!closes_on_leaving(c)) return 0;
    Employee& e = c.e;
    const Period month{date_or(c.pmc.payments.f_ini_pag, c.loc.f_inimes), c.loc.f_consol};
    // Even a negative payment counts as found. Adding the settlement on top would count the same
    // money twice, so each grouping is tested on its own, and for the year's grouping too only the
    // month is tested.
    if (e.drumo.o_salpro(e.emp, grouping, month.from, month.to) != 0) return 0;
    const double settled = buscarliqdef(c);
    e.trace(" Liquidacion aun no pagada agrupacion ", grouping, " VlrPagAct$ ", settled, " del ", month.from, " al ",
            month.to);
    return settled;
}

// Advances are kept apart because the rules for leavers and active employees look at the month's
// payment alone; `net_of_year_payments` is where they are subtracted.
struct MonthPayments {
    Paid month;
    double vlr_anticipo = 0;  ///< Paid before the month.
};

/// A final settlement of the month stands for all other payments.
MonthPayments pagosmes(const Case& c, double vlr_pag_mes_lqd) {
    const PaymentSettings& pmc = c.pmc.payments;
    MonthPayments paid;
    // Leaves before any search, advances included, so `vlr_pag_mes_lqd` must be known before this
    // call.
    if (pmc.agr_pag_prm_act.empty() || vlr_pag_mes_lqd > 0) return paid;

    const Period window{date_or(pmc.f_ini_pag, c.loc.f_inimes), c.loc.f_consol};
    paid.month = bonus_paid(c, window);
    c.e.trace(" Valores Pagados mes VlrPagAct$  ", paid.month.valor, " del ", window.from, " al ", window.to);
    // Raises the value only; the paid days stay those of the payments found.
    paid.month.valor += settlement_not_yet_paid(c, pmc.agr_pag_prm_act);
    if (!pmc.bsq_anticipos) return paid;

    // Ends the day before the payroll's month: if that starts on 1 May, advances are looked for up
    // to 30 April.
    const Paid advance = bonus_paid(c, {c.pmc.days.f_ini_acu, c.loc.f_inimes - 1});
    if (advance.valor > 0) c.e.trace(" Valores VlraNTICIPO$ ", advance.valor, " DiaANTICIPO$ ", advance.dias);
    paid.vlr_anticipo = advance.valor;
    return paid;
}

double pagosano(const Case& c) {
    const PaymentSettings& pmc = c.pmc.payments;
    Employee& e = c.e;
    // The balance of a half-year concept starts again in this month, and payments of the closed
    // half-year would lower the new one; `busc_pagos_ano` lifts the exception.
    const bool just_restarted = c.pmc.row.ano_fiscal == FiscalYear::half_year && opens_half_year(e.run.f_cierre);
    if (pmc.agr_pag_prm.empty() || (just_restarted && !pmc.busc_pagos_ano)) return 0;
    // Keeps out payments made before the present employment: with a window from 1 January and an
    // `f_antiguedad` of 15 March, the search begins on 15 March.
    const Date from = std::max(pmc.fch_ini_pag, e.emp.f_antiguedad);
    const double paid = e.drumo.o_salpro(e.emp, pmc.agr_pag_prm, from, c.loc.f_consol);
    e.trace(" Valores Pagados Ano ", paid, " VlrPagAcU$ ", paid, " del Fecha Ini ", from, " Fecha Fin ", c.loc.f_consol,
            named("Pmc:Fch_Ini_Pag"), pmc.fch_ini_pag);
    return paid + settlement_not_yet_paid(c, pmc.agr_pag_prm);
}

/// `ValEMR`: the employee left and came back within the month, so its payment may be that of the earlier period.
bool rehired_in_month(const Case& c) {
    // A period that ends on `f_retiro` is the one on the employee's own record, so only another
    // end date within the month points to an earlier employment.
    const Emp& emp = c.e.emp;
    return emp.estado.empty() &&
           std::ranges::any_of(periods_ended_in_month(c), [&](Date end) { return end != emp.f_retiro; });
}

// The consolidated value.

Figures leaver_value(const Case& c, double printed, Figures f) {
    const LeaverSettings& pmc = c.pmc.leavers;
    if (pmc.rev_sal_ant == RevSalAnt::this_month || pmc.valida_ret) f.vlr_cons = 0;
    // Runs after the zeroing above and overrides it for someone with neither flag: 500 accrued and
    // 200 paid leave 300, and 600 paid leave 0.
    if (!c.standing.retirado_antes && !c.standing.retmes) f.vlr_cons = not_below_zero(printed - f.vlr_pag_act);
    if (among(pmc.retirados, {Retirados::cleared_to_leaving, Retirados::cleared_in_year})) {
        f.dias_pag_act = 0;
        // `kept_days` decides first; only when it gives nothing does `mostrar_dias_ret` choose
        // between leaving the days and emptying them.
        if (const std::optional<double> kept = kept_days(c, f))
            f.dias_p = *kept;
        else if (!pmc.mostrar_dias_ret)
            f.dias_p = 0;
    }
    // Comes last so that it also empties a value recomputed above.
    if (pmc.retirados == Retirados::emptied) f.vlr_cons = 0;
    c.e.trace(" Por Retirados vlr_cons$ ", f.vlr_cons, " loc:dias_p ", f.dias_p);
    return f;
}

/// A payment settles the whole half-year, except in the months in which it is an advance or belongs to the last one.
Figures paid_in_month(const Case& c, double printed, Figures f) {
    const PaymentSettings& pmc = c.pmc.payments;
    if (pmc.paid_in({1, 7})) return f;
    const bool mul_emr = rehired_in_month(c);
    // Accrued 1000 and paid 1200 give -200 with `liq_neg` and 0 without it. For a re-hire nothing
    // is subtracted, since the payment may belong to the earlier employment.
    if (!mul_emr) f.vlr_cons = pmc.liq_neg ? printed - f.vlr_pag_act : not_below_zero(printed - f.vlr_pag_act);
    c.e.trace(" --", name_of("Pmc:liqNeg"), " ", pmc.liq_neg, " MulEMR# ", mul_emr, " vlr_cons$ ", f.vlr_cons);
    // In these months the balance stays net of the payment and the days stay as they came; past
    // this point a payment can clear both.
    if (pmc.paid_in({5, 11})) return f;

    const bool settles = !mul_emr || f.vlr_pag_mes_lqd == 0;
    if (settles && c.pmc.leavers.retirados != Retirados::unappropriated) f.vlr_cons = f.dias_pag_act = 0;
    // Kept days win whether or not the payment settles. In that case `dias_prima` keeps its value
    // too, and `pagos` later copies it into `dias_cons`.
    if (const std::optional<double> kept = kept_days(c, f))
        f.dias_p = *kept;
    else if (settles)
        f.dias_p = f.dias_prima = 0;
    c.e.trace(" Para activos con pago", named("Pmc:Respetadias"), c.pmc.leavers.shown.respetadias, " vlr_cons$ ",
              f.vlr_cons);
    return f;
}

Figures unpaid_in_month(const Case& c, Figures f) {
    const std::string& mes_pago = c.pmc.payments.mes_pago_shown;
    c.e.trace(" Para activos sin pago", named("Pmc:MesPago"), mes_pago);
    // With payment due in June or December, a month without one carries nothing on: the value and
    // both day counts fall to 0. For other payment months the value passes unchanged.
    if (c.pmc.payments.paid_in({6, 12})) f.vlr_cons = f.dias_p = f.dias_prima = 0;
    c.e.trace(" Fin Para activos sin pago", named("Pmc:MesPago"), mes_pago, " vlr_cons$ ", f.vlr_cons);
    return f;
}

Figures active_value(const Case& c, double printed, Figures f) {
    using enum Retirados;
    const Retirados letter = c.pmc.leavers.retirados;
    const bool paid = f.vlr_pag_act > 0;
    if (among(letter,
              {cleared, cleared_to_leaving, cleared_in_month, settled_in_month, unappropriated, cleared_in_year})) {
        c.e.trace(" --Activos Por", named("Pmc:Retirados"), "en A/AR/S/LA/G vlr_cons$ ", f.vlr_cons);
        return paid ? paid_in_month(c, printed, f) : unpaid_in_month(c, f);
    }
    if (letter == against_settlement_not_negative) {
        // This difference has no floor: 300 accrued and 500 paid leave -200.
        if (c.pmc.row.tp_apropiacion == Appropriation::year_payments_kept) f.vlr_cons = printed - f.vlr_pag_act;
        c.e.trace(" POR P vlr_cons$ ", f.vlr_cons);
    } else if (letter == against_settlement) {
        c.e.trace(" POR L vlr_cons$ ", f.vlr_cons);
        if (paid && c.pmc.payments.mes_pago == 12) f.vlr_cons = printed - f.vlr_pag_act;
        c.e.trace(" NUVEO POR L vlr_cons$ ", f.vlr_cons);
    } else if (letter == emptied && paid) {
        f.vlr_cons = 0;
    }
    // Where no branch applied, the figures return as they came, and the appropriation type in
    // `consolidated_value` may still replace the value.
    return f;
}

// Without a payment the value passes as it is, even below 0; only a payment brings in the floor.
// So -50 with 0 paid stays -50, 100 less 30 gives 70, and 100 less 150 gives 0.
double less_payment(double value, double paid) { return paid > 0 ? not_below_zero(value - paid) : value; }

void trace_net(const Case& c, double vlr_pag_act, double net, double vlr_anticipo, double net_of_advances) {
    c.e.trace(" REVISAR PAGOS VlrPagAct$ ", vlr_pag_act);
    c.e.trace(" DESPUES DE REVISAR PAGOS VlrPagAct$ ", vlr_pag_act, " vlr_cons$ ", net);
    c.e.trace(" DESPUES DE REVISAR anticipos VlrANTICIPO$ ", vlr_anticipo, " vlr_cons$ ", net_of_advances);
}

/// The bonus accrued, less what was paid in the month and before it.
double net_of_year_payments(const Case& c, double printed, double vlr_pag_act, double vlr_anticipo) {
    const double net = less_payment(printed, vlr_pag_act);
    // Each step has its own floor: 1000 accrued, 700 paid in the month and 400 in advance give 300
    // and then 0, not -100.
    const double net_of_advances = less_payment(net, vlr_anticipo);
    trace_net(c, vlr_pag_act, net, vlr_anticipo, net_of_advances);
    return net_of_advances;
}

void trace_consolidated(const Case& c, const Accrual& a, const Figures& f, double vlr_anticipo) {
    c.e.trace(" DESPUES VALOR CONSOLIDADO  vlr_cons$ ", f.vlr_cons, " CONSOLIDADO TOTAL RPT:Vlr_Sld_Emp ", a.valor,
              " PAGOS ACTUALES DEL ACU VlrPagAct$ ", f.vlr_pag_act, named("Pmc:TpApropiacion"),
              c.pmc.row.shown.tp_apropiacion, " diasPagAct$ ", f.dias_pag_act, " loc:dias_p ", f.dias_p,
              named("Pmc:AnoFiscal"), c.pmc.row.shown.ano_fiscal, " VlrANTICIPO$ ", vlr_anticipo, " dias_cons$ ",
              f.dias_prima);
}

/// The appropriation types blank, "T" and "I" overrule the value that the letters gave, though not their days.
Figures consolidated_value(const Case& c, const Accrual& a) {
    const Appropriation type = c.pmc.row.tp_apropiacion;
    Figures f = Figures::of(a);
    // Must come before `pagosmes`, which skips its own search when this is above 0.
    f.vlr_pag_mes_lqd = c.pmc.payments.ver_emr ? earlier_settlements_paid(c) : 0;
    note_earlier_settlement(c.e, c.e.run.concepto, c.pmc.payments.agr_cpt_retiro, c.pmc.payments.ver_emr);
    const MonthPayments paid = pagosmes(c, f.vlr_pag_mes_lqd);
    f.vlr_pag_act = paid.month.valor;
    f.dias_pag_act = paid.month.dias;
    c.e.trace(" ANTES VALOR CONSOLIDADO  RPT:Vlr_Sld_Emp ", a.valor, " retirado# ", c.standing.number());

    f = c.standing.active() ? active_value(c, a.valor, f) : leaver_value(c, a.valor, f);
    if (type == Appropriation::accrued_value) f.vlr_cons = a.valor;
    // Starts from `a.valor` and not from `f.vlr_cons`, so what a letter has already subtracted is
    // not subtracted again.
    if (among(type, {Appropriation::net_of_year_payments, Appropriation::net_of_month_payments}))
        f.vlr_cons = net_of_year_payments(c, a.valor, f.vlr_pag_act, paid.vlr_anticipo);
    trace_consolidated(c, a, f, paid.vlr_anticipo);
    return f;
}

// Last month's balance.

/// Whether the balance starts again in the run's month.
bool restarts(FiscalYear ano_fiscal, Date f_cierre) {
    switch (ano_fiscal) {
        case FiscalYear::half_year: return opens_half_year(f_cierre);
        case FiscalYear::year: return f_cierre.month() == 1;
        case FiscalYear::continuous: return false;
    }
    return false;
}

bool starts_from_zero(const Case& c) {
    // Compares year and month, not days: someone whose `f_antiguedad` is 20 May and who is
    // consolidated on 31 May counts as just hired.
    const bool just_hired = c.e.emp.f_antiguedad.year_month() == c.loc.f_consol.year_month();
    const bool hire_counts = c.pmc.leavers.rev_sal_ant == RevSalAnt::earlier_months;
    // An earlier leaver is excepted from the restart, so a balance still open from before it is
    // found.
    return (restarts(c.pmc.row.ano_fiscal, c.e.run.f_cierre) && !c.standing.retirado_antes) ||
           (just_hired && hire_counts);
}

/// The month before; but for an earlier leaver outside mode "M", the month of leaving up to that day.
Period previous_window(const Case& c) {
    const Letter<PeriodBound>& revdias_cpr = c.pmc.calendar.revdias_cpr;
    const Date f_cierre = c.e.run.f_cierre;
    const bool by_leaving = c.standing.retirado_antes && !c.pmc.leavers.consolidado_mes;
    const Date f_cconsol = by_leaving ? c.e.emp.f_retiro : c.loc.f_consol;
    // Only the capital letter moves the reference to the run's date; the `is` test further down
    // governs the cap separately.
    const Date reference = revdias_cpr.is_capital(PeriodBound::consolidate_at_end) ? f_cierre : f_cconsol;

    const Date from = by_leaving ? Date{reference.year(), f_cconsol.month(), 1} : month_before(reference).from;
    // Borrows the length of the month before the run's. Left on 10 April, run closed on 30 June,
    // mode not "M" and no `consolidate_at_end`: the window opens on 1 April, May's 31 days would
    // carry it to 1 May, and the cap below ends it on 9 April.
    const Date to = from + (month_before(f_cierre).to.day() - 1);
    if (!revdias_cpr.is(PeriodBound::consolidate_at_end)) return {from, std::min(to, f_cconsol - 1)};
    // A row of a 31st counts as one of the 30th.
    const Date last = std::min(to, f_cierre - 1);
    // 30 May is stretched to 31 May so that a row dated the 31st is still found; 30 April is
    // already the last day and does not move.
    return {from, last.day() == legal::commercial_month.only() ? last.last_of_month() : last};
}

void trace_previous(const Case& c, Period window, std::optional<double> balance) {
    if (balance) c.e.trace("FILTRO ECS ", c.e.last_statement());
    c.e.trace(" FctlIni$ ", window.from, " Fcltfin$ ", window.to, " VlrSalActAnt$ ", balance.value_or(0));
}

double buscar_ecs_ant(const Case& c) {
    if (starts_from_zero(c)) return 0;
    const Period window = previous_window(c);
    const std::optional<double> balance = last_balance(c.e, c.e.run.concepto, window);
    trace_previous(c, window, balance);
    // To the caller, no row and a row with a balance of 0 look the same.
    return balance.value_or(0);
}

// The appropriation.

void trace_row_start(const Case& c, const Figures& f) {
    c.e.trace(" --------------INICIA GRABA_ECS-------------- ");
    c.e.trace(" Empleado ", c.e.emp.empleado, " vlr_cons$ ", f.vlr_cons, " VlrSalActAnt$ ", f.vlr_sal_act_ant,
              " VlrPagAct$ ", f.vlr_pag_act, " VlrPagmESlQD$ ", f.vlr_pag_mes_lqd, " retirado# ", c.standing.number());
}

Figures appropriate(const Case& c, double printed, Figures f) {
    const RowSettings& pmc = c.pmc.row;
    trace_row_start(c, f);
    // Must be set before `appropriation` receives `f`; further down the field is overwritten for
    // most types with what the row is to hold.
    f.vlr_pag_acu = pagosano(c);
    // A payment that is in both the month's grouping and the year's is subtracted twice; concepts are set up for it.
    if (pmc.tp_apropiacion == Appropriation::net_of_year_payments) f.vlr_cons = less_payment(f.vlr_cons, f.vlr_pag_acu);
    // Wiped before the formula receives them, while `vlr_sal_act_ant` keeps last month's balance.
    if (c.standing.sin_pago) f.vlr_cons = f.vlr_pag_acu = f.vlr_pag_mes_lqd = f.vlr_pag_act = 0;
    if (heeds_early_payment(c.pmc)) {
        if (c.standing.active()) f = revpagmes(c, printed, f);
        // A terminated employee ends at 0 here whatever the letters gave; a pensioner passes both
        // tests untouched.
        if (c.standing.terminated()) f.vlr_cons = 0;
    }
    // Follows the last change to `vlr_cons` in this function and precedes the replacement of
    // `vlr_pag_acu`; moved either way, the formula would work on other figures.
    f.apropiacion = appropriation(c, printed, f);

    using enum Appropriation;
    // Here the row's accumulated payments are the month's own. The figure from `pagosano` survives
    // only under the two types tested next; the rest get the earlier balance or 0.
    if (pmc.appropriates({printed_value, month_payments_accumulated}))
        f.vlr_pag_acu = f.vlr_pag_act;
    else if (!pmc.appropriates({net_of_year_payments, year_payments_kept}))
        f.vlr_pag_acu = pmc.tp_inf_cnsl ? buscarecsconperant(c, c.e.run.f_cierre.month()) : 0;
    return f;
}

/// Empties a leaver's balance, and under some letters the days worked with it.
Figures release_leaver(const Case& c, Figures f) {
    const LeaverSettings& pmc = c.pmc.leavers;
    using enum Retirados;
    if (among(pmc.retirados, {settled_in_year, settled_in_month})) {
        f = with_settlement_paid(f, false);
        // Without a payment in the month, the accumulated figure from `appropriate` stands.
        if (f.vlr_pag_act > 0) f.vlr_pag_acu = f.vlr_pag_act;
        f.vlr_cons = 0;
        return f;
    }
    if (among(pmc.retirados, {cleared_to_leaving, cleared, cleared_in_month, cleared_in_year})) {
        f = with_settlement_paid(f, false);
        // One leaver keeps the value under these letters: terminated, flagged as leaving this
        // month, and with `consolidado_mes` set.
        if (!(pmc.consolidado_mes && c.standing.terminated() && c.standing.retmes)) f.vlr_cons = 0;
        return f;
    }
    if (pmc.retirados == emptied) {
        f.vlr_cons = f.dias_cons = 0;
        return f;
    }
    // Under the remaining letters an earlier leaver passes unchanged. Others lose balance and
    // appropriation, and `settle_leaver` may then put a new appropriation in place.
    if (c.standing.retirado_antes) return f;
    f.vlr_cons = f.apropiacion = 0;
    if (!pmc.mostrar_dias_ret) f.dias_cons = 0;
    return f;
}

/// The letters that appropriate whatever the leaver was paid beyond the balance. `apropiacion_o` is the formula's.
Figures settle_leaver(const Case& c, double apropiacion_o, Figures f) {
    using enum Retirados;
    const Retirados letter = c.pmc.leavers.retirados;
    if (letter == against_settlement) {
        // The settlement goes first; if there is none above 0, last month's balance takes its
        // place.
        f = f.closed_against(positive_or(buscarliqdef(c), f.vlr_sal_act_ant));
        // Falls back on the formula's result as it was before any floor: 100 from the formula and
        // 400 paid in the month give 500.
        if (f.apropiacion < 0) f.apropiacion = apropiacion_o + f.vlr_pag_act;
    } else if (letter == against_accumulated) {
        f = f.closed_against(f.vlr_pag_acu);
    } else if (letter == against_month_or_accumulated) {
        f = f.closed_against(positive_or(f.vlr_pag_act, f.vlr_pag_acu));
    } else if (letter == against_settlement_not_negative && !c.standing.retirado_antes) {
        const double settled = c.left_this_month() ? buscarliqdef(c) : 0;
        // Unless `pagos_acu` is set, the accumulated payments become the settlement even when that
        // is 0.
        if (!c.pmc.row.pagos_acu) f.vlr_pag_acu = settled;
        f = f.closed_against(positive_or(settled, f.vlr_sal_act_ant));
        f.apropiacion = not_below_zero(f.apropiacion);
    }
    return f;
}

/// The row of a `leaver`, or of a re-hire, follows the ledger of leavers.
void graba_registro_ecs(Employee& e, const RowSettings& pmc, Figures f, const Accrual& a, const Signature& signature,
                        const Case* leaver = nullptr) {
    // With -2, 12345 becomes 12300; with 0, amounts are rounded to whole units.
    const int decimals = pmc.redondeo ? -2 : 0;
    f.vlr_cons = round_to(f.vlr_cons, decimals);
    f.apropiacion = round_to(f.apropiacion, decimals);
    if (leaver) {
        const std::string_view found_later = leaver->pmc.leavers.has_agrup_cpt_pag ? leaver->pmc.leavers.agrupa : "";
        // Takes figures already rounded, so it must follow the lines above; `move_ecs` then writes
        // what it returns.
        f = counted_once(*leaver, f, a, "SPRGN", found_later, decimals);
    }
    // Must stay a reference: the days and the signature set below belong in the row that
    // `move_ecs` filled.
    Ecs& row = move_ecs(e, f, a);
    e.trace(" Despues Redondeo ECS:Vlrsldact ", row.vlrsldact, " ECS:VlrAprAct ", row.vlrapract);
    if (pmc.whole_days) row.prdsldact = f.dias_cons;
    signature.sign(row);
    trace_row(e, row);
}

// The reversal of last month's balance.

bool reverses(const Settings& pmc, Date f_cierre) {
    return pmc.gates.rev_apr_ant && !(pmc.row.ano_fiscal == FiscalYear::half_year && f_cierre.month() == 1);
}

/// `CARGAR_QECS`: last month's first row with a balance.
std::optional<StoredRow> row_to_reverse(Employee& e, const Settings& pmc) {
    const Period month = month_before(e.run.f_cierre);
    const std::vector<StoredRow> rows = e.balances<StoredRow>(e.run.concepto, month.to.ano(), month.to.mes());
    if (!rows.empty()) e.trace(" FILTRO ECS ", e.last_statement());
    std::optional<StoredRow> first;
    for (const StoredRow& row : rows) {
        e.trace(" ECS:F_CONS ", row.f_cons, "  ", named("Pmc:RevdiasCPR"), pmc.calendar.revdias_cpr_shown,
                "   ECSF_cons ", row.f_cons.at_most_30th());
        // After a match the loop goes on only for the trace: of rows with 0, 500 and 700 within
        // the month, the one with 500 is taken.
        if (!first && month.holds(row.f_cons) && row.vlrsldact != 0) first = row;
    }
    e.trace(" --FIN Buscar_ecs_ant RECORDS(QECS) ", first.has_value());
    return first;
}

void reverse_balance(Employee& e, const Settings& pmc, const Signature& signature) {
    const std::optional<StoredRow> previous = row_to_reverse(e, pmc);
    e.trace(" REVAPRANT RECORDS(QECS) ", previous.has_value(), " EMPLEADO ", e.emp.empleado);
    if (!previous) return;

    // A stored balance of 800 gives an appropriation of -800, which takes it back in full.
    const Figures reversal{.vlr_sal_act_ant = previous->vlrsldact, .apropiacion = -previous->vlrsldact};
    // No bonus is worked out for this row, so its salaries are copied from the row being released.
    const Accrual salaries{.salary = {.slr_bsc_mes = previous->sal_bas, .prom_mes = previous->sal_pro}};
    graba_registro_ecs(e, pmc.row, reversal, salaries, signature);
    e.trace(" REVAPRANT CREA ECS move_ecs Empleado ", e.emp.empleado, " ECS:F_CONS ", previous->f_cons);
}

}  // namespace

Figures pagos(const Case& c, const Accrual& accrual, const Signature& signature) {
    Figures f = consolidated_value(c, accrual);
    // Filled only now because `consolidated_value` builds its figures anew; the steps below work
    // with it.
    f.vlr_sal_act_ant = buscar_ecs_ant(c);
    f = appropriate(c, accrual.valor, f);
    // Kept ahead of the floor on the next line, since `settle_leaver` needs the formula's own
    // result.
    const double apropiacion_o = f.apropiacion;
    if (c.pmc.row.apropia_posit) f.apropiacion = not_below_zero(f.apropiacion);
    // Copied before `release_leaver`, which may empty `dias_cons` and leaves `dias_prima` alone.
    f.dias_cons = f.dias_prima;

    if (c.standing.active())
        f = with_settlement_paid(f, true);
    else
        f = settle_leaver(c, apropiacion_o, release_leaver(c, f));
    // The second test brings in an active re-hire, and also a pensioner with an earlier period.
    const bool ledger = c.standing.terminated() || c.e.stored.left_an_earlier_period();
    // Takes `f` by value, so the caller gets the figures as they were before rounding and before
    // the ledger's changes.
    graba_registro_ecs(c.e, c.pmc.row, f, accrual, signature, ledger ? &c : nullptr);
    return f;
}

void trace_reversal(const Trace& trace, const Settings& pmc, Date f_cierre) {
    trace(" --Entrando Buscar_ecs_ant", named("Pmc:AnoFiscal"), pmc.row.shown.ano_fiscal, " MONTH(loc:f_consol) ",
          f_cierre.month(), " loc:mesFiscal ", f_cierre.mes(), " Loc:retiradoAntes 0", named("Pmc:RevAprAnt"),
          pmc.gates.rev_apr_ant);
    // The same test as in `revaprant`, so the window is shown only for a run that would release
    // balances.
    if (!reverses(pmc, f_cierre)) return;
    const Period month = month_before(f_cierre);
    trace(" --FctlIni$ ", month.from, " Fcltfin$ ", month.to, " f_Cconsol$ ", f_cierre, " Loc:FchFnlCns_O ", f_cierre);
}

void revaprant(Employee& e, const Settings& pmc, const Signature& signature) {
    if (reverses(pmc, e.run.f_cierre)) reverse_balance(e, pmc, signature);
    e.trace(" DE3PUES DE REVISAR APROP ANTERIOR", named("Pmc:RevAprAnt"), pmc.gates.rev_apr_ant);
}

}  // namespace vorta::bonus::general
