#include "frame/currency.h"
#include "policies/common/routines.h"
#include "policies/other/seniority.h"
#include "runtime/day_count.h"

namespace vorta::other {

SenioritySettings::SenioritySettings(PolicyRun& run, const ConceptVariables& v, Scheme which)
    : scheme{which},
      npag{v.text(pmc("Pmc:Npag"))},
      tip_cld{v.text(pmc("Pmc:TipCld"))},
      tip_cld_prom{v.text(pmc("Pmc:TipCldProm"))},
      prs{average_salary_settings(v)},
      absences{v},
      f_ul_pag{v.date(pmc("Pmc:F_UlPag"))},
      dias_semestre{v.number(pmc("Pmc:Dias_semestre"))},
      dias_minimos{v.number(pmc("Pmc:Dias_Minimos"))},
      div_dias{v.number(pmc("Pmc:DivDias"))},
      divisor{whole_count(v, pmc("Pmc:Divisor"))},
      completes_february{!v.is(pmc("Pmc:MnjFebrero"), "N")},
      calcula_dias{padded(v.text(pmc("Prs:CalculaDias")), 4)},
      sal_min_lega{run.drumo.leeresso_p(run.f_cierre.ano())} {
    if (prs.diaslrprm <= 0) prs.diaslrprm = in_days() ? 180 : 360;
}

namespace {

/// SPRAN accrues over five years of 360 days, whatever the step and the calendar. Stored balances rest on that.
constexpr double percentage_period = 1800;

/// The seniority that the employee is working towards: the next step, or the year begun.
double target_years(const Employee& e, const SenioritySettings& pmc, double years) {
    if (!pmc.in_days()) return (whole(years / pmc.divisor) + 1) * pmc.divisor;
    const double completed = whole(years);
    e.trace(" TIEMPO ", years, " ENTERO ", completed, " DECIMAL ", years - completed);
    const double begun = years > completed ? completed + 1 : completed;
    e.trace(" TIEMPO FINAL ", begun);
    return begun;
}

double table_value(Employee& e, const std::string& clase_antg, double tiempo) {
    if (e.trace) e.trace(" FILTRADO TAG ", sql::Statement{"TAG.CLASE_ANTG = ?", clase_antg});
    const Tag* row = e.drumo.seniority_row(clase_antg, tiempo);
    const double value = row ? row->var_antg_01 : 0;
    if (value <= 0) e.trace(" No encontro tabla ", clase_antg, " ", row != nullptr, " ", value);
    return value;
}

/// Sets the line's period, seniority and table value.
void dias_pagar(Employee& e, const SenioritySettings& pmc, const SeniorityCase& who, int dias_ant,
                SeniorityLine& line) {
    const double year = positive_or(pmc.dias_semestre, who.commercial() ? 360 : 365);
    line.period = pmc.in_days() ? positive_or(whole(year), 360) : percentage_period;
    e.trace(" Dias del Año ", line.period);
    e.trace(" IR DIAS_PAGAR DIASANT ", dias_ant, " Pmc:Dias_semestre ", year);
    if (dias_ant < 1) return;
    line.tiempo = target_years(e, pmc, dias_ant / year);
    line.dias_pag = table_value(e, who.clase_antg, line.tiempo) / pmc.div_dias;
}

Date anniversary(Date hired, int year) { return {year, hired.month(), hired.day()}; }

/// The last step or anniversary reached, unless the concept gives the date.
Date last_payment(const Employee& e, const SenioritySettings& pmc, double tiempo) {
    if (pmc.f_ul_pag) return pmc.f_ul_pag;
    const Date hired = e.emp.f_antiguedad, f_cierre = e.run.f_cierre;
    if (!pmc.in_days()) {
        const int year = hired.year() + whole_int(tiempo - pmc.divisor);
        const Date step = anniversary(hired, year);
        return step <= f_cierre ? step : anniversary(hired, year - pmc.divisor);
    }
    const int year = f_cierre.year();
    const Date this_year = anniversary(hired, year);
    e.trace(" **Pmc:F_UlPag ", this_year, " GLO:F_Cierre ", f_cierre, " YEAR(GLO:F_Cierre) ", year);
    if (this_year <= f_cierre) return this_year;
    const Date last_year = anniversary(hired, year - 1);
    e.trace(" **Nueva Pmc:F_UlPag ", last_year, " GLO:F_Cierre ", f_cierre, " AÑO ", year - 1);
    return last_year;
}

/// The bonus does not use the minimum salary, but operators count on being told that it is missing.
void check_minimum_salary(Employee& e, const SenioritySettings& pmc, Date f_consol) {
    constexpr auto looking = " BUSCAR SALARIO MINIMO TABLA ESSO AÑO ";
    if (e.trace) {
        if (!pmc.in_days()) e.trace(looking, f_consol.year(), " loc:f_consol ", f_consol);
        e.trace(pmc.in_days() ? "" : " DESPUES", looking, f_consol.year(), " loc:f_consol ", f_consol,
                " VSY:SAL_MIN_LEGA ", pmc.sal_min_lega);
    }
    if (pmc.sal_min_lega <= 0) e.run.warn_once("Tabla ESSO SAL_MIN_LEGA = 0  ");
}

double salario_otra_moneda(Employee& e, const SenioritySettings& pmc, const Hsl& hsl, double average) {
    e.trace(" INICIA por PMc:Debug OTRAMND# ", hsl.otra_moneda, pmc.in_days() ? " Loc:PromMes " : " SALARIO PROMEDIO ",
            average);
    if (hsl.otra_moneda == 0) return average;
    return cambiarmoneda(e.drumo, e.emp, {"F", e.run.f_cierre, average}, e.trace);
}

double days_accrued(const Employee& e, const SenioritySettings& pmc, const SeniorityCase& who, Date f_prim,
                    double dia_aus) {
    const int february = who.commercial() && pmc.completes_february ? february_complement(who.f_consol) : 0;
    const int days =
        who.tip_cld == "J" ? days_actual(f_prim, who.f_consol) : days_360_uncapped(f_prim, who.f_consol) + february;
    const auto label = pmc.in_days() ? " Dias de Prima " : " Dias Proporcionales ";
    e.trace(label, days, " Pmc:TipCld ", who.tip_cld, " del ", f_prim, " al ", who.f_consol);
    e.trace(label, days - dia_aus, " despues de Restar Ausencias ", dia_aus, " Pmc:Dias_Minimos ", pmc.dias_minimos);
    return days - dia_aus;
}

void valor_prima(const Employee& e, const SenioritySettings& pmc, const SeniorityCase& who, double w_diascalctt,
                 SeniorityLine& line) {
    double value = 0;
    if (pmc.in_days()) {
        const double prom_dia = daily(line.prom_mes, *who.tnm);
        line.dias_cons = line.dias_prima * line.dias_pag / line.period;
        value = line.dias_cons * prom_dia;
        e.trace(" Promedio Dia ", prom_dia);
        e.trace(" Valor A Pagar ", value, " = Dias_prima ", line.dias_prima, " * Dias a Pagar ", line.dias_pag,
                " / Dias Semestre ", line.period, " * Salario Pormedio Dia ", prom_dia, " Prs:CalculaDias ",
                pmc.calcula_dias, " dias consolidado ", line.dias_cons, " retirado# ", static_cast<int>(who.standing),
                " GLO:w_DiasCalcTt ", w_diascalctt);
    } else {
        line.dias_cons = line.dias_pag;
        value = line.dias_pag / 100 * line.prom_mes * line.dias_prima / line.period;
        e.trace(" Promedio ", line.prom_mes);
        e.trace(" Valor A Pagar ", value, " = Porcentaje ", line.dias_pag, " / 100 * Salario Promedio ", line.prom_mes,
                " * Dias_prima ", line.dias_prima, " / ", line.period);
    }
    if (who.standing == Standing::active)
        line.vlr_sld_emp = value;
    else
        e.trace(" Valor A Pagar ceros ", 0, " Por Retirado");
}

}  // namespace

std::optional<SeniorityLine> accrue_seniority_bonus(Employee& e, const SenioritySettings& pmc,
                                                    const SeniorityCase& who) {
    const Emp& emp = e.emp;
    const Date hired = emp.f_antiguedad, f_cierre = e.run.f_cierre;
    e.trace(" ****Inicia liquida Empleado ", emp.empleado, " Pmc:Npag ", pmc.npag);
    if (same(pmc.npag, "S")) {
        e.trace(" Concepto no Liquidado  por ", pmc.npag);
        return std::nullopt;
    }
    if (e.trace)
        e.trace(" Empleado ", emp.empleado, " Fecha Consolidado ", f_cierre, " Fecha Antiguedad ", hired,
                " Pmc:F_UlPag ", pmc.f_ul_pag, " Pmc:TipCld ", who.tip_cld,
                pmc.in_days() ? "" : concat(" Pmc:Divisor ", pmc.divisor));

    SeniorityLine line{EmployeeLine{e}};
    const int dias_ant = who.commercial() ? days_360(hired, f_cierre) : days_actual(hired, f_cierre);
    dias_pagar(e, pmc, who, dias_ant, line);
    if (line.dias_pag <= 0) throw BadData{" Dias a pagar en variable = Pmc:Dias_Pag ,Sin Valor o Dato "};

    line.f_ul_pag = last_payment(e, pmc, line.tiempo);
    const Date f_prim = std::max(line.f_ul_pag, hired);
    line.dia_aus = pmc.absences.days(e, {f_prim, who.f_consol});
    Prs prs = pmc.prs;
    prs.f_fin = who.f_consol;
    prs.tipcld = who.tip_cld_prom;
    prs.diasause = pmc.absences.applied() ? line.dia_aus : 0;
    if (pmc.absences.counted) {
        e.trace(" Dias de Ausencia Ultimo Ano ", prs.diasause);
        e.trace(" Dias de Ausencia Total ", line.dia_aus);
    }
    check_minimum_salary(e, pmc, who.f_consol);

    const BasicSalary basic = basic_salary(e);
    if (basic.monthly <= 0) {
        report_no_basic_salary(e);
        return std::nullopt;
    }
    const AverageSalary average = e.o_promsal(prs);
    if (average.value <= 0) {
        report_no_average_salary(e);
        return std::nullopt;
    }
    e.trace(" Promedio ", average.value);
    line.slr_bsc_mes = basic.monthly;
    line.prom_mes = salario_otra_moneda(e, pmc, *basic.hsl, average.value);

    line.dias_prima = days_accrued(e, pmc, who, f_prim, line.dia_aus);
    if (dias_ant < pmc.dias_minimos)
        throw BadData{concat(" Empleado ", emp.empleado, " LOC:DIASANT ", dias_ant, " Menores que Pmc:Dias_Minimos ",
                             pmc.dias_minimos)};
    if (same(pmc.calcula_dias, "S")) line.dias_prima = average.w_diascalctt;
    valor_prima(e, pmc, who, average.w_diascalctt, line);
    return line;
}

}  // namespace vorta::other
