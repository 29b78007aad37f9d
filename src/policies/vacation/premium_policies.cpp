/*
 * Runs the three premium policies SPRVA, SVPRG and SVEXT through one shared pass over the
 * employees. What sets them apart sits in three Variant constants, which the row-writing code also
 * reads, and in the listing that each entry point describes. An entry point starts its listing,
 * reports a missing Vsy row, adjusts the columns and layout, and hands both to consolidate. There
 * each employee is prepared by set_up, admitted or skipped by sigueemp, worked out by liquida
 * where needed, and turned into stored rows and a listing line by pagos.
 */
#include "policies/vacation/premium_policies.h"

#include <algorithm>

#include "policies/vacation/premium.h"
#include "policies/vacation_balance/listings.h"

namespace vorta::vacation_premium {
namespace {

/// The variables of the general policies that none of the three knows, and `more`.
std::vector<Declared> unknown_variables(std::vector<Declared> more = {}) {
    // The shared names go after the variant's own, into a list taken by value, so the caller's
    // list stays as it was. SVEXT passes four names and ends up with nine.
    more.insert(more.end(), {pmc("DebugAll"), pmc("Pmc:LiqFechaFinMes"), pmc("Pmc:SalFijo"), pmc("Pmc:NroPerAno"),
                             pmc("Pmc:CtrolRet")});
    return more;
}

const Variant sprva_variant{
    .proceso = "SPRVA",
    .dialect = {.unknown_variables = unknown_variables(),
                .tipo_pag_letters = "M",
                .apropiacion_letters = "GHC",
                .anticipos_width = 1,
                .redondeo_width = 1,
                .no_names_no_concept = true,
                .wording = {.dias_a_pagar = true}},
};

// Unlike SPRVA, this one sets the two row switches: scales_by_prop_dias sends the employee's own
// row through propdias, and rounds_rows makes graba_ecs pass a number of decimals to move_ecs.
const Variant svprg_variant{
    .proceso = "SVPRG",
    .dialect = {.unknown_variables = unknown_variables(),
                .tipo_pag_letters = "M",
                .apropiacion_letters = "GHC",
                .anticipos_width = 1,
                .wording = {.dias_a_pagar = true, .rounding = TraceWording::Rounding::brief}},
    .scales_by_prop_dias = true,
    .rounds_rows = true,
};

// The leaver letters decide which settings of "Pmc:Retirados" reach pay_by_letter. With
// stores_contract off, graba_ecs leaves the contract number of the row alone, and short_trace
// drops the step names from the previous-balance trace.
const Variant svext_variant{
    .proceso = "SVEXT",
    .dialect = {.unknown_variables = unknown_variables(
                    {pmc("FfinAcu"), pmc("Pmc:MnjTopeAno"), pmc("Pmc:Redondeo"), pmc("Prs:CalculaDias")}),
                .apropiacion_letters = "GH",
                .au_promedio_letters = "U",
                .anticipos_width = 1,
                .wording = {.rounding = TraceWording::Rounding::none}},
    .leaver_letters{"PENSL"},
    .rows_taken = RowsTaken::second_of_year,
    .value_premium_days = ValuePremiumDays::years,
    .converts_currency = false,
    .accumulates_to_run_date = true,
    .stores_contract = false,
    .short_trace = true,
};

Listing<Line> premium_listing(const PolicyRun& run) {
    Columns<Line> columns = page_columns({"Valor Prima", "Prima", "Vaca", ""});
    // Columns are recognised by the captions that page_columns gives them, so a caption changed
    // there would silently miss its renaming here. The loop variable has to be a reference, or the
    // new captions would be lost with the copy.
    for (listing::Field<Line>& field : columns) {
        listing::Column& column = field.column;
        if (column.caption == "Salario\nPromedio") column.caption = "Salario\nBasico";
        if (one_of(column.caption, {"Consolidado", "Vacacion"})) {
            // The old caption is read before it is overwritten: "Consolidado" becomes "Valor" and
            // "Vacacion" becomes "Dias", and both then stand under the one heading.
            column.caption = column.caption == "Consolidado" ? "Valor" : "Dias";
            column.heading = "Consolidado Prima Vacaciones";
        }
    }
    // The text file has its own fields, independent of the page: renaming or moving a page column
    // does not change the file.
    const Columns<Line> fields = {
        text("EMPLEADO", empleado),
        text("NOMBRE", apenmb),
        amount("SALARIO", &Line::slr_bse_liq, "n-15"),
        amount("PAGOS DEL AÑO", &Line::vlr_pag_emp, "n-12"),
        amount("VALOR CONSOLIDADOS", &Line::vlr_sld_emp, "n-15"),
        amount("DIAS CONSOLIDADOS", &Line::dia_sld_emp, "n-8.2"),
        amount("DIAS CANCELADO", &Line::dias_cancel, "n-8.2"),
        amount("DIAS TOTALES", &Line::dia_ttl_emp, "n-8.2"),
        amount("DIAS AUSENCIA", &Line::dias_ausen, "n-8.2"),
        amount("PER TOTALES", &Line::periodos, "n-7.2"),
        amount("PER CANCELADOS", &Line::cancelados, "n-7.2"),
        date("FEC ANTIGUEDAD", f_antiguedad),
        amount("DIAS ANTIGUEDAD", &Line::dias_ant, "n-8"),
    };
    return {.layout = wide_layout(run, "Consolidacion de Prima de Vacaciones", "Ref - SVPRG"),
            .columns = columns,
            .summary = summary_columns(),
            .text = {.columns = fields, .extension = ".txt", .closing_separator = false}};
}

Listing<Line> extralegal_listing(const PolicyRun& run) {
    Listing<Line> described{
        .layout = wide_layout(run, "Consolidacion de Vacaciones", "Ref - SVEXT"),
        .columns = page_columns({"Ausencias\nDias"}),
        .summary = summary_columns(),
        .text = {.columns = detail_text_columns(),
                 .separator = ",",
                 .summary = [](const listing::Summary& summary) { return summary_lines(summary, ","); }},
    };
    described.layout.system = "Sistema - Quorvane";
    // The last value, the span of the vacations taken, has no caption.
    const Columns<Line>& fields = described.text.columns;
    // Taking one from the end needs at least one column in the list. The data rows still carry the
    // uncaptioned value, so they have one value more than the header has captions.
    described.text.header = listing::caption_line(Columns<Line>{fields.begin(), fields.end() - 1}, ",");
    return described;
}

// Changes the case in place, before admission and calculation look at it. The last trace comes
// after both date steps so that it shows the dates the rest of the run works with.
void set_up(Case& c) {
    const Settings& s = c.pmc;
    c.trace(s[pmc("Pmc:BusPagAno")], s[pmc("Pmc:Agrup_Cpt_VAC")], s[pmc("Pmc:PagAnoACU")], " Pmc:FiniAcu ",
            s.payments.fini_acu, s[pmc("Pmc:DescDiaDef")], s[pmc("Pmc:ApropiaPosit")], " Pmc:FfinAcu ",
            s.salary.ffin_acu);
    choose_ley50_hire_date(c);
    end_commercial_month(c);
    c.trace(" Inicia Empleado ", c.emp.empleado, " Fecha Consolidado ", c.f_cierre, " Fecha Calculos ", c.f_consol,
            " fecha cierre original ", c.f_cierre);
}

// The entry points only report the missing row and then carry on with the run.
bool lacks_system_row(PolicyRun& run) { return run.drumo.all<Vsy>().empty(); }

void consolidate(PolicyRun& run, const Variant& variant, const Listing<Line>& described) {
    // The settings and the year cap are built once for the run, not per employee. The lambda below
    // holds them by reference, so it must not outlive this call.
    const Settings pmc{run, variant.dialect};
    const YearCap cap{pmc.variables};
    const TraceSwitch trace = TraceSwitch::for_all(run.variables);
    if (trace.debug != 0) run.log(" FILTRADO EMP ", run.employee_statement());

    run.consolidate(described, {criteria_or_concept_order(run), trace}, [&](Employee& e) -> std::optional<Line> {
        Case c{e, pmc};
        set_up(c);
        // Admission has three outcomes. A skipped employee gets no line and no rows, one to be
        // liquidated goes through liquida, and anyone else goes on with a default Liquidation, so
        // that pagos still writes their rows.
        const Admission admission = sigueemp(c, variant);
        if (admission == Admission::skip) return std::nullopt;
        const std::optional<Liquidation> liq =
            admission == Admission::liquidate ? liquida(c, variant, cap) : Liquidation{};
        // Only liquida can leave this empty, because the default Liquidation above counts as a
        // value. An employee it gives nothing for is dropped like a skipped one.
        if (!liq) return std::nullopt;
        return pagos(*liq, c, variant);
    });
}

}  // namespace
}  // namespace vorta::vacation_premium

namespace vorta {

using namespace vacation_premium;

void sprva(PolicyRun& run) {
    start_listing(run, sprva_variant.proceso);
    if (lacks_system_row(run)) run.log("VSY no existe Revise");
    Listing<Line> described = premium_listing(run);
    described.layout.total_on_every_page = true;
    described.layout.summary_heading_only = true;
    consolidate(run, sprva_variant, described);
}

void svprg(PolicyRun& run) {
    const Device& device = start_listing(run, svprg_variant.proceso);
    if (lacks_system_row(run)) run.ctx.message("VSY no existe", "Revise", Icon::information);
    // The absence column is found by its caption, which premium_listing must therefore leave
    // unchanged. The partition is stable, so the other columns keep their order when that one
    // moves to the end.
    Listing<Line> described = premium_listing(run);
    // Its page has the absences in the last column.
    std::ranges::stable_partition(described.columns,
                                  [](const auto& field) { return field.column.caption != "Ausencias\nDias"; });
    // On a headless host the listing ends in ".txt" twice, and the device's own file is left empty.
    described.text.syt_headless = true;
    if (run.ctx.headless()) OutputFile{device.tmpfile}.publish();
    consolidate(run, svprg_variant, described);
}

void svext(PolicyRun& run) {
    start_listing(run, svext_variant.proceso);
    if (lacks_system_row(run)) run.log("VSY no existe Revise");
    consolidate(run, svext_variant, extralegal_listing(run));
}

// These three look the concept up with the dialect of the run itself, so a change to a variant's
// dialect reaches both the run and this answer.
std::string sprva_also_writes(const ConceptVariables& v) {
    return vacation_balance::premium_concept(v, sprva_variant.dialect);
}
std::string svprg_also_writes(const ConceptVariables& v) {
    return vacation_balance::premium_concept(v, svprg_variant.dialect);
}
std::string svext_also_writes(const ConceptVariables& v) {
    return vacation_balance::premium_concept(v, svext_variant.dialect);
}

}  // namespace vorta
