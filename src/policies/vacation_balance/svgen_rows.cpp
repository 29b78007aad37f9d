// The balance rows of SVGEN.

#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/svgen.h"

namespace vorta::vacation_balance::general {
namespace {

/// Under "A" and "G" the month's payments are always looked for, and they are what the appropriation adds.
bool goes_by_month_payments(const Turn& t) {
    return t.pmc.leavers.retirados == Retirados::A || t.pmc.leavers.retirados == Retirados::G;
}

bool is_unreviewed_new_hire(const Turn& t, const Options& options) {
    return !options.reviews_new_hires && t.in_month(t.emp.f_antiguedad);
}

/// Under monthly rules, someone who left this month may keep their balance until it is paid.
bool leaving_this_month(const Turn& t) {
    return t.pmc.leavers.consolidado_mes && t.standing == Standing::leaver &&
           (t.in_month(t.emp.f_retiro) || t.emp.f_retiro.year_month() == t.f_cierre.year_month());
}

/// The run's concept sets this window for the premium's row too.
Period month_window(const Turn& t) {
    const PaymentSettings& pmc = t.pmc.payments;
    const bool fixed = t.pmc.own_row.payments_from == PaymentsFrom::fixed_date;
    const Period window{fixed ? date_or(pmc.fini_acu_pag_m, t.f_consol.first_of_month()) : t.f_inimes,
                        date_or(pmc.fch_ult_pag, t.f_consol)};
    t.trace(" 1. Pmc:Fch_Ult_Pag ", window.to);
    t.trace(" 2.", t.pmc["Pmc:TipoPag"], " Pmc:FIniAcuPagM ", pmc.fini_acu_pag_m);
    if (fixed) {
        t.trace("   ", t.pmc["Pmc:TipoPag"], " Pmc:FIniAcuPagM ", pmc.fini_acu_pag_m);
        t.trace("    FchIni$ ", window.from, " Pmc:FIniAcuPagM ", pmc.fini_acu_pag_m);
    }
    t.trace(" 3.", t.pmc["Pmc:TipoPag"], " FchIni$ ", window.from);
    return window;
}

void pagosmes(BalanceRow& row, const Options& options) {
    const Turn& t = row.t;
    t.trace(" **Pagosmes Retirado# ", t.retirado(), t.pmc["Pmc:Retirados"], t.pmc["Pmc:ConsNormRet"],
            " loc:AnoMesANTG ", t.emp.f_antiguedad.year_month(), " loc:AnoMesConsol ", t.f_consol.year_month());
    t.trace(" Pmc:AgrPagVacAct ", row.cpt.agr_pag_vac_act, " PMC:VerEMR ", row.cpt.ver_emr);
    if (options.new_process)
        row.vlr_pag_act = month_payments(row, month_window(t));
    else if (goes_by_month_payments(t) || !is_unreviewed_new_hire(t, options))
        gather_month_payments(row, month_window(t), goes_by_month_payments(t));
}

void clear_leaver(BalanceRow& row, Line& rpt) {
    const Turn& t = row.t;
    const LeaverSettings& pmc = t.pmc.leavers;
    if (t.active() || pmc.cons_norm_ret == LeaverTreatment::keep_balance) return;

    if (pmc.settles() || !goes_by_month_payments(t)) {
        rpt.clear_values();
        rpt.clear_days();
        row.vlr_pag_act = 0;
    } else if (pmc.retirados == Retirados::A) {
        t.trace(" Retirados por A", t.pmc["Pmc:ValPagoMes"]);
        rpt.clear_values();
        if (!pmc.val_pago_mes) row.vlr_pag_act = 0;
    } else {
        const bool unpaid = leaving_this_month(t) && whole(row.vlr_pag_mes_lqd + row.vlr_pag_act) == 0;
        t.trace(" 1 retirado# ", t.retirado(), " seguirRet# ", !unpaid, " VlrPagAct$ ", row.vlr_pag_act);
        if (!unpaid) rpt.clear_values();
        t.trace(" RPT:Vlr_Sld_Emp ", rpt.vlr_sld_emp, " RPT:Dia_Sld_Emp ", rpt.dia_sld_emp);
    }
}

void appropriate(BalanceRow& row) {
    const Turn& t = row.t;
    if (t.pmc.leavers.cons_norm_ret != LeaverTreatment::keep_balance) {
        row.apropiacion = appropriation(row, appropriated_payments(row, goes_by_month_payments(t)));
        return;
    }
    row.apropiacion = appropriation(row, t.active() ? row.vlr_pag_mes_lqd + row.vlr_pag_act : 0);
    if (row.cpt.appropriation == Appropriation::payments)
        row.vlr_cons = std::max(0.0, row.consolidado_total - row.vlr_pag_act);
}

void close_balance(BalanceRow& row, Line& rpt) {
    if (!row.t.pmc.leavers.mostrar_dias_ret) row.dias_cons = 0;
    row.vlr_cons = 0;
    rpt.dia_sld_emp = rpt.vlr_sld_emp = 0;
}

void apply_leaver_letter(BalanceRow& row, Line& rpt) {
    const Turn& t = row.t;
    const LeaverSettings& pmc = t.pmc.leavers;
    if (!goes_by_month_payments(t) && !pay_leaver(row) && !leaving_this_month(t)) {
        row.dias_cons = row.vlr_cons = row.apropiacion = 0;
        row.trace(" Retirado por otro Empleado ");
    }

    t.trace(" --Pmc:Retirados ", pmc.retirados_letter);
    switch (pmc.retirados) {
        case Retirados::L:
        case Retirados::A:
            row.trace("***Apropiacion por L O A Empleado ");
            if (!pmc.val_pago_mes) appropriate_settlement(row);
            close_balance(row, rpt);
            row.trace("---Apropiacion por L O A Empleado ");
            break;
        case Retirados::G:
            if (!leaving_this_month(t)) close_balance(row, rpt);
            row.trace("--Apropiacion por G Empleado ");
            break;
        default: settle_leaver(row);
    }
    row.trace(" aqui Empleado ");
}

/// False if the row is not to be written.
bool apply_usual_rules(BalanceRow& row, Liquidation& liq) {
    const Turn& t = row.t;
    const PaymentSettings& pmc = t.pmc.payments;
    appropriate(row);
    if (pmc.december_as_paid) row.vlr_pag_acu = buscarecsconperant(row);
    row.trace(" --Empleado ");
    t.trace(" Consolidado Total loc:consolidadototal ", row.consolidado_total, " Apropiacion$ ", row.apropiacion,
            t.pmc["Pmc:ApropiaPosit"]);
    row.trace(" OJO Empleado ");
    if (pmc.apropia_posit != NegativeAppropriation::kept) row.no_negative_appropriation();
    t.trace(" LOC:ImpFctrolRet ", !liq.withheld);
    if (liq.withheld) return false;

    row.trace(" FINAL Empleado ");
    if (t.active())
        store_year_payments(row, liq.rpt);
    else
        apply_leaver_letter(row, liq.rpt);
    return true;
}

double previous_balance(const BalanceRow& row, const Options& options) {
    const Turn& t = row.t;
    t.trace(" --1. INICIA Buscar_ecs_ant Empleado ", t.emp.empleado, " loc:AnoMesANTG ",
            t.emp.f_antiguedad.year_month(), " loc:AnoMesConsol ", t.f_consol.year_month(), " Pmc:RevSalAnt ",
            options.rev_sal_ant, t.pmc["Pmc:BusConAnoAnt"]);
    if (is_unreviewed_new_hire(t, options)) return 0;

    const Period month = previous_balance_month(t, t.f_cierre);
    if (t.trace) {
        const std::string control = concat("anoctl$ ", month.from.year(), " mesctl$ ", month.from.month());
        t.trace("  **ANTES DE RESTAR Glo:F_Cierre ", t.f_cierre, " loc:f_consol ", t.f_consol,
                t.pmc["Pmc:LiqFechaFinMes"]);
        t.trace(" --2. ACTUALIZADO INICIA Buscar_ecs_ant Empleado ", t.emp.empleado, " ", control);
        t.trace(" --1.2. ", control, t.pmc["Pmc:NewProcess"], t.pmc["Pmc:ConsolidadoMes"]);
        t.trace(" --1.3. ", control, " LastDay$ ", month.to.day());
        t.trace(" --2. INICIA Buscar_ecs_ant Empleado ", t.emp.empleado, " FctlIni$ ", month.from, " Fcltfin$ ",
                month.to);
    }
    return buscar_ecs_ant(row, month);
}

void graba_ecs(BalanceRow& row, Liquidation& liq, const Options& options) {
    const Turn& t = row.t;
    row.vlr_sal_act_ant = previous_balance(row, options);
    liq.rpt.vlr_sal_act_ant = row.vlr_sal_act_ant;

    t.trace(" Inicia Graba_ecs RPT:Dia_Prm_Emp ", liq.rpt.dia_prm_emp);
    buspagano(row, liq, accumulation_end(t));
    row.vlr_pag_mes_lqd = earlier_periods_paid(row, Day31::as_30th);
    row.trace(" --Graba_ecs Empleado ");
    if (options.new_process) {
        row.apropiacion = row.vlr_cons - row.vlr_sal_act_ant + row.vlr_pag_act;
        row.trace(" NewProcess Empleado ");
    } else if (!apply_usual_rules(row, liq)) {
        return;
    }
    if (t.pmc.payments.apropia_posit == NegativeAppropriation::dropped_always) row.no_negative_appropriation();

    row.trace(" Antes de Grabar Empleado ");
    row.trace(" grabar ecs Empleado ");
    t.trace(" move_ecs", t.pmc["Pmc:ConsNormRet"], " retirado# ", t.retirado());
    Ecs& ecs = move_ecs(row, liq, stored_value_decimals(t));
    ecs.nrocontrato = t.emp.nrocontrato;
    ecs.cnstarv = 0;  // This policy's rows have never named the web request.
}

void write_vacation_row(Liquidation& liq, const Turn& t, const Options& options) {
    Line& rpt = liq.rpt;
    BalanceRow row{t, t.pmc.own_row};
    rpt.vlr_pag_emp = pagosano(t, row.cpt, row.cpt.payments_from);
    t.trace(" --Antes 3 RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, " pagos ano RPT:Vlr_Pag_Emp ", rpt.vlr_pag_emp);
    pagosmes(row, options);
    t.trace(" **Despues Pagosmes RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, " retirado# ", t.retirado(),
            t.pmc["Pmc:ConsNormRet"], t.pmc["Pmc:Retirados"]);
    if (!options.new_process) clear_leaver(row, rpt);
    t.trace(" RPT:Vlr_Sld_Emp ", rpt.vlr_sld_emp, " VlrPagAct$ ", row.vlr_pag_act, " VlrPagAcU$ ", row.vlr_pag_acu);
    rpt.vlr_sld_emp = rpt.vlr_sld_emp * prop_dias(liq, t);

    row.hold(rpt.vlr_sld_emp, rpt.dia_sld_emp);
    if (options.new_process) row.vlr_cons -= row.vlr_pag_act;
    t.trace(" **Antes Buscar_ecs_ant RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    graba_ecs(row, liq, options);
    t.trace(" Despues Graba_ecs RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, t.pmc["Pmc:cpto_p"]);
}

/// From here on the line shows the premium concept's payments and previous balance.
void write_premium_row(Liquidation& liq, const Turn& t, const Options& options) {
    Line& rpt = liq.rpt;
    BalanceRow row{t, *t.pmc.premium_row};
    rpt.vlr_pag_emp = pagosano(t, row.cpt, t.pmc.own_row.payments_from);
    t.trace(" Despues pagosano RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    pagosmes(row, options);
    t.trace(" Despues pagosmes RPT:Dia_Prm_Emp ", rpt.dia_prm_emp);
    row.hold(rpt.vlr_prm_emp, rpt.dia_prm_emp);
    graba_ecs(row, liq, options);
}

}  // namespace

Line pagos(Liquidation liq, const Turn& t, const Options& options) {
    return write_rows(liq, t, options, write_vacation_row, write_premium_row, t.trace);
}

}  // namespace vorta::vacation_balance::general
