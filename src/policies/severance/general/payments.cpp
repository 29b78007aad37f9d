// What was paid in the period, and how each "Pmc:ConsolidadoMes" shows it: first for the severance row, then for the
// interest row. The two look alike and differ in most details, which stored balances rest on. Each routine follows its
// rule in order, with its trace rows where the rule writes them, and returns what it finds; the rows are written from
// that.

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

/// A final settlement that a row looked up on its way takes the place of what the line showed as paid this year.
Figures after_settlement(Figures figures, std::optional<double> settled) {
    if (settled) figures.ces_pag_act = *settled;
    return figures;
}

/// The balance shows as paid: what was accrued this year is what was paid.
Figures shown_as_paid(Figures figures) {
    figures.ces_con_act = 0;
    figures.ces_cau_act = figures.ces_pag_act;
    figures.ces_con_pag = figures.cst_cau_ttl;
    return figures;
}

// The severance row.

/// The row starts from the liquidation's balance, days and payments; "Pmc:TpInfCnsl" says which it shows as
/// accumulated.
BalanceRow liquidated_row(const Case& c, const Figures& rpt) {
    const double in_month = c.history.ces_pag_a_mes;
    BalanceRow row{
        .pmc = c.pmc.severance_row,
        .vlr_cons = rpt.ces_con_act,
        .dias_cons = rpt.dias_t_t,
        .vlr_con_tt = rpt.cst_cau_ttl,
        .vlr_pag_ant = rpt.ces_con_pag,
        .vlr_pag_act = in_month,
        .accrued = rpt.ces_con_act,
    };
    c.trace(" despues de igualar CONSOLIDADAS vlr_cons$ ", row.vlr_cons, " RPT:Ces_Con_Act ", rpt.ces_con_act);
    c.trace(label("Pmc:TpInfCnsl"), c.pmc.payments.tp_inf_cnsl_shown, " Rpt:cesPagAct ", rpt.ces_pag_act,
            " CesPagAMES$ ", in_month);
    switch (c.pmc.payments.tp_inf_cnsl) {
        case PaidShown::month_else_last_year:
            row.vlr_pag_acu = accumulated_under_p(in_month, rpt.ces_pag_act, c.history.ces_ant_l50);
            break;
        case PaidShown::year: row.vlr_pag_acu = rpt.ces_pag_act; break;
        case PaidShown::all_paid: row.vlr_pag_acu = rpt.ces_con_pag; break;
        case PaidShown::year_less_month: row.vlr_pag_acu = rpt.ces_pag_act - in_month; break;
    }
    return row;
}

/// `figures` are the line's as they then stand, `in_month` the month's payments as then known.
void trace_liquidation(const Case& c, std::string_view caption, const BalanceRow& row, double in_month,
                       const Figures& figures) {
    c.trace(caption, row.vlr_pag_acu, " VlrPagAct$ ", row.vlr_pag_act, " Rpt:cesPagAct ", figures.ces_pag_act,
            " CesPagAMES$ ", in_month, " RPT:Dias_T_T ", figures.dias_t_t);
}

/// `BUSCARPAGOMES`: what the accumulated pay holds since the last annual consolidation.
double buscar_pago_mes(const Case& c) {
    return c.e.drumo.o_salpro(c.emp, c.pmc.payments.agrup_cpt_ces, std::max(c.loc.fch_ini, c.emp.f_antiguedad),
                              c.f_cierre);
}

/// What is known to have been paid, before and after `BusCesAcu` seeks it.
struct Sought {
    Figures figures;         ///< The line's; a leaver's show the balance as paid.
    double vlr_cons = 0;     ///< The row's balance,
    double vlr_pag_act = 0;  ///< `VlrPagAct$`, and its payments of the period.
    double ces_def = 0;      ///< `LOC:CESDEF`: paid in the final settlement.
    double vlr_ces_pag = 0;  ///< `w_VlrCESPag$`: severance found paid in the accumulated pay or the settlement.
    bool unpaid = false;     ///< `RetSinPago#`: a leaver was not paid.
    bool listed = true;      ///< `LOC:ImpFctrolRet`: false once a missing payment left the employee without rows.
};

/// `BusCesAcu`: the payments that the accumulated pay and the final settlement show, where the concept seeks them
/// there. Under "S" the final settlement is added to what the line shows as paid this year, under "A" the accumulated
/// pay; under the others the settlement takes the place of what the history holds, and without one, outside the
/// monthly mode, the accumulated pay is added. A leaver's figures then show the balance as paid, and a payment that
/// the concept asks for and does not find leaves the employee without rows and a line.
Sought bus_ces_acu(const Case& c, const Sought& known) {
    const PaymentSettings& pmc = c.pmc.payments;
    const RowSettings& row = c.pmc.severance_row;
    const bool monthly = row.monthly();
    Sought sought = known;
    Figures& rpt = sought.figures;
    sought.unpaid = false;
    c.trace("  --Inicia BusCesAcu EMPLEADO ", c.emp.empleado, label("Pmc:ConsolidadoMes"), row.consolidado_mes_shown,
            " Rpt:cesPagAct ", rpt.ces_pag_act);
    if ((!monthly && rpt.ces_pag_act > 0) || !pmc.bus_ces_acu || pmc.agrup_cpt_ces.empty()) return sought;

    switch (row.consolidado_mes) {
        case ConsolidadoMes::settlement_added:
            sought.vlr_pag_act = sought.ces_def =
                c.leaver.in_retiro ? c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, row.agr_cpt_retiro) : 0;
            rpt.ces_pag_act += sought.vlr_pag_act;
            break;
        case ConsolidadoMes::by_accumulated_pay:
            sought.vlr_ces_pag = buscar_pago_mes(c);
            rpt.ces_pag_act += sought.vlr_ces_pag;
            break;
        default: {
            // A leaver of an earlier month is paid what the month paid on the settlement's grouping; any other, what
            // the final settlement paid. Month by month, what the history holds for the month is added.
            const double already = monthly ? std::max(sought.vlr_pag_act, 0.0) : 0;
            if (c.leaver.retirado_antes) {
                sought.vlr_pag_act = valida_pagos(c, row, row.agr_cpt_retiro);
                rpt.ces_pag_act = sought.vlr_pag_act;
            } else {
                const Settlement settlement = buscarliqdef(c, row);
                sought.vlr_pag_act = settlement.paid;
                if (settlement.looked_up) rpt.ces_pag_act = settlement.paid;
                sought.unpaid = settlement.unpaid;
            }
            sought.vlr_pag_act += already;
            if (sought.vlr_pag_act > 0) {
                sought.vlr_ces_pag = rpt.ces_pag_act;
            } else if (!monthly) {
                sought.vlr_ces_pag = buscar_pago_mes(c);
                rpt.ces_pag_act += sought.vlr_ces_pag;
            }
        }
    }

    const LeaverSettings& leavers = c.pmc.leavers;
    if (c.leaver.retirado) {
        // Except under "S" outside Ley 50, all that was accrued shows as paid this year.
        rpt = shown_as_paid(rpt);
        if (row.consolidado_mes != ConsolidadoMes::settlement_added || c.history.emp_ley50)
            rpt.ces_con_cau = rpt.cst_cau_ttl = rpt.ces_con_pag = rpt.ces_pag_act;
        if (!monthly || !sought.unpaid) sought.vlr_cons = 0;
        // Month by month, a leaver of an earlier month who is not reinstated is paid what the settlement's grouping
        // paid.
        const bool reinstated = leavers.rev_pago_ret == UnpaidLeaver::as_active;
        if (monthly && c.leaver.retirado_antes && !reinstated) sought.ces_def = sought.vlr_pag_act;
    }

    if (sought.vlr_ces_pag > 0) return sought;
    const bool needs_payment =
        c.leaver.retirado ? leavers.fctrol_ret && !(monthly && c.leaver.ret_mes)
                          : leavers.nctrol_ant == LateHire::payments_only && c.emp.f_antiguedad > c.loc.fch_fnl_cns;
    if (needs_payment) sought.listed = false;
    return sought;
}

/// `BusCesAcuMES`: the month's payment, according to the accumulated pay where the history has none or it is to be
/// deducted.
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

/// The trace of the payments: what was found, the month's payment, and the row's payments shown as they stand.
void trace_payments(const Case& c, const Sought& sought, double in_month, const BalanceRow& row,
                    const auto&... caption) {
    c.trace(caption..., sought.figures.ces_pag_act, label("Pmc:ConsolidadoMes"),
            c.pmc.severance_row.consolidado_mes_shown, " CesPagAMES$ ", in_month, " LOC:CESDEF ", sought.ces_def,
            " LOC:PAGOS ", row.pagos, " VlrPagAcU$ ", row.vlr_pag_acu, " LOC:ImpFctrolRet ", sought.listed,
            " dias_cons$ ", row.dias_cons);
}

/// What the row shows as paid (`LOC:PAGOS`, which the appropriation may add back, and the accumulated payments and
/// those of the period): the month's payments and those found, or what the line shows as paid this year; then as
/// "Pmc:ConsolidadoMes" chooses them, "S", "C" and "I" for anyone who did not leave in an earlier month and the
/// monthly mode for the others; last, under "Pmc:TpApropiacion" "X", the month's payment and the settlement's, which
/// the appropriation adds back. `figures` are the line's and `row` the row's, once the period's payments came off.
BalanceRow payments_shown(const Case& c, const Sought& sought, const Month& month, const Figures& figures,
                          const BalanceRow& row) {
    using enum ConsolidadoMes;
    const RowSettings& settings = c.pmc.severance_row;
    const double in_month = month.in_month;
    const double by_history = c.history.ces_pag_a_mes;
    BalanceRow shown = row;
    const auto trace = [&](const auto&... caption) { trace_payments(c, sought, in_month, shown, caption...); };

    shown.pagos = settings.monthly() ? in_month + sought.vlr_ces_pag : double{figures.ces_pag_act};
    trace(" Despues de Buscar_ecs_ant Rpt:cesPagAct ");
    c.trace(" Despues de Buscar_ecs_ant Rpt:cesPagAct ", sought.figures.ces_pag_act, " VlrSalActAnt$ ",
            row.vlr_sal_act_ant);

    if (among(settings.consolidado_mes, {settlement_added, leaving_month_only, leaving_month}) &&
        !c.leaver.retirado_antes) {
        shown.pagos = by_history > 0 && in_month == 0 ? by_history : in_month + sought.ces_def;
        shown.vlr_pag_acu = figures.ces_pag_act;
        trace(" PARA CONSOLIDADO MENSUAL Rpt:cesPagAct ");
    } else if (settings.monthly()) {
        shown.pagos = positive_or(in_month, in_month + sought.vlr_ces_pag);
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
        trace(" PARA CONSOLIDADO MENSUAL POR M Rpt:cesPagAct ");
    }

    if (settings.tp_apropiacion == Appropriation::month_and_settlement) {
        shown.pagos = in_month + sought.ces_def;
        trace("  Por Pmc:TpApropiacion = X pAGOS Rpt:cesPagAct ");
    }
    trace(" Antes Pmc:Retirados ", c.pmc.leavers.retirados_shown, " Rpt:cesPagAct ");
    return shown;
}

/// What the severance row leaves.
struct SeveranceWritten {
    Figures figures;  ///< The line's.
    BalanceRow row;   ///< As written; as the deduction left it when nothing is written.
    double in_month = 0;
    bool retirado = false;  ///< The employee is still closed as a leaver.
    bool listed = false;    ///< False when a missing payment left the employee without rows and without a line.
};

/// `PAGOS` for the severance row: seeks the period's payments, takes them off the balance where the concept says so,
/// chooses those shown, closes a leaver's balance by "Pmc:Retirados" "A" and writes the row. `start` is the row as
/// the liquidation left it, and `known` what is known paid before the search.
SeveranceWritten write_severance(const Case& c, const BalanceRow& start, const Sought& known) {
    const PaymentSettings& pmc = c.pmc.payments;
    c.trace("  --iNICIO PAGOS ", c.emp.empleado);
    const Sought sought = bus_ces_acu(c, known);
    const Month month = bus_ces_acu_mes(c, sought.vlr_pag_act);
    Figures rpt = sought.figures;
    BalanceRow row = start;
    row.vlr_cons = sought.vlr_cons;
    row.vlr_pag_act = month.vlr_pag_act;
    trace_payments(c, sought, month.in_month, row, "  antes Buscar_ecs_ant Rpt:cesPagAct ");
    c.trace("  ****PMC:RESTAPAGACU ", pmc.resta_pag_acu, " VlrPagAct$ ", row.vlr_pag_act, " vlr_cons$ ", row.vlr_cons);
    c.trace("      Retirado# ", c.leaver.retirado, label("Pmc:Pignorar"), pmc.pignorar, " LOC:MESFISCAL ",
            c.loc.fch_fnl_cns.month());

    // A leaver's balance is only kept from going negative; anyone else's loses the period's payments.
    if (deducts(c) && row.vlr_pag_act > 0) {
        if (!c.leaver.retirado) rpt.ces_con_act = row.vlr_cons -= row.vlr_pag_act;
        row.vlr_pag_acu += row.vlr_pag_act;
        if (c.leaver.retirado) row.vlr_cons = std::max(row.vlr_cons, 0.0);
        row.vlr_pag_act += std::max(month.set_aside, 0.0);
        c.trace("  Nuevo vlr_cons$ ", row.vlr_cons, " VlrPagAcU$ ", row.vlr_pag_acu, " VlrPagAct$ ", row.vlr_pag_act);
    }
    if (!sought.listed) return {rpt, row, month.in_month, c.leaver.retirado, false};

    row.vlr_sal_act_ant = buscar_ecs_ant(c, row.pmc);
    BalanceRow shown = payments_shown(c, sought, month, rpt, row);
    c.trace(" **Pmc:ConsolidadoMes ", shown.pmc.consolidado_mes_shown, " Retirado# ", c.leaver.retirado,
            " RetSinPago# ", sought.unpaid);

    // A leaver's balance is closed, but month by month only once they have been paid.
    bool retirado = c.leaver.retirado;
    if (c.pmc.leavers.retirados == Retirados::closed_when_paid) {
        if (shown.pmc.monthly() && sought.unpaid && shown.pagos == 0) retirado = false;
        if (retirado) {
            rpt = shown_as_paid(rpt);
            shown.vlr_cons = 0;
        }
    }
    c.trace(" fin VER_PAGOS_CES VlrPagAcU$ ", shown.vlr_pag_acu, " VlrPagAct$ ", shown.vlr_pag_act);
    c.trace(" Despues Pmc:Retirados ", c.pmc.leavers.retirados_shown, " Retirado# ", retirado, " vlr_cons$ ",
            shown.vlr_cons);

    shown.vlr_pag = sought.vlr_ces_pag;
    shown.sal_pro = rpt.sal_pro_r;
    const Written written = graba_ecs(c, retirado, rpt, shown);
    return {after_settlement(rpt, written.settled), written.row, month.in_month, retirado, true};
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

/// What `BusIntCesAcu` leaves.
struct InterestFound {
    Figures figures;
    double vlr_pag = 0;   ///< `w_VlrIntCESPag$`: found in the accumulated pay or the settlement.
    double in_month = 0;  ///< `IntPagAMES$`
    bool closed = false;  ///< A leaver's balance is found closed.
};

/// `BusIntCesAcu`: searches by the severance concept's mode. Under "S" the final settlement is added to the interest
/// paid, under "A" the accumulated pay; under the others the settlement takes its place, or without one the
/// accumulated pay. A leaver's interest is then all paid: month by month what the settlement paid, otherwise all that
/// was found paid.
InterestFound bus_int_ces_acu(const Case& c, const Figures& figures, bool retirado) {
    const PaymentSettings& pmc = c.pmc.payments;
    const RowSettings& severance = c.pmc.severance_row;
    InterestFound found{figures, 0, c.history.int_pag_a_mes};
    Figures& rpt = found.figures;
    c.trace(" INICIA BusIntCesAcu EMPLEADO ", c.emp.empleado, label("Pmc:Agrup_Cpt_INT"), pmc.agrup_cpt_int);
    if (!pmc.bus_int_ces_acu || pmc.agrup_cpt_int.empty()) return found;

    Settlement settled{found.in_month};
    if (severance.consolidado_mes == ConsolidadoMes::settlement_added) {
        found.vlr_pag = c.leaver.in_retiro ? c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, pmc.agrup_cpt_int) : 0;
        rpt.int_con_pag += found.vlr_pag;
    } else if (severance.consolidado_mes == ConsolidadoMes::by_accumulated_pay) {
        found.vlr_pag = interest_paid_this_year(c);
        rpt.int_con_pag += found.vlr_pag;
    } else {
        settled =
            c.leaver.retirado_antes ? Settlement{valida_pagos(c, severance, pmc.agrup_cpt_int)} : buscarliqdef_i(c);
        if (severance.monthly()) settled.paid += std::max(found.in_month, 0.0);
        rpt.int_con_pag = found.vlr_pag = settled.paid > 0 ? settled.paid : interest_paid_this_year(c);
    }

    if (retirado) {
        rpt.int_con_act = 0;
        rpt.int_con_cau = rpt.int_con_pag;
        found.in_month = severance.monthly() ? settled.paid : double{rpt.int_con_pag};
        rpt.int_con_pag = found.in_month;
        found.closed = !(severance.monthly() && settled.unpaid);
    }
    c.trace(" FINAL BusIntCesAcu Nuevas Intereses Pagadas ", rpt.int_con_pag, " IntPagAMES$ ", found.in_month);
    return found;
}

/// `BusIntAcuMES`: the month's interest, according to the accumulated pay where the history has none or it is to be
/// deducted.
double bus_int_acu_mes(const Case& c, double in_month) {
    const PaymentSettings& pmc = c.pmc.payments;
    c.trace("  --BusIntAcuMES Pmc:Agrup_Cpt_INTP ", pmc.agrup_cpt_intp, " IntPagAMES$ ", in_month);
    if (pmc.agrup_cpt_intp.empty() || (in_month > 0 && !deducts(c))) return in_month;
    const Date end = c.loc.fch_fnl_cns;
    return c.e.drumo.o_salpro(c.emp, pmc.agrup_cpt_intp, std::max(end.first_of_month(), c.emp.f_antiguedad), end);
}

/// `PAGOS` for the interest row, with `Graba_ecs_intereses`: seeks the interest paid, then writes the row from the
/// line's figures as the severance row left them. `vlr_cons` is the severance balance as written, and `cesantias_pag`
/// as paid or else as liquidated. Returns the line's figures.
Figures write_interest(const Case& c, const Figures& figures, bool retirado, const Liquidated& liquidated,
                       double vlr_cons, double cesantias_pag) {
    using enum ConsolidadoMes;
    const PaymentSettings& pmc = c.pmc.payments;
    const RowSettings& settings = c.pmc.interest_row;
    const std::string& empleado = c.emp.empleado;
    const double in_year = liquidated.int_pag_act;
    c.trace("  ");
    c.trace("  INCIA INTERESES empleado ", empleado);
    c.trace("  ");
    c.trace("  Pagos intereses empleado ", empleado, " IntPagAMES$ ", c.history.int_pag_a_mes, " IntPagAct$ ", in_year);
    const InterestFound found = bus_int_ces_acu(c, figures, retirado);
    c.trace("  Despues de BusIntCesAcu empleado ", empleado, " RPT:Int_Con_Pag ", found.figures.int_con_pag);
    const double in_month = bus_int_acu_mes(c, found.in_month);

    c.trace(" --------- CONCEPTO DE INTERESES  Pmc:cpto_i ", settings.concepto);
    if (settings.concepto.empty()) {
        c.e.error(" CONCEPTO DE INTERESES  Pmc:cpto_i  NO DEFINIDO , ERROR");
        return found.figures;
    }

    // Letter "A" month by month leaves an unpaid leaver's severance balance open, and the interest is on it.
    Figures rpt = found.figures;
    const bool letter_a = c.pmc.leavers.retirados == Retirados::closed_when_paid;
    if (letter_a && settings.monthly() && !found.closed && vlr_cons > 0 && rpt.ces_con_act == 0)
        rpt.ces_con_act = vlr_cons;
    BalanceRow row{
        .pmc = settings,
        .vlr_cons = rpt.int_con_act,
        .dias_cons = pmc.dias_int ? double{rpt.dias_t_t} : liquidated.por_int,
    };
    const bool deducted = deducts(c) && in_month > 0 && !retirado;
    if (deducted) rpt.int_con_act = row.vlr_cons -= in_month;
    // The salary column of the interest row holds the severance that the interest is on.
    row.sal_pro = round_to(retirado && letter_a ? cesantias_pag : double{rpt.ces_con_act});

    row.vlr_pag_act = in_month;
    switch (pmc.tp_inf_cnsl) {
        case PaidShown::month_else_last_year:
            row.vlr_pag_acu = accumulated_under_p(in_month, in_year, c.history.int_ant_l50);
            break;
        case PaidShown::year:
        case PaidShown::all_paid:
            row.vlr_pag_acu = in_year;
            if (deducted) row.vlr_pag_act = row.vlr_pag_acu = in_year + in_month;
            break;
        case PaidShown::year_less_month: row.vlr_pag_acu = in_year - in_month; break;
    }
    row.vlr_con_tt = rpt.int_con_act;

    double int_def = 0;  // What settlements of earlier periods of employment paid.
    if (c.pmc.severance_row.ver_emr && !c.pmc.leavers.new_process) {
        c.trace(" VerEMRInt Empleado ", empleado);
        int_def = earlier_settlements(c.e, pmc.agrup_cpt_int, c.loc.fch_fnl_cns, c.loc.tip_cld);
    }
    row.vlr_sal_act_ant = buscar_ecs_ant(c, settings);

    // The payments shown, by the interest concept's own mode: under "S" and "I" the month's and those of earlier
    // periods of employment; under "C" and "M" the month's alone where "Pmc:soloPagMes" says so, taking the month's
    // payment as it stood before the accumulated pay was consulted, and otherwise the year's with the month's.
    const ConsolidadoMes mode = settings.consolidado_mes;
    row.pagos = retirado ? double{rpt.int_con_pag} : 0;
    if (mode == settlement_added || mode == leaving_month) {
        row.vlr_pag_act = row.pagos = in_month + int_def;
        if (mode == settlement_added) row.vlr_pag_acu = row.pagos;
    } else if (mode == leaving_month_only || mode == month_by_month) {
        const double first_found = found.in_month;
        if (settings.solo_pag_mes) {
            row.pagos = first_found > 0 && in_month == 0 ? first_found : in_month;
            if (first_found > 0 && row.vlr_pag_act == 0) row.vlr_pag_act = first_found;
        } else if (deducted) {
            row.pagos = in_year + in_month;
            row.vlr_pag_acu += in_month;
        } else {
            row.pagos += in_year + int_def;
        }
    }

    row.vlr_pag = found.vlr_pag;
    c.trace(" --IR A Graba_ecs ", empleado, " vlr_cons$ ", row.vlr_cons, " LOC:PAGOS ", row.pagos);
    // The interest row's settlement also takes the place of the severance paid this year, on the line and in a
    // history row written after the payments; stored rows and listings rely on it.
    return after_settlement(rpt, graba_ecs(c, retirado, rpt, row).settled);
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
    trace_liquidation(c, " ANTES DE PAGOS VlrPagAcU$ ", start, c.history.ces_pag_a_mes, figures);
    const Sought known{
        .figures = figures, .vlr_cons = start.vlr_cons, .vlr_pag_act = start.vlr_pag_act, .vlr_ces_pag = c.vlr_ces_pag};
    const SeveranceWritten severance = write_severance(c, start, known);
    const Paid paid = pagos(c, severance, whole(start.vlr_cons), liquidated);
    trace_liquidation(c, " DESPUES DE PAGOS VlrPagAcU$ ", severance.row, severance.in_month, paid.figures);
    return paid;
}

Paid write_payments_only(const Case& c) {
    const Sought first = bus_ces_acu(c, {.vlr_ces_pag = c.vlr_ces_pag});
    if (!first.listed) return {first.figures, c.leaver.retirado, false};
    // Someone written for their payments only is listed without the payments that the first search found, and the
    // second search starts from what the first left.
    Sought again = first;
    again.figures.ces_pag_act = 0;
    const BalanceRow start{.pmc = c.pmc.severance_row, .vlr_cons = first.vlr_cons, .vlr_pag_act = first.vlr_pag_act};
    const SeveranceWritten severance = write_severance(c, start, again);
    return pagos(c, severance, whole(start.vlr_cons), Liquidated{});
}

}  // namespace vorta::severance
