// SCPTG: a monthly value that is a percentage of the basic salary, of other balances or of the minimum salary.

#include <set>
#include <utility>

#include "policies/other/admission.h"
#include "policies/other/line.h"
#include "policies/other/movements.h"
#include "policies/other/pay.h"
#include "policies/other/policies.h"
#include "runtime/day_count.h"

namespace vorta::other {
namespace {

struct PercentageSettings {
    PercentageSettings(PolicyRun& run, const ConceptVariables& v)
        : trace{TraceSwitch::by_employee(v)},
          ley50{v},
          tip_cld{v.text(pmc("Pmc:TipCld"))},
          f_consol{same(tip_cld, "J") ? run.f_cierre : run.f_cierre.at_most_30th()},
          npag{v.text(pmc("Pmc:Npag"))},
          porc_pag{v.number(pmc("Pmc:porc_Pag")) / 100},
          saldo_anterior{v.code(pmc("Pmc:SaldoAnterior"))},
          ano_fiscal{v.code(pmc("Pmc:AnoFiscal"))},
          periodicidad{v.text(pmc("Pmc:Periodicidad"))},
          tp_apropiacion{v.code(pmc("Pmc:TpApropiacion"))},
          tip_pago{v.code(pmc("Pmc:TipPago"))},
          dias_mes{static_cast<double>(whole_count(v, pmc("Pmc:DiasMes")))},
          dias_ano{static_cast<double>(whole_count(v, pmc("Pmc:DiasAno")))},
          factor_pag{positive_or(v.number(pmc("Pmc:Factor_pag")), on_minimum_salary() ? 12 : 1)},
          sal_min_lega{run.drumo.leeresso_p(f_consol.ano())} {
        for (const Cad& member : run.drumo.grouping(v.text(pmc("Pmc:Agrup_Cpt_BH"))))
            base_concepts.insert(member.concepto);
    }

    bool on_minimum_salary() const { return tip_pago == "M" || tip_pago == "%M"; }
    bool month_by_month() const { return saldo_anterior == "N"; }

    /// The day on which the accrual restarted. A yearly one is known only in January, a half-yearly one also from
    /// July on; stored balances rest on that.
    Date period_start() const {
        if (ano_fiscal != "S") return {};
        if (f_consol.month() == 1) return {f_consol.year(), 1, 1};
        return f_consol.month() >= 7 && !same(periodicidad, "Anual") ? Date{f_consol.year(), 7, 1} : Date{};
    }

    TraceSwitch trace;
    Ley50Rule ley50;
    std::string tip_cld;
    Date f_consol;               ///< The calculation date.
    std::string npag;            ///< "S": nobody is consolidated.
    double porc_pag;             ///< The percentage, as a fraction.
    std::string saldo_anterior;  ///< "N": each month stands alone.
    std::string ano_fiscal;      ///< "S": the accrual restarts with the fiscal period.
    std::string periodicidad;    ///< Of that restart: "Anual", or else half-yearly.
    std::string tp_apropiacion;  ///< Blank or "I" appropriates.
    std::string tip_pago;        ///< The base: "A" balances, "B" basic salary, "M" and "%M" minimum salary.
    double dias_mes;             ///< Days of a full month.
    double dias_ano;             ///< Divides the days; despite its name it is a month by default.
    double factor_pag;           ///< Divides the value.
    double sal_min_lega;
    std::set<std::string> base_concepts;  ///< Of the base "A".
};

struct Accrual {
    double dias_trabajados = 0;
    int nro_meses = 1;
};

Accrual days_worked(const Employee& e, const PercentageSettings& pmc, Date from, Date to) {
    const Emp& emp = e.emp;
    const double days = pmc.tip_cld == "J" ? days_actual(from, to) : days_360_end_capped(from, to);
    e.trace(" Diastrabajados  EMP:Empleado ", emp.empleado, " ", emp.apellido, " del f_ini$ ", from, " al F_FIN$ ", to,
            " Diastrabajados$ ", days);
    e.trace(" Diastrabajados$ ", days, " emp:F_antiguedad ", emp.f_antiguedad, " emp:estado ", emp.estado,
            " EMP:F_RETIRO ", emp.f_retiro);
    return {days};
}

Accrual fechas_calculo(const Employee& e, const PercentageSettings& pmc) {
    const Emp& emp = e.emp;
    const Date month_start = pmc.f_consol.first_of_month();
    const Accrual full_months{pmc.dias_mes, pmc.month_by_month() ? 1 : pmc.f_consol.month()};
    if (!emp.estado.empty()) {
        if (emp.f_retiro <= month_start) return {};
        return emp.f_retiro > pmc.f_consol ? full_months : days_worked(e, pmc, month_start, emp.f_retiro);
    }
    if (emp.f_antiguedad < month_start && emp.f_antiguedad <= pmc.period_start()) return full_months;
    // With no previous balance to take off, earlier months would be appropriated again and again.
    const Date from = pmc.month_by_month() ? std::max(emp.f_antiguedad, month_start) : emp.f_antiguedad;
    return days_worked(e, pmc, from, pmc.f_consol);
}

/// The balances that the grouping's concepts have at earlier dates of the same month.
double saldo_agrupacion(Employee& e, const PercentageSettings& pmc) {
    const Period month{pmc.f_consol.first_of_month(), pmc.f_consol.last_of_month()};
    double total = 0;
    for (const std::string& concepto : pmc.base_concepts) {
        const std::vector<Balance> rows = e.balances(concepto, {month.from, pmc.f_consol - 1});
        if (!rows.empty()) e.trace("FILTRO ECS ", e.last_statement());
        for (const Balance& row : rows) {
            e.trace(" buscando agr Empleado ", e.emp.empleado, " ecs:vlrsldac ", row.vlrsldact, " del ", month.from,
                    " Al ", month.to, " loc:f_consol ", pmc.f_consol);
            total += row.vlrsldact;
        }
    }
    e.trace(" por agr Empleado ", e.emp.empleado, " LOC:VlrBase ", total, " del ", month.from, " Al ", month.to,
            " loc:f_consol ", pmc.f_consol, " loc:cpt_cns ", e.run.concepto);
    return total;
}

double base_of(Employee& e, const PercentageSettings& pmc, double slr_bsc_mes) {
    if (pmc.tip_pago == "A") return saldo_agrupacion(e, pmc);
    if (pmc.tip_pago == "B") return slr_bsc_mes;
    if (!pmc.on_minimum_salary()) return 0;
    if (pmc.sal_min_lega <= 0) e.error("Tabla ESSO SAL_MIN_LEGA = 0  Atencion");
    return std::max(pmc.sal_min_lega, 0.0);
}

ValueLine value_per_month(Employee& e, const PercentageSettings& pmc, double slr_bsc_mes) {
    const double base = base_of(e, pmc, slr_bsc_mes);
    // On the basic salary the percentage is a divisor: 1200 gives a twelfth.
    const double rate = pmc.tip_pago == "B" ? 1 / pmc.porc_pag : pmc.porc_pag;
    const double value = base * rate / pmc.factor_pag / (pmc.tip_pago == "%M" ? 100 : 1);
    e.trace(" antes del valor LOC:VlrBase ", base, " loc:porc_pag ", rate);
    e.trace(" Valor A Pagar w_Valor$ ", value, " LOC:VlrBase ", base, " loc:porc_pag ", rate, " Loc:SlrBscMes ",
            slr_bsc_mes, " Pmc:pORC_Pag ", pmc.porc_pag);
    e.trace("     Loc:SlrBscMes ", slr_bsc_mes, " loc:porc_pag ", rate, " Pmc:TipPago ", pmc.tip_pago, " Pmc:pORC_Pag ",
            pmc.porc_pag);
    return {EmployeeLine{e}, slr_bsc_mes, base, value, pmc.porc_pag};
}

double buscar_ecs_ant(Employee& e, const PercentageSettings& pmc) {
    if (pmc.month_by_month() || pmc.period_start() == pmc.f_consol.first_of_month()) return 0;
    const double balance = previous_balance(e, e.run.concepto, pmc.f_consol);
    const Period window = month_before(pmc.f_consol);
    e.trace(" Empleado ", e.emp.empleado, " VlrSalActAnt$ ", balance, " del ", window.from, " Al ", window.to,
            " loc:f_consol ", pmc.f_consol, " loc:cpt_cns ", e.run.concepto);
    return balance;
}

void graba_ecs(Employee& e, const PercentageSettings& pmc, const ValueLine& line, Accrual accrual) {
    const std::string& empleado = e.emp.empleado;
    const double vlr_cons = accrual.dias_trabajados / pmc.dias_ano * line.vlr_sld_emp * accrual.nro_meses;
    e.trace("---VALOR CONSOLIDADO  vlr_cons$ ", vlr_cons, " CONSOLIDADO TOTAL RPT:Vlr_Sld_Emp ", line.vlr_sld_emp,
            " PAGOS ACTUALES DEL ACU VlrPagAct$ 0 Pmc:TpApropiacion ", pmc.tp_apropiacion, " NroMeses$ ",
            accrual.nro_meses, " Pmc:SaldoAnterior ", pmc.saldo_anterior, " Pmc:DiasAno ", pmc.dias_ano);

    const double previous = buscar_ecs_ant(e, pmc);
    e.trace(" Empleado ", empleado, " Pmc:TpApropiacion ", pmc.tp_apropiacion, " NroMeses$ ", accrual.nro_meses);
    double apropiacion = 0;
    if (one_of(pmc.tp_apropiacion, {"", "I"})) {
        apropiacion = std::max(vlr_cons - previous, 0.0);
        e.trace(" Empleado ", empleado, " Apropiacion$ ", vlr_cons - previous, " = vlr_cons$ ", vlr_cons,
                " menos VlrSalActAnt$ ", previous, " mas  VlrPagmESlQD$ 0 mas VlrPagAct$ 0");
    }
    e.trace(" Empleado ", empleado, " Consolidado Total vlr_cons$ ", vlr_cons, "  VlrSalActAnt$ ", previous,
            " Apropiacion$ ", apropiacion, " Valor Por mes RPT:Vlr_Sld_Emp ", line.vlr_sld_emp, " Pmc:TpApropiacion ",
            pmc.tp_apropiacion, " VlrPagAct$ 0");

    Ecs& row = e.ecs(e.run.concepto, e.run.f_cierre);
    row.vlrsldant = previous;
    row.vlrapract = apropiacion;
    row.vlrsldact = vlr_cons;
    row.sal_pro = line.slr_bse_liq;
    row.sal_bas = line.slr_bsc_mes;
    trace_graba_ecs(e, row, 0);
}

double monthly_salary(Employee& e, const PercentageSettings& pmc, const Tnm& tnm) {
    const Emp& emp = e.emp;
    const BasicSalary basic = basic_salary(e);
    if (!basic.hsl) e.run.warn_once("NO ENCONTRO EL SALARIO)");
    if (e.trace) {
        e.trace(" iniciando  EMP:Empleado ", emp.empleado, " ", emp.apellido, " emp:F_antiguedad ", emp.f_antiguedad,
                " emp:estado ", emp.estado, " EMP:F_RETIRO ", emp.f_retiro);
        e.trace(salary_row(e, basic, tnm), " Pmc:TipPago ", pmc.tip_pago);
        e.trace(" Pmc:Periodicidad ", pmc.periodicidad, " Pmc:AnoFiscal ", pmc.ano_fiscal, " Pmc:DiasAno ",
                pmc.dias_ano, " Pmc:SaldoAnterior ", pmc.saldo_anterior);
    }
    return basic.monthly;
}

void report_no_days(Employee& e, Date f_consol) {
    const std::string row = concat(" Revise ", e.emp.empleado, " ", e.emp.apellido, " Empleado sin Dias Trabajados ");
    // Every company has former employees: they are named, but do not make the run one with errors.
    if (e.emp.f_retiro && e.emp.f_retiro <= f_consol.first_of_month())
        e.log(row);
    else
        e.error(row);
}

std::optional<ValueLine> liquida(Employee& e, const PercentageSettings& pmc, const Tnm& tnm) {
    if (same(pmc.npag, "S")) {
        e.trace(" Concepto no Liquidado  por Pmc:Npag ", pmc.npag);
        return std::nullopt;
    }
    if (pmc.porc_pag <= 0) throw BadData{" Porcentaje pagar en variable = Pmc:Porc_Pag ,Sin Valor o Dato "};

    const double salary = monthly_salary(e, pmc, tnm);
    if (salary <= 0) {
        report_no_basic_salary(e);
        return std::nullopt;
    }
    e.trace(" Basico ", salary, " Pmc:SaldoAnterior ", pmc.saldo_anterior, " Pmc:AnoFiscal ", pmc.ano_fiscal);

    const Accrual accrual = fechas_calculo(e, pmc);
    if (accrual.dias_trabajados <= 0) {
        report_no_days(e, pmc.f_consol);
        return std::nullopt;
    }
    e.trace(" Loc:SlrBscMes ", salary, " Diastrabajados$ ", accrual.dias_trabajados, " NroMeses$ ", accrual.nro_meses);

    ValueLine line = value_per_month(e, pmc, salary);
    graba_ecs(e, pmc, line, accrual);
    e.trace(" Pago  ", e.emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ", pmc.f_consol);
    return line;
}

std::optional<ValueLine> rule(Employee& e, const PercentageSettings& pmc) {
    const Emp& emp = e.emp;
    // The Ley 50 rows follow "Pmc:Debug" alone, whoever "Pmc:DebugEmp" names.
    const Trace own = std::exchange(e.trace, Trace{e.log, pmc.trace.debug});
    pmc.ley50.apply(e);
    e.trace = own;

    e.trace(" ****Inicia Empleado ", emp.empleado, " GLO:F_Cierre ", e.run.f_cierre, " EMP:Estado ", emp.estado,
            " EMP:F_Retiro ", emp.f_retiro, " Pmc:TipCld ", pmc.tip_cld);
    e.trace(" Fecha Calculos loc:f_consol ", pmc.f_consol, " EMP:Clase_Nom ", emp.clase_nom, " EMP:Tipo_Nom ",
            emp.tipo_nom);
    if (emp.f_antiguedad >= pmc.f_consol) return std::nullopt;
    if (!e.drumo.cnm(emp)) throw BadData{"Clase de nomina no definida EMP:Clase_Nom " + emp.clase_nom};
    const Tnm* tnm = usable_payroll_type(e);
    return tnm ? liquida(e, pmc, *tnm) : std::nullopt;
}

}  // namespace
}  // namespace vorta::other

void vorta::scptg(PolicyRun& run) {
    using namespace other;
    const PercentageSettings pmc{run, run.variables};
    start_listing(run, "SCptg", "SCptg ");

    Listing<ValueLine> listing = value_listing(page_layout(run, "Consolidado del Concepto", "Ref - SCptg"));
    listing.columns.insert(listing.columns.end() - 1, text(
                                                          "Semestre", [](const ValueLine&) { return ""; }, "s8"));
    listing.text.syt_headless = true;
    run.consolidate(listing, {run.criteria_order(), pmc.trace}, [&](Employee& e) { return rule(e, pmc); });
}
