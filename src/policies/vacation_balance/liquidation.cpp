#include "policies/vacation_balance/liquidation.h"

namespace vorta::vacation_balance {

bool concept_is_paid(const Case& c) {
    const Settings& pmc = c.pmc;
    c.trace(pmc["Pmc:Npag"], " RELACION LABORAL ", c.emp.rel_laboral);
    if (pmc.npag) {
        c.trace(" Concepto no Liquidado  por S");
        return false;
    }
    c.trace(pmc["Pmc:Anticipos"], pmc["Pmc:ValFecSalRea"], pmc["Pmc:ConsVacDinero"], pmc["Pmc:Agrup_Cpt_VAC"],
            pmc["Pmc:PagAnoACU"], " Pmc:FiniAcu ", pmc.payments.fini_acu, " Pmc:PerVac ", pmc.service.per_vac);
    c.trace(" Pmc:FiniAcuProm ", pmc.salary.fini_acu_prom, pmc["Pmc:DiasBsvIAcu"], pmc["Pmc:SUSPENSION"],
            " Pmc:FiniAcuProm ", pmc.salary.fini_acu_prom, " Pmc:PropDias ", pmc.service.prop_dias, " Pmc:SalFijo ",
            pmc.salary.sal_fijo, pmc["Pmc:DiasDivSlr"]);
    return true;
}

void list_days(Liquidation& liq, const Case& c, int decimals) {
    const Accrual& accrual = liq.accrual;
    Line& rpt = liq.rpt;
    rpt.slr_bse_liq = liq.salary.prom_mes;
    rpt.dias_ant = accrual.dia_ttl;
    rpt.dias_ausen = accrual.dia_aus;
    rpt.periodos = accrual.periods();
    rpt.cancelados = accrual.listed_cancelados;
    rpt.dia_ttl_emp = accrual.periods() * accrual.dias_vac;
    rpt.dia_sld_emp = round_to(accrual.pending_periods() * accrual.dias_vac, decimals);
    rpt.dias_cancel = accrual.cancelados * accrual.dias_vac;
    rpt.dias_pryv = accrual.dias_vac;
    rpt.dias_pryp = c.pmc.premium.prim_vac;
    if (rpt.cancelados > 0) rpt.fechas = accrual.planned;
}

void value_pending_days(Liquidation& liq, const Case& c, int decimals) {
    const Accrual& accrual = liq.accrual;
    Line& rpt = liq.rpt;
    if (c.pmc.redondeo == Rounding::whole_days) rpt.dia_sld_emp = round_to(rpt.dia_sld_emp);
    rpt.vlr_sld_emp = round_to(rpt.dia_sld_emp * liq.salary.prom_dia, decimals);
    if (c.pmc.wording.rounding == TraceWording::Rounding::full) {
        c.trace(" **Despues de redondeo RPT:Dia_Sld_Emp ", rpt.dia_sld_emp, " loc:PromDia ", liq.salary.prom_dia,
                " RPT:Vlr_Sld_Emp ", rpt.vlr_sld_emp, c.pmc["Pmc:Redondeo"]);
    } else if (c.pmc.wording.rounding == TraceWording::Rounding::brief) {
        c.trace(" **Despues redondeo", c.pmc["Pmc:Redondeo"], " RPT:Dia_Sld_Emp ", rpt.dia_sld_emp, " RPT:Vlr_Sld_Emp ",
                rpt.vlr_sld_emp);
    }
    c.trace(" Saldo despues ", accrual.sld_ttl, " DiaAno$ ", accrual.dia_ano, " Pmc:Dias_Vac ", accrual.dias_vac,
            " loc:PromDia ", liq.salary.prom_dia, " RPT:Vlr_Sld_Emp ", rpt.vlr_sld_emp, " Rpt:cancelados ",
            rpt.cancelados, " Rpt:DiasCancel ", rpt.dias_cancel, " cancelados ", accrual.cancelados);
}

double prop_dias(const Liquidation& liq, const Case& c) {
    const double days = c.pmc.service.prop_dias;
    const double dias_vac = liq.accrual.dias_vac;
    if (days <= 0 || dias_vac <= 0) return 1;
    c.trace(" PROPDIAS LOC:consolidadototal ", liq.rpt.vlr_sld_emp, " Pmc:PropDias ", days, " Pmc:Dias_Vac ", dias_vac);
    c.trace(" RPT:Vlr_Sld_Emp ", liq.rpt.vlr_sld_emp * days / dias_vac, " Pmc:PropDias ", days, " Pmc:Dias_Vac ",
            dias_vac);
    return days / dias_vac;
}

void premium_by_kind(Liquidation& liq, const Case& c, const Payroll& payroll, ValuePremiumDays days) {
    const PremiumSettings& pmc = c.pmc.premium;
    const Salary& salary = liq.salary;
    const double years = liq.accrual.pending_periods();
    const double slr_prim = pmc.on_basic ? payroll.daily(salary.slr_bsc_mes) : salary.prom_dia;
    Line& rpt = liq.rpt;
    switch (pmc.tp_prim) {
        case PremiumKind::days:
            rpt.dia_prm_emp = years * pmc.prim_vac;
            rpt.vlr_prm_emp = rpt.dia_prm_emp * slr_prim;
            break;
        case PremiumKind::value:
            // Stored rows hold money in their days; it must stay.
            rpt.dia_prm_emp = days == ValuePremiumDays::money ? years * pmc.prim_vac : years;
            rpt.vlr_prm_emp = years * pmc.prim_vac;
            break;
        case PremiumKind::monthly_salary:
            rpt.dia_prm_emp = years * pmc.prim_vac;
            rpt.vlr_prm_emp = years * salary.prom_mes;
            break;
        case PremiumKind::none: break;
    }
    c.trace(" Proyeccion Prima ", pmc.prim_vac, " Saldo ", liq.accrual.sld_ttl, " Dias Ano ", liq.accrual.dia_ano,
            " dias prima ", rpt.dia_prm_emp, " LOC:SLR_PRIM ", slr_prim, " RPT:Vlr_Prm_Emp ", rpt.vlr_prm_emp,
            " RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, " Pmc:Dias_Vac ", liq.accrual.dias_vac, " Loc:PromMes ",
            salary.prom_mes, c.pmc["Pmc:tbl_antg"]);
}

bool prima_antiguedad(Liquidation& liq, const Case& c, const Payroll& payroll) {
    const PremiumSettings& pmc = c.pmc.premium;
    const Tag* tag = c.e.drumo.o_tbantg(pmc.tbl_antg, c.f_consol, c.emp.f_antiguedad, pmc.dias_antg);
    if (!tag) return false;
    const double prom_dia = liq.salary.prom_dia;
    if (tag->tp_prim == "V") liq.rpt.vlr_prm_emp += tag->var_antg_01;
    if (tag->tp_prim == "P") liq.rpt.vlr_prm_emp += tag->var_antg_01 / 100 * (prom_dia * payroll.tnm.dias_p);
    if (tag->tp_prim == "D") liq.rpt.vlr_prm_emp += tag->var_antg_01 * prom_dia;
    return true;
}

void pag_prima(Liquidation& liq, const Case& c, const Payroll& payroll, ValuePremiumDays days) {
    const PremiumSettings& pmc = c.pmc.premium;
    if (pmc.nprima) return c.trace(" Prima no Liquidada  por S");
    if (c.trace)
        c.trace(" Tipo de Prima ", c.pmc.variables.text("Pmc:Tp_Prim"), " Dias Prima ", pmc.prim_vac, " loc:PromDia ",
                liq.salary.prom_dia);
    premium_by_kind(liq, c, payroll, days);
    if (!pmc.tbl_antg.empty()) prima_antiguedad(liq, c, payroll);
}

}  // namespace vorta::vacation_balance
