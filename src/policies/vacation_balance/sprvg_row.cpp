// The balance row of SPRVG.

#include "policies/vacation_balance/balance_row.h"
#include "policies/vacation_balance/sprvg.h"

namespace vorta::vacation_balance::older {
namespace {

// Puts together one employee's balance row: the payments of the year and of the month, the balance
// before, and the provision that links them. graba_ecs sets the order, which matters, because the
// provision needs the new balance, the previous one and the month's payments already in the row.
// For those no longer active, apply_leaver_letter then replaces these figures according to the
// leaver letter. Only after that is the row stored and the line built.
void trace_fixed_start(const Case& c, std::string_view label, Date configured, Date from) {
    c.trace(" Pmc:TipoPag F", label, configured);
    c.trace(" FchIni$ ", from, label, from);
}

/// Of the payments of "Pmc:Agr_Pag_PVac".
Date start_of_payments(const Case& c, const Options& options, Date new_year) {
    // With f_consol on 30 June, month starts on 1 June and fixed_date on fini_acu_pag, or on 1
    // January when that is not given. The two remaining kinds start on 1 January.
    switch (options.tipo_pag) {
        case PaymentsFrom::month: return c.f_consol.first_of_month();
        case PaymentsFrom::fixed_date: return date_or(options.fini_acu_pag, new_year);
        case PaymentsFrom::year:
        case PaymentsFrom::usual: break;
    }
    return new_year;
}

// The payments of agr_pag_pvac replace the usual ones and are not added to them. Once that
// grouping is given its sum stands even when it is 0; the usual sum then appears only in the
// trace.
double year_payments(const Case& c, const Options& options) {
    const Date new_year{c.f_consol.year(), 1, 1};
    const std::string& agr_pag_vac = c.pmc.own_row.agr_pag_vac;
    const Date f_fin_acu = date_or(options.f_fin_acu, c.f_consol);
    const double usual = c.e.drumo.o_salpro(c.emp, agr_pag_vac, new_year, f_fin_acu);
    c.trace(" Pagos año Pmc:Agr_Pag_Vac ", agr_pag_vac, " RPT:Vlr_Pag_Emp ", usual, " FchIni$ ", new_year,
            " Pmc:F_FinAcu ", f_fin_acu);
    c.trace(" --Pagosano Pmc:Agr_Pag_PVac ", options.agr_pag_pvac, " Pmc:TipoPag ", options.tipo_pag_letter,
            " RPT:Vlr_Pag_Emp ", usual);
    if (options.agr_pag_pvac.empty()) return usual;

    const Date from = start_of_payments(c, options, new_year);
    // The replacement sum ends on fch_ult_pag, not on the f_fin_acu that closes the usual one.
    // Both fall back to f_consol.
    const Date to = date_or(c.pmc.payments.fch_ult_pag, c.f_consol);
    if (options.tipo_pag == PaymentsFrom::fixed_date)
        trace_fixed_start(c, " Pmc:FIniAcuPag ", options.fini_acu_pag, from);
    c.trace(" Pmc:TipoPag ", options.tipo_pag_letter, " Fecha Ini ", from, " Fecha Fin ", to);
    const double paid = c.e.drumo.o_salpro(c.emp, options.agr_pag_pvac, from, to);
    c.trace(" Valores Pagados pagosano RPT:Vlr_Pag_Emp ", paid, " Agrupacion Pmc:Agr_Pag_PVac ", options.agr_pag_pvac,
            " del Fecha Ini ", from, " Fecha Fin ", to);
    return paid;
}

// Without a grouping for the month nothing is looked up and the result is 0. Only fixed_date can
// move the start, to fini_acu_pag_m; even the letter for the whole year starts here on the first
// of the month, since this sum is the month's.
double pagosmes(const Case& c, const Options& options) {
    const PaymentSettings& payments = c.pmc.payments;
    c.trace(" pagosmes Pmc:AgrPagPVacAct ", options.agr_pag_pvac_act, " tbc:concepto ", c.pmc.own_row.cpt_cns);
    if (options.agr_pag_pvac_act.empty()) return 0;

    const Date first = c.f_consol.first_of_month();
    const Date from = options.tipo_pag == PaymentsFrom::fixed_date ? date_or(payments.fini_acu_pag_m, first) : first;
    const Date to = date_or(payments.fch_ult_pag, c.f_consol);
    if (options.tipo_pag == PaymentsFrom::fixed_date)
        trace_fixed_start(c, " Pmc:FIniAcuPagM ", payments.fini_acu_pag_m, from);
    c.trace(" Pmc:TipoPag ", options.tipo_pag_letter, " Fecha Ini ", from, " Pmc:Fch_Ult_Pag ", to);
    const double paid = c.e.drumo.o_salpro(c.emp, options.agr_pag_pvac_act, from, to);
    c.trace(" Valores Pagados mes ", paid, " del Fecha Ini ", from, " Fecha Fin ", to);
    return paid;
}

/// The month before. A leaver's row takes the latest balance, however far back, from the ledger of leavers.
double previous_balance(const BalanceRow& row) {
    const Case& c = row.c;
    const Period month = previous_balance_month(c, c.f_consol);
    c.trace(" Buscar_ecs_ant Empleado ", c.emp.empleado, " VlrSalActAnt$ ", 0, " FctlIni$ ", month.from, " Fcltfin$ ",
            month.to, " loc:f_consol ", c.f_consol);
    return buscar_ecs_ant(row, month);
}

// A 0 for a missing grouping makes apply_leaver_letter fall back to the previous balance, just as
// when no settlement is found.
double settlement_paid(const BalanceRow& row) {
    const std::string& grouping = row.cpt.agr_cpt_retiro;
    row.c.trace(" buscarliqdef Pmc:AgrCptRetiro ", grouping, " VlrPagAct$ ", 0);
    if (grouping.empty()) return 0;
    const double paid = buscarliqdef(row);
    row.c.trace(" Final buscarliqdef Pmc:AgrCptRetiro ", grouping, " VlrPagAct$ ", paid);
    return paid;
}

// Clears the new balance and sets payment and provision to match. With a previous balance of
// 800,000, previous_balance_paid records 800,000 paid and no provision. settlement_closes_balance
// with a settlement of 950,000 records that payment and a provision of 150,000; without a
// settlement it pays 800,000 and provides 0. month_payments_for_the_year keeps the month's
// payments, so 500,000 paid gives a provision of -300,000.
void apply_leaver_letter(BalanceRow& row) {
    const Case& c = row.c;
    row.dias_cons = row.vlr_cons = row.apropiacion = 0;
    switch (c.pmc.leavers.retirados) {
        case Retirados::previous_balance_paid: row.vlr_pag_act = row.vlr_sal_act_ant; break;
        case Retirados::settlement_closes_balance:
            row.vlr_pag_act = positive_or(settlement_paid(row), row.vlr_sal_act_ant);
            row.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant;
            break;
        case Retirados::month_payments_for_the_year: row.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant; break;
        default: break;
    }
    c.trace(" Empleado ", c.emp.empleado, " Retirado", c.pmc[pmc("Pmc:Retirados")]);
}

}  // namespace

Line graba_ecs(const Liquidation& liq, const Case& c, const Options& options) {
    BalanceRow row{c, c.pmc.own_row};
    row.vlr_pag_emp = year_payments(c, options);
    row.vlr_pag_acu = row.vlr_pag_emp;
    row.vlr_pag_act = pagosmes(c, options);

    // A leaving or pension date is enough, even one that lies ahead of someone still active.
    const bool has_left = c.emp.f_retiro || c.emp.f_jubilado;
    // A copy for the row and the line; liq keeps its own listed figures, and move_ecs receives liq
    // unchanged.
    const Listed shown = has_left ? liq.listed.without_values().without_days() : liq.listed;
    // Only under month_payments_for_the_year do the month's payments survive a leaving or pension
    // date. For the other letters apply_leaver_letter starts from 0.
    if (has_left && c.pmc.leavers.retirados != Retirados::month_payments_for_the_year) row.vlr_pag_act = 0;

    row.hold(shown.vlr_sld_emp, shown.dia_sld_emp);
    row.vlr_sal_act_ant = previous_balance(row);
    row.trace(" INICIA Graba_ecs Empleado ");
    // What was paid has already lowered the balance, so it is added back to the growth: from
    // 800,000 to 900,000 with 200,000 paid, the provision is 300,000.
    row.apropiacion = row.growth() + row.vlr_pag_act;
    row.trace(" Apropiacion Empleado ");
    // Narrower than has_left: an active employee with a future leaving date has the days and
    // values blanked above, but keeps the provision just worked out.
    if (!c.active()) apply_leaver_letter(row);
    // Runs after the leaver's letter, so that it works on the final figures. It applies to someone
    // inactive who does not keep their own figures, and to anyone whose stored data show a
    // departure in an earlier period, active or not.
    if ((!c.active() && !keeps_own_figures(c, {})) || c.e.stored.left_an_earlier_period())
        count_once(row, leaver_source(row, "SPRVG", options.agr_pag_pvac_act));
    move_ecs(row, liq, stored_value_decimals(c));
    // Its listing shows no previous balance.
    return line_of(c, liq, {.shown = shown, .vlr_pag_emp = row.vlr_pag_emp});
}

}  // namespace vorta::vacation_balance::older
