// What was paid in the period, and how each "Pmc:ConsolidadoMes" shows it: first for the severance row, then for the
// interest row. The two look alike and differ in most details, which stored balances rest on.

#include <utility>

#include "policies/severance/general/balance_row.h"

namespace vorta::severance {
namespace {

/// Whether the period's payments come off the balance.
bool deducts(const Worksheet& w) {
    return w.pmc.payments.resta_pag_acu || (w.loc.fch_fnl_cns.month() == 12 && w.pmc.payments.pignorar_deducts);
}

/// Accumulated payments by "Pmc:TpInfCnsl" "P": the month's, when they are all or part of the year's.
double accumulated_under_p(double in_month, double in_year, double last_year) {
    return in_month == in_year || (in_month > 0 && in_month < in_year) ? in_month : last_year;
}

class SeveranceRow {
public:
    explicit SeveranceRow(Worksheet& worksheet) : w{worksheet}, rpt{w.rpt}, pmc{w.pmc.payments} {}

    BalanceRow& row() { return row_; }

    void take_liquidation() {
        row_.vlr_cons = rpt.ces_con_act;
        row_.dias_cons = rpt.dias_t_t;
        row_.vlr_con_tt = rpt.cst_cau_ttl;
        row_.vlr_pag_ant = rpt.ces_con_pag;
        w.trace(" despues de igualar CONSOLIDADAS vlr_cons$ ", row_.vlr_cons, " RPT:Ces_Con_Act ", rpt.ces_con_act);
        w.trace(" Pmc:TpInfCnsl ", pmc.tp_inf_cnsl_shown, " Rpt:cesPagAct ", rpt.ces_pag_act, " CesPagAMES$ ",
                in_month_);
        row_.vlr_pag_act = in_month_;
        switch (pmc.tp_inf_cnsl) {
            case PaidShown::month_else_last_year:
                row_.vlr_pag_acu = accumulated_under_p(in_month_, rpt.ces_pag_act, w.history.ces_ant_l50);
                break;
            case PaidShown::year: row_.vlr_pag_acu = rpt.ces_pag_act; break;
            case PaidShown::all_paid: row_.vlr_pag_acu = rpt.ces_con_pag; break;
            case PaidShown::year_less_month: row_.vlr_pag_acu = rpt.ces_pag_act - in_month_; break;
        }
    }

    void bus_ces_acu() {
        unpaid_ = false;
        w.trace("  --Inicia BusCesAcu EMPLEADO ", w.emp.empleado, " Pmc:ConsolidadoMes ", mode_shown(),
                " Rpt:cesPagAct ", rpt.ces_pag_act);
        if ((!monthly() && rpt.ces_pag_act > 0) || !pmc.bus_ces_acu || pmc.agrup_cpt_ces.empty()) return;

        if (mode() == ConsolidadoMes::S) {
            row_.vlr_pag_act = ces_def_ =
                w.leaver.in_retiro ? w.e.drumo.o_baseld(w.emp, w.emp.f_retiro, row_.pmc.agr_cpt_retiro) : 0;
            rpt.ces_pag_act += row_.vlr_pag_act;
        } else if (mode() == ConsolidadoMes::A) {
            buscar_pago_mes();
        } else {
            find_settlement();
        }
        if (w.leaver.retirado) show_leaver_as_paid();
        leave_out_if_unpaid();
    }

    /// False when the employee turns out to have no rows.
    bool write() {
        w.trace("  --iNICIO PAGOS ", w.emp.empleado);
        bus_ces_acu();
        bus_ces_acu_mes();
        trace_payments("  antes Buscar_ecs_ant Rpt:cesPagAct ");
        w.trace("  ****PMC:RESTAPAGACU ", pmc.resta_pag_acu, " VlrPagAct$ ", row_.vlr_pag_act, " vlr_cons$ ",
                row_.vlr_cons);
        w.trace("      Retirado# ", w.leaver.retirado, " Pmc:Pignorar ", pmc.pignorar_shown, " LOC:MESFISCAL ",
                w.loc.fch_fnl_cns.month());
        if (deducts(w) && row_.vlr_pag_act > 0) deduct();
        if (!w.imp_fctrol_ret) return false;

        row_.vlr_sal_act_ant = buscar_ecs_ant(w, row_.pmc);
        choose_payments_shown();
        trace_payments(" Antes Pmc:Retirados ", w.pmc.leavers.retirados_shown, " Rpt:cesPagAct ");
        w.trace(" **Pmc:ConsolidadoMes ", mode_shown(), " Retirado# ", w.leaver.retirado, " RetSinPago# ", unpaid_);
        if (w.pmc.leavers.retirados == Retirados::A) apply_letter_a();
        w.trace(" fin VER_PAGOS_CES VlrPagAcU$ ", row_.vlr_pag_acu, " VlrPagAct$ ", row_.vlr_pag_act);
        w.trace(" Despues Pmc:Retirados ", w.pmc.leavers.retirados_shown, " Retirado# ", w.leaver.retirado,
                " vlr_cons$ ", row_.vlr_cons);

        row_.vlr_pag = w.vlr_ces_pag;
        row_.sal_pro = rpt.sal_pro_r;
        count_settlement_once(w, row_, row_.pmc.agr_cpt_retiro);
        graba_ecs(w, row_);
        return true;
    }

    void trace_liquidation(std::string_view label) const {
        w.trace(label, row_.vlr_pag_acu, " VlrPagAct$ ", row_.vlr_pag_act, " Rpt:cesPagAct ", rpt.ces_pag_act,
                " CesPagAMES$ ", in_month_, " RPT:Dias_T_T ", rpt.dias_t_t);
    }

private:
    ConsolidadoMes mode() const { return row_.pmc.consolidado_mes; }
    const std::string& mode_shown() const { return row_.pmc.consolidado_mes_shown; }
    bool monthly() const { return row_.pmc.monthly(); }

    void trace_payments(const auto&... label) const {
        w.trace(label..., rpt.ces_pag_act, " Pmc:ConsolidadoMes ", mode_shown(), " CesPagAMES$ ", in_month_,
                " LOC:CESDEF ", ces_def_, " LOC:PAGOS ", row_.pagos, " VlrPagAcU$ ", row_.vlr_pag_acu,
                " LOC:ImpFctrolRet ", w.imp_fctrol_ret, " dias_cons$ ", row_.dias_cons);
    }

    /// What the accumulated pay holds since the last annual consolidation.
    void buscar_pago_mes() {
        w.vlr_ces_pag =
            w.e.drumo.o_salpro(w.emp, pmc.agrup_cpt_ces, std::max(w.loc.fch_ini, w.emp.f_antiguedad), w.f_cierre);
        rpt.ces_pag_act += w.vlr_ces_pag;
    }

    void find_settlement() {
        const double already = monthly() ? std::max(row_.vlr_pag_act, 0.0) : 0;
        if (w.leaver.retirado_antes) {
            rpt.ces_pag_act = row_.vlr_pag_act = valida_pagos(w, row_.pmc, row_.pmc.agr_cpt_retiro);
        } else {
            const Settlement settlement = buscarliqdef(w, row_.pmc);
            row_.vlr_pag_act = settlement.paid;
            unpaid_ = settlement.unpaid;
        }
        row_.vlr_pag_act += already;
        if (row_.vlr_pag_act > 0)
            w.vlr_ces_pag = rpt.ces_pag_act;
        else if (!monthly())
            buscar_pago_mes();
    }

    void show_leaver_as_paid() {
        rpt.ces_con_act = 0;
        rpt.ces_cau_act = rpt.ces_pag_act;
        rpt.ces_con_pag = rpt.cst_cau_ttl;
        if (mode() != ConsolidadoMes::S || w.history.emp_ley50)
            rpt.ces_con_cau = rpt.cst_cau_ttl = rpt.ces_con_pag = rpt.ces_pag_act;
        if (!monthly() || !unpaid_) row_.vlr_cons = 0;
        const bool reinstated = w.pmc.leavers.rev_pago_ret == UnpaidLeaver::as_active;
        if (monthly() && w.leaver.retirado_antes && !reinstated) ces_def_ = row_.vlr_pag_act;
    }

    void leave_out_if_unpaid() {
        const LeaverSettings& leavers = w.pmc.leavers;
        if (w.vlr_ces_pag > 0) return;
        const bool needs_payment =
            w.leaver.retirado ? leavers.fctrol_ret && !(monthly() && w.leaver.ret_mes)
                              : leavers.nctrol_ant == LateHire::payments_only && w.emp.f_antiguedad > w.loc.fch_fnl_cns;
        if (needs_payment) w.imp_fctrol_ret = false;
    }

    /// The month's payment according to the accumulated pay, where the history has none or it is to be deducted.
    void bus_ces_acu_mes() {
        if (pmc.agrup_cpt_cesp.empty()) return;
        if (in_month_ > 0) {
            if (!deducts(w)) return;
            set_aside_ = std::exchange(row_.vlr_pag_act, 0);
        }
        const bool by_payroll_period = w.pmc.gates.to_period_end == ToPeriodEnd::everything;
        const Date first = by_payroll_period ? w.loc.f_inimes : w.loc.fch_fnl_cns.first_of_month();
        in_month_ = accumulated_in_month_ =
            w.e.drumo.o_salpro(w.emp, pmc.agrup_cpt_cesp, std::max(first, w.emp.f_antiguedad), w.f_cierre);
        if (row_.vlr_pag_act == 0 && in_month_ > 0) row_.vlr_pag_act = in_month_;
    }

    void deduct() {
        if (w.leaver.retirado)
            row_.vlr_cons = std::max(row_.vlr_cons, 0.0);
        else
            rpt.ces_con_act = row_.vlr_cons -= row_.vlr_pag_act;
        row_.vlr_pag_acu += row_.vlr_pag_act;
        row_.vlr_pag_act += std::max(set_aside_, 0.0);
        w.trace("  Nuevo vlr_cons$ ", row_.vlr_cons, " VlrPagAcU$ ", row_.vlr_pag_acu, " VlrPagAct$ ",
                row_.vlr_pag_act);
    }

    /// Month by month, a leaver of an earlier month is paid what the settlement's grouping paid in the month, to which
    /// the month's payment already in the history was added. What the month's grouping finds is the same money.
    bool paid_after_leaving() const { return monthly() && w.leaver.retirado_antes && ces_def_ > 0; }

    void choose_payments_shown() {
        const double by_history = w.history.ces_pag_a_mes;
        const bool only_in_history = by_history > 0 && in_month_ == 0;
        row_.pagos = monthly() ? in_month_ + w.vlr_ces_pag : double{rpt.ces_pag_act};
        trace_payments(" Despues de Buscar_ecs_ant Rpt:cesPagAct ");
        w.trace(" Despues de Buscar_ecs_ant Rpt:cesPagAct ", rpt.ces_pag_act, " VlrSalActAnt$ ", row_.vlr_sal_act_ant);

        using enum ConsolidadoMes;
        if (among(mode(), {S, C, I}) && !w.leaver.retirado_antes) {
            row_.pagos = only_in_history ? by_history : in_month_ + ces_def_;
            row_.vlr_pag_acu = rpt.ces_pag_act;
            trace_payments(" PARA CONSOLIDADO MENSUAL Rpt:cesPagAct ");
        } else if (monthly()) {
            row_.pagos = paid_after_leaving() ? ces_def_ : positive_or(in_month_, in_month_ + w.vlr_ces_pag);
            row_.vlr_pag_acu = rpt.ces_pag_act;
            w.trace(" POR M LOC:RETIRADOANTES ", w.leaver.retirado_antes);
            if (!w.leaver.retirado_antes) {
                if (only_in_history) row_.pagos = by_history;
                if (by_history > 0 && row_.vlr_pag_act == 0) row_.vlr_pag_act = by_history;
                if (pmc.tp_inf_cnsl == PaidShown::all_paid) row_.vlr_pag_acu = rpt.ces_con_pag;
                if (deducts(w) && row_.vlr_pag_act > 0) {
                    row_.pagos = row_.vlr_pag_act;
                    row_.vlr_pag_acu += accumulated_in_month_;
                }
            }
            trace_payments(" PARA CONSOLIDADO MENSUAL POR M Rpt:cesPagAct ");
        }
        if (row_.pmc.tp_apropiacion == Appropriation::month_and_settlement) {
            row_.pagos = paid_after_leaving() ? ces_def_ : in_month_ + ces_def_;
            trace_payments("  Por Pmc:TpApropiacion = X pAGOS Rpt:cesPagAct ");
        }
    }

    /// A leaver's balance is closed, but month by month only once they have been paid.
    void apply_letter_a() {
        if (monthly() && unpaid_ && row_.pagos == 0) w.leaver.retirado = false;
        if (!w.leaver.retirado) return;
        rpt.ces_con_act = row_.vlr_cons = 0;
        rpt.ces_cau_act = rpt.ces_pag_act;
        rpt.ces_con_pag = rpt.cst_cau_ttl;
    }

    Worksheet& w;
    Line& rpt;
    const PaymentSettings& pmc;
    BalanceRow row_{w.pmc.severance_row};
    double in_month_ = w.history.ces_pag_a_mes;  ///< `CesPagAMES$`
    double accumulated_in_month_ = 0;            ///< The same, when it came from the accumulated pay.
    double set_aside_ = 0;                       ///< The payments found before that, which are not deducted again.
    double ces_def_ = 0;                         ///< Paid in the final settlement.
    bool unpaid_ = false;
};

class InterestRow {
public:
    explicit InterestRow(Worksheet& worksheet) : w{worksheet}, rpt{w.rpt}, pmc{w.pmc.payments} {}

    /// `vlr_cons` is the severance balance as written, and `cesantias_pag` as paid or else as liquidated.
    void write(double vlr_cons, double cesantias_pag) {
        const std::string& empleado = w.emp.empleado;
        w.trace("  ");
        w.trace("  INCIA INTERESES empleado ", empleado);
        w.trace("  ");
        w.trace("  Pagos intereses empleado ", empleado, " IntPagAMES$ ", in_month_, " IntPagAct$ ",
                w.history.int_pag_act);
        const bool closed = bus_int_ces_acu();
        w.trace("  Despues de BusIntCesAcu empleado ", empleado, " RPT:Int_Con_Pag ", rpt.int_con_pag);
        const double first_found = in_month_;
        bus_int_acu_mes();

        w.trace(" --------- CONCEPTO DE INTERESES  Pmc:cpto_i ", row_.pmc.concepto);
        if (row_.pmc.concepto.empty()) return w.e.error(" CONCEPTO DE INTERESES  Pmc:cpto_i  NO DEFINIDO , ERROR");

        // The salary column of the interest row holds the severance that the interest is on.
        const bool letter_a = w.pmc.leavers.retirados == Retirados::A;
        if (letter_a && row_.pmc.monthly() && !closed && vlr_cons > 0 && rpt.ces_con_act == 0)
            rpt.ces_con_act = vlr_cons;
        row_.sal_pro = round_to(w.leaver.retirado && letter_a ? cesantias_pag : double{rpt.ces_con_act});

        take_interest();
        if (w.pmc.severance_row.ver_emr && !w.pmc.leavers.new_process) {
            w.trace(" VerEMRInt Empleado ", empleado);
            int_def_ += earlier_settlements(w.e, pmc.agrup_cpt_int, w.loc.fch_fnl_cns, w.loc.tip_cld.commercial());
        }
        row_.vlr_sal_act_ant = buscar_ecs_ant(w, row_.pmc);
        choose_payments_shown(first_found);
        count_settlement_once(w, row_, pmc.agrup_cpt_int);
        w.trace(" --IR A Graba_ecs ", empleado, " vlr_cons$ ", row_.vlr_cons, " LOC:PAGOS ", row_.pagos);
        graba_ecs(w, row_);
    }

private:
    bool deducted() const { return deducts(w) && in_month_ > 0 && !w.leaver.retirado; }
    double paid_this_year() const { return w.e.drumo.o_salpro(w.emp, pmc.agrup_cpt_int, w.loc.fch_ini, w.f_cierre); }

    /// Searches by the severance concept's mode. True when it finds a leaver's balance closed.
    bool bus_int_ces_acu() {
        const RowSettings& severance = w.pmc.severance_row;
        w.trace(" INICIA BusIntCesAcu EMPLEADO ", w.emp.empleado, " Pmc:Agrup_Cpt_INT ", pmc.agrup_cpt_int);
        if (!pmc.bus_int_ces_acu || pmc.agrup_cpt_int.empty()) return false;

        Settlement found{in_month_};
        if (severance.consolidado_mes == ConsolidadoMes::S) {
            row_.vlr_pag = w.leaver.in_retiro ? w.e.drumo.o_baseld(w.emp, w.emp.f_retiro, pmc.agrup_cpt_int) : 0;
            rpt.int_con_pag += row_.vlr_pag;
        } else if (severance.consolidado_mes == ConsolidadoMes::A) {
            row_.vlr_pag = paid_this_year();
            rpt.int_con_pag += row_.vlr_pag;
        } else {
            found =
                w.leaver.retirado_antes ? Settlement{valida_pagos(w, severance, pmc.agrup_cpt_int)} : buscarliqdef_i();
            if (severance.monthly()) found.paid += std::max(in_month_, 0.0);
            rpt.int_con_pag = row_.vlr_pag = found.paid > 0 ? found.paid : paid_this_year();
        }

        if (w.leaver.retirado) {
            rpt.int_con_act = 0;
            rpt.int_con_cau = rpt.int_con_pag;
            in_month_ = severance.monthly() ? found.paid : double{rpt.int_con_pag};
            rpt.int_con_pag = in_month_;
        }
        w.trace(" FINAL BusIntCesAcu Nuevas Intereses Pagadas ", rpt.int_con_pag, " IntPagAMES$ ", in_month_);
        return w.leaver.retirado && !(severance.monthly() && found.unpaid);
    }

    Settlement buscarliqdef_i() {
        w.trace(" inicia buscarliqdefI Pmc:Agrup_Cpt_INT ", pmc.agrup_cpt_int, " EMP:F_RETIRO ", w.emp.f_retiro);
        if (!w.emp.f_retiro || !w.leaver.in_retiro) return {};
        const double in_month = valida_pagos(w, w.pmc.severance_row, pmc.agrup_cpt_int);
        double paid = w.e.drumo.o_baseld(w.emp, w.emp.f_retiro, pmc.agrup_cpt_int);
        if (pmc.val_reliq && in_month > 0) paid = std::min(paid, in_month);
        w.trace("final buscarliqdefI Empleado ", w.emp.empleado, " VlrPagAct$ ", paid);
        return {paid, paid <= 0};
    }

    void bus_int_acu_mes() {
        w.trace("  --BusIntAcuMES Pmc:Agrup_Cpt_INTP ", pmc.agrup_cpt_intp, " IntPagAMES$ ", in_month_);
        if (pmc.agrup_cpt_intp.empty() || (in_month_ > 0 && !deducts(w))) return;
        const Date end = w.loc.fch_fnl_cns;
        in_month_ =
            w.e.drumo.o_salpro(w.emp, pmc.agrup_cpt_intp, std::max(end.first_of_month(), w.emp.f_antiguedad), end);
    }

    void take_interest() {
        const double in_year = w.history.int_pag_act;
        row_.vlr_cons = rpt.int_con_act;
        row_.dias_cons = pmc.dias_int ? double{rpt.dias_t_t} : w.por_int;
        if (deducted()) rpt.int_con_act = row_.vlr_cons -= in_month_;
        row_.vlr_con_tt = rpt.int_con_act;

        row_.vlr_pag_act = in_month_;
        if (pmc.tp_inf_cnsl == PaidShown::month_else_last_year) {
            row_.vlr_pag_acu = accumulated_under_p(in_month_, in_year, w.history.int_ant_l50);
        } else if (pmc.tp_inf_cnsl == PaidShown::year || pmc.tp_inf_cnsl == PaidShown::all_paid) {
            row_.vlr_pag_acu = in_year;
            if (deducted()) row_.vlr_pag_act = row_.vlr_pag_acu = in_year + in_month_;
        } else {
            row_.vlr_pag_acu = in_year - in_month_;
        }
    }

    /// `first_found` is the month's payment as it stood before the accumulated pay was consulted.
    void choose_payments_shown(double first_found) {
        using enum ConsolidadoMes;
        const ConsolidadoMes mode = row_.pmc.consolidado_mes;
        const double in_year = w.history.int_pag_act;
        row_.pagos = w.leaver.retirado ? double{rpt.int_con_pag} : 0;
        if (mode == S || mode == I) {
            row_.vlr_pag_act = row_.pagos = in_month_ + int_def_;
            if (mode == S) row_.vlr_pag_acu = row_.pagos;
        } else if (mode != C && mode != M) {
            return;
        } else if (row_.pmc.solo_pag_mes) {
            row_.pagos = first_found > 0 && in_month_ == 0 ? first_found : in_month_;
            if (first_found > 0 && row_.vlr_pag_act == 0) row_.vlr_pag_act = first_found;
        } else if (deducted()) {
            row_.pagos = in_year + in_month_;
            row_.vlr_pag_acu += in_month_;
        } else {
            row_.pagos += in_year + int_def_;
        }
    }

    Worksheet& w;
    Line& rpt;
    const PaymentSettings& pmc;
    BalanceRow row_{w.pmc.interest_row};
    double in_month_ = w.history.int_pag_a_mes;  ///< `IntPagAMES$`
    double int_def_ = 0;                         ///< Paid in settlements of earlier periods of employment.
};

void pagos(Worksheet& w, SeveranceRow& severance) {
    const double liquidated = whole(severance.row().vlr_cons);
    if (!severance.write()) return;
    const BalanceRow& written = severance.row();
    InterestRow{w}.write(written.vlr_cons, written.cesantias_pag.value_or(liquidated));
    w.rpt.fch_fnl_cns = w.loc.fch_fnl_cns;
    w.listed = w.rpt;
}

}  // namespace

void inicia_apropiacion(Worksheet& w) {
    SeveranceRow severance{w};
    severance.take_liquidation();
    severance.trace_liquidation(" ANTES DE PAGOS VlrPagAcU$ ");
    pagos(w, severance);
    severance.trace_liquidation(" DESPUES DE PAGOS VlrPagAcU$ ");
}

void write_payments_only(Worksheet& w) {
    SeveranceRow severance{w};
    severance.bus_ces_acu();
    if (!w.imp_fctrol_ret) return;
    w.rpt.ces_pag_act = 0;
    pagos(w, severance);
}

}  // namespace vorta::severance
