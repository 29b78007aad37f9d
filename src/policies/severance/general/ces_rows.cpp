#include "policies/severance/general/worksheet.h"
#include "policies/severance/history.h"

namespace vorta::severance {
namespace {

bool before(Date date, Date limit, bool by_year) { return by_year ? date.year() < limit.year() : date < limit; }

/// The suite's states grow as a row moves on: "1" written by a partial run, "2" by an annual run or the monthly
/// payment procedure, "3" paid. A partial run leaves alone any row past its own state, as stored rows rely on.
bool past_partial_run(const Ces& row) { return row.estado > "1"; }

/// Whether the run may write over the row stored for its date. A paid row is never written over.
bool may_write_over(const Ces& stored, bool annual, bool monthly_payment) {
    if (annual || monthly_payment) return !stored.paid();
    return !past_partial_run(stored);
}

/// Under Ley 50 each year is paid out, so earlier years are no history, and last year's row is no payment of this one.
bool counts_under_ley50(const Worksheet& w, PaidCes& row) {
    const HistorySettings& pmc = w.pmc.history;
    using enum ConsolidadoAnt;
    w.trace(" Ley 50 Empleado ", w.emp.empleado, " CES:F_Liq ", row.f_liq, " Pmc:ConsolidadoAnt ",
            pmc.consolidado_ant_shown);
    if (row.f_liq < w.loc.f_ult_cons) return false;
    if (row.f_liq == w.loc.f_ult_cons) {
        if (among(pmc.consolidado_ant, {blank, P, X}))
            row.int_pag = 0;
        else if (!among(pmc.consolidado_ant, {S, E, SI, A}))
            return false;
        row.ces_pag = 0;
    }
    if (!w.emp.fch_l50) return true;
    w.trace(" Empleado ", w.emp.empleado, " Pmc:RevAnoL50 ", pmc.rev_ano_l50, " EMP:Fch_L50 ", w.emp.fch_l50,
            " YEAR(CES:F_Liq) ", row.f_liq.year(), " YEAR(EMP:Fch_L50) ", w.emp.fch_l50.year());
    return !before(row.f_liq, w.emp.fch_l50, pmc.rev_ano_l50);
}

/// Whether the row is part of the history. It also zeroes the payments of the row that do not count.
bool counts(const Worksheet& w, PaidCes& row) {
    const HistorySettings& pmc = w.pmc.history;
    using enum ConsolidadoAnt;
    const ConsolidadoAnt mode = pmc.consolidado_ant;
    if (w.trace.level() == 2)
        w.trace(" Tabla CES Empleado ", w.emp.empleado, " CES:Estado 3 Pmc:ConsolidadoAnt ", pmc.consolidado_ant_shown,
                " CES:Ces_Con ", row.ces_con, " CES:F_Liq ", row.f_liq, " EMP:F_ANTIGUEDAD ", w.emp.f_antiguedad,
                " Pmc:RevAnoAnt ", pmc.rev_ano_ant, " LOC:EMPLEY50 ", w.history.emp_ley50);
    if (mode != C && row.ces_con <= 0) return false;
    if (before(row.f_liq, w.emp.f_antiguedad, pmc.rev_ano_ant)) return false;

    if (w.history.emp_ley50) {
        if (!counts_under_ley50(w, row)) return false;
    } else if (mode == C) {
        w.trace(" Regimen anterior Empleado ", w.emp.empleado, " CES:F_Liq ", row.f_liq, " CES:Int_Pag ", row.int_pag);
        if (row.f_liq <= w.loc.f_ult_cons) row.int_pag = 0;
    }
    if (mode == A && row.f_liq < w.loc.f_ult_cons) row.int_pag = 0;
    return !(among(mode, {P, blank, S, C}) && row.f_liq > w.loc.fch_fnl_cns_pag);
}

void add_payment(Worksheet& w, const PaidCes& row) {
    using enum ConsolidadoAnt;
    const ConsolidadoAnt mode = w.pmc.history.consolidado_ant;
    const Dates& loc = w.loc;
    History& history = w.history;
    const bool this_year = row.f_liq > loc.f_ult_cons;

    w.rpt.ces_con_pag += row.ces_pag;
    if (this_year || (mode == E && row.f_liq == loc.f_ult_cons)) {
        history.int_pag_act += row.int_pag;
        w.rpt.ces_pag_act += row.ces_pag;
        const bool this_month = w.pmc.gates.to_period_end == ToPeriodEnd::payments
                                    ? Period{loc.f_inimes, loc.fch_fnl_cns_pag}.holds(row.f_liq)
                                    : row.f_liq.year_month() == loc.fch_fnl_cns_pag.year_month();
        if (this_month) {
            history.ces_pag_a_mes += row.ces_pag;
            history.int_pag_a_mes += row.int_pag;
        }
    }
    if (!row.annual() && (mode != SI || this_year)) w.rpt.int_con_pag += row.int_pag;
    if (this_year && row.ces_pag > 0) {
        if (!row.annual()) history.f_ul_pag_ces = row.f_liq;
        if (w.data.payment_restarts_interest) history.fch_ctl_int = row.f_liq + 1;
    }
}

void carry_last_year(Worksheet& w, const PaidCes& row) {
    const HistorySettings& pmc = w.pmc.history;
    using enum ConsolidadoAnt;
    const ConsolidadoAnt mode = pmc.consolidado_ant;
    History& history = w.history;

    if (mode != X) w.rpt.ces_con_ant = row.ces_con;
    if (pmc.cons_reg_ant && !history.emp_ley50) w.rpt.ces_con_ant = row.ces_con - row.ces_pag;
    w.trace(" Empleado ", w.emp.empleado, " Pmc:ConsRegAnt ", pmc.cons_reg_ant, " RPT:Ces_Con_Ant ", w.rpt.ces_con_ant,
            " CES:Int_Con ", row.int_con);

    if (history.emp_ley50) {
        const bool in_january = mode == P && w.loc.fch_fnl_cns_pag.month() == 1;
        if (mode == E || mode == A || in_january) history.ces_ant_l50 = row.ces_con;
        if (in_january) history.int_ant_l50 = row.int_con;
        if (mode == A) w.rpt.int_con_pag = history.int_pag_act = row.int_con;
    } else if (mode == A) {
        w.rpt.int_con_pag += row.int_con;
        history.int_pag_act += row.int_con;
    }
    if (among(mode, {SI, E, A})) w.rpt.int_con_ant = row.int_pag;
}

/// Fills the row from the line, and rounds the line to what is stored.
void cre_ces(Worksheet& w, Ces& ces, bool monthly_payment) {
    const HistorySettings& pmc = w.pmc.history;
    Line& rpt = w.rpt;
    const auto rounded = [&](double value) { return round_to(round_to(value), w.pmc.payments.hundreds ? -2 : 0); };
    rpt.ces_con_act = rounded(rpt.ces_con_act);
    rpt.int_con_act = rounded(rpt.int_con_act);
    rpt.sal_pro_r = rounded(rpt.sal_pro_r);
    w.trace(" EN CRE_CES Empleado ", w.emp.empleado, " Retirado# ", w.leaver.retirado, " Pmc:GrabarRet ",
            w.pmc.leavers.grabar_ret, " RPT:Int_Con_Act ", rpt.int_con_act, " RPT:Ces_Con_Act ", rpt.ces_con_act,
            " CES:Int_Con ", ces.int_con, " CES:Ces_Con ", ces.ces_con, " PMC:REDONDEO ", w.pmc.payments.redondeo);

    const bool emptied = w.leaver.retirado && !w.pmc.leavers.grabar_ret;
    if (emptied) {
        rpt.int_con_act = rpt.ces_con_act = 0;
        rpt.int_con_pag = 0;
    }
    const auto store = [&](double& field, double value) { field = pmc.sum_ces_acu ? field + value : value; };
    store(ces.ces_con, rpt.ces_con_act);
    store(ces.int_con, rpt.int_con_act);
    store(ces.sal_pro_ces, rpt.sal_pro_r);
    store(ces.int_pag, pmc.int_pag ? double{rpt.int_con_pag} : double{rpt.int_con_act});
    w.trace(" EN CRE_CES Empleado ", w.emp.empleado, " Pmc:SumCesAcu ", pmc.sum_ces_acu, " CES:Ces_Con ", ces.ces_con,
            " CES:Int_Con ", ces.int_con, " CES:Sal_Pro_Ces ", ces.sal_pro_ces);
    w.trace(" Empleado ", w.emp.empleado, " Pmc:SumCesAcu ", pmc.sum_ces_acu, " CES:Int_Pag ", ces.int_pag,
            " RPT:Int_Con_Pag ", rpt.int_con_pag);
    if (emptied) ces.int_pag = ces.ces_con = ces.int_con = 0;

    // A partial row holds its balance as paid: the suite pays from it, and only then sets its state to "3".
    store(ces.ces_pag, rpt.ces_con_act);
    if (w.anual()) ces.ces_pag = 0;
    ces.estado = w.anual() || monthly_payment ? "2" : "1";
    ces.tipo = tip_cns(w.e.run);
    w.trace(" Empleado ", w.emp.empleado, " Retirado# ", w.leaver.retirado, " Loc:TipCns  ", ces.tipo, " CES:Ces_Pag ",
            ces.ces_pag);
    w.trace(" Empleado ", w.emp.empleado, " Pmc:IntPag  CES:Int_Pag ", ces.int_pag, " CES:Estado ", ces.estado,
            " CES:Tipo ", ces.tipo, " Loc:TipCns ", ces.tipo);

    ces.ces_pag_ant = rpt.ces_con_pag;
    ces.sal_bas = rpt.slr_bsc_mes;
    ces.dias = rpt.dias_t_t;
    ces.dias_aus = w.salary.dia_aus;
    ces.ces_cau = rpt.ces_con_cau;
    ces.ces_pag_ano = rpt.ces_pag_act;
    ces.f_ini_int = rpt.f_ult_pag;
    w.e.log(" FIN CRE_CES Empleado ", w.emp.empleado, " CES:F_LIQ ", w.f_cierre, " Pmc:IntPag ", pmc.int_pag ? "S" : "",
            " CES:Int_Pag ", ces.int_pag, " RPT:Int_Con_Pag ", rpt.int_con_pag, " CES:Estado ", ces.estado,
            " CES:Tipo ", ces.tipo, " Loc:TipCns ", ces.tipo);
}

}  // namespace

void ces_paga(Worksheet& w) {
    const Emp& emp = w.emp;
    const Dates& loc = w.loc;
    const std::string& mode = w.pmc.history.consolidado_ant_shown;
    History& history = w.history;

    history.fch_ctl_int = std::max({loc.f_ult_cons + 1, emp.fch_l50, emp.f_antiguedad});
    history.emp_ley50 = w.pmc.history.ley50 || emp.rel_laboral == w.e.run.vsy.rel_ley50;
    w.trace(" Ces_paga Empleado ", emp.empleado, " Ces_Paga, Loc:FchCtlInt ", history.fch_ctl_int, " PCE:F_Ult_Cons ",
            loc.f_ult_cons, " Loc:FchFnlCnsPag ", loc.fch_fnl_cns_pag, " Loc:FchFnlCns ", loc.fch_fnl_cns);
    w.trace(" 1-.Empleado ", emp.empleado, " LOC:EMPLEY50 ", history.emp_ley50, " Pmc:Ley50 ", w.pmc.history.ley50,
            " EMP:Rel_Laboral ", emp.rel_laboral, " VSY:Rel_Ley50 ", w.e.run.vsy.rel_ley50, " Pmc:ConsolidadoAnt ",
            mode, " Pmc:Debug ", w.trace.level());

    const auto rows = paid_history(w.e);
    w.trace(" ---Empleado ", emp.empleado, " FILTRADO CES ", w.e.last_statement(), " Pmc:ConsolidadoAnt ", mode);
    for (PaidCes row : rows) {
        if (!counts(w, row)) continue;
        w.trace(" **Empleado  CES:F_Liq ", row.f_liq, " CES:Ces_Pag ", row.ces_pag, " CES:Int_Pag ", row.int_pag);
        w.trace("   Empleado  CES:F_Liq ", row.f_liq, " LOC:F_INIMES ", loc.f_inimes, " Pmc:LiqFechaFinMes ",
                w.pmc.gates.liq_fecha_fin_mes);
        add_payment(w, row);
        if (row.annual() && row.f_liq == loc.f_ult_cons)
            carry_last_year(w, row);
        else if (row.annual())
            w.trace(" EMPLEADO ", emp.empleado, " CES:F_Liq ", row.f_liq);
    }
    w.trace(" FINAL CES_PAGA Empleado ", emp.empleado, " Loc:FchCtlInt ", history.fch_ctl_int, " PCE:Pag_Int ",
            w.data.pce.pag_int, " RPT:Ces_Con_Pag ", w.rpt.ces_con_pag, " RPT:Int_Con_Pag ", w.rpt.int_con_pag,
            " CesPagAMES$ ", history.ces_pag_a_mes, " LOC:CesAntL50 ", history.ces_ant_l50, " RPT:CesPagAct ",
            w.rpt.ces_pag_act, " LOC:IntAntL50 ", history.int_ant_l50, " Rpt:IntConAnt ", w.rpt.int_con_ant,
            " IntPagAct$ ", history.int_pag_act, " IntPagAMES$ ", history.int_pag_a_mes, " CesPagAMES$ ",
            history.ces_pag_a_mes, " Loc:FchFnlCnsPag ", loc.fch_fnl_cns_pag);
}

void grab_ces(Worksheet& w) {
    const std::string tipo = tip_cns(w.e.run);
    w.trace(" --EN GRAB_CES Loc:TipCns ", tipo, " Retirado# ", w.leaver.retirado, " Glo:F_cierre ", w.f_cierre);
    if (!w.anual() && w.leaver.retirado) return;

    const Ces* stored = w.e.stored_ces(w.f_cierre);
    Ces ces = stored ? *stored : Ces{};
    if (stored)
        w.trace(" PARA MODIFICAR Loc:TipCns ", tipo, " CES:Estado ", ces.estado, " PMC:RESTAPAGACU ",
                w.pmc.payments.resta_pag_acu);
    else
        w.trace(" PARA CREAR Loc:TipCns ", tipo, " CES:Estado ", ces.estado);

    const bool monthly_payment = !w.anual() && trim(w.e.drumo.o_varemp(w.emp, "PROC_PAGO_CESANTIAS")).starts_with('2');
    if (monthly_payment) w.trace(" ** por procedimiento de pago mensual loc:ProcPagoCes 2 CES:Estado ", ces.estado);
    if (!may_write_over(ces, w.anual(), monthly_payment)) return;

    cre_ces(w, ces, monthly_payment);
    w.trace(stored ? " MODIFICANDO" : " INSERTANDO", " CES EMPLEADO ", w.emp.empleado, " CES:F_Liq ", w.f_cierre,
            " CES:Estado ", ces.estado, " CES:Int_Pag ", ces.int_pag, " CES:Ces_Pag ", ces.ces_pag, " CES:Estado ",
            ces.estado, " CES:Tipo ", ces.tipo, " Loc:TipCns ", tipo);
    w.e.write_ces(w.f_cierre, std::move(ces));
}

}  // namespace vorta::severance
