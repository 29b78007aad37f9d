// The balance rows of the premium policies.

#include "policies/vacation/premium.h"
#include "policies/vacation_balance/balance_row.h"

namespace vorta::vacation_premium {
namespace {

/// Neither a leaver nor someone settled this month has payments of the month.
void pagosmes(BalanceRow& row) {
    const Turn& t = row.t;
    if (!t.active() || row.cpt.agr_pag_vac_act.empty() || earlier_periods_paid(row, Day31::as_stored) > 0) return;
    row.vlr_pag_acu = row.vlr_pag_act = month_payments(row, {t.f_inimes, t.f_consol});
}

void apply_leaver_letter(BalanceRow& row, const Variant& variant) {
    const Turn& t = row.t;
    if (!t.letter_in("EN")) row.dias_cons = row.vlr_cons = row.apropiacion = 0;
    // A pensioner gets here under any letter.
    if (!t.letter_in(variant.leaver_letters)) return;
    switch (t.pmc.leavers.retirados) {
        case 'E': pay_settlement_of_month(row); break;
        case 'N': pay_settlement_of_month_or_balance(row); break;
        case 'S': row.vlr_pag_act = row.vlr_sal_act_ant; break;
        case 'W': appropriate_payroll_or_settlement(row); break;
        case 'P': appropriate_excess(row); break;
        case 'L':
            appropriate_settlement(row);
            row.trace("Apropiacion por L  Empleado ");
            break;
    }
    row.trace(" Retirado Empleado ");
}

void graba_ecs(BalanceRow& row, Liquidation& liq, const Variant& variant) {
    const Turn& t = row.t;
    const PaymentSettings& pmc = t.pmc.payments;
    row.vlr_sal_act_ant = buscar_ecs_ant(row, t.f_consol);
    buspagano(row, liq, accumulation_end(t, variant));
    row.vlr_pag_mes_lqd = earlier_periods_paid(row, Day31::as_stored);
    row.apropiacion = appropriation(row, row.vlr_pag_mes_lqd + row.vlr_pag_acu);
    row.trace(" Empleado ");
    if (pmc.december_as_paid) row.vlr_pag_acu = buscarecsconperant(row);
    if (pmc.apropia_posit == "S") row.no_negative_appropriation();
    if (liq.withheld) return;

    if (!t.active()) apply_leaver_letter(row, variant);
    if (pmc.pag_ano_acu) {
        row.vlr_pag_acu = liq.rpt.vlr_pag_emp;
        t.trace(" Empleado ", t.emp.empleado, " Pagos ano ", row.vlr_pag_acu, " Pagos actuales  ", row.vlr_pag_act);
    }
    Ecs& ecs = move_ecs(row, liq, variant.rounds_rows ? std::optional{stored_value_decimals(t)} : std::nullopt);
    if (variant.stores_contract) ecs.nrocontrato = t.emp.nrocontrato;
}

void write_own_row(Liquidation& liq, const Turn& t, const Variant& variant) {
    Line& rpt = liq.rpt;
    BalanceRow row{t, t.pmc.own_row};
    rpt.vlr_pag_emp = pagosano(t, row.cpt, row.cpt.payments_from);
    t.trace(" Antes Pagosmes RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    pagosmes(row);
    t.trace(" Despues Pagosmes RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, " retirado# ", t.retirado(),
            t.pmc["Pmc:ConsNormRet"]);
    if (!t.active() && t.pmc.leavers.cons_norm_ret != LeaverTreatment::keep_balance) {
        rpt.clear_values();
        rpt.clear_days();
    }
    const double share = prop_dias(liq, t);
    rpt.vlr_sld_emp = round_to(rpt.vlr_sld_emp * share);
    rpt.dia_sld_emp = round_to(rpt.dia_sld_emp * share, 2);

    row.hold(rpt.vlr_sld_emp, rpt.dia_sld_emp);
    t.trace(" Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    graba_ecs(row, liq, variant);
    t.trace(" Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, t.pmc["Pmc:cpto_p"]);
}

void write_premium_row(Liquidation& liq, const Turn& t, const Variant& variant) {
    Line& rpt = liq.rpt;
    BalanceRow row{t, *t.pmc.premium_row};
    rpt.vlr_pag_emp = pagosano(t, row.cpt, row.cpt.payments_from);
    t.trace(" Despues pagosano RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    pagosmes(row);
    t.trace(" Despues pagosmes RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    row.hold(rpt.vlr_prm_emp, rpt.dia_prm_emp);
    row.vlr_cons -= row.vlr_pag_act;  // Stored balances are net of the month's payments; it must stay.
    graba_ecs(row, liq, variant);
}

}  // namespace

Line pagos(Liquidation liq, const Turn& t, const Variant& variant) {
    write_own_row(liq, t, variant);
    if (t.pmc.premium_row)
        write_premium_row(liq, t, variant);
    else
        liq.rpt.clear_premium();
    t.trace(" antes imprimir RPT:Dia_Prm_Emp ", liq.rpt.dia_prm_emp);
    return liq.rpt;
}

}  // namespace vorta::vacation_premium
