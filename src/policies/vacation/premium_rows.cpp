// The balance rows of the premium policies.

#include "policies/vacation/premium.h"
#include "policies/vacation_balance/balance_row.h"

namespace vorta::vacation_premium {
namespace {

/// Neither a leaver nor someone settled this month has payments of the month.
void pagosmes(BalanceRow& row) {
    const Case& c = row.c;
    // On any of these conditions the two payment fields keep what they had. Earlier periods count
    // as paid only when their sum is above zero.
    if (!c.active() || row.cpt.agr_pag_vac_act.empty() || earlier_periods_paid(row, Day31::as_stored) > 0) return;
    // Both fields start from the same sum but part later: graba_ecs may replace vlr_pag_acu with
    // another figure, while vlr_pag_act stays the payment of the month.
    row.vlr_pag_acu = row.vlr_pag_act = month_payments(row, {c.f_inimes, c.f_consol});
}

/// "Pmc:PropDias": the concept pays only so many of the year's vacation days.
Listed propdias(const Case& c, const Accrual& accrual, Listed listed) {
    const double prop_dias = c.pmc.service.prop_dias;
    const double dias_vac = accrual.dias_vac;
    c.trace(" PROPDIAS LOC:consolidadototal ", listed.vlr_sld_emp, " Pmc:PropDias ", prop_dias, " Pmc:Dias_Vac ",
            dias_vac);
    // Without a positive number on both sides the figures go back unscaled, which also keeps the
    // divisions below from dividing by zero.
    if (prop_dias <= 0 || dias_vac <= 0) return listed;
    // With 10 of 15 days, a value of 900000 becomes 600000 and 7 pending days become 4.67. The
    // premium's own value and days are not scaled, so the premium row is written from the full
    // figures.
    listed.vlr_sld_emp = round_to(listed.vlr_sld_emp * prop_dias / dias_vac);
    listed.dia_sld_emp = round_to(listed.dia_sld_emp * prop_dias / dias_vac, 2);
    c.trace(" RPT:Vlr_Sld_Emp ", listed.vlr_sld_emp, " rpt:dia_sld_emp ", listed.dia_sld_emp, " Pmc:PropDias ",
            prop_dias, " Pmc:Dias_Vac ", dias_vac);
    return listed;
}

void trace_previous_balance(const BalanceRow& row, const Variant& variant, Period month) {
    const Case& c = row.c;
    // Leaving early spares the text building below when nothing is traced.
    if (!c.trace) return;
    const auto opening = [&](std::string_view step) {
        return concat(variant.short_trace ? "" : step, " Empleado ", c.emp.empleado);
    };
    // Serves the trace alone; the balance itself is looked up in `month`, which may be another
    // one.
    const Date last_month = c.f_consol.plus_months(-1);
    c.trace(opening(" INICIA Buscar_ecs_ant"), c.pmc[pmc("Pmc:BusConAnoAnt")], " loc:f_consol ", c.f_consol,
            " anoctl$ ", last_month.year(), " mesctl$ ", last_month.month());
    if (c.pmc.payments.bus_con_ano_ant)
        c.trace(opening("   "), " anoctl$ ", month.to.year(), " mesctl$ ", month.to.month(), " LastDay$ ",
                month.to.day());
    c.trace(opening("   "), " LastDay$ ", month.to.day(), " FctlIni$ ", month.from, " Fcltfin$ ", month.to);
    c.trace(opening(" FIN Buscar_ecs_ant"), " VlrSalActAnt$ ", row.vlr_sal_act_ant, " del ", month.from, " Al ",
            month.to, " loc:f_consol ", c.f_consol, " loc:cpt_cns ", row.cpt.cpt_cns);
}

// An employee with no stored balance in that month starts from 0. The trace comes last because it
// prints the balance found.
void find_previous_balance(BalanceRow& row, const Variant& variant) {
    const Period month = previous_balance_month(row.c, row.c.f_consol);
    row.vlr_sal_act_ant = last_balance(row.c.e, row.cpt.cpt_cns, month).value_or(0);
    trace_previous_balance(row, variant, month);
}

/// A trace row with the employee, `opening`, and the row's figures.
template <class... Values>
void trace_figures(const BalanceRow& row, const Values&... opening) {
    const Case& c = row.c;
    c.trace(" Empleado ", c.emp.empleado, opening..., "  VlrSalActAnt$ ", row.vlr_sal_act_ant, " Apropiacion$ ",
            row.apropiacion, " VlrPagAct$ ", row.vlr_pag_act, " VlrPagAcU$ ", row.vlr_pag_acu, " Retirado# ",
            c.retirado(), " vlr_cons$ ", row.vlr_cons, " VlrPagmESlQD$ ", row.vlr_pag_mes_lqd, " Pmc:TpApropiacion ",
            row.cpt.tp_apropiacion);
}

void pay_by_letter(BalanceRow& row, const Variant& variant) {
    const Case& c = row.c;
    // Used only in the trace texts below; the choice of rule rests on the letter alone.
    const int left_in = c.emp.f_retiro.year_month();
    switch (c.pmc.leavers.retirados) {
        case Retirados::settlement_of_month: pay_settlement_of_month(row); break;
        case Retirados::settlement_or_balance: pay_settlement_of_month_or_balance(row); break;
        // The whole previous balance is booked as this month's payment. Where the new balance and
        // the appropriation have been zeroed, a previous 500 is thus paid with 500 and nothing
        // remains.
        case Retirados::previous_balance_paid: row.vlr_pag_act = row.vlr_sal_act_ant; break;
        case Retirados::payroll_or_settlement: appropriate_payroll_or_settlement(row); break;
        case Retirados::excess_appropriated:
            c.trace("Inicia Busqueda DEFINITIVAS  Empleado ", c.emp.empleado, " Ano Mes Retiro ", left_in,
                    " Ano Mes Consolidadado ", c.f_consol.year_month());
            appropriate_excess(row);
            break;
        case Retirados::settlement_closes_balance:
            appropriate_settlement(row);
            // Traced after the call, as it prints the figures that the settlement has just left in
            // the row.
            long_trace(c, variant)("Apropiacion por L  Empleado ", c.emp.empleado, " Ano Mes Retiro ", left_in,
                                   " Apropiacion$ ", row.apropiacion, " VlrPagAct$ ", row.vlr_pag_act,
                                   " VlrSalActAnt$ ", row.vlr_sal_act_ant, " VlrPagAcU$ ", row.vlr_pag_acu);
            break;
        // A letter with no rule here leaves the row as apply_leaver_letter prepared it.
        default: break;
    }
}

void apply_leaver_letter(BalanceRow& row, const Variant& variant) {
    const Case& c = row.c;
    constexpr RetiradosLetters keep_balance{"EN"};
    const Retirados retirados = c.pmc.leavers.retirados;
    // Under "E" and "N" the balance and appropriation stand; under other letters they are cleared.
    // This has to come before pay_by_letter, whose rules may write an appropriation of their own
    // that a later clearing would wipe out.
    if (!keep_balance.has(retirados)) row.dias_cons = row.vlr_cons = row.apropiacion = 0;
    // A pensioner gets here under any letter.
    if (variant.leaver_letters.has(retirados)) pay_by_letter(row, variant);
    trace_figures(row, " Retirado ", c.pmc[pmc("Pmc:Retirados")]);
}

// Completes a row whose balance is already held and moves it to its stored form. The order
// matters: previous balance and payments are gathered first, the appropriation is worked out from
// them, and only then may settings and leaver letters replace single figures.
void graba_ecs(BalanceRow& row, const Liquidation& liq, const Variant& variant) {
    const Case& c = row.c;
    const PaymentSettings& payments = c.pmc.payments;
    find_previous_balance(row, variant);
    buspagano(row, accumulation_end(c, variant));
    row.vlr_pag_mes_lqd = earlier_periods_paid(row, Day31::as_stored);
    // Uses vlr_pag_acu as it stands now. The december_as_paid and pag_ano_acu steps below
    // overwrite that field, so moving either of them above this line would change the
    // appropriation.
    row.apropiacion = appropriation(row, row.vlr_pag_mes_lqd + row.vlr_pag_acu);
    trace_figures(row, " Consolidado Total loc:consolidatoTotal ", row.consolidado_total);
    if (payments.december_as_paid) row.vlr_pag_acu = buscarecsconperant(row);
    // Runs before the leaver letters, so an appropriation that a letter sets is not subject to
    // this rule.
    if (payments.apropia_posit == NegativeAppropriation::dropped) row.no_negative_appropriation();
    // A withheld row stops here and never reaches move_ecs. Its figures stay in the BalanceRow,
    // and the caller still passes the mark on through `written`.
    if (row.withheld) return;

    if (!c.active()) apply_leaver_letter(row, variant);
    if (payments.pag_ano_acu) {
        row.vlr_pag_acu = row.vlr_pag_emp;
        c.trace(" Empleado ", c.emp.empleado, " Pagos ano ", row.vlr_pag_acu, " Pagos actuales  ", row.vlr_pag_act);
    }
    // The premium policies close a leaver's row by their own letters.
    Ecs& ecs = move_ecs(row, liq, variant.rounds_rows ? std::optional{stored_value_decimals(c)} : std::nullopt);
    if (variant.stores_contract) ecs.nrocontrato = c.emp.nrocontrato;
}

/// The listings of these policies show no previous balance.
Written written(const BalanceRow& row, const Listed& shown) {
    return {.shown = shown, .vlr_pag_emp = row.vlr_pag_emp, .withheld = row.withheld};
}

// Writes the employee's own balance row and returns the figures shown, which the premium row and
// the listing line build on.
Written write_own_row(const Liquidation& liq, const Case& c, const Variant& variant) {
    const Trace trace = long_trace(c, variant);
    BalanceRow row{c, c.pmc.own_row};
    row.vlr_pag_emp = pagosano(c, row.cpt, row.cpt.payments_from);
    trace(" Antes Pagosmes RPT:Dia_Prm_Emp ", liq.listed.dia_prm_emp);
    pagosmes(row);
    trace(" Despues Pagosmes RPT:Dia_Prm_Emp ", liq.listed.dia_prm_emp, " retirado# ", c.retirado(),
          c.pmc[pmc("Pmc:ConsNormRet")]);
    // A leaver's values and days are cleared unless the setting keeps the balance. This happens
    // before propdias, which then has only zeros to scale, and the premium row inherits the
    // cleared figures as well.
    const bool cleared = !c.active() && c.pmc.leavers.cons_norm_ret != LeaverTreatment::keep_balance;
    Listed shown = cleared ? liq.listed.without_values().without_days() : liq.listed;
    if (variant.scales_by_prop_dias) shown = propdias(c, liq.accrual, shown);

    // The balance must be in the row before graba_ecs, which works out the appropriation and
    // stores the row.
    row.hold(shown.vlr_sld_emp, shown.dia_sld_emp);
    trace(" Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", shown.dia_prm_emp);
    graba_ecs(row, liq, variant);
    trace(" Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", shown.dia_prm_emp, c.pmc[pmc("Pmc:cpto_p")]);
    return written(row, shown);
}

// Writes the second row from what the own row showed, so clearing done there applies here too. The
// premium row setting is dereferenced unchecked: call this only when the concept has one.
Written write_premium_row(const Liquidation& liq, const Case& c, const Variant& variant, const Written& own) {
    const Trace trace = long_trace(c, variant);
    const Listed& shown = own.shown;
    BalanceRow row{c, *c.pmc.premium_row};
    // If the own row was withheld, this one is too: graba_ecs then returns before storing it.
    row.withheld = own.withheld;
    row.vlr_pag_emp = pagosano(c, row.cpt, row.cpt.payments_from);
    trace(" Despues pagosano RPT:Dia_Prm_Emp ", shown.dia_prm_emp);
    pagosmes(row);
    trace(" Despues pagosmes RPT:Dia_Prm_Emp ", shown.dia_prm_emp);
    row.hold(shown.vlr_prm_emp, shown.dia_prm_emp);
    // Needs pagosmes to have filled vlr_pag_act and must precede graba_ecs: a balance of 1000 with
    // 300 paid this month goes on as 700.
    row.vlr_cons -= row.vlr_pag_act;  // Stored balances are net of the month's payments; it must stay.
    graba_ecs(row, liq, variant);
    return written(row, shown);
}

}  // namespace

// The own row has to be written first, because write_premium_row takes its result as input.
Line pagos(const Liquidation& liq, const Case& c, const Variant& variant) {
    return write_rows(liq, c, variant, write_own_row, write_premium_row, long_trace(c, variant));
}

}  // namespace vorta::vacation_premium
