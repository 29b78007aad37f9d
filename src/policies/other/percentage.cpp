// SCPTG: a monthly value that is a percentage of the basic salary, of other balances or of the minimum salary.

#include <set>
#include <utility>

#include "policies/other/admission.h"
#include "policies/other/line.h"
#include "policies/other/movements.h"
#include "policies/other/pay.h"
#include "policies/other/policies.h"
#include "runtime/day_count.h"

namespace vorta::other::percentage {
namespace {

/// "Pmc:TipPago": what the percentage is taken of.
enum class Base {
    none,                  ///< Any other letter: the value is 0.
    balances,              ///< "A": the balances of the grouping's concepts at earlier dates of the month.
    basic_salary,          ///< "B"
    minimum_salary,        ///< "M"
    minimum_salary_cents,  ///< "%M": as "M", and the value is a hundredth of it.
};

struct Settings {
    Settings(PolicyRun& run, const ConceptVariables& v);

    bool on_minimum_salary() const { return base == Base::minimum_salary || base == Base::minimum_salary_cents; }

    /// The day on which the accrual restarted. A yearly one is known only in January, a half-yearly one also from
    /// July on; stored balances rest on that.
    Date period_start() const {
        if (!fiscal_restart) return {};
        if (f_consol.month() == 1) return {f_consol.year(), 1, 1};
        return (f_consol.month() >= 7 && !yearly) ? Date{f_consol.year(), 7, 1} : Date{};
    }

    TraceSwitch trace;
    Ley50Rule ley50;
    Calendar calendar;    ///< Of the counts of days.
    Date f_consol;        ///< The calculation date: a 31st is the 30th, unless the calendar is "J".
    bool npag;            ///< Nobody is consolidated.
    double porc_pag;      ///< The percentage, as a fraction.
    bool month_by_month;  ///< "Pmc:SaldoAnterior" "N": each month stands alone.
    bool fiscal_restart;  ///< "Pmc:AnoFiscal" "S": the accrual restarts with the fiscal period,
    bool yearly;          ///< each year, or else each half-year.
    bool appropriates;    ///< "Pmc:TpApropiacion" blank or "I".
    Base base;
    double dias_mes;    ///< Days of a full month.
    double dias_ano;    ///< Divides the days; despite its name it is a month by default.
    double factor_pag;  ///< Divides the value.
    double sal_min_lega;
    std::set<std::string> base_concepts;  ///< Of the base "A".

    /// The letters as the trace rows show them: as stored, or upper-cased where the rules read them so.
    struct {
        std::string tip_cld, npag, saldo_anterior, ano_fiscal, periodicidad, tp_apropiacion, tip_pago;
    } shown;
};

Settings::Settings(PolicyRun& run, const ConceptVariables& v)
    : trace{TraceSwitch::by_employee(v)},
      ley50{v},
      // The days go by the letter as stored: a lower-case "j" keeps the 31st, but counts months of 30.
      calendar{read_calendar(CalendarReader::percentage, v.code(as_stored(pmc("Pmc:TipCld"))))},
      f_consol{calendar.closing(run.f_cierre)},
      npag{v.is(pmc("Pmc:Npag"), "S")},
      porc_pag{v.number(pmc("Pmc:porc_Pag")) / 100},
      month_by_month{v.is(pmc("Pmc:SaldoAnterior"), "N")},
      fiscal_restart{v.is(pmc("Pmc:AnoFiscal"), "S")},
      yearly{v.is(pmc("Pmc:Periodicidad"), "ANUAL")},
      appropriates{meaning(v.code(pmc("Pmc:TpApropiacion")), {{"", true}, {"I", true}}, false)},
      base{meaning(v.code(pmc("Pmc:TipPago")),
                   {{"A", Base::balances},
                    {"B", Base::basic_salary},
                    {"M", Base::minimum_salary},
                    {"%M", Base::minimum_salary_cents}},
                   Base::none)},
      dias_mes{static_cast<double>(whole_count(v, pmc("Pmc:DiasMes")))},
      dias_ano{static_cast<double>(whole_count(v, pmc("Pmc:DiasAno")))},
      factor_pag{positive_or(v.number(pmc("Pmc:Factor_pag")), on_minimum_salary() ? 12 : 1)},
      sal_min_lega{run.drumo.leeresso_p(f_consol.ano())},
      shown{v.text(pmc("Pmc:TipCld")),    v.text(pmc("Pmc:Npag")),         v.code(pmc("Pmc:SaldoAnterior")),
            v.code(pmc("Pmc:AnoFiscal")), v.text(pmc("Pmc:Periodicidad")), v.code(pmc("Pmc:TpApropiacion")),
            v.code(pmc("Pmc:TipPago"))} {
    for (const Cad& member : run.drumo.grouping(v.text(pmc("Pmc:Agrup_Cpt_BH")))) base_concepts.insert(member.concepto);
}

/// One employee's case under the policy: set up and gated by `rule`, and only read from then on.
struct Case {
    Employee& e;
    const Settings& pmc;
    const Tnm& tnm;
};

void trace_start(const Employee& e, const Settings& pmc) {
    const Emp& emp = e.emp;
    e.trace(" ****Inicia Empleado ", emp.empleado, " GLO:F_Cierre ", e.run.f_cierre, " EMP:Estado ", emp.estado,
            " EMP:F_Retiro ", emp.f_retiro, label("Pmc:TipCld"), pmc.shown.tip_cld);
    e.trace(" Fecha Calculos loc:f_consol ", pmc.f_consol, " EMP:Clase_Nom ", emp.clase_nom, " EMP:Tipo_Nom ",
            emp.tipo_nom);
}

void trace_salary(const Case& c, const BasicSalary& basic) {
    const Emp& emp = c.e.emp;
    const Settings& pmc = c.pmc;
    if (!c.e.trace) return;
    c.e.trace(" iniciando  EMP:Empleado ", emp.empleado, " ", emp.apellido, " emp:F_antiguedad ", emp.f_antiguedad,
              " emp:estado ", emp.estado, " EMP:F_RETIRO ", emp.f_retiro);
    c.e.trace(salary_row(c.e, basic, c.tnm), label("Pmc:TipPago"), pmc.shown.tip_pago);
    c.e.trace(label("Pmc:Periodicidad"), pmc.shown.periodicidad, label("Pmc:AnoFiscal"), pmc.shown.ano_fiscal,
              label("Pmc:DiasAno"), pmc.dias_ano, label("Pmc:SaldoAnterior"), pmc.shown.saldo_anterior);
}

double monthly_salary(const Case& c) {
    const BasicSalary basic = basic_salary(c.e);
    if (!basic.hsl) c.e.run.warn_once("NO ENCONTRO EL SALARIO)");
    trace_salary(c, basic);
    return basic.monthly;
}

struct Accrual {
    double dias_trabajados = 0;
    int nro_meses = 1;
};

void trace_days_worked(const Case& c, Date from, Date to, double days) {
    const Emp& emp = c.e.emp;
    c.e.trace(" Diastrabajados  EMP:Empleado ", emp.empleado, " ", emp.apellido, " del f_ini$ ", from, " al F_FIN$ ",
              to, " Diastrabajados$ ", days);
    c.e.trace(" Diastrabajados$ ", days, " emp:F_antiguedad ", emp.f_antiguedad, " emp:estado ", emp.estado,
              " EMP:F_RETIRO ", emp.f_retiro);
}

Accrual days_worked(const Case& c, Date from, Date to) {
    const double days = c.pmc.calendar.days(from, to);
    trace_days_worked(c, from, to, days);
    return {days};
}

Accrual fechas_calculo(const Case& c) {
    const Emp& emp = c.e.emp;
    const Settings& pmc = c.pmc;
    const Date month_start = pmc.f_consol.first_of_month();
    const Accrual full_months{pmc.dias_mes, pmc.month_by_month ? 1 : pmc.f_consol.month()};
    if (!emp.estado.empty()) {
        if (emp.f_retiro <= month_start) return {};
        return emp.f_retiro > pmc.f_consol ? full_months : days_worked(c, month_start, emp.f_retiro);
    }
    if (emp.f_antiguedad < month_start && emp.f_antiguedad <= pmc.period_start()) return full_months;
    // With no previous balance to take off, earlier months would be appropriated again and again.
    const Date from = pmc.month_by_month ? std::max(emp.f_antiguedad, month_start) : emp.f_antiguedad;
    return days_worked(c, from, pmc.f_consol);
}

/// The balances that the grouping's concepts have at earlier dates of the same month.
double saldo_agrupacion(const Case& c) {
    Employee& e = c.e;
    const Settings& pmc = c.pmc;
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

double base_of(const Case& c, double slr_bsc_mes) {
    switch (c.pmc.base) {
        case Base::balances: return saldo_agrupacion(c);
        case Base::basic_salary: return slr_bsc_mes;
        case Base::none: return 0;
        case Base::minimum_salary:
        case Base::minimum_salary_cents: break;
    }
    if (c.pmc.sal_min_lega <= 0) c.e.error("Tabla ESSO SAL_MIN_LEGA = 0  Atencion");
    return std::max(c.pmc.sal_min_lega, 0.0);
}

struct Value {
    double base = 0;
    double rate = 0;   ///< Applied to the base.
    double value = 0;  ///< A month's.
};

void trace_value(const Case& c, const Value& v, double slr_bsc_mes) {
    const Settings& pmc = c.pmc;
    c.e.trace(" antes del valor LOC:VlrBase ", v.base, " loc:porc_pag ", v.rate);
    c.e.trace(" Valor A Pagar w_Valor$ ", v.value, " LOC:VlrBase ", v.base, " loc:porc_pag ", v.rate, " Loc:SlrBscMes ",
              slr_bsc_mes, " Pmc:pORC_Pag ", pmc.porc_pag);
    c.e.trace("     Loc:SlrBscMes ", slr_bsc_mes, " loc:porc_pag ", v.rate, label("Pmc:TipPago"), pmc.shown.tip_pago,
              " Pmc:pORC_Pag ", pmc.porc_pag);
}

Value value_per_month(const Case& c, double slr_bsc_mes) {
    const Settings& pmc = c.pmc;
    const double base = base_of(c, slr_bsc_mes);
    // On the basic salary the percentage is a divisor: 1200 gives a twelfth.
    const double rate = pmc.base == Base::basic_salary ? 1 / pmc.porc_pag : pmc.porc_pag;
    const double hundredths = pmc.base == Base::minimum_salary_cents ? 100 : 1;
    const Value value{base, rate, base * rate / pmc.factor_pag / hundredths};
    trace_value(c, value, slr_bsc_mes);
    return value;
}

double buscar_ecs_ant(const Case& c) {
    const Settings& pmc = c.pmc;
    if (pmc.month_by_month || pmc.period_start() == pmc.f_consol.first_of_month()) return 0;
    const double balance = previous_balance(c.e, c.e.run.concepto, pmc.f_consol);
    const Period window = month_before(pmc.f_consol);
    c.e.trace(" Empleado ", c.e.emp.empleado, " VlrSalActAnt$ ", balance, " del ", window.from, " Al ", window.to,
              " loc:f_consol ", pmc.f_consol, " loc:cpt_cns ", c.e.run.concepto);
    return balance;
}

struct Balance {
    double vlr_cons = 0;  ///< Accrued up to the calculation date.
    double previous = 0;
    double apropiacion = 0;
};

void trace_consolidated(const Case& c, double vlr_cons, double listed_value, const Accrual& accrual) {
    const Settings& pmc = c.pmc;
    c.e.trace("---VALOR CONSOLIDADO  vlr_cons$ ", vlr_cons, " CONSOLIDADO TOTAL RPT:Vlr_Sld_Emp ", listed_value,
              " PAGOS ACTUALES DEL ACU VlrPagAct$ 0 Pmc:TpApropiacion ", pmc.shown.tp_apropiacion, " NroMeses$ ",
              accrual.nro_meses, label("Pmc:SaldoAnterior"), pmc.shown.saldo_anterior, label("Pmc:DiasAno"),
              pmc.dias_ano);
}

void trace_appropriation(const Case& c, double vlr_cons, double previous) {
    c.e.trace(" Empleado ", c.e.emp.empleado, " Apropiacion$ ", vlr_cons - previous, " = vlr_cons$ ", vlr_cons,
              " menos VlrSalActAnt$ ", previous, " mas  VlrPagmESlQD$ 0 mas VlrPagAct$ 0");
}

void trace_balance(const Case& c, const Balance& b, double listed_value) {
    c.e.trace(" Empleado ", c.e.emp.empleado, " Consolidado Total vlr_cons$ ", b.vlr_cons, "  VlrSalActAnt$ ",
              b.previous, " Apropiacion$ ", b.apropiacion, " Valor Por mes RPT:Vlr_Sld_Emp ", listed_value,
              label("Pmc:TpApropiacion"), c.pmc.shown.tp_apropiacion, " VlrPagAct$ 0");
}

/// `listed_value` is the month's value as the line shows it, in whole units.
Balance balance_of(const Case& c, double listed_value, const Accrual& accrual) {
    const Settings& pmc = c.pmc;
    const double vlr_cons = accrual.dias_trabajados / pmc.dias_ano * listed_value * accrual.nro_meses;
    trace_consolidated(c, vlr_cons, listed_value, accrual);
    const double previous = buscar_ecs_ant(c);
    c.e.trace(" Empleado ", c.e.emp.empleado, label("Pmc:TpApropiacion"), pmc.shown.tp_apropiacion, " NroMeses$ ",
              accrual.nro_meses);
    if (pmc.appropriates) trace_appropriation(c, vlr_cons, previous);
    const Balance balance{vlr_cons, previous, pmc.appropriates ? std::max(vlr_cons - previous, 0.0) : 0};
    trace_balance(c, balance, listed_value);
    return balance;
}

ValueLine line_of(const Case& c, double slr_bsc_mes, const Value& value) {
    return {EmployeeLine{c.e}, slr_bsc_mes, value.base, value.value, c.pmc.porc_pag};
}

void graba_ecs(const Case& c, const ValueLine& line, const Balance& balance) {
    Ecs& row = c.e.ecs(c.e.run.concepto, c.e.run.f_cierre);
    row.vlrsldant = balance.previous;
    row.vlrapract = balance.apropiacion;
    row.vlrsldact = balance.vlr_cons;
    row.sal_pro = line.slr_bse_liq;
    row.sal_bas = line.slr_bsc_mes;
    trace_graba_ecs(c.e, row, 0);
}

void report_no_days(const Case& c) {
    const Emp& emp = c.e.emp;
    const std::string row = concat(" Revise ", emp.empleado, " ", emp.apellido, " Empleado sin Dias Trabajados ");
    // Every company has former employees: they are named, but do not make the run one with errors.
    if (emp.f_retiro && emp.f_retiro <= c.pmc.f_consol.first_of_month())
        c.e.log(row);
    else
        c.e.error(row);
}

std::optional<ValueLine> liquida(const Case& c) {
    Employee& e = c.e;
    const Settings& pmc = c.pmc;
    if (pmc.npag) {
        e.trace(" Concepto no Liquidado  por Pmc:Npag ", pmc.shown.npag);
        return std::nullopt;
    }

    const double salary = monthly_salary(c);
    if (salary <= 0) {
        report_no_basic_salary(e);
        return std::nullopt;
    }
    e.trace(" Basico ", salary, label("Pmc:SaldoAnterior"), pmc.shown.saldo_anterior, label("Pmc:AnoFiscal"),
            pmc.shown.ano_fiscal);

    const Accrual accrual = fechas_calculo(c);
    if (accrual.dias_trabajados <= 0) {
        report_no_days(c);
        return std::nullopt;
    }
    e.trace(" Loc:SlrBscMes ", salary, " Diastrabajados$ ", accrual.dias_trabajados, " NroMeses$ ", accrual.nro_meses);

    const Value value = value_per_month(c, salary);
    const Balance balance = balance_of(c, Rounded<0>{value.value}, accrual);
    const ValueLine line = line_of(c, salary, value);
    graba_ecs(c, line, balance);
    e.trace(" Pago  ", e.emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ", pmc.f_consol);
    return line;
}

std::optional<ValueLine> rule(Employee& e, const Settings& pmc) {
    const Emp& emp = e.emp;
    // The Ley 50 rows follow "Pmc:Debug" alone, whoever "Pmc:DebugEmp" names.
    const Trace own = std::exchange(e.trace, Trace{e.log, pmc.trace.debug});
    pmc.ley50.apply(e);
    e.trace = own;

    trace_start(e, pmc);
    if (emp.f_antiguedad >= pmc.f_consol) return std::nullopt;
    if (!e.drumo.cnm(emp)) throw BadData{"Clase de nomina no definida EMP:Clase_Nom " + emp.clase_nom};
    const Tnm* tnm = usable_payroll_type(e);
    if (!tnm) return std::nullopt;
    return liquida(Case{e, pmc, *tnm});
}

}  // namespace
}  // namespace vorta::other::percentage

void vorta::scptg(PolicyRun& run) {
    using namespace other;
    const percentage::Settings pmc{run, run.variables};
    if (!pmc.npag) require_above_zero(run, other::pmc("Pmc:porc_Pag"), pmc.porc_pag);
    start_listing(run, "SCptg", "SCptg ");

    Listing<ValueLine> listing = value_listing(page_layout(run, "Consolidado del Concepto", "Ref - SCptg"));
    listing.columns.insert(listing.columns.end() - 1, text(
                                                          "Semestre", [](const ValueLine&) { return ""; }, "s8"));
    listing.text.syt_headless = true;
    const Walk walk{.order = run.criteria_order(), .trace = pmc.trace, .unread_columns = pension_date_unread};
    run.consolidate(listing, walk, [&](Employee& e) { return percentage::rule(e, pmc); });
}
