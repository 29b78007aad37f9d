// The balance rows of SPVGA.

#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/spvga.h"

namespace vorta::vacation_balance::with_premium {
namespace {

bool goes_by_month_payments(const Turn& t) { return t.pmc.leavers.retirados == Retirados::A; }

bool is_unreviewed_new_hire(const Turn& t, const Options& options) {
    return !options.reviews_new_hires && t.in_month(t.emp.f_antiguedad);
}

void find_payments(BalanceRow& row, Line& rpt, const Options& options) {
    const Turn& t = row.t;
    rpt.vlr_pag_emp = pagosano(t, row.cpt, row.cpt.payments_from);
    t.trace(" **Pagosmes Retirado# ", t.retirado(), t.pmc["Pmc:Retirados"], t.pmc["Pmc:ConsNormRet"]);
    if (!is_unreviewed_new_hire(t, options))
        gather_month_payments(row, {t.f_inimes, t.f_consol}, goes_by_month_payments(t));
}

void clear_leaver(BalanceRow& row, Line& rpt) {
    const Turn& t = row.t;
    const LeaverSettings& pmc = t.pmc.leavers;
    if (t.active() || pmc.cons_norm_ret == LeaverTreatment::keep_balance) return;
    t.trace(" ANTES DE PONER EN CERO RPT:Dia_Sld_Emp ", rpt.dia_sld_emp, t.pmc["Pmc:MostrarDiasRet"]);
    rpt.clear_values();
    if (!pmc.mostrar_dias_ret) {
        rpt.clear_days();
        t.trace(" PONER EN CERO RPT:Dia_Sld_Emp ", rpt.dia_sld_emp);
    }
    if (pmc.settles() || !goes_by_month_payments(t)) row.vlr_pag_act = 0;
    t.trace(" *1. RPT:Vlr_Sld_Emp ", rpt.vlr_sld_emp, " VlrPagAct$ ", row.vlr_pag_act);
}

/// "L", "A": the month's payments come first, then the settlement, then the previous balance.
void appropriate_payments(BalanceRow& row) {
    if (row.vlr_pag_act == 0) {
        row.vlr_pag_act = buscarliqdef(row);
        pay_what_was_not_shown(row);
    } else {
        pay_what_was_not_shown(row, row.cpt.agr_pag_vac_act, row.t.f_inimes);
    }
    if (row.vlr_pag_act == 0 && row.vlr_sal_act_ant > 0) row.vlr_pag_act = row.vlr_sal_act_ant;
    row.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant;
    row.trace("--Apropiacion por L O A Empleado ");
}

void apply_leaver_letter(BalanceRow& row) {
    const Turn& t = row.t;
    const LeaverSettings& pmc = t.pmc.leavers;
    if (!goes_by_month_payments(t) && !pay_leaver(row)) {
        if (!pmc.mostrar_dias_ret) row.dias_cons = 0;
        row.vlr_cons = row.apropiacion = 0;
        row.trace(" Retirado por otro Empleado ");
    }

    t.trace(" --1 Pmc:Retirados ", pmc.retirados_letter);
    if (pmc.retirados == Retirados::L || pmc.retirados == Retirados::A) {
        t.trace(" --2 POR A O L Pmc:Retirados ", pmc.retirados_letter, " VlrPagAct$ ", row.vlr_pag_act);
        appropriate_payments(row);
    } else {
        settle_leaver(row);
    }
    row.trace(" aqui Empleado ");
}

void trace_stored(const Turn& t, const Ecs& ecs) {
    t.trace(" ECS:ANO ", ecs.ano, " ECS:MES ", ecs.mes, " ECS:PRDSLDACT ", ecs.prdsldact, " ECS:VLRSLDACT ",
            ecs.vlrsldact, " ECS:VLRSLDANT ", ecs.vlrsldant, " ECS:VLRAPRACT ", ecs.vlrapract, " ECS:VLRPAGANT ",
            ecs.vlrpagant, " ECS:VLRPAGACU ", ecs.vlrpagacu, " ECS:VLRPAGACT ", ecs.vlrpagact, " ECS:DIAS_T_T ",
            ecs.dias_t_t, " ECS:DIAR_R ", ecs.diar_r, " ECS:SAL_PRO ", ecs.sal_pro, " ECS:SAL_BAS ", ecs.sal_bas,
            " ECS:F_ANTIGUEDAD ", ecs.f_antiguedad, " ECS:F_LEY ", ecs.f_ley, " ECS:F_ULT_PAG ", ecs.f_ult_pag,
            " ECS:ESTACTTRB ", ecs.estacttrb, " ECS:NROCONTRATO ", ecs.nrocontrato);
}

void graba_ecs(BalanceRow& row, Liquidation& liq, const Options& options) {
    const Turn& t = row.t;
    const PaymentSettings& pmc = t.pmc.payments;
    t.trace(" --1. INICIA Buscar_ecs_ant Empleado ", t.emp.empleado, " loc:AnoMesANTG ",
            t.emp.f_antiguedad.year_month(), " loc:AnoMesConsol ", t.f_consol.year_month(), " Pmc:RevSalAnt ",
            options.rev_sal_ant);
    if (!is_unreviewed_new_hire(t, options))
        row.vlr_sal_act_ant = buscar_ecs_ant(row, previous_balance_month(t, t.f_consol));
    liq.rpt.vlr_sal_act_ant = row.vlr_sal_act_ant;

    t.trace(" Inicia Graba_ecs RPT:Dia_Prm_Emp ", liq.rpt.dia_prm_emp, " dias_cons$ ", row.dias_cons, " vlr_cons$ ",
            row.vlr_cons);
    buspagano(row, liq, accumulation_end(t));
    row.vlr_pag_mes_lqd = earlier_periods_paid(row, Day31::as_30th);
    row.trace(" --Graba_ecs Empleado ");
    row.apropiacion = appropriation(row, appropriated_payments(row, goes_by_month_payments(t)));
    if (pmc.december_as_paid) row.vlr_pag_acu = buscarecsconperant(row);
    if (pmc.apropia_posit == NegativeAppropriation::dropped) row.no_negative_appropriation();
    if (liq.withheld) return;

    if (!t.active()) apply_leaver_letter(row);
    store_year_payments(row, liq.rpt);
    row.trace(" grabar ecs Empleado ");
    Ecs& ecs = move_ecs(row, liq, stored_value_decimals(t));
    ecs.nrocontrato = t.emp.nrocontrato;
    trace_stored(t, ecs);
    t.trace(" FIN Graba_ecs RPT:Dia_Prm_Emp ", liq.rpt.dia_prm_emp, " dias_cons$ ", row.dias_cons, " vlr_cons$ ",
            row.vlr_cons);
}

void write_vacation_row(Liquidation& liq, const Turn& t, const Options& options) {
    Line& rpt = liq.rpt;
    BalanceRow row{t, t.pmc.own_row};
    t.trace(" --Antes 3 RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    find_payments(row, rpt, options);
    t.trace(" **Despues Pagosmes RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, " VlrPagAct$ ", row.vlr_pag_act, " VlrPagAcU$ ",
            row.vlr_pag_acu, " RPT:Dia_Sld_Emp ", rpt.dia_sld_emp);
    clear_leaver(row, rpt);
    t.trace(" **2 RPT:Vlr_Sld_Emp ", rpt.vlr_sld_emp);
    rpt.vlr_sld_emp = round_to(rpt.vlr_sld_emp * prop_dias(liq, t));

    row.hold(rpt.vlr_sld_emp, rpt.dia_sld_emp);
    t.trace(" **Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    graba_ecs(row, liq, options);
    t.trace(" Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, t.pmc["Pmc:cpto_p"]);
}

/// From here on the line shows the premium concept's payments and previous balance.
void write_premium_row(Liquidation& liq, const Turn& t, const Options& options) {
    Line& rpt = liq.rpt;
    BalanceRow row{t, *t.pmc.premium_row};
    find_payments(row, rpt, options);
    t.trace(" Despues pagosano RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    t.trace(" Despues pagosmes RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);

    row.hold(rpt.vlr_prm_emp, rpt.dia_prm_emp);
    t.trace(" Antes loc:consolidadototal ", row.consolidado_total);
    if (t.standing == Standing::leaver && row.consolidado_total > 0) {
        row.hold(0, rpt.dia_prm_emp);
        t.trace(" Despues llevar a cero loc:consolidadototal ", row.consolidado_total);
    }
    graba_ecs(row, liq, options);
}

}  // namespace

Line pagos(Liquidation liq, const Turn& t, const Options& options) {
    return write_rows(liq, t, options, write_vacation_row, write_premium_row, t.trace);
}

}  // namespace vorta::vacation_balance::with_premium
