#include "policies/vacation_balance/balance_row.h"

namespace vorta::vacation_balance {
namespace {

Date new_year(Date date) { return {date.year(), 1, 1}; }

Period whole_month(Date date) { return {date.first_of_month(), date.last_of_month()}; }

Date accumulation_start(const Turn& t, PaymentsFrom from) {
    const Date fch_ini = t.f_consol - average_days(t);
    switch (from) {
        case PaymentsFrom::month: return t.f_consol.first_of_month();
        case PaymentsFrom::year: return new_year(t.f_consol);
        case PaymentsFrom::fixed_date: return date_or(t.pmc.payments.fini_acu_p, fch_ini);
        case PaymentsFrom::usual: break;
    }
    return date_or(t.pmc.payments.fini_acu, fch_ini);
}

bool needs_payments_to_be_written(const Turn& t) {
    const LeaverSettings& pmc = t.pmc.leavers;
    // For a leaver only the control date decides, whatever the hire date.
    if (t.standing == Standing::leaver) return static_cast<bool>(pmc.fctrol_ret);
    return t.hired_later() && pmc.nctrol_ant == LateHire::payments_only;
}

void pay_settlement_or_balance(BalanceRow& row) {
    row.vlr_pag_act = buscarliqdef(row);
    pay_what_was_not_shown(row);
    row.vlr_pag_act = positive_or(row.vlr_pag_act, row.vlr_sal_act_ant);
}

}  // namespace

void BalanceRow::trace(std::string_view label) const {
    if (!t.trace) return;
    t.trace(label, t.emp.empleado, " Consolidado Total loc:consolidadototal ", consolidado_total, "  VlrSalActAnt$ ",
            vlr_sal_act_ant, " Apropiacion$ ", apropiacion, " VlrPagAct$ ", vlr_pag_act, " VlrPagAcU$ ", vlr_pag_acu,
            " Retirado# ", t.retirado(), " vlr_cons$ ", vlr_cons, " VlrPagmESlQD$ ", vlr_pag_mes_lqd,
            " Pmc:TpApropiacion ", cpt.tp_apropiacion, " dias_cons$ ", dias_cons);
    if (!t.active()) t.trace("    Ano Mes Retiro ", t.emp.f_retiro.year_month(), t.pmc["Pmc:Retirados"]);
}

double pagosano(const Turn& t, const RowConcept& cpt, PaymentsFrom from) {
    t.trace(" Pagosano Pmc:Agr_Pag_Vac ", cpt.agr_pag_vac);
    if (cpt.agr_pag_vac.empty()) return 0;
    const Period window{from == PaymentsFrom::month ? t.f_inimes : new_year(t.f_consol),
                        date_or(t.pmc.payments.fch_ult_pag, t.f_consol)};
    t.trace(" Pmc:TipoPag ", cpt.tipo_pag, " Fecha Ini ", window.from);
    const double paid = t.e.drumo.o_salpro(t.emp, cpt.agr_pag_vac, window.from, window.to);
    t.trace(" Valores Pagados pagosano RPT:Vlr_Pag_Emp ", paid, " Agrupacion Pmc:Agr_Pag_Vac ", cpt.agr_pag_vac,
            " del Fecha Ini ", window.from, " Fecha Fin ", window.to);
    return paid;
}

double month_payments(const BalanceRow& row, Period window) {
    const Turn& t = row.t;
    const double paid = t.e.drumo.o_salpro(t.emp, row.cpt.agr_pag_vac_act, window.from, window.to);
    t.trace("    Valores Pagados pagosmes ", paid, " del Fecha Ini ", window.from, " Fecha Fin ", window.to);
    return paid;
}

double ver_emr(const Turn& t, const RowConcept& cpt, Day31 day31) {
    t.trace(" VerEMR Pmc:AgrCptRetiro ", cpt.agr_cpt_retiro);
    if (cpt.agr_cpt_retiro.empty()) return 0;
    const Period month{t.f_consol.first_of_month(), t.f_consol};
    double total = 0;
    for (const EarlierPeriod& period : t.e.rows<EarlierPeriod>()) {
        t.trace(" VerEMR Finimes$ ", month.from, " EMR:F_Retiro ", period.f_retiro, " loc:f_consol ", month.to,
                " Pmc:AgrCptRetiro ", cpt.agr_cpt_retiro);
        if (!month.holds(day31 == Day31::as_30th ? period.f_retiro.at_most_30th() : period.f_retiro)) continue;
        total += t.e.drumo.o_baseld(t.emp, period.f_retiro, cpt.agr_cpt_retiro);
        t.trace(" Encontro VerEMR Finimes$ ", month.from, " EMR:F_Retiro ", period.f_retiro, " loc:f_consol ", month.to,
                " Pmc:AgrCptRetiro ", cpt.agr_cpt_retiro, " VlrPagmESlQD$ ", total);
    }
    return total;
}

double buscarliqdef(const BalanceRow& row) {
    const Turn& t = row.t;
    const double paid = t.e.drumo.o_baseld(t.emp, t.emp.f_retiro, row.cpt.agr_cpt_retiro);
    t.trace(" buscarliqdef Valor Vacaciones Pagadas por Definitiva ", paid, " Pmc:AgrCptRetiro ",
            row.cpt.agr_cpt_retiro, " Fecha RETIRO ", t.emp.f_retiro, " loc:cpt_cns ", row.cpt.cpt_cns);
    return paid;
}

void buspagano(BalanceRow& row, Liquidation& liq, Date end) {
    const Turn& t = row.t;
    const PaymentSettings& pmc = t.pmc.payments;
    t.trace(" BUSPAGANO", t.pmc["Pmc:BusPagAno"], " Pmc:Agrup_Cpt_VAC ", pmc.agrup_cpt_vac, " Loc:FchIni ",
            t.f_consol - average_days(t), " Pmc:FiniAcu ", pmc.fini_acu, " Fecha Final ", end);
    if (!pmc.bus_pag_ano || pmc.agrup_cpt_vac.empty()) return;

    const Date start = accumulation_start(t, row.cpt.payments_from);
    t.trace(" Pmc:TipoPag ", row.cpt.tipo_pag, " Fecha Ini ", start, " Pmc:FiniAcuP ", pmc.fini_acu_p);
    // The grouping is the run's even on the premium's row, which thus shows the vacation payments.
    const double paid = t.e.drumo.o_salpro(t.emp, pmc.agrup_cpt_vac, start, end);
    t.trace(" BUSPAGANO Valor Vacaciones Pagadas por Definitiva ", paid, " Pmc:Agrup_Cpt_VAC ", pmc.agrup_cpt_vac,
            " Fecha inicial ", start, " Fecha Final ", end);
    t.trace(" Nuevas Vacaciones Pagadas ", paid, " VlrPCagAcU$ ", paid);
    row.vlr_pag_acu = paid;
    liq.rpt.vlr_pag_emp = paid;
    if (paid <= 0 && needs_payments_to_be_written(t)) liq.withheld = true;
}

Admission admit_by_hire_date(const Turn& t, Date end) {
    t.trace(" Empleado ", t.emp.empleado, " Fecha Antiguedad ", t.emp.f_antiguedad, " Fecha Calculos ", t.f_consol,
            t.pmc["Pmc:NctrolAnt"], " loc:AnoMesANTG ", t.emp.f_antiguedad.year_month(), " loc:AnoMesConsol ",
            t.f_consol.year_month());
    if (!t.hired_later()) return Admission::liquidate;
    if (t.pmc.leavers.nctrol_ant != LateHire::payments_only) return Admission::skip;

    BalanceRow row{t, t.pmc.own_row};
    Liquidation none{t};
    buspagano(row, none, end);
    return none.withheld ? Admission::skip : Admission::payments_only;
}

Period previous_balance_month(const Turn& t, Date date) {
    return whole_month(date.plus_months(t.pmc.payments.bus_con_ano_ant ? -12 : -1));
}

double buscar_ecs_ant(const BalanceRow& row, Period month) {
    const Turn& t = row.t;
    t.trace(" antes del select Empleado ", t.emp.empleado, " FctlIni$ ", month.from, " Fcltfin$ ", month.to);
    double balance = 0;
    for (const Balance& stored : t.e.balances(row.cpt.cpt_cns, month)) {
        balance = stored.vlrsldact;
        t.trace(" Empleado ", t.emp.empleado, " VlrSalActAnt$ ", balance, " del ", month.from, " Al ", month.to,
                " loc:f_consol ", t.f_consol.number(), " loc:cpt_cns ", row.cpt.cpt_cns);
        t.trace(t.pmc["Pmc:LiqFechaFinMes"], " ECS:F_CONS ", stored.f_cons, " Loc:FchFnlCns ", t.fch_fnl_cns);
    }
    t.trace(" FIN Buscar_ecs_ant Empleado ", t.emp.empleado, " VlrSalActAnt$ ", balance, " del ", month.from, " Al ",
            month.to, " loc:f_consol ", t.f_consol, " loc:cpt_cns ", row.cpt.cpt_cns);
    return balance;
}

double buscarecsconperant(const BalanceRow& row) {
    const Turn& t = row.t;
    const Period december = t.f_consol.month() == 1 ? whole_month(t.f_consol.plus_months(-1)) : Period{};
    t.trace(" Empleado ", t.emp.empleado, " Consolidado Periodo anterior ", " del ", december.from, " Al ", december.to,
            " loc:f_consol ", t.f_consol, " loc:cpt_cns ", row.cpt.cpt_cns);
    if (!december.from) return 0;
    const double balance = last_balance(t.e, row.cpt.cpt_cns, december).value_or(0);
    t.trace(" Empleado ", t.emp.empleado, " VlrPagAcU$ ", balance, " del ", december.from, " Al ", december.to,
            " loc:f_consol ", t.f_consol, " loc:cpt_cns ", row.cpt.cpt_cns);
    return balance;
}

double appropriation(const BalanceRow& row, double payments) {
    switch (row.cpt.appropriation) {
        case Appropriation::payments: return row.growth() + payments;
        case Appropriation::settlements: return row.vlr_cons - row.vlr_sal_act_ant + row.vlr_pag_mes_lqd;
        case Appropriation::nothing: return row.vlr_cons - row.vlr_sal_act_ant;
        case Appropriation::unknown: break;
    }
    row.t.e.run.warn_once(concat("Concepto ", row.cpt.cpt_cns, ": Pmc:TpApropiacion ", row.cpt.tp_apropiacion,
                                 " no se conoce, la apropiacion es 0"));
    return 0;
}

void pay_what_was_not_shown(BalanceRow& row, std::string_view grouping, Date from) {
    const Turn& t = row.t;
    const bool left_before = t.standing == Standing::leaver && !t.in_month(t.emp.f_retiro);
    if (!t.pmc.leavers.consolidado_mes || !left_before || row.vlr_pag_act <= 0) return;
    const Date leaving_month = t.emp.f_retiro.first_of_month();
    const double paid_before = grouping.empty() ? 0 : t.e.drumo.o_salpro(t.emp, grouping, leaving_month, from - 1);
    row.vlr_pag_act -= shown_since_leaving(t.e, row.cpt.cpt_cns, t.f_cierre, row.vlr_pag_act, paid_before);
}

void pay_settlement_of_month(BalanceRow& row) {
    if (row.t.left_this_month()) row.vlr_pag_act = buscarliqdef(row);
    row.vlr_pag_acu = row.vlr_pag_act;
}

void pay_settlement_of_month_or_balance(BalanceRow& row) {
    if (row.t.pmc.payments.bus_pag_ano) return;
    pay_settlement_of_month(row);
    row.vlr_pag_act = positive_or(row.vlr_pag_act, row.vlr_sal_act_ant);
}

void appropriate_settlement(BalanceRow& row) {
    pay_settlement_or_balance(row);
    row.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant;
}

void appropriate_payroll_or_settlement(BalanceRow& row) {
    const Turn& t = row.t;
    pay_settlement_or_balance(row);
    const Date first = t.f_consol.first_of_month();
    const double in_payroll = t.e.drumo.o_salpro(t.emp, row.cpt.agr_cpt_retiro, first, t.f_consol);
    if (in_payroll > 0) {
        row.vlr_pag_acu = 0;
        row.vlr_pag_act = in_payroll;
        pay_what_was_not_shown(row, row.cpt.agr_cpt_retiro, first);
    }
    t.trace("Apropiacion por W  Empleado ", t.emp.empleado, " Ano Mes Retiro ", t.emp.f_retiro.year_month(),
            " VlrPagAcUmulado$ ", in_payroll, " del FchIni$ ", t.f_consol.first_of_month(), " al FchFnl$ ", t.f_consol,
            " VlrPagAct$ ", row.vlr_pag_act, " VlrSalActAnt$ ", row.vlr_sal_act_ant);
    row.apropiacion = row.vlr_pag_act + row.vlr_pag_acu - row.vlr_sal_act_ant;
    t.trace("     Apropiacion$ ", row.apropiacion, " VlrPagAcU$ ", row.vlr_pag_acu, " VlrPagAct$ ", row.vlr_pag_act,
            " VlrSalActAnt$ ", row.vlr_sal_act_ant);
}

void appropriate_excess(BalanceRow& row) {
    row.vlr_pag_act = 0;
    pay_settlement_of_month_or_balance(row);
    row.apropiacion = std::max(0.0, row.vlr_pag_act - row.vlr_sal_act_ant);
}

Ecs& move_ecs(const BalanceRow& row, const Liquidation& liq, std::optional<int> decimals) {
    const Turn& t = row.t;
    Ecs& ecs = t.e.ecs(row.cpt.cpt_cns, t.f_cierre);
    ecs.prdsldact = row.dias_cons;
    ecs.vlrsldact = decimals ? round_to(row.vlr_cons, *decimals) : row.vlr_cons;
    ecs.vlrapract = decimals ? round_to(row.apropiacion, *decimals) : row.apropiacion;
    ecs.vlrsldant = row.vlr_sal_act_ant;
    ecs.vlrpagant = 0;
    ecs.vlrpagacu = row.vlr_pag_acu;
    ecs.vlrpagact = row.vlr_pag_act;
    ecs.dias_t_t = liq.accrual.dias_servicio;
    ecs.diar_r = liq.accrual.dia_aus;
    ecs.sal_pro = liq.rpt.slr_bse_liq;
    ecs.sal_bas = liq.salary.slr_bsc_mes;
    if (decimals)
        t.trace(" Despues Redondeo ECS:Vlrsldact ", ecs.vlrsldact, " ECS:Vlrcontt ", ecs.vlrcontt, " ECS:VlrAprAct ",
                ecs.vlrapract, t.pmc["PMC:Redondeo"]);
    t.trace(" --FIN move_ecs Empleado ", t.emp.empleado, " SALDO ANTERIOR ecs:vlrsldant ", ecs.vlrsldant,
            " SALDO ACTUAL ecs:vlrsldact vlr_cons$ ", ecs.vlrsldact, " APROPIACION ecs:VlrAprAct ", ecs.vlrapract,
            " PAGOS ecs:VlrPagAcu ", ecs.vlrpagacu, " dias_cons$ ", row.dias_cons, " ECS:CNSTARV ",
            static_cast<double>(ecs.cnstarv));
    return ecs;
}

}  // namespace vorta::vacation_balance
