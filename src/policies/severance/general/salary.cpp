#include "frame/currency.h"
#include "policies/severance/general/worksheet.h"
#include "runtime/day_count.h"

namespace vorta::severance {
namespace {

/// Under "Pmc:Npag" only someone settled this month for passing to an integral salary is liquidated, as a leaver.
bool changed_regime(Worksheet& w) {
    const std::string& rel_salin = w.e.run.vsy.rel_salin;
    w.trace(" Concepto no Liquidado  por Pmc:Npag S RECORDS(QCREG) ", w.data.qcreg.size());
    if (w.data.qcreg.empty()) return false;
    w.trace(" EMP:REL_LABORAL ", w.emp.rel_laboral, " VSY:REL_SALIN ", rel_salin);
    if (w.emp.rel_laboral != rel_salin || !w.data.qcreg.contains(w.emp.empleado)) return false;
    w.emp.estado = "R";
    w.emp.f_retiro = w.loc.fch_fnl_cns;
    w.trace(" NPAG# ", 0, " EMP:ESTADO ", w.emp.estado, " EMP:F_RETIRO ", w.emp.f_retiro);
    return true;
}

void calcular_dias_promedio(Worksheet& w) {
    const SalarySettings& pmc = w.pmc.salary;
    Dates& loc = w.loc;
    Salary& salary = w.salary;
    w.trace(" inicia Calcular_dias_promedio Pmc:MnjDiaSalpro ", pmc.mnj_dia_salpro_shown, " PCE:F_Ult_Cons ",
            loc.f_ult_cons, " INRETIRO# ", w.leaver.in_retiro, " Loc:FchFnlCns ", loc.fch_fnl_cns, " Pmc:FiniAcu ",
            loc.fini_acu);
    if (pmc.mnj_dia_salpro == AverageStart::given_days) return;

    const Date start = pmc.mnj_dia_salpro == AverageStart::at_fini_acu ? loc.fini_acu : loc.fch_ini;
    salary.f_ini = std::max(start, w.emp.f_antiguedad);
    if (pmc.mnj_dia_salpro == AverageStart::after_last_annual_to_leaving && w.leaver.in_retiro)
        loc.f_finacu = loc.fch_fnl_cns;
    const int february = manejofebrero(w, loc.tip_cld);
    const auto count = loc.tip_cld_prm.real() ? days_actual : days_360_end_capped;
    salary.dia_slr_prm = count(salary.f_ini, loc.f_finacu) + (pmc.completes_february ? february : 0);
    w.trace(" Fin CAL_DIASLRPRM F_Ini$ ", salary.f_ini, " LOC:F_FINACU ", loc.f_finacu, " Pmc:DiaSlrPrm ",
            salary.dia_slr_prm, " Pmc:TipCld ", loc.tip_cld_prm.letter, " Loc:TipCld ", loc.tip_cld.letter,
            " DiaFfin$ ", loc.f_finacu.at_most_30th().day(), " sumdiafebrero# ", february, " Pmc:SumFeb ", pmc.sum_feb);
}

/// Counts the absences, and returns those that come off the average's divisor.
double ausencia(Worksheet& w) {
    const SalarySettings& pmc = w.pmc.salary;
    const Emp& emp = w.emp;
    Salary& salary = w.salary;
    if (!pmc.counts_absences) return 0;
    w.trace();
    w.trace(" --------- Inicia Ausencia ----------------- Pmc:TipAu ", pmc.tip_au);

    Date f_ini_a = date_or(pmc.fi_au_ano, w.loc.fch_ini_acm);
    if (emp.fch_l50 >= w.loc.f_ult_cons) f_ini_a = emp.fch_l50;
    if (!w.history.emp_ley50 || f_ini_a < emp.f_antiguedad) f_ini_a = emp.f_antiguedad;
    const Date fi_au = std::max(date_or(pmc.fi_au, f_ini_a), emp.f_antiguedad);
    const Date ff_au = date_or(pmc.ff_au, w.loc.fch_fnl_cns);
    const auto absent = [&](Date from, Date to) {
        return w.timed("O_Revape", [&] { return w.e.drumo.o_revape(emp, from, to, pmc.agrup_cpt_au); });
    };

    w.trace(" Ausencias Totales Pmc:TipAu ", pmc.tip_au, " Pmc:FI_Au ", fi_au, " Pmc:Ff_Au ", ff_au,
            " Pmc:Agrup_Cpt_Au ", pmc.agrup_cpt_au, " F_IniA$ ", f_ini_a);
    salary.dia_aus = absent(fi_au, ff_au);
    w.trace(" Finaliza Ausencias Totales Loc:DiaAus ", salary.dia_aus);
    w.trace(" Ausencias Año Pmc:TipAu ", pmc.tip_au, " F_IniA$ ", f_ini_a, " Loc:FchFnlCns ", w.loc.fch_fnl_cns);
    salary.dias_au_ulta = absent(f_ini_a, w.loc.fch_fnl_cns);
    w.trace(" Finaliza Ausencias Año diasAuUlta$  ", salary.dias_au_ulta);

    double for_average = 0;
    if (pmc.aplica_au == AbsencesOff::of_the_year) for_average = salary.dias_au_ulta;
    if (pmc.aplica_au == AbsencesOff::all) for_average = salary.dia_aus;
    w.trace(" Dias de Ausencia Ultimo Ano ", salary.dias_au_ulta, " Dias de Ausencia Total ", salary.dia_aus,
            " Pmc:APlicaAU ", pmc.aplica_au_shown);
    w.trace(" Dias de Ausencia Total ", salary.dia_aus, " Dias de Ausencia Para Promedio ", for_average, " Dias Bsv ",
            pmc.dias_bsv, " Pmc:DiaSlrPrm ", salary.dia_slr_prm, " Pmc:DiasbsvIPrm ", pmc.diasbsv_iprm_shown);
    w.trace(" ANTES DE Pmc:DiaSlrPrm ", salary.dia_slr_prm, " Pmc:DiasBsV ", pmc.dias_bsv);
    return for_average;
}

double basic_salary(Worksheet& w) {
    static const Hsl none;
    const Hsl* found = w.e.drumo.o_cnshsl(w.emp, w.f_cierre);
    const Hsl& hsl = found ? *found : none;
    const Tnm& tnm = *w.e.drumo.tnm(w.emp);
    const double monthly = w.e.drumo.monthly_basic(w.emp, hsl.salario);
    w.trace(" Loc:SlrBscMes ", monthly, " HSL:SALARIO ", hsl.salario, " TNM:Dias_P ", tnm.dias_p, " TNM:Hrs_Dia ",
            tnm.hrs_dia, " TNM:HORS_POR_MES ", tnm.hors_por_mes, " GLO:HSLFCT ", 1, " EMP:F_Ult_Salar ",
            w.emp.f_ult_salar, " JORNADA ", w.emp.jornada, " HSL:CNSHSL ", hsl.cnshsl, " HSL:F_AUMENTO ",
            hsl.f_aumento);
    if (monthly <= 0) throw BadData{concat(" Revise ", w.emp.empleado, " ", w.emp.apellido, " Empleado sin Basico ")};
    return monthly;
}

void average_salary(Worksheet& w, double absences) {
    const SalarySettings& pmc = w.pmc.salary;
    w.trace(" Basico ", w.rpt.slr_bsc_mes, " Glo:F_Cierre ", w.loc.f_cierre_d, " loc:F_CierreD ", w.loc.f_cierre_d);
    w.trace(" ", w.loc.f_cierre_d, " dolares antes ");

    Prs prs = pmc.prs;
    prs.f_fin = w.loc.f_finacu;
    prs.diaslrprm = w.salary.dia_slr_prm;
    prs.tipcld = w.loc.tip_cld_prm.letter;
    prs.diasause = absences;
    if (w.pmc.debug_all) w.e.log("         ");
    const AverageSalary average = w.timed("O_PromSal", [&] { return w.e.o_promsal(prs); });
    if (average.value <= 0 && !w.pmc.leavers.fctrol_ret)
        throw BadData{concat("Empleado sin Salario Calculado Revise ", w.emp.empleado, " ", w.emp.apellido)};

    w.trace(" ", w.f_cierre, " dolares DESPUES ");
    w.salary.prom_mes = cambiarmoneda(w.e.drumo, w.emp, {pmc.mnj_moneda, w.f_cierre, average.value}, w.trace);
    w.salary.w_diascalctt = average.w_diascalctt;
    w.trace(" Promedio ", w.salary.prom_mes, " Pmc:ClaseSal ", prs.clasesal, " **RPT:CesPagAct ", w.rpt.ces_pag_act);
}

void trace_set_up(const Worksheet& w) {
    const SalarySettings& pmc = w.pmc.salary;
    const Dates& loc = w.loc;
    w.trace(" 1. Pmc:DiaSlrPrm ", pmc.prs.diaslrprm);
    w.trace(" --ANTES DE O_PrdAct ");
    w.trace(" Glo:F_Cierre ", w.f_cierre, " Pmc:LiqFechaFinMes ", w.pmc.gates.liq_fecha_fin_mes);
    w.trace(" PCE:F_Ult_Cons ", loc.f_ult_cons, " Loc:FchFnlCns ", loc.fch_fnl_cns, " EMP:F_Antiguedad ",
            w.emp.f_antiguedad, " Pmc:MnjDiaSalpro ", pmc.mnj_dia_salpro_shown, " Pmc:TipCld ", loc.tip_cld_prm.letter,
            " Pmc:Ext_dias ", pmc.ext_dias, " Pmc:Ext_Div ", pmc.ext_div);
    w.trace(" Pmc:DiasBsV ", pmc.dias_bsv, " Pmc:FiniAcu ", loc.fini_acu, " Pmc:TpInfCnsl ",
            w.pmc.payments.tp_inf_cnsl_shown, " Pmc:DiaSlrPrm ", w.salary.dia_slr_prm, " Pmc:FiniAcu ", loc.fini_acu);
}

void trace_window(const Worksheet& w) {
    const SalarySettings& pmc = w.pmc.salary;
    const double fallback = pmc.prs.ext_agrup.empty() ? 0 : w.salary.dia_slr_prm;
    w.trace(" Tipo Salario (Pmc:Tipo_Sal) ", pmc.prs.tipo_sal, " Pmc:Ext_dias ", positive_or(pmc.ext_dias, fallback),
            " Pmc:Ext_Div ", positive_or(pmc.ext_div, fallback), " Tipo de Calendario (Pmc:TipCld) ",
            w.loc.tip_cld_prm.letter, " Pmc:MnjDiaSalpro ", pmc.mnj_dia_salpro_shown, " Pmc:Agrup_Cpt_BA ",
            pmc.prs.agrup_cpt_ba, " Pmc:DiaSlrPrm ", w.salary.dia_slr_prm, " Pmc:TipCldCes ", w.pmc.gates.tip_cld_ces,
            " loc:TipCld ", w.loc.tip_cld.letter);
}

}  // namespace

bool liquida(Worksheet& w) {
    if (w.pmc.gates.npag && !changed_regime(w)) return false;

    const int given_days = w.pmc.salary.prs.diaslrprm;
    const std::string& severance_calendar = w.pmc.gates.tip_cld_ces;
    w.loc.tip_cld = severance_calendar.empty() ? w.loc.tip_cld_prm : Calendar{severance_calendar};
    w.salary.dia_slr_prm = given_days;
    if (given_days <= 0) w.salary.dia_slr_prm = w.loc.tip_cld_prm.commercial() ? 360 : 365;
    trace_set_up(w);
    calcular_dias_promedio(w);
    trace_window(w);
    const double absences = ausencia(w);
    if (w.pmc.salary.diasbsv_iprm) w.trace(" Nuevos Dias Bsv (Pmc:DiasBsV) ", w.salary.dia_slr_prm);

    w.rpt.slr_bsc_mes = basic_salary(w);
    average_salary(w, absences);
    liquidar_ces(w);
    return true;
}

}  // namespace vorta::severance
