#include "policies/vacation_balance/salary.h"

#include "frame/currency.h"
#include "runtime/day_count.h"

namespace vorta::vacation_balance {
namespace {

/// `periodos_nomina`: the end of the last closed ordinary pay period, or no date.
Date last_closed_period_end(const Turn& t) {
    for (const Cpr& period : pay_periods(t) | std::views::reverse)
        if (!period.estado.empty() && period.tipoperiodo.empty() && period.f_fin <= t.f_consol) return period.f_fin;
    return {};
}

Date average_date(const Turn& t) { return t.pmc.liq_fecha_fin_mes == ToPeriodEnd::average ? t.f_finacu : t.f_consol; }

double absence_days(const Turn& t, Date from, Date to) {
    const Stopwatch stopwatch{t, "O_Revape"};
    const double days = t.e.drumo.o_revape(t.emp, from, to, t.pmc.absences.agrup_cpt_au);
    stopwatch.stop();
    return days;
}

}  // namespace

int average_days(const Turn& t) {
    const int configured = t.pmc.salary.prs.diaslrprm;
    if (configured > 0) return configured;
    return t.commercial() ? 360 : 365;
}

Date accumulation_end(const Turn& t) { return date_or(t.pmc.salary.ffin_acu, average_date(t)); }

Date leaving_date_or(const Turn& t, Date otherwise) {
    const bool left = t.emp.estado == "R" && t.emp.f_retiro.year_month() <= t.f_consol.year_month();
    return t.pmc.leavers.ctrol_ret && left ? t.emp.f_retiro : otherwise;
}

AverageWindow average_window(const Turn& t, WindowEnd end) {
    const SalarySettings& pmc = t.pmc.salary;
    const Date ffin_acu = accumulation_end(t);
    int days = average_days(t);
    Date from = average_date(t) - days;
    Date to = t.f_consol;
    t.trace(" Tipo Salario (Pmc:Tipo_Sal) ", pmc.prs.tipo_sal, t.pmc["Pmc:PerVac"], " Tipo de Calendario (Pmc:TipCld) ",
            t.tip_cld, " EMP:REL_SINDICAL ", t.emp.rel_sindical, " loc:f_consol ", t.f_consol, " Pmc:DiaSlrPrm ", days,
            " LOC:F_FINACU ", t.f_finacu, t.pmc["Pmc:LiqFechaFinMes"]);

    if (end == WindowEnd::ffin_acu) {
        t.trace(t.pmc["Pmc:CtrolRet"], " Loc:FchIniAcm ", from, " Pmc:FfinAcu ", ffin_acu, " EMP:F_RETIRO ",
                t.emp.f_retiro, " loc:f_consol ", t.f_consol, " loc:FchFinAcm ", ffin_acu);
        to = leaving_date_or(t, ffin_acu);
        t.trace(t.pmc["Pmc:CtrolRet"], " loc:FchFinAcm ", to);
    }
    if (pmc.fini_acu_prom) {
        from = pmc.fini_acu_prom;
        days = t.commercial() ? days_360_uncapped(from, ffin_acu) : days_actual(from, ffin_acu);
        t.trace(" Loc:FchIniAcm ", from, " Pmc:FfinAcu ", ffin_acu, " Pmc:DiaSlrPrm ", days, " Pmc:TipCld ", t.tip_cld);
    }
    if (t.commercial()) from = o_fchcomercial(ffin_acu, days);
    t.trace(" Fecha Ini ", from, " Fecha Fin ", t.f_consol);
    if (t.emp.f_antiguedad > from) {
        from = t.emp.f_antiguedad;
        t.trace(" Fecha por Antiguedad ", from, " Fecha Fin ", t.f_consol);
    }
    if (pmc.ult_per_cer) to = date_or(last_closed_period_end(t), to);
    t.trace(" Fecha para Acumulados ", to, " Fecha Consolidacion   ", t.f_consol, " Dias de acumulado ", days,
            " Dias Basico ", pmc.dias_bsv_i_acu ? days : pmc.dias_bsv, t.pmc["Pmc:APlicaAU"]);
    return {from, to, days};
}

double Absences::count(AbsenceCount which) const {
    switch (which) {
        case AbsenceCount::average_window: return dias_au_ulta;
        case AbsenceCount::total: return total;
        case AbsenceCount::deducted: return dia_aus;
        case AbsenceCount::none: break;
    }
    return 0;
}

Absences hallar_aus_enk(const Turn& t, const AverageWindow& window, TotalAbsencesFrom from) {
    const AbsenceSettings& pmc = t.pmc.absences;
    Absences absences;
    if (pmc.tip_au) {
        const bool since_hire = from == TotalAbsencesFrom::hire_date && pmc.aplica_au == AbsenceCount::total;
        const Date fi_au =
            std::max(since_hire ? pmc.fi_au : date_or(pmc.fi_au, window.fch_ini_acm), t.emp.f_antiguedad);
        const Date ff_au = date_or(pmc.ff_au, t.f_consol);
        t.trace(" --Pmc:FI_Au ", fi_au, " Pmc:Ff_Au ", ff_au, " Loc:FchIniAcm ", window.fch_ini_acm, " loc:f_consol",
                t.f_consol, t.pmc["Pmc:TipAu"], " Pmc:Agrup_Cpt_Au ", pmc.agrup_cpt_au);
        t.trace(" --Inicia Ausencia Total Pmc:FI_Au ", fi_au, " Pmc:Ff_Au ", ff_au, t.pmc["Pmc:TipAu"],
                " Pmc:Agrup_Cpt_Au ", pmc.agrup_cpt_au);
        absences.total = absence_days(t, fi_au, ff_au);
        t.trace(" --Inicia Ausencia Año Loc:FchIniAcm ", window.fch_ini_acm, " loc:f_consol ", t.f_consol,
                t.pmc["Pmc:TipAu"], " Pmc:Agrup_Cpt_Au ", pmc.agrup_cpt_au);
        absences.dias_au_ulta = absence_days(t, window.fch_ini_acm, t.f_consol);
        t.trace(" --Dias de Ausencia Ultimo Ano ", absences.dias_au_ulta, " --Dias de Ausencia Total ", absences.total,
                t.pmc["Pmc:APlicaAU"]);
        absences.dia_aus = absences.count(pmc.aplica_au);
    }
    t.trace(" Dias de Ausencia Total ", absences.total, " Dias de Ausencia Para Restar ", absences.dia_aus,
            " Pmc:DiaSlrPrm ", window.dia_slr_prm);
    return absences;
}

Salary basic_salary(const Turn& t, Date date, int dia_slr_prm) {
    const AverageSalary basic = t.e.drumo.o_promsal(
        t.emp, {.tipo_sal = "B", .f_fin = date, .diaslrprm = dia_slr_prm, .tipcld = t.tip_cld.letter, .clasesal = "M"});
    if (basic.value <= 0 && t.active())
        throw BadData{concat(" Revise ", t.emp.empleado, " ", t.emp.apellido, " Empleado sin Basico ")};
    t.trace(" Basico ", basic.value);
    return {.slr_bsc_mes = basic.value, .w_diascalctt = basic.w_diascalctt};
}

Prs average_request(const Turn& t, const AverageWindow& window, double dias_ause) {
    Prs prs = t.pmc.salary.prs;
    prs.f_fin = window.fch_fin_acm;
    prs.diaslrprm = window.dia_slr_prm;
    prs.tipcld = t.tip_cld.letter;
    prs.diasause = dias_ause;
    return prs;
}

void add_average(Salary& salary, const Turn& t, const AverageWindow& window, const Absences& absences) {
    const double dias_ause = absences.count(t.pmc.absences.au_promedio);
    t.trace(t.pmc["Pmc:AUPromedio"], " Prs:DiasAuse ", dias_ause, " diasAuUlta$ ", absences.dias_au_ulta, " DiaAus$ ",
            absences.dia_aus, " Pmc:DiaSlrPrm ", window.dia_slr_prm, " Pmc:SalFijo ", t.pmc.salary.sal_fijo);

    const Stopwatch stopwatch{t, "O_PromSal"};
    if (t.pmc.salary.sal_fijo > 0) {
        salary.prom_mes = t.pmc.salary.sal_fijo;
    } else {
        const AverageSalary average = t.e.o_promsal(average_request(t, window, dias_ause));
        salary.prom_mes = average.value;
        salary.w_diascalctt = average.w_diascalctt;
    }
    stopwatch.stop();

    if (salary.prom_mes <= 0 && t.active())
        throw BadData{concat("Empleado sin Salario Calculado Revise ", t.emp.empleado, " ", t.emp.apellido)};
    t.trace(" Promedio ", salary.prom_mes);
}

void salario_otra_moneda(Salary& salary, const Turn& t) {
    salary.prom_mes = cambiarmoneda(t.e.drumo, t.emp, {"F", t.f_cierre, salary.prom_mes}, t.trace);
}

void add_daily_average(Salary& salary, const Turn& t, const Payroll& payroll) {
    salary.prom_dia = payroll.daily(salary.prom_mes);
    t.trace(" Promedio Dia ", salary.prom_dia);
}

}  // namespace vorta::vacation_balance
