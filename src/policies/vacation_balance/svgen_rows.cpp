// The balance rows of SVGEN.

#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/svgen.h"

namespace vorta::vacation_balance::general {
namespace {

/// Under "A" and "G" the month's payments are always looked for, and they are what the appropriation adds.
bool goes_by_month_payments(const Case& c) {
    // `pagosmes`, `clear_leaver`, `appropriate` and `apply_leaver_letter` all branch on this
    // answer, so adding a letter here changes the search for payments, the line, the appropriation
    // and the closing of the balance together.
    return c.pmc.leavers.retirados == Retirados::settlement_for_the_year ||
           c.pmc.leavers.retirados == Retirados::month_payments_for_the_year;
}

// `pagosmes` and `previous_balance` share this test, so that a new hire who is not reviewed has
// neither the month's payments nor a previous balance. Changing it for one of them would make the
// appropriation mix the two treatments.
bool is_unreviewed_new_hire(const Case& c, const Options& options) {
    return !options.reviews_new_hires() && c.in_month(c.emp.f_antiguedad);
}

/// Under monthly rules, someone who left this month may keep their balance until it is paid.
bool leaving_this_month(const Case& c) {
    // The closing month is accepted besides the run's own month, because the closing and
    // consolidation dates can fall in different months.
    return c.pmc.leavers.consolidado_mes && c.standing == Standing::leaver &&
           (c.in_month(c.emp.f_retiro) || c.emp.f_retiro.year_month() == c.f_cierre.year_month());
}

/// The run's concept sets this window for the premium's row too.
Period month_window(const Case& c) {
    const PaymentSettings& payments = c.pmc.payments;
    const bool fixed = c.pmc.own_row.payments_from == PaymentsFrom::fixed_date;
    // Each end has a fallback. With a fixed date of 10 June, no last payment date and
    // consolidation on 30 June, the window is 10 to 30 June. Without the fixed-date setting it
    // starts at `f_inimes`.
    const Period window{fixed ? date_or(payments.fini_acu_pag_m, c.f_consol.first_of_month()) : c.f_inimes,
                        date_or(payments.fch_ult_pag, c.f_consol)};
    c.trace(" 1. Pmc:Fch_Ult_Pag ", window.to);
    c.trace(" 2.", c.pmc[pmc("Pmc:TipoPag")], " Pmc:FIniAcuPagM ", payments.fini_acu_pag_m);
    if (fixed) {
        c.trace("   ", c.pmc[pmc("Pmc:TipoPag")], " Pmc:FIniAcuPagM ", payments.fini_acu_pag_m);
        c.trace("    FchIni$ ", window.from, " Pmc:FIniAcuPagM ", payments.fini_acu_pag_m);
    }
    c.trace(" 3.", c.pmc[pmc("Pmc:TipoPag")], " FchIni$ ", window.from);
    return window;
}

// This fills the payments that `clear_leaver` may wipe and that the appropriation uses later, so
// it runs before both. The new process always looks for them. Otherwise an unreviewed new hire is
// left out, except under the letters A and G, which search regardless.
void pagosmes(BalanceRow& row, const Options& options) {
    const Case& c = row.c;
    c.trace(" **Pagosmes Retirado# ", c.retirado(), c.pmc[pmc("Pmc:Retirados")], c.pmc[pmc("Pmc:ConsNormRet")],
            " loc:AnoMesANTG ", c.emp.f_antiguedad.year_month(), " loc:AnoMesConsol ", c.f_consol.year_month());
    c.trace(" Pmc:AgrPagVacAct ", row.cpt.agr_pag_vac_act, " PMC:VerEMR ", row.cpt.ver_emr);
    if (options.new_process)
        row.vlr_pag_act = month_payments(row, month_window(c));
    else if (goes_by_month_payments(c) || !is_unreviewed_new_hire(c, options))
        gather_month_payments(row, month_window(c), goes_by_month_payments(c));
}

/// What a leaver's line shows, and whether the month's payments stay on the row.
Listed clear_leaver(BalanceRow& row, const Listed& listed) {
    const Case& c = row.c;
    const LeaverSettings& leavers = c.pmc.leavers;
    // An active employee, or a leaver whose balance is kept, has the line returned unchanged and
    // the month's payments left on the row.
    if (c.active() || leavers.cons_norm_ret == LeaverTreatment::keep_balance) return listed;

    // Here the payments are dropped along with the values and days, so what follows works with no
    // payments of the month for this leaver.
    if (leavers.settles() || !goes_by_month_payments(c)) {
        row.vlr_pag_act = 0;
        return listed.without_values().without_days();
    }
    // The line loses its values but keeps its days. The month's payments stay on the row only when
    // `val_pago_mes` is set.
    if (leavers.retirados == Retirados::settlement_for_the_year) {
        c.trace(" Retirados por A", c.pmc[pmc("Pmc:ValPagoMes")]);
        if (!leavers.val_pago_mes) row.vlr_pag_act = 0;
        return listed.without_values();
    }
    // What remains is the letter G. A leaver of this month for whom no payment has been found
    // keeps the full line; once something is paid, or if they left earlier, the values go and the
    // days stay.
    const bool unpaid = leaving_this_month(c) && whole(row.vlr_pag_mes_lqd + row.vlr_pag_act) == 0;
    c.trace(" 1 retirado# ", c.retirado(), " seguirRet# ", !unpaid, " VlrPagAct$ ", row.vlr_pag_act);
    const Listed shown = unpaid ? listed : listed.without_values();
    c.trace(" RPT:Vlr_Sld_Emp ", shown.vlr_sld_emp, " RPT:Dia_Sld_Emp ", shown.dia_sld_emp);
    return shown;
}

// Two ways to reach the appropriation. Unless leavers keep their balance, `appropriated_payments`
// chooses which payments count. If they do, an active employee adds both payment amounts and a
// leaver adds none.
void appropriate(BalanceRow& row) {
    const Case& c = row.c;
    if (c.pmc.leavers.cons_norm_ret != LeaverTreatment::keep_balance) {
        row.apropiacion = appropriation(row, appropriated_payments(row, goes_by_month_payments(c)));
        return;
    }
    row.apropiacion = appropriation(row, c.active() ? row.vlr_pag_mes_lqd + row.vlr_pag_act : 0);
    // The balance is rebuilt from the total less the month's payments and never goes below zero:
    // 900 less 400 leaves 500, and 900 less 1,000 leaves 0. It changes after the appropriation has
    // been worked out, so that calculation still saw the earlier `vlr_cons`.
    if (row.cpt.appropriation == Appropriation::payments)
        row.vlr_cons = std::max(0.0, row.consolidado_total - row.vlr_pag_act);
}

// The stored value goes to zero, while the days survive when `mostrar_dias_ret` is set. The flag
// makes `written` take the balance off the printed line as well, so row and line agree.
void close_balance(BalanceRow& row) {
    if (!row.c.pmc.leavers.mostrar_dias_ret) row.dias_cons = 0;
    row.vlr_cons = 0;
    row.closes_balance = true;
}

void apply_leaver_letter(BalanceRow& row) {
    const Case& c = row.c;
    const LeaverSettings& leavers = c.pmc.leavers;
    // `pay_leaver` is not called for the letters A and G, because the first test settles the
    // condition. For the others, a false from it clears the figures unless the person is leaving
    // this month. The switch below still runs on the cleared row.
    if (!goes_by_month_payments(c) && !pay_leaver(row) && !leaving_this_month(c)) {
        row.dias_cons = row.vlr_cons = row.apropiacion = 0;
        row.trace(" Retirado por otro Empleado ");
    }

    c.trace(" --Pmc:Retirados ", leavers.retirados_letter);
    switch (leavers.retirados) {
        case Retirados::settlement_closes_balance:
        case Retirados::settlement_for_the_year:
            row.trace("***Apropiacion por L O A Empleado ");
            // The settlement is appropriated while the row still holds its balance, since
            // `close_balance` sets the value to zero straight afterwards.
            if (!leavers.val_pago_mes) appropriate_settlement(row);
            close_balance(row);
            row.trace("---Apropiacion por L O A Empleado ");
            break;
        case Retirados::month_payments_for_the_year:
            // Under G a leaver of this month keeps the balance on the row, in step with
            // `clear_leaver`, which can leave their line untouched.
            if (!leaving_this_month(c)) close_balance(row);
            row.trace("--Apropiacion por G Empleado ");
            break;
        default: settle_leaver(row);
    }
    row.trace(" aqui Empleado ");
}

/// False if the row is not to be written.
bool apply_usual_rules(BalanceRow& row) {
    const Case& c = row.c;
    const PaymentSettings& payments = c.pmc.payments;
    // The appropriation is worked out first, then a negative one may be dropped, and only then
    // does the leaver's letter act. The letter can therefore replace a figure that was already
    // corrected.
    appropriate(row);
    if (payments.december_as_paid) row.vlr_pag_acu = buscarecsconperant(row);
    row.trace(" --Empleado ");
    c.trace(" Consolidado Total loc:consolidadototal ", row.consolidado_total, " Apropiacion$ ", row.apropiacion,
            c.pmc[pmc("Pmc:ApropiaPosit")]);
    row.trace(" OJO Empleado ");
    if (payments.apropia_posit != NegativeAppropriation::kept) row.no_negative_appropriation();
    c.trace(" LOC:ImpFctrolRet ", !row.withheld);
    // Leaving here makes `graba_ecs` return before the row is stored. The amounts gathered so far
    // still reach the line through `written`, together with the withheld mark.
    if (row.withheld) return false;

    row.trace(" FINAL Empleado ");
    if (c.active())
        store_year_payments(row);
    else
        apply_leaver_letter(row);
    return true;
}

double previous_balance(const BalanceRow& row, const Options& options) {
    const Case& c = row.c;
    c.trace(" --1. INICIA Buscar_ecs_ant Empleado ", c.emp.empleado, " loc:AnoMesANTG ",
            c.emp.f_antiguedad.year_month(), " loc:AnoMesConsol ", c.f_consol.year_month(), " Pmc:RevSalAnt ",
            options.rev_sal_ant, c.pmc[pmc("Pmc:BusConAnoAnt")]);
    if (is_unreviewed_new_hire(c, options)) return 0;

    const Period month = previous_balance_month(c, c.f_cierre);
    // Everything inside only feeds the trace, and the test avoids building the text when tracing
    // is off. `month` is computed outside because the search below needs it.
    if (c.trace) {
        const std::string control = concat("anoctl$ ", month.from.year(), " mesctl$ ", month.from.month());
        c.trace("  **ANTES DE RESTAR Glo:F_Cierre ", c.f_cierre, " loc:f_consol ", c.f_consol,
                c.pmc[pmc("Pmc:LiqFechaFinMes")]);
        c.trace(" --2. ACTUALIZADO INICIA Buscar_ecs_ant Empleado ", c.emp.empleado, " ", control);
        c.trace(" --1.2. ", control, c.pmc[pmc("Pmc:NewProcess")], c.pmc[pmc("Pmc:ConsolidadoMes")]);
        c.trace(" --1.3. ", control, " LastDay$ ", month.to.day());
        c.trace(" --2. INICIA Buscar_ecs_ant Empleado ", c.emp.empleado, " FctlIni$ ", month.from, " Fcltfin$ ",
                month.to);
    }
    return buscar_ecs_ant(row, month);
}

/// Whether a leaver's row follows the ledger of leavers: not under "Pmc:ConsNormRet" "S" and "Pmc:NewProcess", which
/// keep their letters' figures, nor under the letters that the ledger leaves to theirs. A substitution of an earlier
/// month is a leaver's too: once settled, it is not provided for again. A re-hire's row keeps the ledger.
bool follows_ledger(const Case& c, const Options& options) {
    // With closing in June, a substitution dated in May counts as a leaver's here and one dated in
    // June does not. The last condition stands apart from the others, so someone who left in an
    // earlier period follows the ledger even under the new process.
    const bool substituted_before = c.substituted && c.emp.f_retiro.year_month() < c.f_cierre.year_month();
    return ((!c.active() || substituted_before) && !options.new_process && !keeps_own_figures(c, {})) ||
           c.e.stored.left_an_earlier_period();
}

/// `shown` is what the line shows so far, for the trace.
void graba_ecs(BalanceRow& row, const Liquidation& liq, const Options& options, const Listed& shown) {
    const Case& c = row.c;
    // The previous balance has to be on the row before any appropriation is computed, because the
    // new process subtracts it below.
    row.vlr_sal_act_ant = previous_balance(row, options);

    c.trace(" Inicia Graba_ecs RPT:Dia_Prm_Emp ", shown.dia_prm_emp);
    buspagano(row, accumulation_end(c));
    row.vlr_pag_mes_lqd = earlier_periods_paid(row, Day31::as_30th);
    note_earlier_settlement(c.e, row.cpt.cpt_cns, row.cpt.agr_cpt_retiro, row.cpt.ver_emr);
    row.trace(" --Graba_ecs Empleado ");
    if (options.new_process) {
        // With a balance of 700 after payments, a previous balance of 600 and 200 paid, the
        // appropriation is 700 - 600 + 200 = 300. Adding the payments back makes up for their
        // having been taken off the vacation balance.
        row.apropiacion = row.vlr_cons - row.vlr_sal_act_ant + row.vlr_pag_act;
        row.trace(" NewProcess Empleado ");
    } else if (!apply_usual_rules(row)) {
        return;
    }
    // This repeats a check of the usual rules on purpose: the new process does not go through
    // them, and a leaver's letter can set the appropriation after that check.
    if (c.pmc.payments.apropia_posit == NegativeAppropriation::dropped_always) row.no_negative_appropriation();
    if (follows_ledger(c, options)) count_once(row, leaver_source(row, "SVGEN", row.cpt.agr_pag_vac_act));

    row.trace(" Antes de Grabar Empleado ");
    row.trace(" grabar ecs Empleado ");
    c.trace(" move_ecs", c.pmc[pmc("Pmc:ConsNormRet")], " retirado# ", c.retirado());
    Ecs& ecs = move_ecs(row, liq, stored_value_decimals(c));
    ecs.nrocontrato = c.emp.nrocontrato;
    ecs.cnstarv = 0;  // This policy's rows have never named the web request.
}

Written written(const BalanceRow& row, const Listed& shown) {
    return {row.closes_balance ? shown.without_balance() : shown, row.vlr_pag_emp, row.vlr_sal_act_ant, row.withheld};
}

// The steps depend on each other: payments are found, the line is cleared for a leaver, its value
// is prorated, and only then does the row take value and days from the line. Moving `hold` earlier
// would store figures that the line no longer shows.
Written write_vacation_row(const Liquidation& liq, const Case& c, const Options& options) {
    BalanceRow row{c, c.pmc.own_row};
    row.vlr_pag_emp = pagosano(c, row.cpt, row.cpt.payments_from);
    c.trace(" --Antes 3 RPT:Dia_Prm_Emp ", liq.listed.dia_prm_emp, " pagos ano RPT:Vlr_Pag_Emp ", row.vlr_pag_emp);
    pagosmes(row, options);
    c.trace(" **Despues Pagosmes RPT:Dia_Prm_Emp ", liq.listed.dia_prm_emp, " retirado# ", c.retirado(),
            c.pmc[pmc("Pmc:ConsNormRet")], c.pmc[pmc("Pmc:Retirados")]);
    Listed shown = options.new_process ? liq.listed : clear_leaver(row, liq.listed);
    c.trace(" RPT:Vlr_Sld_Emp ", shown.vlr_sld_emp, " VlrPagAct$ ", row.vlr_pag_act, " VlrPagAcU$ ", row.vlr_pag_acu);
    // `prop_dias` gets the line as it stands after clearing, so a value already removed for a
    // leaver stays at zero.
    shown.vlr_sld_emp = shown.vlr_sld_emp * prop_dias(c, liq.accrual, shown);

    row.hold(shown.vlr_sld_emp, shown.dia_sld_emp);
    // The new process stores the balance net of the month's payments, while the line keeps the
    // full value.
    if (options.new_process) row.vlr_cons -= row.vlr_pag_act;
    c.trace(" **Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", shown.dia_prm_emp);
    graba_ecs(row, liq, options, shown);
    c.trace(" Despues Graba_ecs RPT:Dia_Prm_Emp ", shown.dia_prm_emp, c.pmc[pmc("Pmc:cpto_p")]);
    return written(row, shown);
}

/// From here on the line shows the premium concept's payments and previous balance.
Written write_premium_row(const Liquidation& liq, const Case& c, const Options& options, const Written& own) {
    BalanceRow row{c, *c.pmc.premium_row};
    // A vacation row that was withheld holds back the premium's row too under the usual rules, so
    // one is not stored without the other.
    row.withheld = own.withheld;
    // The starting point of the payments comes from the run's own concept, not the premium's, to
    // match the window that `month_window` uses.
    row.vlr_pag_emp = pagosano(c, row.cpt, c.pmc.own_row.payments_from);
    c.trace(" Despues pagosano RPT:Dia_Prm_Emp ", own.shown.dia_prm_emp);
    pagosmes(row, options);
    c.trace(" Despues pagosmes RPT:Dia_Prm_Emp ", own.shown.dia_prm_emp);
    row.hold(own.shown.vlr_prm_emp, own.shown.dia_prm_emp);
    graba_ecs(row, liq, options, own.shown);
    return written(row, own.shown);
}

}  // namespace

// Both writers are handed to `write_rows`; the premium's takes the vacation row's result as its
// last argument, so it depends on that one having been written.
Line pagos(const Liquidation& liq, const Case& c, const Options& options) {
    return write_rows(liq, c, options, write_vacation_row, write_premium_row, c.trace);
}

}  // namespace vorta::vacation_balance::general
