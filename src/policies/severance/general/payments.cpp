// What was paid in the period, and how each "Pmc:ConsolidadoMes" shows it: first for the severance row, then for the
// interest row. The two look alike and differ in most details, which stored balances rest on. Each step reads the case
// and what the steps before it returned, and returns what it finds; the rows are written from that.

#include "policies/severance/general/balance_row.h"
#include "policies/severance/general/variables.h"

namespace vorta::severance {
namespace {

/// Whether the period's payments come off the balance.
bool deducts(const Case& c) {
    return c.pmc.payments.resta_pag_acu || (c.loc.fch_fnl_cns.month() == 12 && c.pmc.payments.deducts_in_december());
}

/// Accumulated payments by "Pmc:TpInfCnsl" "P": the month's, when they are all or part of the year's.
double accumulated_under_p(double in_month, double in_year, double last_year) {
    const bool all_or_part = in_month == in_year || (in_month > 0 && in_month < in_year);
    return all_or_part ? in_month : last_year;
}

/// The line's figures with what it lists as paid this year. Whatever changes that figure hands it on through here.
Figures paying(Figures figures, double ces_pag_act) {
    figures.ces_pag_act = ces_pag_act;
    return figures;
}

/// A final settlement that a row looked up on its way takes the place of what the line showed as paid this year.
Figures after_settlement(const Figures& figures, std::optional<double> settled) {
    return settled ? paying(figures, *settled) : figures;
}

/// The balance shows as paid: what was accrued this year is what was paid.
Figures shown_as_paid(Figures figures) {
    figures.ces_con_act = 0;
    figures.ces_cau_act = figures.ces_pag_act;
    figures.ces_con_pag = figures.cst_cau_ttl;
    return figures;
}

/// A row's balance and payments, as a step leaves them.
struct RowPayments {
    double vlr_cons = 0;     ///< The balance.
    double vlr_pag_acu = 0;  ///< Payments accumulated,
    double vlr_pag_act = 0;  ///< and of the period.
};

/// What a row shows as paid.
struct Shown {
    double pagos = 0;  ///< The payments that the appropriation may add back.
    double vlr_pag_acu = 0, vlr_pag_act = 0;
};

// The severance row.

double paid_accumulated(const Case& c, const Figures& rpt, double in_month) {
    switch (c.pmc.payments.tp_inf_cnsl) {
        case PaidShown::month_else_last_year:
            return accumulated_under_p(in_month, rpt.ces_pag_act, c.history.ces_ant_l50);
        case PaidShown::year: return rpt.ces_pag_act;
        case PaidShown::all_paid: return rpt.ces_con_pag;
        case PaidShown::year_less_month: return rpt.ces_pag_act - in_month;
    }
    return 0;
}

/// The row starts from the liquidation's balance, days and payments.
BalanceRow liquidated_row(const Case& c, const Figures& rpt) {
    const double in_month = c.history.ces_pag_a_mes;
    return {
        .pmc = c.pmc.severance_row,
        .vlr_cons = rpt.ces_con_act,
        .dias_cons = rpt.dias_t_t,
        .vlr_con_tt = rpt.cst_cau_ttl,
        .vlr_pag_ant = rpt.ces_con_pag,
        .vlr_pag_acu = paid_accumulated(c, rpt, in_month),
        .vlr_pag_act = in_month,
    };
}

void trace_liquidated_row(const Case& c, const Figures& rpt, const BalanceRow& row) {
    c.trace(" despues de igualar CONSOLIDADAS vlr_cons$ ", row.vlr_cons, " RPT:Ces_Con_Act ", rpt.ces_con_act);
    c.trace(label("Pmc:TpInfCnsl"), c.pmc.payments.tp_inf_cnsl_shown, " Rpt:cesPagAct ", rpt.ces_pag_act,
            " CesPagAMES$ ", c.history.ces_pag_a_mes);
}

/// `figures` are the line's as they then stand, `in_month` the month's payments as then known.
void trace_liquidation(const Case& c, std::string_view caption, const BalanceRow& row, double in_month,
                       const Figures& figures) {
    c.trace(caption, row.vlr_pag_acu, " VlrPagAct$ ", row.vlr_pag_act, " Rpt:cesPagAct ", figures.ces_pag_act,
            " CesPagAMES$ ", in_month, " RPT:Dias_T_T ", figures.dias_t_t);
}

/// What one search of the payments hands on to the next.
struct Carried {
    double ces_def = 0;      ///< Paid in the final settlement.
    double vlr_ces_pag = 0;  ///< `w_VlrCESPag$`: severance found paid in the accumulated pay or the settlement.
};

/// What is known to have been paid, once the payments are sought.
struct Found {
    Rounded<0> ces_pag_act;  ///< What the line shows as paid this year.
    double vlr_pag_act = 0;  ///< `VlrPagAct$`: the row's payments of the period.
    double ces_def = 0;
    double vlr_ces_pag = 0;
    bool unpaid = false;  ///< `RetSinPago#`: a leaver was not paid.

    Carried carried() const { return {ces_def, vlr_ces_pag}; }
};

/// What the accumulated pay holds since the last annual consolidation.
double buscar_pago_mes(const Case& c) {
    return c.e.drumo.o_salpro(c.emp, c.pmc.payments.agrup_cpt_ces, std::max(c.loc.fch_ini, c.emp.f_antiguedad),
                              c.f_cierre);
}

/// What a settlement paid the row, and what the line then shows as paid this year.
struct SettlementPaid {
    double vlr_pag_act = 0;
    Rounded<0> ces_pag_act;
    bool unpaid = false;
};

/// A leaver of an earlier month is paid what the month paid on the settlement's grouping; any other, what the final
/// settlement paid.
SettlementPaid settlement_paid(const Case& c, Rounded<0> ces_pag_act) {
    const RowSettings& row = c.pmc.severance_row;
    if (c.leaver.retirado_antes) {
        const double in_month = valida_pagos(c, row, row.agr_cpt_retiro);
        return {in_month, in_month};
    }
    const Settlement settlement = buscarliqdef(c, row);
    return {settlement.paid, settlement.looked_up ? Rounded<0>{settlement.paid} : ces_pag_act, settlement.unpaid};
}

/// The settlement takes the place of what the history holds. Without one, outside the monthly mode, the accumulated
/// pay is added.
Found find_settlement(const Case& c, const Found& known) {
    const bool monthly = c.pmc.severance_row.monthly();
    const double already = monthly ? std::max(known.vlr_pag_act, 0.0) : 0;
    const SettlementPaid settled = settlement_paid(c, known.ces_pag_act);
    const double vlr_pag_act = settled.vlr_pag_act + already;
    if (vlr_pag_act > 0) return {settled.ces_pag_act, vlr_pag_act, known.ces_def, settled.ces_pag_act, settled.unpaid};
    if (monthly) return {settled.ces_pag_act, vlr_pag_act, known.ces_def, known.vlr_ces_pag, settled.unpaid};
    const double accumulated = buscar_pago_mes(c);
    return {settled.ces_pag_act + accumulated, vlr_pag_act, known.ces_def, accumulated, settled.unpaid};
}

/// What the line shows as paid this year once the payments are sought as the row's mode says: under "S" the final
/// settlement is added, under "A" the accumulated pay, and under the others the settlement takes the place of what
/// the history holds.
Found paid_this_year(const Case& c, const Found& known) {
    const RowSettings& row = c.pmc.severance_row;
    switch (row.consolidado_mes) {
        case ConsolidadoMes::settlement_added: {
            const double settled =
                c.leaver.in_retiro ? c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, row.agr_cpt_retiro) : 0;
            return {known.ces_pag_act + settled, settled, settled, known.vlr_ces_pag};
        }
        case ConsolidadoMes::by_accumulated_pay: {
            const double accumulated = buscar_pago_mes(c);
            return {known.ces_pag_act + accumulated, known.vlr_pag_act, known.ces_def, accumulated};
        }
        default: return find_settlement(c, known);
    }
}

/// A leaver's figures show the balance as paid, and, except under "S" outside Ley 50, all that was accrued as paid
/// this year.
Figures leaver_shown_as_paid(const Case& c, const Figures& figures) {
    Figures shown = shown_as_paid(figures);
    if (c.pmc.severance_row.consolidado_mes != ConsolidadoMes::settlement_added || c.history.emp_ley50)
        shown.ces_con_cau = shown.cst_cau_ttl = shown.ces_con_pag = shown.ces_pag_act;
    return shown;
}

/// Month by month, a leaver of an earlier month who is not reinstated is paid what the settlement's grouping paid.
double leaver_ces_def(const Case& c, const Found& found) {
    const bool reinstated = c.pmc.leavers.rev_pago_ret == UnpaidLeaver::as_active;
    const bool paid_late = c.pmc.severance_row.monthly() && c.leaver.retirado_antes && !reinstated;
    return paid_late ? found.vlr_pag_act : found.ces_def;
}

/// Whether a payment that the concept asks for is missing, which leaves the employee without rows and a line.
bool misses_payment(const Case& c, double vlr_ces_pag) {
    const LeaverSettings& leavers = c.pmc.leavers;
    if (vlr_ces_pag > 0) return false;
    if (c.leaver.retirado) return leavers.fctrol_ret && !(c.pmc.severance_row.monthly() && c.leaver.ret_mes);
    return leavers.nctrol_ant == LateHire::payments_only && c.emp.f_antiguedad > c.loc.fch_fnl_cns;
}

/// What `BusCesAcu` leaves.
struct Sought {
    Found found;
    Figures figures;      ///< The line's; a leaver's show the balance as paid.
    double vlr_cons = 0;  ///< The row's balance.
    bool listed = true;   ///< `LOC:ImpFctrolRet`: false once a missing payment left the employee without rows.
};

/// `BusCesAcu`: the payments that the accumulated pay and the final settlement show, where the concept seeks them
/// there. `row` holds the row's balance and payments of the period as they stand.
Sought bus_ces_acu(const Case& c, const Figures& figures, const BalanceRow& row, const Carried& carried) {
    const PaymentSettings& pmc = c.pmc.payments;
    const RowSettings& settings = c.pmc.severance_row;
    const Found known{figures.ces_pag_act, row.vlr_pag_act, carried.ces_def, carried.vlr_ces_pag};
    c.trace("  --Inicia BusCesAcu EMPLEADO ", c.emp.empleado, label("Pmc:ConsolidadoMes"),
            settings.consolidado_mes_shown, " Rpt:cesPagAct ", known.ces_pag_act);
    if ((!settings.monthly() && known.ces_pag_act > 0) || !pmc.bus_ces_acu || pmc.agrup_cpt_ces.empty())
        return {known, figures, row.vlr_cons};

    const Found found = paid_this_year(c, known);
    const Figures paid = paying(figures, found.ces_pag_act);
    const bool listed = !misses_payment(c, found.vlr_ces_pag);
    if (!c.leaver.retirado) return {found, paid, row.vlr_cons, listed};
    const bool clears_balance = !settings.monthly() || !found.unpaid;
    const Found leaver{found.ces_pag_act, found.vlr_pag_act, leaver_ces_def(c, found), found.vlr_ces_pag, found.unpaid};
    return {leaver, leaver_shown_as_paid(c, paid), clears_balance ? 0 : row.vlr_cons, listed};
}

/// The month's payment, according to the accumulated pay where the history has none or it is to be deducted.
struct Month {
    double in_month = 0;              ///< `CesPagAMES$`
    double accumulated_in_month = 0;  ///< The same, when it came from the accumulated pay.
    double set_aside = 0;             ///< The payments found before that, which are not deducted again.
    double vlr_pag_act = 0;           ///< The row's payments of the period.
};

Month bus_ces_acu_mes(const Case& c, double vlr_pag_act) {
    const PaymentSettings& pmc = c.pmc.payments;
    const double in_history = c.history.ces_pag_a_mes;
    if (pmc.agrup_cpt_cesp.empty() || (in_history > 0 && !deducts(c))) return {in_history, 0, 0, vlr_pag_act};
    const double set_aside = in_history > 0 ? vlr_pag_act : 0;
    const double still_paid = in_history > 0 ? 0 : vlr_pag_act;
    const bool by_payroll_period = c.pmc.gates.to_period_end == ToPeriodEnd::everything;
    const Date first = by_payroll_period ? c.loc.f_inimes : c.loc.fch_fnl_cns.first_of_month();
    const double in_month =
        c.e.drumo.o_salpro(c.emp, pmc.agrup_cpt_cesp, std::max(first, c.emp.f_antiguedad), c.f_cierre);
    return {in_month, in_month, set_aside, still_paid == 0 && in_month > 0 ? in_month : still_paid};
}

/// What the trace of the payments shows beside the row's: all of it stands once the payments are sought.
struct Seen {
    Rounded<0> ces_pag_act;
    double in_month = 0;
    double ces_def = 0;
    bool listed = true;
    double dias_cons = 0;
};

void trace_payments(const Case& c, const Seen& seen, double pagos, double vlr_pag_acu, const auto&... caption) {
    c.trace(caption..., seen.ces_pag_act, label("Pmc:ConsolidadoMes"), c.pmc.severance_row.consolidado_mes_shown,
            " CesPagAMES$ ", seen.in_month, " LOC:CESDEF ", seen.ces_def, " LOC:PAGOS ", pagos, " VlrPagAcU$ ",
            vlr_pag_acu, " LOC:ImpFctrolRet ", seen.listed, " dias_cons$ ", seen.dias_cons);
}

void trace_found(const Case& c, const Seen& seen, const RowPayments& row) {
    const PaymentSettings& pmc = c.pmc.payments;
    trace_payments(c, seen, 0, row.vlr_pag_acu, "  antes Buscar_ecs_ant Rpt:cesPagAct ");
    c.trace("  ****PMC:RESTAPAGACU ", pmc.resta_pag_acu, " VlrPagAct$ ", row.vlr_pag_act, " vlr_cons$ ", row.vlr_cons);
    c.trace("      Retirado# ", c.leaver.retirado, label("Pmc:Pignorar"), pmc.pignorar, " LOC:MESFISCAL ",
            c.loc.fch_fnl_cns.month());
}

/// The row and the line's figures once the period's payments come off the balance.
struct Deducted {
    RowPayments row;
    Figures figures;
};

/// A leaver's balance is only kept from going negative; anyone else's loses the period's payments.
Deducted deduct(const Case& c, const Figures& figures, const RowPayments& row, double set_aside) {
    const double vlr_pag_acu = row.vlr_pag_acu + row.vlr_pag_act;
    const double vlr_pag_act = row.vlr_pag_act + std::max(set_aside, 0.0);
    if (c.leaver.retirado) return {{std::max(row.vlr_cons, 0.0), vlr_pag_acu, vlr_pag_act}, figures};
    const double vlr_cons = row.vlr_cons - row.vlr_pag_act;
    Figures net = figures;
    net.ces_con_act = vlr_cons;
    return {{vlr_cons, vlr_pag_acu, vlr_pag_act}, net};
}

void trace_deducted(const Case& c, const RowPayments& row) {
    c.trace("  Nuevo vlr_cons$ ", row.vlr_cons, " VlrPagAcU$ ", row.vlr_pag_acu, " VlrPagAct$ ", row.vlr_pag_act);
}

/// What the row shows as paid: the month's payments and those found, or what the line shows as paid this year; then
/// as "Pmc:ConsolidadoMes" chooses them, "S", "C" and "I" for anyone who did not leave in an earlier month and the
/// monthly mode for the others; last, under "Pmc:TpApropiacion" "X", the month's payment and the settlement's, which
/// the appropriation adds back. `figures` are the line's once the period's payments came off, `row` the row's.
Shown payments_shown(const Case& c, const Seen& seen, const Sought& sought, const Month& month, const Figures& figures,
                     const RowPayments& row, double vlr_sal_act_ant) {
    using enum ConsolidadoMes;
    const RowSettings& settings = c.pmc.severance_row;
    const Found& found = sought.found;
    const double in_month = month.in_month;
    const double by_history = c.history.ces_pag_a_mes;
    const auto trace = [&](const Shown& shown, const auto&... caption) {
        trace_payments(c, seen, shown.pagos, shown.vlr_pag_acu, caption...);
    };

    Shown shown{settings.monthly() ? in_month + found.vlr_ces_pag : double{figures.ces_pag_act}, row.vlr_pag_acu,
                row.vlr_pag_act};
    trace(shown, " Despues de Buscar_ecs_ant Rpt:cesPagAct ");
    c.trace(" Despues de Buscar_ecs_ant Rpt:cesPagAct ", seen.ces_pag_act, " VlrSalActAnt$ ", vlr_sal_act_ant);

    if (among(settings.consolidado_mes, {settlement_added, leaving_month_only, leaving_month}) &&
        !c.leaver.retirado_antes) {
        shown.pagos = by_history > 0 && in_month == 0 ? by_history : in_month + found.ces_def;
        shown.vlr_pag_acu = figures.ces_pag_act;
        trace(shown, " PARA CONSOLIDADO MENSUAL Rpt:cesPagAct ");
    } else if (settings.monthly()) {
        shown.pagos = positive_or(in_month, in_month + found.vlr_ces_pag);
        shown.vlr_pag_acu = figures.ces_pag_act;
        c.trace(" POR M LOC:RETIRADOANTES ", c.leaver.retirado_antes);
        if (!c.leaver.retirado_antes) {
            if (by_history > 0 && in_month == 0) shown.pagos = by_history;
            if (by_history > 0 && shown.vlr_pag_act == 0) shown.vlr_pag_act = by_history;
            if (c.pmc.payments.tp_inf_cnsl == PaidShown::all_paid) shown.vlr_pag_acu = figures.ces_con_pag;
            if (deducts(c) && shown.vlr_pag_act > 0) {
                shown.pagos = shown.vlr_pag_act;
                shown.vlr_pag_acu += month.accumulated_in_month;
            }
        }
        trace(shown, " PARA CONSOLIDADO MENSUAL POR M Rpt:cesPagAct ");
    }

    if (settings.tp_apropiacion == Appropriation::month_and_settlement) {
        shown.pagos = in_month + found.ces_def;
        trace(shown, "  Por Pmc:TpApropiacion = X pAGOS Rpt:cesPagAct ");
    }
    trace(shown, " Antes Pmc:Retirados ", c.pmc.leavers.retirados_shown, " Rpt:cesPagAct ");
    return shown;
}

/// What "Pmc:Retirados" "A" leaves: whether the employee is still closed as a leaver, the row's balance and the line.
struct Closed {
    bool retirado = false;
    double vlr_cons = 0;
    Figures figures;
};

/// A leaver's balance is closed, but month by month only once they have been paid.
Closed apply_letter_a(const Case& c, bool unpaid, double pagos, const Deducted& net) {
    const bool waits_for_payment = c.pmc.severance_row.monthly() && unpaid && pagos == 0;
    if (!c.leaver.retirado || waits_for_payment) return {false, net.row.vlr_cons, net.figures};
    return {true, 0, shown_as_paid(net.figures)};
}

void trace_closed(const Case& c, const Shown& shown, const Closed& closed) {
    c.trace(" fin VER_PAGOS_CES VlrPagAcU$ ", shown.vlr_pag_acu, " VlrPagAct$ ", shown.vlr_pag_act);
    c.trace(" Despues Pmc:Retirados ", c.pmc.leavers.retirados_shown, " Retirado# ", closed.retirado, " vlr_cons$ ",
            closed.vlr_cons);
}

/// What the severance row leaves.
struct SeveranceWritten {
    Figures figures;  ///< The line's.
    BalanceRow row;   ///< As written; as the deduction left it when nothing is written.
    double in_month = 0;
    bool retirado = false;  ///< The employee is still closed as a leaver.
    bool listed = false;    ///< False when a missing payment left the employee without rows and without a line.
};

/// Seeks the period's payments, chooses those shown and writes the row. `start` is the row as the liquidation left
/// it, and `carried` what an earlier search found.
SeveranceWritten write_severance(const Case& c, const Figures& figures, const BalanceRow& start,
                                 const Carried& carried) {
    const RowSettings& settings = c.pmc.severance_row;
    c.trace("  --iNICIO PAGOS ", c.emp.empleado);
    const Sought sought = bus_ces_acu(c, figures, start, carried);
    const Month month = bus_ces_acu_mes(c, sought.found.vlr_pag_act);
    const Seen seen{sought.figures.ces_pag_act, month.in_month, sought.found.ces_def, sought.listed, start.dias_cons};
    const RowPayments found{sought.vlr_cons, start.vlr_pag_acu, month.vlr_pag_act};
    trace_found(c, seen, found);

    const bool deducting = deducts(c) && found.vlr_pag_act > 0;
    const Deducted net =
        deducting ? deduct(c, sought.figures, found, month.set_aside) : Deducted{found, sought.figures};
    if (deducting) trace_deducted(c, net.row);
    const BalanceRow net_row{.pmc = settings,
                             .vlr_cons = net.row.vlr_cons,
                             .dias_cons = start.dias_cons,
                             .vlr_con_tt = start.vlr_con_tt,
                             .vlr_pag_ant = start.vlr_pag_ant,
                             .vlr_pag_acu = net.row.vlr_pag_acu,
                             .vlr_pag_act = net.row.vlr_pag_act};
    if (!sought.listed) return {net.figures, net_row, month.in_month, c.leaver.retirado, false};

    const double previous = buscar_ecs_ant(c, settings);
    const Shown shown = payments_shown(c, seen, sought, month, net.figures, net.row, previous);
    c.trace(" **Pmc:ConsolidadoMes ", settings.consolidado_mes_shown, " Retirado# ", c.leaver.retirado, " RetSinPago# ",
            sought.found.unpaid);
    const Closed closed = c.pmc.leavers.retirados == Retirados::closed_when_paid
                              ? apply_letter_a(c, sought.found.unpaid, shown.pagos, net)
                              : Closed{c.leaver.retirado, net.row.vlr_cons, net.figures};
    trace_closed(c, shown, closed);

    const BalanceRow row{
        .pmc = settings,
        .vlr_cons = closed.vlr_cons,
        .dias_cons = start.dias_cons,
        .vlr_con_tt = start.vlr_con_tt,
        .vlr_sal_act_ant = previous,
        .vlr_pag_ant = start.vlr_pag_ant,
        .vlr_pag_acu = shown.vlr_pag_acu,
        .vlr_pag_act = shown.vlr_pag_act,
        .pagos = shown.pagos,
        .vlr_pag = sought.found.vlr_ces_pag,
        .sal_pro = closed.figures.sal_pro_r,
    };
    const Written written = graba_ecs(c, closed.retirado, closed.figures, row);
    return {after_settlement(closed.figures, written.settled), written.row, month.in_month, closed.retirado, true};
}

// The interest row.

/// What the accumulated pay holds of interest since the last annual consolidation.
double interest_paid_this_year(const Case& c) {
    return c.e.drumo.o_salpro(c.emp, c.pmc.payments.agrup_cpt_int, c.loc.fch_ini, c.f_cierre);
}

Settlement buscarliqdef_i(const Case& c) {
    const PaymentSettings& pmc = c.pmc.payments;
    c.trace(" inicia buscarliqdefI Pmc:Agrup_Cpt_INT ", pmc.agrup_cpt_int, " EMP:F_RETIRO ", c.emp.f_retiro);
    if (!c.emp.f_retiro || !c.leaver.in_retiro) return {};
    const double in_month = valida_pagos(c, c.pmc.severance_row, pmc.agrup_cpt_int);
    const double settled = c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, pmc.agrup_cpt_int);
    const double paid = pmc.val_reliq && in_month > 0 ? std::min(settled, in_month) : settled;
    c.trace("final buscarliqdefI Empleado ", c.emp.empleado, " VlrPagAct$ ", paid);
    return {paid, paid <= 0};
}

/// What the interest row found paid by the severance concept's mode, and the interest that the line then shows as
/// paid. `in_month` is the month's payment that the history holds.
struct InterestPaid {
    Settlement found;
    double vlr_pag = 0;
    Rounded<0> int_con_pag;
};

InterestPaid interest_paid(const Case& c, Rounded<0> int_con_pag, double in_month) {
    const PaymentSettings& pmc = c.pmc.payments;
    const RowSettings& severance = c.pmc.severance_row;
    if (severance.consolidado_mes == ConsolidadoMes::settlement_added) {
        const double settled = c.leaver.in_retiro ? c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, pmc.agrup_cpt_int) : 0;
        return {{in_month}, settled, int_con_pag + settled};
    }
    if (severance.consolidado_mes == ConsolidadoMes::by_accumulated_pay) {
        const double accumulated = interest_paid_this_year(c);
        return {{in_month}, accumulated, int_con_pag + accumulated};
    }
    Settlement found =
        c.leaver.retirado_antes ? Settlement{valida_pagos(c, severance, pmc.agrup_cpt_int)} : buscarliqdef_i(c);
    if (severance.monthly()) found.paid += std::max(in_month, 0.0);
    const double paid = found.paid > 0 ? found.paid : interest_paid_this_year(c);
    return {found, paid, paid};
}

/// What `BusIntCesAcu` leaves.
struct InterestFound {
    Figures figures;
    double vlr_pag = 0;   ///< Found in the accumulated pay or the settlement.
    double in_month = 0;  ///< `IntPagAMES$`
    bool closed = false;  ///< A leaver's balance is found closed.
};

/// A leaver's interest is all paid: month by month what the settlement paid, otherwise all that was found paid.
InterestFound leaver_interest(const Case& c, const Figures& figures, const InterestPaid& paid) {
    const bool monthly = c.pmc.severance_row.monthly();
    const double in_month = monthly ? paid.found.paid : double{paid.int_con_pag};
    Figures closed = figures;
    closed.int_con_act = 0;
    closed.int_con_cau = paid.int_con_pag;
    closed.int_con_pag = in_month;
    return {closed, paid.vlr_pag, in_month, !(monthly && paid.found.unpaid)};
}

void trace_interest_found(const Case& c, const InterestFound& found) {
    c.trace(" FINAL BusIntCesAcu Nuevas Intereses Pagadas ", found.figures.int_con_pag, " IntPagAMES$ ",
            found.in_month);
}

/// Searches by the severance concept's mode.
InterestFound bus_int_ces_acu(const Case& c, const Figures& figures, bool retirado) {
    const PaymentSettings& pmc = c.pmc.payments;
    const double in_history = c.history.int_pag_a_mes;
    c.trace(" INICIA BusIntCesAcu EMPLEADO ", c.emp.empleado, label("Pmc:Agrup_Cpt_INT"), pmc.agrup_cpt_int);
    if (!pmc.bus_int_ces_acu || pmc.agrup_cpt_int.empty()) return {figures, 0, in_history};

    const InterestPaid paid = interest_paid(c, figures.int_con_pag, in_history);
    Figures with_paid = figures;
    with_paid.int_con_pag = paid.int_con_pag;
    const InterestFound found =
        retirado ? leaver_interest(c, with_paid, paid) : InterestFound{with_paid, paid.vlr_pag, in_history};
    trace_interest_found(c, found);
    return found;
}

double bus_int_acu_mes(const Case& c, double in_month) {
    const PaymentSettings& pmc = c.pmc.payments;
    c.trace("  --BusIntAcuMES Pmc:Agrup_Cpt_INTP ", pmc.agrup_cpt_intp, " IntPagAMES$ ", in_month);
    if (pmc.agrup_cpt_intp.empty() || (in_month > 0 && !deducts(c))) return in_month;
    const Date end = c.loc.fch_fnl_cns;
    return c.e.drumo.o_salpro(c.emp, pmc.agrup_cpt_intp, std::max(end.first_of_month(), c.emp.f_antiguedad), end);
}

/// The interest row's balance, days and payments, and the line's figures once the month's payment comes off.
struct InterestTaken {
    Figures figures;
    RowPayments row;
    double dias_cons = 0, vlr_con_tt = 0;
};

/// `in_year` is the interest paid this year, `deducted` whether the month's payment `in_month` comes off.
RowPayments interest_payments(const Case& c, double vlr_cons, double in_month, double in_year, bool deducted) {
    switch (c.pmc.payments.tp_inf_cnsl) {
        case PaidShown::month_else_last_year:
            return {vlr_cons, accumulated_under_p(in_month, in_year, c.history.int_ant_l50), in_month};
        case PaidShown::year:
        case PaidShown::all_paid:
            if (deducted) return {vlr_cons, in_year + in_month, in_year + in_month};
            return {vlr_cons, in_year, in_month};
        case PaidShown::year_less_month: break;
    }
    return {vlr_cons, in_year - in_month, in_month};
}

InterestTaken take_interest(const Case& c, const Figures& figures, double in_month, bool deducted,
                            const Liquidated& liquidated) {
    const double dias_cons = c.pmc.payments.dias_int ? double{figures.dias_t_t} : liquidated.por_int;
    Figures taken = figures;
    if (deducted) taken.int_con_act = figures.int_con_act - in_month;
    const double vlr_cons = deducted ? figures.int_con_act - in_month : double{figures.int_con_act};
    return {taken, interest_payments(c, vlr_cons, in_month, liquidated.int_pag_act, deducted), dias_cons,
            taken.int_con_act};
}

/// What the interest row shows as paid. `first_found` is the month's payment as it stood before the accumulated pay
/// was consulted, `in_year` the interest paid this year and `int_def` what settlements of earlier periods of
/// employment paid.
Shown interest_shown(const Case& c, const InterestTaken& taken, bool retirado, bool deducted, double first_found,
                     double in_month, double in_year, double int_def) {
    using enum ConsolidadoMes;
    const RowSettings& settings = c.pmc.interest_row;
    const ConsolidadoMes mode = settings.consolidado_mes;
    const RowPayments& row = taken.row;
    const double held = retirado ? double{taken.figures.int_con_pag} : 0;
    if (mode == settlement_added || mode == leaving_month) {
        const double paid = in_month + int_def;
        return {paid, mode == settlement_added ? paid : row.vlr_pag_acu, paid};
    }
    if (mode != leaving_month_only && mode != month_by_month) return {held, row.vlr_pag_acu, row.vlr_pag_act};
    if (settings.solo_pag_mes) {
        const bool only_first = first_found > 0 && in_month == 0;
        const bool first_is_the_period = first_found > 0 && row.vlr_pag_act == 0;
        return {only_first ? first_found : in_month, row.vlr_pag_acu,
                first_is_the_period ? first_found : row.vlr_pag_act};
    }
    if (deducted) return {in_year + in_month, row.vlr_pag_acu + in_month, row.vlr_pag_act};
    return {held + (in_year + int_def), row.vlr_pag_acu, row.vlr_pag_act};
}

void trace_interest_start(const Case& c, double int_pag_act) {
    const std::string& empleado = c.emp.empleado;
    c.trace("  ");
    c.trace("  INCIA INTERESES empleado ", empleado);
    c.trace("  ");
    c.trace("  Pagos intereses empleado ", empleado, " IntPagAMES$ ", c.history.int_pag_a_mes, " IntPagAct$ ",
            int_pag_act);
}

/// The line's figures, with the severance that the interest is on where letter "A" month by month leaves the balance
/// open; and that severance, which the salary column of the interest row holds.
struct InterestOn {
    Figures figures;
    double sal_pro = 0;
};

/// `vlr_cons` is the severance balance as written, and `cesantias_pag` as paid or else as liquidated.
InterestOn interest_on(const Case& c, const InterestFound& found, bool retirado, double vlr_cons,
                       double cesantias_pag) {
    const bool letter_a = c.pmc.leavers.retirados == Retirados::closed_when_paid;
    const bool left_open =
        letter_a && c.pmc.interest_row.monthly() && !found.closed && vlr_cons > 0 && found.figures.ces_con_act == 0;
    Figures figures = found.figures;
    if (left_open) figures.ces_con_act = vlr_cons;
    const bool closed_by_letter_a = retirado && letter_a;
    return {figures, round_to(closed_by_letter_a ? cesantias_pag : double{figures.ces_con_act})};
}

/// Writes the interest row from the line's figures as the severance row left them. `vlr_cons` is the severance
/// balance as written, and `cesantias_pag` as paid or else as liquidated. Returns the line's figures.
Figures write_interest(const Case& c, const Figures& figures, bool retirado, const Liquidated& liquidated,
                       double vlr_cons, double cesantias_pag) {
    const PaymentSettings& pmc = c.pmc.payments;
    const RowSettings& settings = c.pmc.interest_row;
    const std::string& empleado = c.emp.empleado;
    trace_interest_start(c, liquidated.int_pag_act);
    const InterestFound found = bus_int_ces_acu(c, figures, retirado);
    c.trace("  Despues de BusIntCesAcu empleado ", empleado, " RPT:Int_Con_Pag ", found.figures.int_con_pag);
    const double in_month = bus_int_acu_mes(c, found.in_month);

    c.trace(" --------- CONCEPTO DE INTERESES  Pmc:cpto_i ", settings.concepto);
    if (settings.concepto.empty()) {
        c.e.error(" CONCEPTO DE INTERESES  Pmc:cpto_i  NO DEFINIDO , ERROR");
        return found.figures;
    }

    const InterestOn on = interest_on(c, found, retirado, vlr_cons, cesantias_pag);
    const bool deducted = deducts(c) && in_month > 0 && !retirado;
    const InterestTaken taken = take_interest(c, on.figures, in_month, deducted, liquidated);
    const bool after_earlier_periods = c.pmc.severance_row.ver_emr && !c.pmc.leavers.new_process;
    if (after_earlier_periods) c.trace(" VerEMRInt Empleado ", empleado);
    const double int_def = after_earlier_periods ? earlier_settlements(c.e, pmc.agrup_cpt_int, c.loc.fch_fnl_cns,
                                                                       c.loc.tip_cld.commercial())
                                                 : 0;
    const double previous = buscar_ecs_ant(c, settings);
    const Shown shown =
        interest_shown(c, taken, retirado, deducted, found.in_month, in_month, liquidated.int_pag_act, int_def);

    const BalanceRow row{
        .pmc = settings,
        .vlr_cons = taken.row.vlr_cons,
        .dias_cons = taken.dias_cons,
        .vlr_con_tt = taken.vlr_con_tt,
        .vlr_sal_act_ant = previous,
        .vlr_pag_acu = shown.vlr_pag_acu,
        .vlr_pag_act = shown.vlr_pag_act,
        .pagos = shown.pagos,
        .vlr_pag = found.vlr_pag,
        .sal_pro = on.sal_pro,
    };
    c.trace(" --IR A Graba_ecs ", empleado, " vlr_cons$ ", row.vlr_cons, " LOC:PAGOS ", row.pagos);
    // The interest row's settlement also takes the place of the severance paid this year, on the line and in a
    // history row written after the payments; stored rows and listings rely on it.
    return after_settlement(taken.figures, graba_ecs(c, retirado, taken.figures, row).settled);
}

/// Both rows: the interest row starts from what the severance row left. `liquidated_balance` is the severance balance
/// as the liquidation left it, in whole pesos.
Paid pagos(const Case& c, const SeveranceWritten& severance, double liquidated_balance, const Liquidated& liquidated) {
    if (!severance.listed) return {severance.figures, severance.retirado, false};
    const BalanceRow& written = severance.row;
    const Figures figures = write_interest(c, severance.figures, severance.retirado, liquidated, written.vlr_cons,
                                           written.cesantias_pag.value_or(liquidated_balance));
    return {figures, severance.retirado, true};
}

}  // namespace

Paid inicia_apropiacion(const Case& c, const Liquidated& liquidated) {
    const Figures& figures = liquidated.figures;
    const BalanceRow start = liquidated_row(c, figures);
    trace_liquidated_row(c, figures, start);
    trace_liquidation(c, " ANTES DE PAGOS VlrPagAcU$ ", start, c.history.ces_pag_a_mes, figures);
    const SeveranceWritten severance = write_severance(c, figures, start, {.vlr_ces_pag = c.vlr_ces_pag});
    const Paid paid = pagos(c, severance, whole(start.vlr_cons), liquidated);
    trace_liquidation(c, " DESPUES DE PAGOS VlrPagAcU$ ", severance.row, severance.in_month, paid.figures);
    return paid;
}

Paid write_payments_only(const Case& c) {
    const BalanceRow none{c.pmc.severance_row};
    const Sought first = bus_ces_acu(c, Figures{}, none, {.vlr_ces_pag = c.vlr_ces_pag});
    if (!first.listed) return {first.figures, c.leaver.retirado, false};
    // Someone written for their payments only is listed without the payments that the first search found, and the
    // second search starts from what the first left.
    const BalanceRow start{
        .pmc = c.pmc.severance_row, .vlr_cons = first.vlr_cons, .vlr_pag_act = first.found.vlr_pag_act};
    const SeveranceWritten severance = write_severance(c, paying(first.figures, 0), start, first.found.carried());
    return pagos(c, severance, whole(start.vlr_cons), Liquidated{});
}

}  // namespace vorta::severance
