// SPGEN: the vacation bonus of each employee, stored and listed.

#include "policies/other/line.h"
#include "policies/other/movements.h"
#include "policies/other/policies.h"
#include "policies/other/vacation_bonus.h"

namespace vorta::other::vacation_bonus {
namespace {

// Holds what is the same for all employees of a run, so that the variables are read and the closed
// periods gathered once and not for each employee.
struct RunSettings {
    RunSettings(PolicyRun& run, const ConceptVariables& v)
        : ley50{v},
          // Both are compared as stored, where the other policies take a lower-case "s" for "S".
          npag{v.is(as_stored(pmc("Pmc:Npag")), "S")},
          gate{v.is(as_stored(pmc("Pmc:Retirados")), "S") ? LeaverGate::Reach::month : LeaverGate::Reach::none,
               v.is(pmc("Pmc:Jubilados"), "S")},
          bonus{run, v} {}

    Ley50Rule ley50;
    bool npag;  ///< Nobody is consolidated.
    LeaverGate gate;
    Settings bonus;
};

// Both parts are bases, so the listing's columns can point at the employee's fields and the
// bonus's alike, and line_of can fill them with one pair of braces.
struct BonusLine : EmployeeLine, VacationBonus {};

// The headings are fixed text and must keep the order of listing.summary: Vacaciones, Primas,
// Pagos. An entry's line gives its amounts first and the name of its group last, as the final
// heading does.
std::vector<std::string> summary_lines(const listing::Summary& summary) {
    std::vector<std::string> lines{"RESUMEN,", "Vacaciones,Primas,Pagos," + summary.string99 + ","};
    for (const auto& entry : summary.entries) {
        std::string& line = lines.emplace_back();
        for (const double total : entry.amounts) line += Picture{"n015"}.in_text(total) + ",";
        line += entry.campo + ",";
    }
    return lines;
}

Listing<BonusLine> describe_listing(const PolicyRun& run) {
    using Line = BonusLine;
    // The layout is that of the vacation listings, some of whose figures this policy does not have.
    const auto none = [](const Line&) { return 0.0; };
    Listing<Line> listing{{
        .title = "Consolidacion de la prima de Vacaciones",
        .reference = "Ref - SpGEN",
        .notes = {concat("Fecha de Consolidacion : ", run.f_cierre)},
        .geometry = "#REPORT,AT(365,1552,13833,8698),PAPER(256,14500,11000)#DETAIL,AT(10,,13802,167)",
    }};
    // Kept in a variable, like the next one, because the same amount serves as a column and again
    // in the summary.
    const auto consolidado = amount("Consolidado", none, "n-12b");
    const auto valor_prima = amount("Valor Prima", &Line::vlr_prm_emp, "n-12");
    listing.columns = {
        text("Empleado", &Line::empleado),
        text("Apellidos         Nombre", &Line::apenmb, "s30"),
        consolidado.summed(),
        valor_prima.summed().under("Consolidado en"),
        amount("Dias Prima", &Line::dia_prm_emp, "n-8.2").under("Consolidado en"),
        date("Antiguedad", &Line::f_antiguedad),
        amount("Dias", none, "n-12b"),
    };
    listing.summary = {consolidado.in_summary("Vacaciones", "n-12"), valor_prima.in_summary("Primas", "n-12"),
                       amount("Pagos", none, "n-12").in_summary()};
    // The text output has its own column list, so a change to the printed columns above has to be
    // repeated here if both are to show it.
    listing.text.separator = ",";
    listing.text.header = "";
    listing.text.syt_headless = true;
    listing.text.columns = {
        text("", &Line::empleado),
        text("", &Line::apenmb),
        amount("", none, "n015"),
        amount("", &Line::vlr_prm_emp, "n015"),
        amount("", &Line::dia_prm_emp, "n015"),
        date("", &Line::f_antiguedad),
        amount("", none, "n015"),
    };
    listing.text.summary = summary_lines;
    return listing;
}

/// Writes the error row when it answers no. The count decides nothing more here.
bool has_vacation_days(Employee& e) {
    // The count normally comes from the record that cnm finds, which is dereferenced at once and
    // so must exist.
    BoundedCount days = e.drumo.cnm(e.emp)->dias_vac;
    if (e.run.vacations.vacation_code_as_stored) {
        const std::vector<Tva>& codes = e.drumo.all<Tva>();
        const auto found = std::ranges::find(codes, e.emp.cod_vac, &Tva::cod_vac);
        // Under this setting the count above is replaced altogether: a code not in the table takes
        // the count of a default Tva, not that of cnm.
        days = found == codes.end() ? Tva{}.dias_vac : found->dias_vac;
    }
    if (days.missing()) e.error("Empleado sin # de dias de vacaciones");
    return !days.missing();
}

BonusLine line_of(const Case& c, const VacationBonus& bonus) { return {EmployeeLine{c.e}, bonus}; }

/// The previous balance is taken off the appropriation, but is not itself stored.
void graba_registro_ecs(const Case& c, const BonusLine& line) {
    Employee& e = c.e;
    // A balance of 500000 after one of 450000 appropriates 50000. For a leaver, whose line is 0,
    // the same subtraction gives -450000.
    const double previous = previous_balance(e, e.run.concepto, e.run.f_cierre);
    Ecs& row = e.ecs(e.run.concepto, e.run.f_cierre);
    row.prdsldact = line.dia_prm_emp;
    row.vlrsldact = line.vlr_prm_emp;
    row.vlrapract = line.vlr_prm_emp - previous;
    row.sal_pro = line.slr_bse_liq;
    row.nrocontrato = e.emp.nrocontrato;
    // Both dates are cleared explicitly, so a row that already held them does not keep them.
    row.f_ley = row.f_ult_pag = Date{};
    trace_move_ecs(e, row, line.dia_prm_emp);
}

std::optional<BonusLine> liquida(const Case& c) {
    const VacationBonus earned = vacation_bonus_of(c);
    // Tested on what was earned, before a leaver's figures are set to 0; tested afterwards, no
    // leaver would get a row.
    if (earned.vlr_prm_emp <= 0) return std::nullopt;
    // Whoever leaves keeps a row, which gives the provision back.
    const bool leaves = c.e.emp.f_retiro || c.e.emp.f_jubilado;
    // Only the salary survives for a leaver; days and value fall back to 0.
    const BonusLine line = line_of(c, leaves ? VacationBonus{.slr_bse_liq = earned.slr_bse_liq} : earned);
    graba_registro_ecs(c, line);
    return line;
}

// Runs the admission tests in turn and stops at the first that fails, so an employee gets at most
// the error rows of that test.
std::optional<BonusLine> rule(Employee& e, const RunSettings& run) {
    const Emp& emp = e.emp;
    // Comes first because it can change the hire date that the tests below read.
    run.ley50.apply(e);
    const std::optional<Standing> standing = run.gate.admit(e, e.run.f_cierre);
    // Someone hired on the closing date itself is left out.
    if (!standing || emp.f_antiguedad >= e.run.f_cierre) return std::nullopt;
    if (!has_payroll_class(e) || !has_vacation_days(e)) return std::nullopt;
    const Tnm* tnm = usable_payroll_type(e);
    if (!tnm) return std::nullopt;
    // Tested after the checks on the employee's data, so their error rows are written even in a
    // run that consolidates nobody.
    if (run.npag) {
        e.trace(" Concepto no Liquidado  por ", "S   ");
        return std::nullopt;
    }
    return liquida(Case{e, run.bonus, *tnm, *standing});
}

}  // namespace
}  // namespace vorta::other::vacation_bonus

void vorta::spgen(PolicyRun& run) {
    using namespace other;
    // The callback below holds these settings by reference, so they must live until consolidate
    // returns.
    const vacation_bonus::RunSettings settings{run, run.variables};
    start_listing(run, "Spgen", padded("Spgen", 25));
    // The run's criteria choose the employees, but the order is always the concept's.
    Walk walk{Order::of_letters(run.variables.text(pmc("Pmc:Orden"))), TraceSwitch::for_all(run.variables)};
    walk.order.in_capitals = true;
    run.consolidate(vacation_bonus::describe_listing(run), walk,
                    [&](Employee& e) { return vacation_bonus::rule(e, settings); });
}
