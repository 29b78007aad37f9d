#include "frame/currency.h"
#include "policies/severance/general/case.h"
#include "runtime/day_count.h"

namespace vorta::severance {
namespace {

/// Under "Pmc:Npag" only someone settled this month for passing to an integral salary is liquidated, as a leaver.
bool changed_regime(Case& c) {
    const std::string& rel_salin = c.e.run.vsy.rel_salin;
    c.trace(" Concepto no Liquidado  por Pmc:Npag S RECORDS(QCREG) ", c.data.qcreg.size());
    if (c.data.qcreg.empty()) return false;
    c.trace(" EMP:REL_LABORAL ", c.emp.rel_laboral, " VSY:REL_SALIN ", rel_salin);
    if (c.emp.rel_laboral != rel_salin || !c.data.qcreg.contains(c.emp.empleado)) return false;
    c.emp.estado = "R";
    c.emp.f_retiro = c.loc.fch_fnl_cns;
    c.trace(" NPAG# ", 0, " EMP:ESTADO ", c.emp.estado, " EMP:F_RETIRO ", c.emp.f_retiro);
    return true;
}

void calcular_dias_promedio(Case& c) {
    const SalarySettings& pmc = c.pmc.salary;
    Dates& loc = c.loc;
    Salary& salary = c.salary;
    c.trace(" inicia Calcular_dias_promedio Pmc:MnjDiaSalpro ", pmc.mnj_dia_salpro_shown, " PCE:F_Ult_Cons ",
            loc.f_ult_cons, " INRETIRO# ", c.leaver.in_retiro, " Loc:FchFnlCns ", loc.fch_fnl_cns, " Pmc:FiniAcu ",
            loc.fini_acu);
    if (pmc.mnj_dia_salpro == AverageStart::given_days) return;

    const Date start = pmc.mnj_dia_salpro == AverageStart::at_fini_acu ? loc.fini_acu : loc.fch_ini;
    salary.f_ini = std::max(start, c.emp.f_antiguedad);
    if (pmc.mnj_dia_salpro == AverageStart::after_last_annual_to_leaving && c.leaver.in_retiro)
        loc.f_finacu = loc.fch_fnl_cns;
    const int february = manejofebrero(c, loc.tip_cld);
    const auto count = loc.tip_cld_prm.real() ? days_actual : days_360_end_capped;
    salary.dia_slr_prm = count(salary.f_ini, loc.f_finacu) + (pmc.completes_february ? february : 0);
    c.trace(" Fin CAL_DIASLRPRM F_Ini$ ", salary.f_ini, " LOC:F_FINACU ", loc.f_finacu, " Pmc:DiaSlrPrm ",
            salary.dia_slr_prm, " Pmc:TipCld ", loc.tip_cld_prm.letter, " Loc:TipCld ", loc.tip_cld.letter,
            " DiaFfin$ ", loc.f_finacu.at_most_30th().day(), " sumdiafebrero# ", february, " Pmc:SumFeb ", pmc.sum_feb);
}

/// Counts the absences, and returns those that come off the average's divisor.
double ausencia(Case& c) {
    const SalarySettings& pmc = c.pmc.salary;
    const Emp& emp = c.emp;
    Salary& salary = c.salary;
    if (!pmc.counts_absences) return 0;
    c.trace();
    c.trace(" --------- Inicia Ausencia ----------------- Pmc:TipAu ", pmc.tip_au);

    Date f_ini_a = date_or(pmc.fi_au_ano, c.loc.fch_ini_acm);
    if (emp.fch_l50 >= c.loc.f_ult_cons) f_ini_a = emp.fch_l50;
    if (!c.history.emp_ley50 || f_ini_a < emp.f_antiguedad) f_ini_a = emp.f_antiguedad;
    const Date fi_au = std::max(date_or(pmc.fi_au, f_ini_a), emp.f_antiguedad);
    const Date ff_au = date_or(pmc.ff_au, c.loc.fch_fnl_cns);
    const auto absent = [&](Date from, Date to) {
        return c.timed("O_Revape", [&] { return c.e.drumo.o_revape(emp, from, to, pmc.agrup_cpt_au); });
    };

    c.trace(" Ausencias Totales Pmc:TipAu ", pmc.tip_au, " Pmc:FI_Au ", fi_au, " Pmc:Ff_Au ", ff_au,
            " Pmc:Agrup_Cpt_Au ", pmc.agrup_cpt_au, " F_IniA$ ", f_ini_a);
    salary.dia_aus = absent(fi_au, ff_au);
    c.trace(" Finaliza Ausencias Totales Loc:DiaAus ", salary.dia_aus);
    c.trace(" Ausencias Año Pmc:TipAu ", pmc.tip_au, " F_IniA$ ", f_ini_a, " Loc:FchFnlCns ", c.loc.fch_fnl_cns);
    salary.dias_au_ulta = absent(f_ini_a, c.loc.fch_fnl_cns);
    c.trace(" Finaliza Ausencias Año diasAuUlta$  ", salary.dias_au_ulta);

    double for_average = 0;
    if (pmc.aplica_au == AbsencesOff::of_the_year) for_average = salary.dias_au_ulta;
    if (pmc.aplica_au == AbsencesOff::all) for_average = salary.dia_aus;
    c.trace(" Dias de Ausencia Ultimo Ano ", salary.dias_au_ulta, " Dias de Ausencia Total ", salary.dia_aus,
            " Pmc:APlicaAU ", pmc.aplica_au_shown);
    c.trace(" Dias de Ausencia Total ", salary.dia_aus, " Dias de Ausencia Para Promedio ", for_average, " Dias Bsv ",
            pmc.dias_bsv, " Pmc:DiaSlrPrm ", salary.dia_slr_prm, " Pmc:DiasbsvIPrm ", pmc.diasbsv_iprm_shown);
    c.trace(" ANTES DE Pmc:DiaSlrPrm ", salary.dia_slr_prm, " Pmc:DiasBsV ", pmc.dias_bsv);
    return for_average;
}

double basic_salary(Case& c) {
    static const Hsl none;
    const Hsl* found = c.e.drumo.o_cnshsl(c.emp, c.f_cierre);
    const Hsl& hsl = found ? *found : none;
    const Tnm& tnm = *c.e.drumo.tnm(c.emp);
    const double monthly = c.e.drumo.monthly_basic(c.emp, hsl.salario);
    c.trace(" Loc:SlrBscMes ", monthly, " HSL:SALARIO ", hsl.salario, " TNM:Dias_P ", tnm.dias_p, " TNM:Hrs_Dia ",
            tnm.hrs_dia, " TNM:HORS_POR_MES ", tnm.hors_por_mes, " GLO:HSLFCT ", 1, " EMP:F_Ult_Salar ",
            c.emp.f_ult_salar, " JORNADA ", c.emp.jornada, " HSL:CNSHSL ", hsl.cnshsl, " HSL:F_AUMENTO ",
            hsl.f_aumento);
    if (monthly <= 0) throw BadData{concat(" Revise ", c.emp.empleado, " ", c.emp.apellido, " Empleado sin Basico ")};
    return monthly;
}

void average_salary(Case& c, double absences) {
    const SalarySettings& pmc = c.pmc.salary;
    c.trace(" Basico ", c.rpt.slr_bsc_mes, " Glo:F_Cierre ", c.loc.f_cierre_d, " loc:F_CierreD ", c.loc.f_cierre_d);
    c.trace(" ", c.loc.f_cierre_d, " dolares antes ");

    Prs prs = pmc.prs;
    prs.f_fin = c.loc.f_finacu;
    prs.diaslrprm = c.salary.dia_slr_prm;
    prs.tipcld = c.loc.tip_cld_prm.letter;
    prs.diasause = absences;
    if (c.pmc.debug_all) c.e.log("         ");
    const AverageSalary average = c.timed("O_PromSal", [&] { return c.e.o_promsal(prs); });
    if (average.value <= 0 && !c.pmc.leavers.fctrol_ret)
        throw BadData{concat("Empleado sin Salario Calculado Revise ", c.emp.empleado, " ", c.emp.apellido)};

    c.trace(" ", c.f_cierre, " dolares DESPUES ");
    c.salary.prom_mes = cambiarmoneda(c.e.drumo, c.emp, {pmc.mnj_moneda, c.f_cierre, average.value}, c.trace);
    c.salary.w_diascalctt = average.w_diascalctt;
    c.trace(" Promedio ", c.salary.prom_mes, " Pmc:ClaseSal ", prs.clasesal, " **RPT:CesPagAct ", c.rpt.ces_pag_act);
}

void trace_set_up(const Case& c) {
    const SalarySettings& pmc = c.pmc.salary;
    const Dates& loc = c.loc;
    c.trace(" 1. Pmc:DiaSlrPrm ", pmc.prs.diaslrprm);
    c.trace(" --ANTES DE O_PrdAct ");
    c.trace(" Glo:F_Cierre ", c.f_cierre, " Pmc:LiqFechaFinMes ", c.pmc.gates.liq_fecha_fin_mes);
    c.trace(" PCE:F_Ult_Cons ", loc.f_ult_cons, " Loc:FchFnlCns ", loc.fch_fnl_cns, " EMP:F_Antiguedad ",
            c.emp.f_antiguedad, " Pmc:MnjDiaSalpro ", pmc.mnj_dia_salpro_shown, " Pmc:TipCld ", loc.tip_cld_prm.letter,
            " Pmc:Ext_dias ", pmc.ext_dias, " Pmc:Ext_Div ", pmc.ext_div);
    c.trace(" Pmc:DiasBsV ", pmc.dias_bsv, " Pmc:FiniAcu ", loc.fini_acu, " Pmc:TpInfCnsl ",
            c.pmc.payments.tp_inf_cnsl_shown, " Pmc:DiaSlrPrm ", c.salary.dia_slr_prm, " Pmc:FiniAcu ", loc.fini_acu);
}

void trace_window(const Case& c) {
    const SalarySettings& pmc = c.pmc.salary;
    const double fallback = pmc.prs.ext_agrup.empty() ? 0 : c.salary.dia_slr_prm;
    c.trace(" Tipo Salario (Pmc:Tipo_Sal) ", pmc.prs.tipo_sal, " Pmc:Ext_dias ", positive_or(pmc.ext_dias, fallback),
            " Pmc:Ext_Div ", positive_or(pmc.ext_div, fallback), " Tipo de Calendario (Pmc:TipCld) ",
            c.loc.tip_cld_prm.letter, " Pmc:MnjDiaSalpro ", pmc.mnj_dia_salpro_shown, " Pmc:Agrup_Cpt_BA ",
            pmc.prs.agrup_cpt_ba, " Pmc:DiaSlrPrm ", c.salary.dia_slr_prm, " Pmc:TipCldCes ", c.pmc.gates.tip_cld_ces,
            " loc:TipCld ", c.loc.tip_cld.letter);
}

}  // namespace

bool liquida(Case& c) {
    if (c.pmc.gates.npag && !changed_regime(c)) return false;

    const int given_days = c.pmc.salary.prs.diaslrprm;
    const std::string& severance_calendar = c.pmc.gates.tip_cld_ces;
    c.loc.tip_cld = severance_calendar.empty() ? c.loc.tip_cld_prm : Calendar{severance_calendar};
    c.salary.dia_slr_prm = given_days;
    if (given_days <= 0) c.salary.dia_slr_prm = c.loc.tip_cld_prm.commercial() ? 360 : 365;
    trace_set_up(c);
    calcular_dias_promedio(c);
    trace_window(c);
    const double absences = ausencia(c);
    if (c.pmc.salary.diasbsv_iprm) c.trace(" Nuevos Dias Bsv (Pmc:DiasBsV) ", c.salary.dia_slr_prm);

    c.rpt.slr_bsc_mes = basic_salary(c);
    average_salary(c, absences);
    liquidar_ces(c);
    return true;
}

}  // namespace vorta::severance
