// What was paid in the period, and how each "Pmc:ConsolidadoMes" shows it: first for the severance row, then for the
// interest row. The two look alike and differ in most details, which stored balances rest on.

#include <utility>

#include "policies/severance/general/balance_row.h"
#include "policies/severance/general/variables.h"

namespace vorta::severance {
namespace {

/// Whether the period's payments come off the balance.
bool deducts(const Case& c) {
    return c.pmc.payments.resta_pag_acu || (c.loc.fch_fnl_cns.month() == 12 && c.pmc.payments.pignorar_deducts);
}

/// Accumulated payments by "Pmc:TpInfCnsl" "P": the month's, when they are all or part of the year's.
double accumulated_under_p(double in_month, double in_year, double last_year) {
    const bool all_or_part = in_month == in_year || (in_month > 0 && in_month < in_year);
    return all_or_part ? in_month : last_year;
}

/// The severance concept's row. It works on its own copy of the line's figures, which it hands on as it leaves them.
class SeveranceRow {
public:
    SeveranceRow(const Case& employee_case, const Figures& figures)
        : c{employee_case},
          rpt{figures},
          pmc{c.pmc.payments},
          retirado_{c.leaver.retirado},
          vlr_ces_pag_{c.vlr_ces_pag} {}

    const BalanceRow& row() const { return row_; }
    const Figures& figures() const { return rpt; }
    bool retirado() const { return retirado_; }
    /// False once a missing payment has left the employee without rows and without a line.
    bool imp_fctrol_ret() const { return imp_fctrol_ret_; }
    /// Someone written for their payments only is listed without the payments that the first search found.
    void forget_paid_this_year() { rpt.ces_pag_act = 0; }

    /// The row starts from the liquidation's balance, days and payments.
    void take_liquidation() {
        row_.vlr_cons = rpt.ces_con_act;
        row_.dias_cons = rpt.dias_t_t;
        row_.vlr_con_tt = rpt.cst_cau_ttl;
        row_.vlr_pag_ant = rpt.ces_con_pag;
        c.trace(" despues de igualar CONSOLIDADAS vlr_cons$ ", row_.vlr_cons, " RPT:Ces_Con_Act ", rpt.ces_con_act);
        c.trace(label("Pmc:TpInfCnsl"), pmc.tp_inf_cnsl_shown, " Rpt:cesPagAct ", rpt.ces_pag_act, " CesPagAMES$ ",
                in_month_);
        row_.vlr_pag_act = in_month_;
        switch (pmc.tp_inf_cnsl) {
            case PaidShown::month_else_last_year:
                row_.vlr_pag_acu = accumulated_under_p(in_month_, rpt.ces_pag_act, c.history.ces_ant_l50);
                break;
            case PaidShown::year: row_.vlr_pag_acu = rpt.ces_pag_act; break;
            case PaidShown::all_paid: row_.vlr_pag_acu = rpt.ces_con_pag; break;
            case PaidShown::year_less_month: row_.vlr_pag_acu = rpt.ces_pag_act - in_month_; break;
        }
    }

    /// `BusCesAcu`: the payments that the accumulated pay and the final settlement show, where the concept seeks them
    /// there. A leaver's figures then show the balance as paid.
    void bus_ces_acu() {
        unpaid_ = false;
        c.trace("  --Inicia BusCesAcu EMPLEADO ", c.emp.empleado, label("Pmc:ConsolidadoMes"), mode_shown(),
                " Rpt:cesPagAct ", rpt.ces_pag_act);
        if ((!monthly() && rpt.ces_pag_act > 0) || !pmc.bus_ces_acu || pmc.agrup_cpt_ces.empty()) return;

        rpt.ces_pag_act = paid_this_year();
        if (retirado_) show_leaver_as_paid();
        leave_out_if_unpaid();
    }

    /// False when the employee turns out to have no rows.
    bool write() {
        c.trace("  --iNICIO PAGOS ", c.emp.empleado);
        bus_ces_acu();
        bus_ces_acu_mes();
        trace_payments("  antes Buscar_ecs_ant Rpt:cesPagAct ");
        c.trace("  ****PMC:RESTAPAGACU ", pmc.resta_pag_acu, " VlrPagAct$ ", row_.vlr_pag_act, " vlr_cons$ ",
                row_.vlr_cons);
        c.trace("      Retirado# ", retirado_, label("Pmc:Pignorar"), pmc.pignorar_shown, " LOC:MESFISCAL ",
                c.loc.fch_fnl_cns.month());
        if (deducts(c) && row_.vlr_pag_act > 0) deduct();
        if (!imp_fctrol_ret_) return false;

        row_.vlr_sal_act_ant = buscar_ecs_ant(c, row_.pmc);
        choose_payments_shown();
        trace_payments(" Antes Pmc:Retirados ", c.pmc.leavers.retirados_shown, " Rpt:cesPagAct ");
        c.trace(" **Pmc:ConsolidadoMes ", mode_shown(), " Retirado# ", retirado_, " RetSinPago# ", unpaid_);
        if (c.pmc.leavers.retirados == Retirados::A) apply_letter_a();
        c.trace(" fin VER_PAGOS_CES VlrPagAcU$ ", row_.vlr_pag_acu, " VlrPagAct$ ", row_.vlr_pag_act);
        c.trace(" Despues Pmc:Retirados ", c.pmc.leavers.retirados_shown, " Retirado# ", retirado_, " vlr_cons$ ",
                row_.vlr_cons);

        row_.vlr_pag = vlr_ces_pag_;
        row_.sal_pro = rpt.sal_pro_r;
        count_settlement_once(c, retirado_, row_, row_.pmc.agr_cpt_retiro);
        if (const auto settled = graba_ecs(c, retirado_, rpt, row_)) rpt.ces_pag_act = *settled;
        return true;
    }

    /// `figures` are the line's as they then stand.
    void trace_liquidation(std::string_view caption, const Figures& figures) const {
        c.trace(caption, row_.vlr_pag_acu, " VlrPagAct$ ", row_.vlr_pag_act, " Rpt:cesPagAct ", figures.ces_pag_act,
                " CesPagAMES$ ", in_month_, " RPT:Dias_T_T ", figures.dias_t_t);
    }

private:
    ConsolidadoMes mode() const { return row_.pmc.consolidado_mes; }
    const std::string& mode_shown() const { return row_.pmc.consolidado_mes_shown; }
    bool monthly() const { return row_.pmc.monthly(); }

    void trace_payments(const auto&... caption) const {
        c.trace(caption..., rpt.ces_pag_act, label("Pmc:ConsolidadoMes"), mode_shown(), " CesPagAMES$ ", in_month_,
                " LOC:CESDEF ", ces_def_, " LOC:PAGOS ", row_.pagos, " VlrPagAcU$ ", row_.vlr_pag_acu,
                " LOC:ImpFctrolRet ", imp_fctrol_ret_, " dias_cons$ ", row_.dias_cons);
    }

    /// What the line shows as paid this year once the payments are sought as the row's mode says: under "S" the final
    /// settlement is added, under "A" the accumulated pay, and under the others the settlement takes the place of what
    /// the history holds.
    Rounded<0> paid_this_year() {
        switch (mode()) {
            case ConsolidadoMes::S:
                row_.vlr_pag_act = ces_def_ =
                    c.leaver.in_retiro ? c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, row_.pmc.agr_cpt_retiro) : 0;
                return rpt.ces_pag_act + row_.vlr_pag_act;
            case ConsolidadoMes::A: return rpt.ces_pag_act + buscar_pago_mes();
            default: return find_settlement();
        }
    }

    /// What the accumulated pay holds since the last annual consolidation.
    double buscar_pago_mes() {
        vlr_ces_pag_ =
            c.e.drumo.o_salpro(c.emp, pmc.agrup_cpt_ces, std::max(c.loc.fch_ini, c.emp.f_antiguedad), c.f_cierre);
        return vlr_ces_pag_;
    }

    /// A leaver of an earlier month is paid what the month paid on the settlement's grouping; any other, what the final
    /// settlement paid. Without either, outside the monthly mode, the accumulated pay is added.
    Rounded<0> find_settlement() {
        Rounded<0> paid = rpt.ces_pag_act;
        const double already = monthly() ? std::max(row_.vlr_pag_act, 0.0) : 0;
        if (c.leaver.retirado_antes) {
            row_.vlr_pag_act = valida_pagos(c, row_.pmc, row_.pmc.agr_cpt_retiro);
            paid = row_.vlr_pag_act;
        } else {
            const Settlement settlement = buscarliqdef(c, row_.pmc);
            if (settlement.looked_up) paid = settlement.paid;
            row_.vlr_pag_act = settlement.paid;
            unpaid_ = settlement.unpaid;
        }
        row_.vlr_pag_act += already;
        if (row_.vlr_pag_act > 0)
            vlr_ces_pag_ = paid;
        else if (!monthly())
            paid += buscar_pago_mes();
        return paid;
    }

    void show_leaver_as_paid() {
        rpt.ces_con_act = 0;
        rpt.ces_cau_act = rpt.ces_pag_act;
        rpt.ces_con_pag = rpt.cst_cau_ttl;
        if (mode() != ConsolidadoMes::S || c.history.emp_ley50)
            rpt.ces_con_cau = rpt.cst_cau_ttl = rpt.ces_con_pag = rpt.ces_pag_act;
        if (!monthly() || !unpaid_) row_.vlr_cons = 0;
        const bool reinstated = c.pmc.leavers.rev_pago_ret == UnpaidLeaver::as_active;
        if (monthly() && c.leaver.retirado_antes && !reinstated) ces_def_ = row_.vlr_pag_act;
    }

    void leave_out_if_unpaid() {
        const LeaverSettings& leavers = c.pmc.leavers;
        if (vlr_ces_pag_ > 0) return;
        const bool needs_payment =
            retirado_ ? leavers.fctrol_ret && !(monthly() && c.leaver.ret_mes)
                      : leavers.nctrol_ant == LateHire::payments_only && c.emp.f_antiguedad > c.loc.fch_fnl_cns;
        if (needs_payment) imp_fctrol_ret_ = false;
    }

    /// The month's payment according to the accumulated pay, where the history has none or it is to be deducted.
    void bus_ces_acu_mes() {
        if (pmc.agrup_cpt_cesp.empty()) return;
        if (in_month_ > 0) {
            if (!deducts(c)) return;
            set_aside_ = std::exchange(row_.vlr_pag_act, 0);
        }
        const bool by_payroll_period = c.pmc.gates.to_period_end == ToPeriodEnd::everything;
        const Date first = by_payroll_period ? c.loc.f_inimes : c.loc.fch_fnl_cns.first_of_month();
        in_month_ = accumulated_in_month_ =
            c.e.drumo.o_salpro(c.emp, pmc.agrup_cpt_cesp, std::max(first, c.emp.f_antiguedad), c.f_cierre);
        if (row_.vlr_pag_act == 0 && in_month_ > 0) row_.vlr_pag_act = in_month_;
    }

    void deduct() {
        if (retirado_)
            row_.vlr_cons = std::max(row_.vlr_cons, 0.0);
        else
            rpt.ces_con_act = row_.vlr_cons -= row_.vlr_pag_act;
        row_.vlr_pag_acu += row_.vlr_pag_act;
        row_.vlr_pag_act += std::max(set_aside_, 0.0);
        c.trace("  Nuevo vlr_cons$ ", row_.vlr_cons, " VlrPagAcU$ ", row_.vlr_pag_acu, " VlrPagAct$ ",
                row_.vlr_pag_act);
    }

    /// Month by month, a leaver of an earlier month is paid what the settlement's grouping paid in the month, to which
    /// the month's payment already in the history was added. What the month's grouping finds is the same money.
    bool paid_after_leaving() const { return monthly() && c.leaver.retirado_antes && ces_def_ > 0; }

    void choose_payments_shown() {
        const double by_history = c.history.ces_pag_a_mes;
        const bool only_in_history = by_history > 0 && in_month_ == 0;
        row_.pagos = monthly() ? in_month_ + vlr_ces_pag_ : double{rpt.ces_pag_act};
        trace_payments(" Despues de Buscar_ecs_ant Rpt:cesPagAct ");
        c.trace(" Despues de Buscar_ecs_ant Rpt:cesPagAct ", rpt.ces_pag_act, " VlrSalActAnt$ ", row_.vlr_sal_act_ant);

        using enum ConsolidadoMes;
        if (among(mode(), {S, C, I}) && !c.leaver.retirado_antes) {
            row_.pagos = only_in_history ? by_history : in_month_ + ces_def_;
            row_.vlr_pag_acu = rpt.ces_pag_act;
            trace_payments(" PARA CONSOLIDADO MENSUAL Rpt:cesPagAct ");
        } else if (monthly()) {
            row_.pagos = paid_after_leaving() ? ces_def_ : positive_or(in_month_, in_month_ + vlr_ces_pag_);
            row_.vlr_pag_acu = rpt.ces_pag_act;
            c.trace(" POR M LOC:RETIRADOANTES ", c.leaver.retirado_antes);
            if (!c.leaver.retirado_antes) {
                if (only_in_history) row_.pagos = by_history;
                if (by_history > 0 && row_.vlr_pag_act == 0) row_.vlr_pag_act = by_history;
                if (pmc.tp_inf_cnsl == PaidShown::all_paid) row_.vlr_pag_acu = rpt.ces_con_pag;
                if (deducts(c) && row_.vlr_pag_act > 0) {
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
        if (monthly() && unpaid_ && row_.pagos == 0) retirado_ = false;
        if (!retirado_) return;
        rpt.ces_con_act = row_.vlr_cons = 0;
        rpt.ces_cau_act = rpt.ces_pag_act;
        rpt.ces_con_pag = rpt.cst_cau_ttl;
    }

    const Case& c;
    Figures rpt;
    const PaymentSettings& pmc;
    bool retirado_;       ///< Letter "A" month by month keeps an unpaid leaver active.
    double vlr_ces_pag_;  ///< `w_VlrCESPag$`: severance found paid in the accumulated pay or the settlement.
    bool imp_fctrol_ret_ = true;
    BalanceRow row_{c.pmc.severance_row};
    double in_month_ = c.history.ces_pag_a_mes;  ///< `CesPagAMES$`
    double accumulated_in_month_ = 0;            ///< The same, when it came from the accumulated pay.
    double set_aside_ = 0;                       ///< The payments found before that, which are not deducted again.
    double ces_def_ = 0;                         ///< Paid in the final settlement.
    bool unpaid_ = false;
};

/// The interest concept's row, from the line's figures as the severance row left them.
class InterestRow {
public:
    InterestRow(const Case& employee_case, const Figures& figures, bool retirado, const Liquidated& liquidated)
        : c{employee_case},
          rpt{figures},
          pmc{c.pmc.payments},
          retirado_{retirado},
          por_int_{liquidated.por_int},
          int_pag_act_{liquidated.int_pag_act} {}

    const Figures& figures() const { return rpt; }

    /// `vlr_cons` is the severance balance as written, and `cesantias_pag` as paid or else as liquidated.
    void write(double vlr_cons, double cesantias_pag) {
        const std::string& empleado = c.emp.empleado;
        c.trace("  ");
        c.trace("  INCIA INTERESES empleado ", empleado);
        c.trace("  ");
        c.trace("  Pagos intereses empleado ", empleado, " IntPagAMES$ ", in_month_, " IntPagAct$ ", int_pag_act_);
        const bool closed = bus_int_ces_acu();
        c.trace("  Despues de BusIntCesAcu empleado ", empleado, " RPT:Int_Con_Pag ", rpt.int_con_pag);
        const double first_found = in_month_;
        bus_int_acu_mes();

        c.trace(" --------- CONCEPTO DE INTERESES  Pmc:cpto_i ", row_.pmc.concepto);
        if (row_.pmc.concepto.empty()) return c.e.error(" CONCEPTO DE INTERESES  Pmc:cpto_i  NO DEFINIDO , ERROR");

        // The salary column of the interest row holds the severance that the interest is on.
        const bool letter_a = c.pmc.leavers.retirados == Retirados::A;
        if (letter_a && row_.pmc.monthly() && !closed && vlr_cons > 0 && rpt.ces_con_act == 0)
            rpt.ces_con_act = vlr_cons;
        const bool closed_by_letter_a = retirado_ && letter_a;
        row_.sal_pro = round_to(closed_by_letter_a ? cesantias_pag : double{rpt.ces_con_act});

        take_interest();
        if (c.pmc.severance_row.ver_emr && !c.pmc.leavers.new_process) {
            c.trace(" VerEMRInt Empleado ", empleado);
            int_def_ += earlier_settlements(c.e, pmc.agrup_cpt_int, c.loc.fch_fnl_cns, c.loc.tip_cld.commercial());
        }
        row_.vlr_sal_act_ant = buscar_ecs_ant(c, row_.pmc);
        choose_payments_shown(first_found);
        count_settlement_once(c, retirado_, row_, pmc.agrup_cpt_int);
        c.trace(" --IR A Graba_ecs ", empleado, " vlr_cons$ ", row_.vlr_cons, " LOC:PAGOS ", row_.pagos);
        // The interest row's settlement also takes the place of the severance paid this year, on the line and in a
        // history row written after the payments; stored rows and listings rely on it.
        if (const auto settled = graba_ecs(c, retirado_, rpt, row_)) rpt.ces_pag_act = *settled;
    }

private:
    bool deducted() const { return deducts(c) && in_month_ > 0 && !retirado_; }
    double paid_this_year() const { return c.e.drumo.o_salpro(c.emp, pmc.agrup_cpt_int, c.loc.fch_ini, c.f_cierre); }

    /// Searches by the severance concept's mode. True when it finds a leaver's balance closed.
    bool bus_int_ces_acu() {
        const RowSettings& severance = c.pmc.severance_row;
        c.trace(" INICIA BusIntCesAcu EMPLEADO ", c.emp.empleado, label("Pmc:Agrup_Cpt_INT"), pmc.agrup_cpt_int);
        if (!pmc.bus_int_ces_acu || pmc.agrup_cpt_int.empty()) return false;

        Settlement found{in_month_};
        if (severance.consolidado_mes == ConsolidadoMes::S) {
            row_.vlr_pag = c.leaver.in_retiro ? c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, pmc.agrup_cpt_int) : 0;
            rpt.int_con_pag += row_.vlr_pag;
        } else if (severance.consolidado_mes == ConsolidadoMes::A) {
            row_.vlr_pag = paid_this_year();
            rpt.int_con_pag += row_.vlr_pag;
        } else {
            found =
                c.leaver.retirado_antes ? Settlement{valida_pagos(c, severance, pmc.agrup_cpt_int)} : buscarliqdef_i();
            if (severance.monthly()) found.paid += std::max(in_month_, 0.0);
            rpt.int_con_pag = row_.vlr_pag = found.paid > 0 ? found.paid : paid_this_year();
        }

        if (retirado_) {
            rpt.int_con_act = 0;
            rpt.int_con_cau = rpt.int_con_pag;
            in_month_ = severance.monthly() ? found.paid : double{rpt.int_con_pag};
            rpt.int_con_pag = in_month_;
        }
        c.trace(" FINAL BusIntCesAcu Nuevas Intereses Pagadas ", rpt.int_con_pag, " IntPagAMES$ ", in_month_);
        return retirado_ && !(severance.monthly() && found.unpaid);
    }

    Settlement buscarliqdef_i() {
        c.trace(" inicia buscarliqdefI Pmc:Agrup_Cpt_INT ", pmc.agrup_cpt_int, " EMP:F_RETIRO ", c.emp.f_retiro);
        if (!c.emp.f_retiro || !c.leaver.in_retiro) return {};
        const double in_month = valida_pagos(c, c.pmc.severance_row, pmc.agrup_cpt_int);
        double paid = c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, pmc.agrup_cpt_int);
        if (pmc.val_reliq && in_month > 0) paid = std::min(paid, in_month);
        c.trace("final buscarliqdefI Empleado ", c.emp.empleado, " VlrPagAct$ ", paid);
        return {paid, paid <= 0};
    }

    void bus_int_acu_mes() {
        c.trace("  --BusIntAcuMES Pmc:Agrup_Cpt_INTP ", pmc.agrup_cpt_intp, " IntPagAMES$ ", in_month_);
        if (pmc.agrup_cpt_intp.empty() || (in_month_ > 0 && !deducts(c))) return;
        const Date end = c.loc.fch_fnl_cns;
        in_month_ =
            c.e.drumo.o_salpro(c.emp, pmc.agrup_cpt_intp, std::max(end.first_of_month(), c.emp.f_antiguedad), end);
    }

    void take_interest() {
        const double in_year = int_pag_act_;
        row_.vlr_cons = rpt.int_con_act;
        row_.dias_cons = pmc.dias_int ? double{rpt.dias_t_t} : por_int_;
        if (deducted()) rpt.int_con_act = row_.vlr_cons -= in_month_;
        row_.vlr_con_tt = rpt.int_con_act;

        row_.vlr_pag_act = in_month_;
        if (pmc.tp_inf_cnsl == PaidShown::month_else_last_year) {
            row_.vlr_pag_acu = accumulated_under_p(in_month_, in_year, c.history.int_ant_l50);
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
        const double in_year = int_pag_act_;
        row_.pagos = retirado_ ? double{rpt.int_con_pag} : 0;
        if (mode == S || mode == I) {
            row_.vlr_pag_act = row_.pagos = in_month_ + int_def_;
            if (mode == S) row_.vlr_pag_acu = row_.pagos;
        } else if (mode != C && mode != M) {
            return;
        } else if (row_.pmc.solo_pag_mes) {
            const bool only_first = first_found > 0 && in_month_ == 0;
            row_.pagos = only_first ? first_found : in_month_;
            if (first_found > 0 && row_.vlr_pag_act == 0) row_.vlr_pag_act = first_found;
        } else if (deducted()) {
            row_.pagos = in_year + in_month_;
            row_.vlr_pag_acu += in_month_;
        } else {
            row_.pagos += in_year + int_def_;
        }
    }

    const Case& c;
    Figures rpt;
    const PaymentSettings& pmc;
    bool retirado_;
    double por_int_;      ///< The interest rate for the days counted.
    double int_pag_act_;  ///< `IntPagAct$`
    BalanceRow row_{c.pmc.interest_row};
    double in_month_ = c.history.int_pag_a_mes;  ///< `IntPagAMES$`
    double int_def_ = 0;                         ///< Paid in settlements of earlier periods of employment.
};

Paid pagos(const Case& c, SeveranceRow& severance, const Liquidated& liquidated) {
    const double liquidated_balance = whole(severance.row().vlr_cons);
    if (!severance.write()) return {severance.figures(), severance.retirado(), false};
    const BalanceRow& written = severance.row();
    InterestRow interest{c, severance.figures(), severance.retirado(), liquidated};
    interest.write(written.vlr_cons, written.cesantias_pag.value_or(liquidated_balance));
    return {interest.figures(), severance.retirado(), true};
}

}  // namespace

Paid inicia_apropiacion(const Case& c, const Liquidated& liquidated) {
    SeveranceRow severance{c, liquidated.figures};
    severance.take_liquidation();
    severance.trace_liquidation(" ANTES DE PAGOS VlrPagAcU$ ", severance.figures());
    const Paid paid = pagos(c, severance, liquidated);
    severance.trace_liquidation(" DESPUES DE PAGOS VlrPagAcU$ ", paid.figures);
    return paid;
}

Paid write_payments_only(const Case& c) {
    SeveranceRow severance{c, Figures{}};
    severance.bus_ces_acu();
    if (!severance.imp_fctrol_ret()) return {severance.figures(), severance.retirado(), false};
    severance.forget_paid_this_year();
    return pagos(c, severance, Liquidated{});
}

}  // namespace vorta::severance
