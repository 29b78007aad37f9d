// The balance row of SPRVG.

#include "policies/vacation_balance/balance_row.h"
#include "policies/vacation_balance/sprvg.h"

namespace vorta::vacation_balance::older {
namespace {

void trace_fixed_start(const Turn& t, std::string_view label, Date configured, Date from) {
    t.trace(" Pmc:TipoPag F", label, configured);
    t.trace(" FchIni$ ", from, label, from);
}

/// Of the payments of "Pmc:Agr_Pag_PVac".
Date start_of_payments(const Turn& t, const Options& options, Date new_year) {
    switch (options.tipo_pag) {
        case PaymentsFrom::month: return t.f_consol.first_of_month();
        case PaymentsFrom::fixed_date: return date_or(options.fini_acu_pag, new_year);
        case PaymentsFrom::year:
        case PaymentsFrom::usual: break;
    }
    return new_year;
}

double year_payments(const Turn& t, const Options& options) {
    const Date new_year{t.f_consol.year(), 1, 1};
    const std::string& agr_pag_vac = t.pmc.own_row.agr_pag_vac;
    const Date f_fin_acu = date_or(options.f_fin_acu, t.f_consol);
    const double usual = t.e.drumo.o_salpro(t.emp, agr_pag_vac, new_year, f_fin_acu);
    t.trace(" Pagos año Pmc:Agr_Pag_Vac ", agr_pag_vac, " RPT:Vlr_Pag_Emp ", usual, " FchIni$ ", new_year,
            " Pmc:F_FinAcu ", f_fin_acu);
    t.trace(" --Pagosano Pmc:Agr_Pag_PVac ", options.agr_pag_pvac, " Pmc:TipoPag ", options.tipo_pag_letter,
            " RPT:Vlr_Pag_Emp ", usual);
    if (options.agr_pag_pvac.empty()) return usual;

    const Date from = start_of_payments(t, options, new_year);
    const Date to = date_or(t.pmc.payments.fch_ult_pag, t.f_consol);
    if (options.tipo_pag == PaymentsFrom::fixed_date)
        trace_fixed_start(t, " Pmc:FIniAcuPag ", options.fini_acu_pag, from);
    t.trace(" Pmc:TipoPag ", options.tipo_pag_letter, " Fecha Ini ", from, " Fecha Fin ", to);
    const double paid = t.e.drumo.o_salpro(t.emp, options.agr_pag_pvac, from, to);
    t.trace(" Valores Pagados pagosano RPT:Vlr_Pag_Emp ", paid, " Agrupacion Pmc:Agr_Pag_PVac ", options.agr_pag_pvac,
            " del Fecha Ini ", from, " Fecha Fin ", to);
    return paid;
}

double pagosmes(const Turn& t, const Options& options) {
    const PaymentSettings& pmc = t.pmc.payments;
    t.trace(" pagosmes Pmc:AgrPagPVacAct ", options.agr_pag_pvac_act, " tbc:concepto ", t.pmc.own_row.cpt_cns);
    if (options.agr_pag_pvac_act.empty()) return 0;

    const Date first = t.f_consol.first_of_month();
    const Date from = options.tipo_pag == PaymentsFrom::fixed_date ? date_or(pmc.fini_acu_pag_m, first) : first;
    const Date to = date_or(pmc.fch_ult_pag, t.f_consol);
    if (options.tipo_pag == PaymentsFrom::fixed_date)
        trace_fixed_start(t, " Pmc:FIniAcuPagM ", pmc.fini_acu_pag_m, from);
    t.trace(" Pmc:TipoPag ", options.tipo_pag_letter, " Fecha Ini ", from, " Pmc:Fch_Ult_Pag ", to);
    const double paid = t.e.drumo.o_salpro(t.emp, options.agr_pag_pvac_act, from, to);
    t.trace(" Valores Pagados mes ", paid, " del Fecha Ini ", from, " Fecha Fin ", to);
    return paid;
}

/// The month before; but a leaver of an earlier month, whom "G" consolidates only in a month that pays them, has no
/// rows since leaving unless a month paid them, so the balance is the last one since the month before leaving.
double previous_balance(const BalanceRow& row) {
    const Turn& t = row.t;
    Period month = previous_balance_month(t, t.f_consol);
    const Date left_on = t.emp.f_retiro;
    if (t.standing == Standing::leaver && left_on && left_on < t.f_consol.first_of_month())
        month.from = std::min(month.from, left_on.first_of_month().plus_months(-1));
    t.trace(" Buscar_ecs_ant Empleado ", t.emp.empleado, " VlrSalActAnt$ ", 0, " FctlIni$ ", month.from, " Fcltfin$ ",
            month.to, " loc:f_consol ", t.f_consol);
    return buscar_ecs_ant(row, month);
}

double settlement_paid(const BalanceRow& row) {
    const std::string& grouping = row.cpt.agr_cpt_retiro;
    row.t.trace(" buscarliqdef Pmc:AgrCptRetiro ", grouping, " VlrPagAct$ ", 0);
    if (grouping.empty()) return 0;
    const double paid = buscarliqdef(row);
    row.t.trace(" Final buscarliqdef Pmc:AgrCptRetiro ", grouping, " VlrPagAct$ ", paid);
    return paid;
}

void apply_leaver_letter(BalanceRow& row) {
    const Turn& t = row.t;
    row.dias_cons = row.vlr_cons = row.apropiacion = 0;
    switch (t.pmc.leavers.retirados) {
        case Retirados::S: row.vlr_pag_act = row.vlr_sal_act_ant; break;
        case Retirados::L:
            row.vlr_pag_act = positive_or(settlement_paid(row), row.vlr_sal_act_ant);
            row.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant;
            break;
        case Retirados::G:
            row.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant;
            t.trace(" Apropiacion$ ", row.apropiacion, " vlr_cons$ ", row.vlr_cons, " VlrSalActAnt$ ",
                    row.vlr_sal_act_ant, " VlrPagAct$ ", row.vlr_pag_act);
            break;
        default: break;
    }
    t.trace(" Empleado ", t.emp.empleado, " Retirado", t.pmc["Pmc:Retirados"]);
}

}  // namespace

void graba_ecs(Liquidation& liq, const Turn& t, const Options& options) {
    Line& rpt = liq.rpt;
    BalanceRow row{t, t.pmc.own_row};
    row.vlr_pag_acu = rpt.vlr_pag_emp = year_payments(t, options);
    row.vlr_pag_act = pagosmes(t, options);

    // A leaving or pension date is enough, even one that lies ahead of someone still active.
    if (t.emp.f_retiro || t.emp.f_jubilado) {
        rpt.clear_values();
        rpt.clear_days();
        if (t.pmc.leavers.retirados != Retirados::G) row.vlr_pag_act = 0;
    }

    row.hold(rpt.vlr_sld_emp, rpt.dia_sld_emp);
    row.vlr_sal_act_ant = previous_balance(row);
    row.trace(" INICIA Graba_ecs Empleado ");
    row.apropiacion = row.growth() + row.vlr_pag_act;
    row.trace(" Apropiacion Empleado ");
    if (!t.active()) apply_leaver_letter(row);
    move_ecs(row, liq, stored_value_decimals(t));
}

}  // namespace vorta::vacation_balance::older
