// The balance rows of SPVGA.

#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/spvga.h"

namespace vorta::vacation_balance::with_premium {
namespace {

// The one test for this letter, shared by the search for payments, the clearing of a leaver's
// line, the leaver's letter and the appropriation, so that these four agree on whom it concerns.
bool goes_by_month_payments(const Case& c) { return c.pmc.leavers.retirados == Retirados::settlement_for_the_year; }

// Someone hired in the month of the consolidation, unless "Pmc:RevSalAnt" asks for a review. For
// him neither the month's payments nor a previous balance are looked up, so both keep the value
// the row began with.
bool is_unreviewed_new_hire(const Case& c, const Options& options) {
    return !options.reviews_new_hires() && c.in_month(c.emp.f_antiguedad);
}

// Fills in the payments before anything is held or stored. The year's payments are looked up for
// everyone, the month's only for those who are not unreviewed new hires, from the first of the
// month's dates to f_consol.
void find_payments(BalanceRow& row, const Options& options) {
    const Case& c = row.c;
    row.vlr_pag_emp = pagosano(c, row.cpt, row.cpt.payments_from);
    c.trace(" **Pagosmes Retirado# ", c.retirado(), c.pmc[pmc("Pmc:Retirados")], c.pmc[pmc("Pmc:ConsNormRet")]);
    if (!is_unreviewed_new_hire(c, options))
        gather_month_payments(row, {c.f_inimes, c.f_consol}, goes_by_month_payments(c));
}

/// What a leaver's line shows, and whether the month's payments stay on the row.
Listed clear_leaver(BalanceRow& row, const Listed& listed) {
    const Case& c = row.c;
    const LeaverSettings& leavers = c.pmc.leavers;
    // Active employees, and leavers whose balance is kept, leave here with the line unchanged and
    // the month's payments still on the row.
    if (c.active() || leavers.cons_norm_ret == LeaverTreatment::keep_balance) return listed;
    c.trace(" ANTES DE PONER EN CERO RPT:Dia_Sld_Emp ", listed.dia_sld_emp, c.pmc[pmc("Pmc:MostrarDiasRet")]);
    // The values go in any case; the days stay on the line if "Pmc:MostrarDiasRet" asks for them.
    Listed shown = listed.without_values();
    if (!leavers.mostrar_dias_ret) {
        shown = shown.without_days();
        c.trace(" PONER EN CERO RPT:Dia_Sld_Emp ", shown.dia_sld_emp);
    }
    // The month's payments survive only under the letter that goes by them, and then only if the
    // leaver settings do not settle.
    if (leavers.settles() || !goes_by_month_payments(c)) row.vlr_pag_act = 0;
    c.trace(" *1. RPT:Vlr_Sld_Emp ", shown.vlr_sld_emp, " VlrPagAct$ ", row.vlr_pag_act);
    return shown;
}

/// "L", "A": the month's payments come first, then the settlement, then the previous balance.
void appropriate_payments(BalanceRow& row) {
    // With no payment and no settlement, a previous balance of 500 is taken as paid and the
    // appropriation is 0. With a payment of 700 against the same balance it is 200. A previous
    // balance of zero or less is not used as a payment.
    if (row.vlr_pag_act == 0) row.vlr_pag_act = buscarliqdef(row);
    if (row.vlr_pag_act == 0 && row.vlr_sal_act_ant > 0) row.vlr_pag_act = row.vlr_sal_act_ant;
    row.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant;
    row.trace("--Apropiacion por L O A Empleado ");
}

// Replaces the ordinary appropriation of a leaver, so graba_ecs calls it after that one has been
// worked out.
void apply_leaver_letter(BalanceRow& row) {
    const Case& c = row.c;
    const LeaverSettings& leavers = c.pmc.leavers;
    // Under the letter that goes by the month's payments pay_leaver is not called at all. When it
    // answers false, the value and appropriation are cleared, but the letter below is still
    // applied and can set the appropriation again.
    if (!goes_by_month_payments(c) && !pay_leaver(row)) {
        if (!leavers.mostrar_dias_ret) row.dias_cons = 0;
        row.vlr_cons = row.apropiacion = 0;
        row.trace(" Retirado por otro Empleado ");
    }

    c.trace(" --1 Pmc:Retirados ", leavers.retirados_letter);
    if (leavers.retirados == Retirados::settlement_closes_balance ||
        leavers.retirados == Retirados::settlement_for_the_year) {
        c.trace(" --2 POR A O L Pmc:Retirados ", leavers.retirados_letter, " VlrPagAct$ ", row.vlr_pag_act);
        appropriate_payments(row);
    } else {
        settle_leaver(row);
    }
    row.trace(" aqui Empleado ");
}

// Shows the record as read back after move_ecs and the contract number, so the log has what was
// stored, not what was meant to be.
void trace_stored(const Case& c, const Ecs& ecs) {
    c.trace(" ECS:ANO ", ecs.ano, " ECS:MES ", ecs.mes, " ECS:PRDSLDACT ", ecs.prdsldact, " ECS:VLRSLDACT ",
            ecs.vlrsldact, " ECS:VLRSLDANT ", ecs.vlrsldant, " ECS:VLRAPRACT ", ecs.vlrapract, " ECS:VLRPAGANT ",
            ecs.vlrpagant, " ECS:VLRPAGACU ", ecs.vlrpagacu, " ECS:VLRPAGACT ", ecs.vlrpagact, " ECS:DIAS_T_T ",
            ecs.dias_t_t, " ECS:DIAR_R ", ecs.diar_r, " ECS:SAL_PRO ", ecs.sal_pro, " ECS:SAL_BAS ", ecs.sal_bas,
            " ECS:F_ANTIGUEDAD ", ecs.f_antiguedad, " ECS:F_LEY ", ecs.f_ley, " ECS:F_ULT_PAG ", ecs.f_ult_pag,
            " ECS:ESTACTTRB ", ecs.estacttrb, " ECS:NROCONTRATO ", ecs.nrocontrato);
}

/// `shown` is what the line shows so far, for the trace.
void graba_ecs(BalanceRow& row, const Liquidation& liq, const Options& options, const Listed& shown) {
    const Case& c = row.c;
    const PaymentSettings& payments = c.pmc.payments;
    c.trace(" --1. INICIA Buscar_ecs_ant Empleado ", c.emp.empleado, " loc:AnoMesANTG ",
            c.emp.f_antiguedad.year_month(), " loc:AnoMesConsol ", c.f_consol.year_month(), " Pmc:RevSalAnt ",
            options.rev_sal_ant);
    // The previous balance comes first, because the appropriation and the leaver's letter both
    // work from it.
    if (!is_unreviewed_new_hire(c, options))
        row.vlr_sal_act_ant = buscar_ecs_ant(row, previous_balance_month(c, c.f_consol));

    c.trace(" Inicia Graba_ecs RPT:Dia_Prm_Emp ", shown.dia_prm_emp, " dias_cons$ ", row.dias_cons, " vlr_cons$ ",
            row.vlr_cons);
    buspagano(row, accumulation_end(c));
    row.vlr_pag_mes_lqd = earlier_periods_paid(row, Day31::as_30th);
    note_earlier_settlement(c.e, row.cpt.cpt_cns, row.cpt.agr_cpt_retiro, row.cpt.ver_emr);
    row.trace(" --Graba_ecs Empleado ");
    // The payments of the year and of earlier periods have to be on the row before this. Dropping
    // a negative result follows it, ahead of the leaver's letter.
    row.apropiacion = appropriation(row, appropriated_payments(row, goes_by_month_payments(c)));
    if (payments.december_as_paid) row.vlr_pag_acu = buscarecsconperant(row);
    if (payments.apropia_posit == NegativeAppropriation::dropped) row.no_negative_appropriation();
    // A withheld row ends here. Its payments and previous balance have been found and can be shown
    // on the line, but nothing below runs, so no balance record is filled.
    if (row.withheld) return;

    if (!c.active()) apply_leaver_letter(row);
    store_year_payments(row);
    // A leaver who does not keep his own figures is counted once, and so is anyone whose stored
    // rows show that he left in an earlier period.
    if ((!c.active() && !keeps_own_figures(c, {})) || c.e.stored.left_an_earlier_period())
        count_once(row, leaver_source(row, "SPVGA", row.cpt.agr_pag_vac_act));
    row.trace(" grabar ecs Empleado ");
    // move_ecs returns the record itself, so the contract number set next goes into what is
    // stored.
    Ecs& ecs = move_ecs(row, liq, stored_value_decimals(c));
    ecs.nrocontrato = c.emp.nrocontrato;
    trace_stored(c, ecs);
    c.trace(" FIN Graba_ecs RPT:Dia_Prm_Emp ", shown.dia_prm_emp, " dias_cons$ ", row.dias_cons, " vlr_cons$ ",
            row.vlr_cons);
}

Written written(const BalanceRow& row, const Listed& shown) {
    return {shown, row.vlr_pag_emp, row.vlr_sal_act_ant, row.withheld};
}

// Writes the row of the policy's own concept. What it returns also tells the premium row whether
// this one was withheld, so it has to run first.
Written write_vacation_row(const Liquidation& liq, const Case& c, const Options& options) {
    BalanceRow row{c, c.pmc.own_row};
    c.trace(" --Antes 3 RPT:Dia_Prm_Emp ", liq.listed.dia_prm_emp);
    find_payments(row, options);
    c.trace(" **Despues Pagosmes RPT:Dia_Prm_Emp ", liq.listed.dia_prm_emp, " VlrPagAct$ ", row.vlr_pag_act,
            " VlrPagAcU$ ", row.vlr_pag_acu, " RPT:Dia_Sld_Emp ", liq.listed.dia_sld_emp);
    Listed shown = clear_leaver(row, liq.listed);
    c.trace(" **2 RPT:Vlr_Sld_Emp ", shown.vlr_sld_emp);
    // The value is scaled after the leaver's line has been cleared, so a value of zero stays zero.
    // A proportion of 0.5 turns 1000 into 500.
    shown.vlr_sld_emp = round_to(shown.vlr_sld_emp * prop_dias(c, liq.accrual, shown));

    // graba_ecs works from the amounts held on the row, so they must be held before it is called.
    row.hold(shown.vlr_sld_emp, shown.dia_sld_emp);
    c.trace(" **Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", shown.dia_prm_emp);
    graba_ecs(row, liq, options, shown);
    c.trace(" Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", shown.dia_prm_emp, c.pmc[pmc("Pmc:cpto_p")]);
    return written(row, shown);
}

/// From here on the line shows the premium concept's payments and previous balance.
Written write_premium_row(const Liquidation& liq, const Case& c, const Options& options, const Written& own) {
    const Listed& shown = own.shown;
    // The optional row is read without a test, so this may be called only when the settings have a
    // premium concept.
    BalanceRow row{c, *c.pmc.premium_row};
    // The premium follows the vacation row: if that one was withheld, this one is not stored
    // either.
    row.withheld = own.withheld;
    find_payments(row, options);
    c.trace(" Despues pagosano RPT:Dia_Prm_Emp ", shown.dia_prm_emp);
    c.trace(" Despues pagosmes RPT:Dia_Prm_Emp ", shown.dia_prm_emp);

    row.hold(shown.vlr_prm_emp, shown.dia_prm_emp);
    c.trace(" Antes loc:consolidadototal ", row.consolidado_total);
    // A leaver with something in the total has his premium value held again as zero, with the days
    // unchanged. The line itself still shows the figures it came with.
    if (c.standing == Standing::leaver && row.consolidado_total > 0) {
        row.hold(0, shown.dia_prm_emp);
        c.trace(" Despues llevar a cero loc:consolidadototal ", row.consolidado_total);
    }
    graba_ecs(row, liq, options, shown);
    return written(row, shown);
}

}  // namespace

// write_rows does what is common to the family's policies and is given the two row writers of this
// one.
Line pagos(const Liquidation& liq, const Case& c, const Options& options) {
    return write_rows(liq, c, options, write_vacation_row, write_premium_row, c.trace);
}

}  // namespace vorta::vacation_balance::with_premium
