#include "policies/severance/general/case.h"
#include "runtime/day_count.h"

namespace vorta::severance {
namespace {

double dias_interes(const Case& c, Period period, const Calendar& calendar) {
    const InterestSettings& pmc = c.pmc.interest;
    const std::string& empleado = c.emp.empleado;
    c.trace(" Inicia Dias de Interese Empleado ", empleado, " Loc:FchPagInt ", period.from, " LOC:FFINALD ", period.to,
            " Loc:FchCtlInt ", c.history.fch_ctl_int, " PCE:F_Ult_Cons ", c.loc.f_ult_cons, " Pmc:TipCld ",
            c.loc.tip_cld_prm.letter, " Pmc:TipCldInt ", pmc.tip_cld_int);
    double days = calendar.real() ? days_actual(period.from, period.to) : days_360_end_capped(period.from, period.to);
    c.trace(" 1-.Dias Intereses Empleado ", empleado, " DiasInt$ ", days);

    const int february = manejofebrero(c, calendar);
    days = std::min(days + february, c.year_days(pmc.dia_ctl_int));
    if (pmc.apli_au_int == AbsencesOff::all) days -= c.salary.dia_aus;
    if (pmc.apli_au_int == AbsencesOff::of_the_year) days -= c.salary.dias_au_ulta;
    c.trace(" Aplica Ausencias Empleado ", empleado, " Dias Intereses ", days, " Menos Ausencias ", c.salary.dia_aus,
            " diasAuUlta$ ", c.salary.dias_au_ulta, " Pmc:ApliAUInt ", pmc.apli_au_int_shown);

    days = std::max(c.pmc.accrual.calcula_dias ? c.salary.w_diascalctt : days, 0.0);
    c.trace(" 2-.Dias de Intereses Empleado ", empleado, " DiasInt$  ", days, " LOC:FFINALD ", period.to,
            " Loc:FchPagInt ", period.from, " sumdiafebrero# ", february, " Prs:CalculaDias ",
            c.pmc.accrual.calcula_dias);
    return days;
}

double interest_rate(const InterestSettings& pmc, double dias_int, double days_in_year) {
    return pmc.porc_fijo ? pmc.porc_int : dias_int / days_in_year * pmc.porc_int;
}

/// `verfecha`: whether the last payment came early enough for all that accrued in the period to bear interest.
bool bears_on_all_accrued(const Case& c) {
    const InterestSettings& pmc = c.pmc.interest;
    const Date last_payment = c.history.f_ul_pag_ces;
    if (!pmc.int_total) return false;
    c.trace(" verfecha Empleado ", c.emp.empleado, " loc:fulpagces ", last_payment, " Pmc:FIntTotal ", pmc.f_int_total);
    return last_payment && pmc.f_int_total > last_payment;
}

void interest_on_accrued(Case& c) {
    Line& rpt = c.rpt;
    rpt.ces_con_cau = std::max<double>(rpt.ces_con_cau, 0);
    rpt.int_con_act = rpt.ces_con_cau * c.por_int;
    c.trace(" RPT:Ces_Con_Cau ", rpt.ces_con_cau, " Por_Int$ ", c.por_int, " calcint# ", 1);
    rpt.int_con_cau = double{rpt.int_con_act};
    rpt.int_con_act -= rpt.int_con_pag;
}

void interes_normal(Case& c) {
    Line& rpt = c.rpt;
    rpt.int_con_act = rpt.ces_con_act * c.por_int;
    c.trace(" Intereses normal Empleado ", c.emp.empleado, " RPT:Int_Con_Act ", rpt.int_con_act, " RPT:Ces_Con_Act ",
            rpt.ces_con_act, " Por_Int$ ", c.por_int);
    rpt.int_con_cau = rpt.int_con_act + rpt.int_con_pag;
}

}  // namespace

void ces_int(Case& c, Date f_final_d) {
    const InterestSettings& pmc = c.pmc.interest;
    const Calendar calendar = pmc.tip_cld_int.empty() ? c.loc.tip_cld : Calendar{pmc.tip_cld_int};
    const std::string& mode = c.pmc.history.consolidado_ant_shown;
    Line& rpt = c.rpt;

    rpt.f_ult_pag = c.history.fch_ctl_int;
    const double dias_int = dias_interes(c, {rpt.f_ult_pag, f_final_d}, calendar);
    const double dia_int = c.year_days(pmc.dia_int);
    c.por_int = interest_rate(pmc, dias_int, dia_int);
    c.trace("     Pmc:PorcInt ", pmc.porc_int, " Pmc:PorcFijo ", pmc.porc_fijo, " DiasInt$ ", dias_int, " Pmc:DiaInt ",
            dia_int);
    c.trace(" % de Interes Empleado ", c.emp.empleado, " Por_Int$ ", c.por_int, " DiasInt$ ", dias_int, " del ",
            rpt.f_ult_pag, " Al ", f_final_d, " Pmc:DiaInt ", dia_int, " TipCldInt ", calendar.letter,
            " Pmc:ConsolNeg ", c.pmc.accrual.consol_neg, " RPT:Ces_Con_Act ", rpt.ces_con_act);

    const bool calcint = bears_on_all_accrued(c);
    calcint ? interest_on_accrued(c) : interes_normal(c);
    if (c.leaver.retirado) rpt.int_con_cau = rpt.int_con_pag;
    c.trace(" Empleado ", c.emp.empleado, " RPT:Int_Con_Cau ", rpt.int_con_cau, " PMC:IntTotal ", pmc.int_total,
            " calcint# ", calcint, " RPT:Int_Con_Act ", rpt.int_con_act, " RPT:Int_Con_Pag ", rpt.int_con_pag);
    if (c.pmc.history.consolidado_ant == ConsolidadoAnt::A) rpt.int_con_cau -= rpt.int_con_ant;
    c.trace(" Porcentaje de Intereses Empleado ", c.emp.empleado, "  Por_Int$ ", c.por_int, " Dias por Ano ", dia_int,
            " DiasInt$ ", dias_int, " Pmc:IntTotal ", pmc.int_total, " Pmc:FIntTotal ", pmc.f_int_total,
            " loc:fulpagces ", c.history.f_ul_pag_ces, " calcint# ", calcint, " Pmc:ConsolidadoAnt ", mode,
            " Rpt:IntConAnt ", rpt.int_con_ant);

    if (!pmc.rev_int_comp) return;
    rpt.int_con_cau = rpt.ces_con_cau * c.por_int;
    rpt.int_con_act = rpt.int_con_cau - rpt.int_con_pag;
    c.trace(" Calculo de Intereses para Empleado  RPT:Int_Con_Act ", rpt.int_con_act, " RPT:Ces_Con_Cau ",
            rpt.ces_con_cau, " Por_Int$ ", c.por_int, " RPT:Int_Con_Pag ", rpt.int_con_pag, " RPT:Int_Con_Cau ",
            rpt.int_con_cau);
}

}  // namespace vorta::severance
