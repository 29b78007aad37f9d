/*
 * Works out what one employee's row counts as paid by passing three figures from step to step:
 * vlr_pag_mes_lqd for earlier pay periods, vlr_pag_acu and vlr_pag_act. The gathering step fills
 * them, the leaver steps rewrite them by the concept's letter, and the appropriation picks which
 * of them to add. The steps change the row in place, so their order matters and those that add
 * must run once.
 */
#include "policies/vacation_balance/general_rows.h"
#include "policies/common/system_variables.h"

namespace vorta::vacation_balance {
namespace {

bool settles_with_earlier(const BalanceRow& row) {
    return row.c.pmc.leavers.cons_norm_ret == LeaverTreatment::settle_with_earlier;
}

// Adds the earlier periods to the accumulated figure: 300 and 200 give 500. Where a caller copies
// the 500 back into vlr_pag_acu, a second call would count the 200 twice.
void pay_all_found(BalanceRow& row) { row.vlr_pag_act = row.vlr_pag_acu + row.vlr_pag_mes_lqd; }

void settle_by_letter_p(BalanceRow& row) {
    // The search over the year takes precedence: it clears the current payment even when the
    // concept also settles with earlier payments.
    if (row.c.pmc.payments.bus_pag_ano) {
        row.vlr_pag_act = 0;
    } else if (settles_with_earlier(row)) {
        pay_all_found(row);
        row.vlr_pag_acu = row.vlr_pag_act;
    } else {
        row.trace(" Retirado por P Inicia Busqueda DEFINITIVAS  Empleado ");
        appropriate_excess(row);
        row.c.trace(" entra por aqui ", " VlrPagAct$ ", row.vlr_pag_act, " VlrPagAcU$ ", row.vlr_pag_acu);
        row.trace(" Fin Retirado por P Inicia Busqueda DEFINITIVAS  Empleado ");
    }
}

}  // namespace

std::string read_carga_acu(PolicyRun& run) { return run.drumo.leervsv(vsv("liq:CargaAcu")); }

std::string read_rev_liq_aplaz(PolicyRun& run) { return run.drumo.leervsv(vsv("PMC:RevLiqAplaz")); }

std::string read_rev_sal_ant(PolicyRun& run) { return run.drumo.leervsv(vsv("Pmc:RevSalAnt")); }

void gather_month_payments(BalanceRow& row, Period window, bool by_month_payments) {
    const Case& c = row.c;
    const LeaverSettings& leavers = c.pmc.leavers;
    const bool always = by_month_payments || leavers.settles();
    if (row.cpt.agr_pag_vac_act.empty() || (!always && !c.active())) return;

    row.vlr_pag_mes_lqd = earlier_periods_paid(row, Day31::as_30th);
    c.trace(" VlrPagmESlQD$ ", row.vlr_pag_mes_lqd);
    // Earlier payments end the search here with vlr_pag_acu and vlr_pag_act untouched. For an
    // active employee store_year_payments can still add them to the current figure.
    if (!always && row.vlr_pag_mes_lqd > 0) return;

    row.vlr_pag_acu = row.vlr_pag_act = month_payments(row, window);
    if (leavers.cons_norm_ret == LeaverTreatment::settle_own) {
        if (!c.pmc.payments.validapagomes) row.vlr_pag_act = 0;
    } else if (leavers.retirados == Retirados::settlement_for_the_year) {
        row.vlr_pag_acu = 0;
    }
    c.trace("    Valores Pagados pagosmes ", row.vlr_pag_act, " VlrPagAcU$ ", row.vlr_pag_acu);
}

double appropriated_payments(const BalanceRow& row, bool by_month_payments) {
    const LeaverSettings& pmc = row.c.pmc.leavers;
    // With 200 from earlier periods, 300 accumulated and 0 current, a leaver settled on their own
    // gets 300. The line below gives 500, or 200 when the current figure is the one chosen.
    if (pmc.cons_norm_ret == LeaverTreatment::settle_own && !row.c.active()) return row.vlr_pag_acu;
    return row.vlr_pag_mes_lqd + (by_month_payments && !pmc.settles() ? row.vlr_pag_act : row.vlr_pag_acu);
}

bool pay_leaver(BalanceRow& row) {
    const LeaverSettings& pmc = row.c.pmc.leavers;
    // Tested before the plain settlement of the month, which would otherwise catch this case and
    // leave the earlier periods to its own rule.
    if (pmc.retirados == Retirados::settlement_of_month && pmc.settles()) {
        pay_all_found(row);
        row.vlr_pag_acu = row.vlr_pag_act;
    } else if (pmc.retirados == Retirados::settlement_of_month) {
        pay_settlement_of_month(row);
    } else if (pmc.retirados == Retirados::settlement_or_balance) {
        pay_settlement_of_month_or_balance(row);
    } else if (settles_with_earlier(row)) {
        pay_all_found(row);
    } else {
        return false;
    }
    return true;
}

void settle_leaver(BalanceRow& row) {
    switch (row.c.pmc.leavers.retirados) {
        case Retirados::previous_balance_paid:
            row.vlr_pag_act = row.vlr_sal_act_ant;
            row.apropiacion = 0;
            break;
        case Retirados::payroll_or_settlement: appropriate_payroll_or_settlement(row); break;
        case Retirados::excess_appropriated: settle_by_letter_p(row); break;
        case Retirados::settlement_appropriated:
            appropriate_settlement(row);
            row.trace("Apropiacion por T  Empleado ");
            break;
        default: break;
    }
}

void store_year_payments(BalanceRow& row) {
    const Case& c = row.c;
    c.trace(c.pmc[pmc("Pmc:PagAnoACU")], " RPT:Vlr_Pag_Emp ", row.vlr_pag_emp);
    if (!c.pmc.payments.pag_ano_acu) return;
    // The accumulated figure is replaced, not added to, since the year's payments stand in for it.
    row.vlr_pag_acu = row.vlr_pag_emp;
    if (c.active() && row.vlr_pag_mes_lqd > 0) row.vlr_pag_act += row.vlr_pag_mes_lqd;
    c.trace(" Empleado ", c.emp.empleado, " Pagos ano ", row.vlr_pag_acu, " Pagos actuales ", row.vlr_pag_act);
}

}  // namespace vorta::vacation_balance
