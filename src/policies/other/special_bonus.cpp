// SPREP: a bonus in days of basic salary, due every few years or in proportion to the time served.

#include "policies/other/admission.h"
#include "policies/other/line.h"
#include "policies/other/movements.h"
#include "policies/other/pay.h"
#include "policies/other/policies.h"
#include "runtime/day_count.h"

namespace vorta::other::special_bonus {
namespace {

/// "Pmc:TipConsol".
enum class BonusKind {
    none,          ///< Any other letter: the bonus is 0 days.
    five_yearly,   ///< "Q": due in the years that complete a number of periods.
    proportional,  ///< "A": in proportion to the service up to the cut-off.
};

struct Settings {
    Settings(Date f_cierre, const ConceptVariables& v)
        : ley50{v},
          // The days go by the letter as stored: a lower-case "j" counts years of 360 days.
          calendar{read_calendar(CalendarReader::special_bonus, v.code(as_stored(pmc("Pmc:TipCld"))))},
          f_consol{calendar.closing(f_cierre)},
          npag{v.is(pmc("Pmc:Npag"), "S")},
          kind{meaning(v.code(pmc("Pmc:TipConsol")), {{"Q", BonusKind::five_yearly}, {"A", BonusKind::proportional}},
                       BonusKind::none)},
          dias_pag{positive_or(v.number(pmc("Pmc:Dias_Pag")) / 100, kind == BonusKind::five_yearly ? 13 : 0)},
          meses_consol{positive_or(v.number(pmc("Pmc:Meses_Consol")), kind == BonusKind::proportional ? 11 : 12)},
          // The other policies take no default for it.
          dias_minimos{v.number(counting("360", pmc("Pmc:Dias_Minimos")))},
          fecha_corte{date_or(v.date(pmc("Pmc:FechaCorte")), {f_consol.year(), 11, 30})},
          div_modulo{static_cast<double>(whole_count(v, pmc("Pmc:DivModulo")))},
          appropriates{meaning(v.code(pmc("Pmc:TpApropiacion")), {{"", true}, {"I", true}}, false)},
          shown{v.text(pmc("Pmc:TipCld")), v.text(pmc("Pmc:Npag")), v.code(pmc("Pmc:TpApropiacion"))} {}

    Ley50Rule ley50;
    Calendar calendar;  ///< Of the service: a year is 365 days on calendar days, otherwise 360.
    Date f_consol;      ///< The calculation date: a 31st is the 30th under the calendar "C".
    bool npag;          ///< Nobody is consolidated.
    BonusKind kind;
    double dias_pag;      ///< Days of the bonus; for the proportional one, per year served.
    double meses_consol;  ///< Months over which it is appropriated.
    double dias_minimos;  ///< Least service for the proportional bonus.
    Date fecha_corte;     ///< Service counts up to this day.
    double div_modulo;    ///< Years between five-yearly bonuses.
    bool appropriates;    ///< "Pmc:TpApropiacion" blank or "I".

    /// The letters as the trace rows show them: as stored, or upper-cased where the rules read them so.
    struct {
        std::string tip_cld, npag, tp_apropiacion;
    } shown;
};

/// One employee's case under the policy: set up and gated by `rule`, and only read from then on.
struct Case {
    Employee& e;
    const Settings& pmc;
    const Tnm& tnm;
};

double five_yearly_days(const Case& c) {
    const Settings& pmc = c.pmc;
    const int years = pmc.fecha_corte.year() - c.e.emp.f_antiguedad.year();
    const double periods = years / pmc.div_modulo;
    if (periods > whole(periods))
        throw BadData{
            concat(" Empleado ", c.e.emp.empleado, " NroQuinquenios$ ", periods, " No cumple Quinquenio ", years)};
    return pmc.dias_pag;
}

double proportional_days(const Case& c) {
    const Settings& pmc = c.pmc;
    const Date hired = c.e.emp.f_antiguedad;
    // The hire day is not counted.
    const int served = pmc.calendar.days(hired, pmc.fecha_corte) - 1;
    const int year = pmc.calendar.year_days(pmc.f_consol);
    if (served < pmc.dias_minimos)
        throw BadData{concat(" Empleado ", c.e.emp.empleado, " TiempoAntg$ ", served, " Menor que Pmc:Dias_Minimos ",
                             pmc.dias_minimos)};
    const double days = served * pmc.dias_pag / year;
    c.e.trace(" TiempoAntg$ ", served, label("Pmc:Dias_Pag"), pmc.dias_pag, " Dias de Prima ", days, " Div$ ", year,
              label("Pmc:TipCld"), pmc.shown.tip_cld, " del ", pmc.fecha_corte, " al ", hired);
    return days;
}

double bonus_days(const Case& c) {
    switch (c.pmc.kind) {
        case BonusKind::five_yearly: return five_yearly_days(c);
        case BonusKind::proportional: return proportional_days(c);
        case BonusKind::none: break;
    }
    return 0;
}

struct DailySalary {
    BasicSalary basic;
    double slr_bsc_dia = 0;
};

void trace_daily_salary(const Case& c, const DailySalary& salary) {
    if (c.e.trace) c.e.trace(salary_row(c.e, salary.basic, c.tnm), " Loc:SlrBscDia ", salary.slr_bsc_dia);
}

/// Throws `BadData` when there is no basic salary.
DailySalary daily_salary(const Case& c) {
    const Emp& emp = c.e.emp;
    const BasicSalary basic = basic_salary(c.e);
    const DailySalary salary{basic, daily(basic.monthly, c.tnm)};
    trace_daily_salary(c, salary);
    if (basic.monthly <= 0)
        throw BadData{concat(" Revise ", emp.empleado, " ", emp.nombre, "  ", emp.apellido, " Empleado sin Basico ")};
    c.e.trace(" Basico ", basic.monthly);
    c.e.trace(" Loc:SlrBscMes ", basic.monthly, " Loc:SlrBscDia ", salary.slr_bsc_dia);
    return salary;
}

struct Bonus {
    double dias_prima = 0;
    double value = 0;
};

Bonus bonus_of(const Case& c, const DailySalary& salary) {
    const double dias_prima = bonus_days(c);
    const Bonus bonus{dias_prima, dias_prima * salary.slr_bsc_dia};
    c.e.trace(" Valor A Pagar w_Valor$ ", bonus.value, " Dias_Prima$ ", dias_prima, " Loc:SlrBscDia ",
              salary.slr_bsc_dia);
    return bonus;
}

void trace_appropriation(const Case& c, double vlr_cons, double apropiacion) {
    const Settings& pmc = c.pmc;
    const std::string& empleado = c.e.emp.empleado;
    c.e.trace("---VALOR CONSOLIDADO  vlr_cons$ ", vlr_cons, " CONSOLIDADO TOTAL RPT:Vlr_Sld_Emp ", vlr_cons,
              " PAGOS ACTUALES DEL ACU VlrPagAct$ 0 Pmc:TpApropiacion ", pmc.shown.tp_apropiacion);
    c.e.trace(" Empleado ", empleado, label("Pmc:TpApropiacion"), pmc.shown.tp_apropiacion);
    if (pmc.appropriates)
        c.e.trace(" Empleado ", empleado, " Apropiacion$ ", apropiacion, " = vlr_cons$ ", vlr_cons,
                  label("Pmc:Meses_Consol"), pmc.meses_consol);
    c.e.trace(" Empleado ", empleado, " Consolidado Total RPT:Vlr_Sld_Emp (saldo inicial) ", vlr_cons,
              "  VlrSalActAnt$ 0 Apropiacion$ ", apropiacion, " vlr_cons$ ", vlr_cons, label("Pmc:TpApropiacion"),
              pmc.shown.tp_apropiacion, " VlrPagAct$ 0");
}

/// The whole bonus, as the line shows it, is spread over the months of its accrual. There is no previous balance.
double appropriation(const Case& c, double vlr_cons) {
    const double apropiacion = c.pmc.appropriates ? vlr_cons / c.pmc.meses_consol : 0;
    trace_appropriation(c, vlr_cons, apropiacion);
    return apropiacion;
}

ValueLine line_of(const Case& c, const DailySalary& salary, const Bonus& bonus) {
    return {EmployeeLine{c.e}, salary.basic.monthly, salary.basic.monthly, bonus.value, c.pmc.dias_pag};
}

void graba_ecs(const Case& c, const ValueLine& line, const Bonus& bonus) {
    const double vlr_cons = line.vlr_sld_emp;
    const double apropiacion = appropriation(c, vlr_cons);
    Ecs& row = c.e.ecs(c.e.run.concepto, c.e.run.f_cierre);
    row.vlrsldact = vlr_cons;
    row.vlrapract = apropiacion;
    row.dias_t_t = bonus.dias_prima;
    row.sal_pro = line.slr_bse_liq;
    row.sal_bas = line.slr_bsc_mes;
    trace_graba_ecs(c.e, row, 0);
}

std::optional<ValueLine> liquida(const Case& c) {
    Employee& e = c.e;
    const Settings& pmc = c.pmc;
    if (pmc.npag) {
        e.trace(" Concepto no Liquidado  por ", pmc.shown.npag);
        return std::nullopt;
    }

    const DailySalary salary = daily_salary(c);
    const Bonus bonus = bonus_of(c, salary);
    const ValueLine line = line_of(c, salary, bonus);
    graba_ecs(c, line, bonus);
    e.trace(" Pago  ", e.emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ", pmc.f_consol);
    return line;
}

/// Leavers are consolidated like everybody else.
std::optional<ValueLine> rule(Employee& e, const Settings& pmc) {
    const Emp& emp = e.emp;
    pmc.ley50.apply(e);
    e.trace(" ****Inicia Empleado ", emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ",
            pmc.f_consol, " EMP:Estado ", emp.estado, " EMP:F_Retiro ", emp.f_retiro, label("Pmc:TipCld"),
            pmc.shown.tip_cld);
    if (emp.f_antiguedad >= pmc.f_consol || !has_payroll_class(e)) return std::nullopt;
    const Tnm* tnm = usable_payroll_type(e);
    if (!tnm) return std::nullopt;
    return liquida(Case{e, pmc, *tnm});
}

}  // namespace
}  // namespace vorta::other::special_bonus

void vorta::sprep(PolicyRun& run) {
    using namespace other;
    const special_bonus::Settings pmc{run.f_cierre, run.variables};
    if (!pmc.npag) require_above_zero(run, other::pmc("Pmc:Dias_Pag"), pmc.dias_pag);
    start_listing(run, "SPREP", padded("SPREP", 25));
    const Walk walk{.order = run.criteria_order(),
                    .trace = TraceSwitch::by_employee(run.variables),
                    .unread_columns = pension_date_unread};
    run.consolidate(value_listing(page_layout(run, "Consolidados de Primas Especiales", "Ref - SPREP")), walk,
                    [&](Employee& e) { return special_bonus::rule(e, pmc); });
}
