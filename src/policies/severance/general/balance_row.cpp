/*
 * Finds the balance a concept closed with before and writes the concept's Ecs row for the run from
 * a BalanceRow. graba_ecs is the entry for writing: it works out the appropriation, by the letters
 * or by the new process, and hands it to move_ecs, which rounds and stores it. On the letters'
 * path appropriation comes first and close_leaver then reworks the row of someone who left.
 * close_leaver may call buscarliqdef, which can turn the shared employee record into an active
 * one, and move_ecs reads that record afterwards, so the order of these calls matters.
 */
#include "policies/severance/general/balance_row.h"
#include "policies/common/leaver_balance.h"
#include "policies/severance/general/variables.h"

namespace vorta::severance {
namespace {

/// Under "Pmc:RevPagoRet" "C" a leaver paid nothing in the month is active from now on, to the end of the run's month.
/// This is the one change to the employee's record after the set-up of the case, and the rows written from the record
/// show it.
void count_as_active_from_now(Employee& e, Date f_cierre) {
    // The empty estado is what move_ecs tests later to choose the ledger call, so clearing it also
    // changes how the row is counted.
    e.emp.estado.clear();
    e.emp.f_retiro = f_cierre;
}

// Gives the dates between which the previous balance is looked for. Under sal_ant_amo it is the
// month of the last consolidation up to that day; otherwise it is the month before the run's or
// before the consolidation's end. A run closing on 31 March 2024 looks at 1 to 29 February.
Period previous_window(const Case& c, const RowSettings& pmc) {
    if (c.pmc.payments.sal_ant_amo) return {c.loc.f_ult_cons.first_of_month(), c.loc.f_ult_cons};
    const bool by_payroll_period = c.pmc.gates.to_period_end == ToPeriodEnd::everything;
    // Someone who had left before has a consolidation end that may lie well behind the run, so
    // unless the row is monthly the month is taken from the run's closing date.
    const bool from_run = by_payroll_period || (c.leaver.retirado_antes && !pmc.monthly());
    const Date first = (from_run ? c.f_cierre : c.loc.fch_fnl_cns).first_of_month().plus_months(-1);
    // Whichever month it is, it ends on the day number that ends the month before the run's.
    const int last_day = (c.f_cierre.first_of_month() - 1).day();
    c.trace(" --1.2. anoctl$ ", first.year(), " mesctl$ ", first.month(), " Loc:retiradoAntes ",
            c.leaver.retirado_antes);
    c.trace(" --1.3. anoctl$ ", first.year(), " mesctl$ ", first.month(), " LastDay$ ", last_day, " Loc:FchFnlCns ",
            c.loc.fch_fnl_cns);
    c.trace(" --1.4. anoctl$ ", first.year(), " FctlIni$ ", first, " Fcltfin$ ", first.with_day(last_day));
    return {first, first.with_day(last_day)};
}

/// The appropriation of a row, the row as it leaves it, and what a final settlement looked up on the way paid.
struct Appropriated {
    BalanceRow row;
    double apropiacion = 0;
    // Empty unless the settlement was really looked up, so a settlement of 0 can be told from one
    // that was not sought.
    std::optional<double> settled;
};

/// By "Pmc:TpApropiacion", which also says which previous balance and accumulated payments the row holds. `earlier`
/// is what settlements of earlier periods of employment paid.
Appropriated appropriation(const Case& c, bool retirado, const Figures& figures, const BalanceRow& row,
                           double earlier) {
    const Appropriation letter = row.pmc.tp_apropiacion;
    const bool ley50 = c.history.emp_ley50;
    // Works on a copy; the caller's row keeps its own previous balance and payments. The
    // adjustments have to come before `growth`, which is computed from the adjusted previous
    // balance.
    BalanceRow taken = row;
    if (letter == Appropriation::payments_of_old_regime && retirado && !ley50)
        taken.vlr_sal_act_ant = figures.ces_con_ant;
    if (letter == Appropriation::whole_balance) taken.vlr_sal_act_ant = 0;
    if (letter == Appropriation::accumulated_pay) taken.vlr_pag_acu = taken.vlr_pag;

    // With a balance of 900, a previous 700, 150 in pagos and 50 from earlier settlements, growth
    // gives 200, payments gives 200 + 50 + 150 = 400, and whole_balance gives 900 because its
    // previous balance was set to 0.
    const double growth = taken.vlr_cons - taken.vlr_sal_act_ant;
    switch (letter) {
        case Appropriation::growth:
        case Appropriation::whole_balance: return {taken, growth};
        case Appropriation::payments:
        case Appropriation::month_and_settlement:
        case Appropriation::payments_of_old_regime: return {taken, growth + earlier + taken.pagos};
        case Appropriation::year_payments:
            // Under the old regime this letter leaves the switch and gets the growth and the
            // earlier settlements, without the year's payments.
            if (ley50) return {taken, growth + earlier + figures.ces_pag_act};
            break;
        case Appropriation::accumulated_pay: return {taken, growth + earlier + taken.vlr_pag};
        case Appropriation::earlier_settlements: break;
    }
    return {taken, growth + earlier};
}

/// What is paid: the settlement, or without one the previous balance. What it adds to the previous balance is the
/// appropriation.
double paid_off(const BalanceRow& row) { return positive_or(row.vlr_pag_act, row.vlr_sal_act_ant); }

/// By "Pmc:Retirados", for someone who left in the run's month or later.
Appropriated close_leaver(const Case& c, const Appropriated& appropriated, double earlier) {
    using enum Retirados;
    // The letter is applied in two passes. The first decides what is left of the balance and the
    // days, the second what counts as paid and what is appropriated. The second relies on zeros
    // set by the first, so the two cannot be swapped.
    const Retirados letter = c.pmc.leavers.retirados;
    Appropriated closed = appropriated;
    BalanceRow& row = closed.row;
    // These letters keep the balance and the days; the accumulated payment is filled from the
    // current one when it is not positive.
    if (among(letter, {appropriated_to_leaving, appropriated_in_year, paid_keeping_balance})) {
        row.vlr_pag_acu = positive_or(row.vlr_pag_acu, row.vlr_pag_act);
    } else if (among(letter, {closed_as_paid, closed_when_paid, appropriated_at_zero})) {
        // Reads the payment before the second pass can replace it with the previous balance.
        row.cesantias_pag = whole(row.vlr_pag_act);
        row.vlr_cons = 0;
        if (!c.pmc.leavers.mostrar_dias_ret) row.dias_cons = 0;
    } else {
        // The appropriation set to 0 here is final for previous_balance_paid, and for the month's
        // letters under pag_pag_par_lqe.
        row.vlr_cons = row.vlr_con_tt = closed.apropiacion = 0;
        if (letter != closed_not_negative) row.dias_cons = 0;
    }

    if (letter == previous_balance_paid) {
        row.vlr_pag_act = row.vlr_pag_acu = row.vlr_sal_act_ant;
    } else if (letter == appropriated_to_leaving && row.pmc.tp_apropiacion == Appropriation::payments) {
        // Taken afresh from the row, so it replaces the figure that apropia_posit may have raised
        // to 0.
        closed.apropiacion = row.vlr_cons - row.vlr_sal_act_ant + earlier + row.pagos;
    } else if (among(letter, {closed_as_paid, paid_keeping_balance, closed_when_paid})) {
        // The payment must be settled before the appropriation is taken from it. Paid 1,100
        // against a previous 1,000 appropriates 100; with nothing paid, the previous 1,000 counts
        // as paid and the appropriation is 0.
        row.vlr_pag_act = paid_off(row);
        closed.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant;
        row.vlr_pag_acu = row.vlr_pag_act;
    } else if (letter == closed_not_negative || letter == paid_in_month) {
        // Drops the payment the row came with, so that it stays 0 when ret_mes is not set and no
        // settlement is sought.
        row.vlr_pag_act = 0;
        if (c.leaver.ret_mes) {
            c.trace("Inicia Busqueda DEFINITIVAS  Empleado ", c.emp.empleado);
            const Settlement settlement = buscarliqdef(c, row.pmc);
            row.vlr_pag_act = settlement.paid;
            if (settlement.looked_up) closed.settled = settlement.paid;
        }
        // Adds the settlement to the payments already accumulated; otherwise it takes their place.
        if (c.pmc.payments.pag_pag_par_lqe) {
            row.vlr_pag_acu += row.vlr_pag_act;
        } else {
            // The accumulated figure is stored before the fallback, so it holds the settlement
            // itself. With a previous 500, a settlement of 800 gives 800, 800 and an appropriation
            // of 300; a settlement of 0 gives 0 accumulated, 500 paid and an appropriation of 0.
            row.vlr_pag_acu = row.vlr_pag_act;
            row.vlr_pag_act = paid_off(row);
            closed.apropiacion = std::max(row.vlr_pag_act - row.vlr_sal_act_ant, 0.0);
        }
    }
    return closed;
}

Appropriated appropriate_by_letters(const Case& c, bool retirado, const Figures& figures, const BalanceRow& row) {
    // Stays 0 unless ver_emr is set, so the sums that add it further down need no condition.
    double earlier = 0;
    if (row.pmc.ver_emr) {
        c.trace(" VerEMR Empleado ", c.emp.empleado);
        earlier = earlier_settlements(c.e, row.pmc.agr_cpt_retiro, c.loc.fch_fnl_cns, c.loc.tip_cld);
    }
    note_earlier_settlement(c.e, row.pmc.concepto, row.pmc.agr_cpt_retiro, row.pmc.ver_emr);
    Appropriated appropriated = appropriation(c, retirado, figures, row, earlier);
    // Someone who had left before keeps the appropriation as computed: neither the floor at 0 nor
    // the leaver's letter applies.
    if (c.leaver.retirado_antes) return appropriated;
    if (c.pmc.payments.apropia_posit) appropriated.apropiacion = std::max(appropriated.apropiacion, 0.0);
    if (retirado) return close_leaver(c, appropriated, earlier);

    BalanceRow& active = appropriated.row;
    // For someone still active, what earlier periods of employment were paid counts in both
    // payment figures; the appropriation above already took it in where its letter asks for it.
    active.vlr_pag_acu += earlier;
    active.vlr_pag_act += earlier;
    c.trace(" Activo con pago por liquidacion VlrPagAcU$ ", active.vlr_pag_acu, " VlrPagmESlQD$ ", earlier,
            " RPT:Sal_Pro ", active.sal_pro);
    return appropriated;
}

/// Where the row's letter finds what was paid: the final settlement on the row's grouping, and what the payroll
/// paid, on the grouping that shows a leaver paid or, for the interest, on the settlement's.
LeaverSource leaver_source(const Case& c, const BalanceRow& row, int decimals) {
    const RowSettings& pmc = row.pmc;
    const LeaverSettings& leavers = c.pmc.leavers;
    // Compares addresses, not contents: the row has to refer to the very settings held in the
    // case, and a row built on a copy of them would not be taken for the interest row.
    const bool interest = &pmc == &c.pmc.interest_row;
    const std::string& agrup_cpt_int = c.pmc.payments.agrup_cpt_int;
    const std::string& shows_paid = leavers.agrup_cpt_pliq.empty() ? leavers.agrup_cpt_pag : leavers.agrup_cpt_pliq;
    return {.politica = "SCEGN",
            .letter = leavers.retirados_shown,
            .settlement = interest && !agrup_cpt_int.empty() ? agrup_cpt_int : pmc.agr_cpt_retiro,
            .shows_paid = interest ? std::string_view{} : std::string_view{shows_paid},
            .found_later = shows_paid,
            .month_by_month = pmc.monthly(),
            .accrued = row.accrued,
            .decimals = decimals};
}

void move_ecs(const Case& c, bool retirado, const Figures& figures, const BalanceRow& row, double apropiacion) {
    // Minus two decimals rounds to hundreds, so 123,456 becomes 123,500; otherwise amounts go to
    // whole units.
    const int decimals = c.pmc.payments.hundreds() ? -2 : 0;
    // A leaver's row follows the shared ledger, whether or not the letter closes it this month, and a re-hire's keeps
    // it; but not someone counted as active from now on.
    const bool leaver = (retirado || c.leaver.retirado || c.leaver.retirado_antes) && !c.emp.estado.empty();
    // The appropriation and the new balance are rounded here; the previous balance and the payment
    // enter as the row has them.
    double vlrsldant = row.vlr_sal_act_ant, vlrapract = round_to(apropiacion, decimals), vlrpagact = row.vlr_pag_act,
           vlrsldact = round_to(row.vlr_cons, decimals);
    const LeaverRow figures_of_row{vlrsldant, vlrapract, vlrpagact, vlrsldact};
    if (leaver)
        counted_once(c.e, row.pmc.concepto, leaver_source(c, row, decimals), figures_of_row);
    else
        rehire_counted_once(c.e, row.pmc.concepto, leaver_source(c, row, decimals), figures_of_row);
    c.trace(" --MOVE_ECS Empleado ", c.emp.empleado, " concepto ", row.pmc.concepto, " vlr_cons$ ", vlrsldact,
            " dias_cons$ ", row.dias_cons, " VlrPagAct$ ", vlrpagact, " Apropiacion$ ", vlrapract);
    // Held by reference so that the assignments land in the employee's own row for this concept
    // and closing date.
    Ecs& ecs = c.e.ecs(row.pmc.concepto, c.f_cierre);
    ecs.prdsldact = row.dias_cons;
    ecs.vlrsldact = vlrsldact;
    ecs.vlrsldant = vlrsldant;
    ecs.vlrcontt = round_to(row.vlr_con_tt, decimals);
    ecs.vlrapract = vlrapract;
    ecs.vlrpagant = row.vlr_pag_ant;
    ecs.vlrpagacu = row.vlr_pag_acu;
    ecs.vlrpagact = vlrpagact;
    ecs.dias_t_t = figures.dias_t_t;
    ecs.diar_r = figures.dias_r;
    ecs.sal_pro = row.sal_pro;
    ecs.sal_bas = figures.slr_bsc_mes;
    ecs.nrocontrato = c.emp.nrocontrato;
    c.trace(" --FIN move_ecs Empleado ", c.emp.empleado, " SALDO ANTERIOR ecs:vlrsldant ", ecs.vlrsldant,
            " SALDO ACTUAL ecs:vlrsldact ", ecs.vlrsldact, " APROPIACION ecs:VlrAprAct ", ecs.vlrapract,
            " PAGOS ecs:VlrPagAcu ", ecs.vlrpagacu, " dias_cons$ ", row.dias_cons, " ECS:CNSTARV ", ecs.cnstarv,
            " Apropiacion$ ", ecs.vlrapract);
}

}  // namespace

// Returns the balance of the last row accepted within previous_window, or 0 when none is. Someone
// hired this month gets 0 without a query unless the settings ask for the previous balance of
// hires.
double buscar_ecs_ant(const Case& c, const RowSettings& pmc) {
    const std::string& empleado = c.emp.empleado;
    const bool retirado_antes = c.leaver.retirado_antes;
    c.trace(" --1. INICIA Buscar_ecs_ant Empleado ", empleado, " loc:AnoMesANTG ", c.emp.f_antiguedad.year_month(),
            " loc:AnoMesConsol ", c.f_cierre.year_month(), " Pmc:RevSalAnt ", c.pmc.system.rev_sal_ant,
            " Loc:retiradoAntes ", retirado_antes, " Loc:FchFnlCns_O ", c.f_cierre);
    c.trace(" --1.1. loc:AnoMesConsol ", c.f_cierre.year_month(), " Loc:FchFnlCns_O ", c.f_cierre,
            label("Pmc:ConsolidadoMes"), pmc.consolidado_mes_shown, " Loc:retiradoAntes ", retirado_antes);
    if (c.leaver.hired_this_month && !c.pmc.system.previous_balance_of_hires()) return 0;

    const Period window = previous_window(c, pmc);
    c.trace(" --2. INICIA Buscar_ecs_ant Empleado ", empleado, label("Pmc:SalAntAmo"), c.pmc.payments.sal_ant_amo,
            " FctlIni$ ", window.from, " Fcltfin$ ", window.to, " Loc:FchFnlCns ", c.loc.fch_fnl_cns,
            " PCE:F_Ult_Cons ", c.loc.f_ult_cons, " loc:cpt_cns ", pmc.concepto, " Tbc:concepto ", pmc.concepto,
            " Loc:retiradoAntes ", retirado_antes, " Loc:FchFnlCns_O ", c.f_cierre);

    const bool by_payroll_period = c.pmc.gates.to_period_end == ToPeriodEnd::everything;
    // The comparison below is strict, so a row dated on the cut-off itself, such as one already
    // written for this closing, is not taken as its own previous balance.
    const Date cut_off = (retirado_antes || by_payroll_period) ? c.f_cierre : c.loc.fch_fnl_cns;
    // Asks for rows to the end of the month, beyond the window, because the date test comes later.
    // By payroll period a row of 31 December counts as the 30th and fits a window ending on 30
    // December; otherwise it is passed over.
    const auto rows = c.e.balances(pmc.concepto, {window.from, window.to.last_of_month()});
    c.trace(" FILTRADO SALDO ANTERIOR ", c.e.last_statement());
    double previous = 0;
    for (const Balance& row : rows) {
        const Date f_cons = by_payroll_period ? row.f_cons.at_most_30th() : row.f_cons;
        if (f_cons >= cut_off || !window.holds(f_cons)) continue;
        // Each match overwrites the one before, so the order in which the rows arrive decides
        // which balance stands.
        previous = row.vlrsldact;
        c.trace("  --Encontro VlrSalActAnt$ ", previous, " ecs:vlrsldact ", row.vlrsldact);
    }

    c.trace(" --EN Buscar_ecs_ant antes de Pmc:AnoFiscal ", previous);
    // In January a concept kept by fiscal year starts from 0, whatever the search found, except
    // for someone who had left before.
    if (c.f_cierre.month() == 1 && !retirado_antes && pmc.ano_fiscal(c.emp)) previous = 0;
    c.trace(" --FIN Buscar_ecs_ant Empleado ", empleado, " VlrSalActAnt$ ", previous, " FctlIni$ ", window.from,
            " Fcltfin$ ", window.to, " Loc:retiradoAntes ", retirado_antes);
    return previous;
}

Settlement buscarliqdef(const Case& c, const RowSettings& pmc) {
    const Emp& emp = c.emp;
    c.trace("  --Inicia buscarliqdef Pmc:AgrCptRetiro ", pmc.agr_cpt_retiro, " EMP:F_RETIRO ", emp.f_retiro,
            " INRETIRO# ", c.leaver.in_retiro);
    // Without a leaving date, in_retiro or a grouping, the empty result goes back with looked_up
    // unset and the payroll is not queried.
    if (!emp.f_retiro || !c.leaver.in_retiro || pmc.agr_cpt_retiro.empty()) return {};

    const UnpaidLeaver rev_pago_ret = c.pmc.leavers.rev_pago_ret;
    const double in_month = valida_pagos(c, pmc, pmc.agr_cpt_retiro);
    // A monthly row with no payment in the month ends here as unpaid, unless the setting keeps the
    // person as a leaver. The settlement is then not read, and looked_up stays unset.
    if (pmc.monthly() && in_month == 0 && rev_pago_ret != UnpaidLeaver::as_leaver) {
        if (rev_pago_ret == UnpaidLeaver::as_active) {
            count_as_active_from_now(c.e, c.f_cierre);
            c.trace(" **CAMBIA EL ESTADO A BLANCO EMP:ESTADO ", emp.estado, " EMP:F_RETIRO ", emp.f_retiro);
        }
        return {.unpaid = true};
    }

    double paid = c.e.drumo.o_baseld(emp, emp.f_retiro, pmc.agr_cpt_retiro);
    // Under val_reliq a positive payment in the month limits the settlement and stands in for a
    // missing one. With 700 in the month, a settlement of 900 or of 0 becomes 700, while 500 stays
    // 500.
    if (c.pmc.payments.val_reliq && in_month > 0 && (paid > in_month || paid == 0)) paid = in_month;
    return {paid, paid <= 0, true};
}

// An annual run gets its row back with nothing written. Otherwise the returned row is the one
// stored, before move_ecs rounds it, with any settlement found on the way.
Written graba_ecs(const Case& c, bool retirado, const Figures& figures, const BalanceRow& row) {
    if (c.anual()) return {row};
    if (!c.pmc.leavers.new_process) {
        const Appropriated appropriated = appropriate_by_letters(c, retirado, figures, row);
        move_ecs(c, retirado, figures, appropriated.row, appropriated.apropiacion);
        return {appropriated.row, appropriated.settled};
    }

    // The new process applies no letter, floor or earlier settlement: a balance of 900 over a
    // previous 700 with 150 in pagos appropriates 350.
    const double apropiacion = row.vlr_cons - row.vlr_sal_act_ant + row.pagos;
    c.trace(" Por Pmc:NewProcess ECS Empleado ", c.emp.empleado, " Apropiacion$ ", apropiacion);
    move_ecs(c, retirado, figures, row, apropiacion);
    return {row};
}

}  // namespace vorta::severance
