/*
 * Consolidates severance for the employees of one run and lists them. Parameters and settings are
 * resolved once, before the walk, since each employee is worked out with the same ones. The walk
 * then takes its order and trace switches, and `consolidate` is handed `sigueemp` as the step for
 * one employee. That step applies the gates and passes on to `sce05_rule`, or gives nothing when
 * no line is due. Clock readings around the run go to the run log.
 */
#include "policies/common/routines.h"
#include "policies/severance/history.h"
#include "policies/severance/older/policies.h"
#include "policies/severance/older/sce05_rule.h"

namespace vorta::severance::older {
namespace {

const StartMessages start_messages{
    .no_history = "No hay Cesantias Consolidadas Disponibles  Error de Informacion",
    .no_date = "Sin Fecha de Ultima Consolidacion  Error de Informacion",
    .no_concept = "No se encontro el Concepto de Cesantias -  PCE:Cpto_Ces_Par Error de Informacion",
};

template <class Table>
void load_timed(PolicyRun& run, const char* before, const char* after) {
    // The clock is read before the first row is written, so the elapsed time includes writing that
    // row. What the read returns is dropped.
    const Time start = run.now();
    run.log(before, start);
    run.drumo.all<Table>();
    const Time end = run.now();
    run.log(after, start, " locHraFIN$ ", end, " tiempo = ", end - start);
}

void time_reference_tables(PolicyRun& run) {
    load_timed<Cpr>(run, " --Antes O_CargarCpr lochraINI$ ", " --Despues O_CargarCpr lochraINI$ ");
    load_timed<Cvr>(run, " --Antes O_CargarCVR lochraINI$ ", " --Despues O_CargarCVR lochraINI$ ");
    load_timed<Cad>(run, " --Antes O_Cargarcad lochraINI$ ", " Despues O_Cargarcad lochraINI$ ");
}

/// Payroll and labour relation, then the criteria of a partial run, then the surname.
Order listing_order(const PolicyRun& run) {
    Order order = Order::of_letters("N,L");
    // An annual run keeps just the two fixed levels; otherwise the criteria sort within them,
    // because they are appended after.
    if (!run.scope.anual)
        for (const Classifier* level : run.criteria_order().levels) order.levels.push_back(level);
    return order;
}

void log_selection(PolicyRun& run, const Order& order) {
    const sql::Statement filtrado = run.scope.criteria.filtrado();
    run.log("           ");
    run.log(" GLO:FILTRADO ", filtrado);
    // This row shows the range alone, the later `LOC:FILTER` row the condition of the whole scope.
    run.log(" LOC:FILTER ", Scope{.range = run.scope.range}.condition());
    run.log(" GLO:FILTRADO ", filtrado, " QTX:Line ", run.scope.qtx_line());
    run.log(" LOC:ORDEN  ORDER BY EMP.TIPO_NOM,EMP.CLASE_NOM,EMP.REL_LABORAL GLO:ORDEN ", run.criteria_order().text());
    run.log(" LOC:FILTER ", run.scope.condition());
    run.log(" LOC:ORDEN  ORDER BY ", order.text());
    run.log(" LOC:FILTRADO ", run.employee_statement());
}

// The order counts: the seniority setting can change the hire date, which the rule reads for its
// window and periods. `npag` is tested after the gates, so its trace row appears just for
// employees who do earn severance.
std::optional<Line> sigueemp(Employee& e, const Sce05Settings& pmc, const Parameters& parameters) {
    require_ley50_by_run(e);
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    if (!earns_severance(e)) return std::nullopt;
    if (!pmc.npag) return sce05_rule(e, pmc, parameters);
    e.trace(" Concepto no Liquidado  por S");
    return std::nullopt;
}

}  // namespace
}  // namespace vorta::severance::older

void vorta::sce05(PolicyRun& run) {
    using namespace severance::older;
    Parameters parameters{run, start_messages};
    const Device& device = run.o_getdev("Sce05");
    if (run.ctx.headless()) run.log("  iniciando ", padded("Sce05", 25), "lomb:tmpfile ", device.tmpfile);

    const ConceptVariables& v = parameters.variables;
    const Sce05Settings settings{run, v};
    run.log(" ----------Inicia SCE05 TIEMPO Antes de Cargar horaini$ ", run.started);
    if (settings.debug_all) time_reference_tables(run);

    Walk walk = parameters.walk(run, MovesDate::yes);
    walk.order = listing_order(run);
    walk.trace = {v.integer(pmc("Debug")), std::string{trim(v.text(pmc("DebugEmp")))}};
    log_selection(run, walk.order);

    Listing<Line> listing = report(run, parameters.pce, Spelling::plain, "d5");
    listing.layout.geometry = "#REPORT,AT(406,2635,13271,7750),PAPER(256,14000,11000)#DETAIL,AT(,,,240)";
    listing.text = sce05_text(run, parameters.pce);
    run.consolidate(listing, walk, [&](Employee& e) { return sigueemp(e, settings, parameters); });

    const Time end = run.now();
    run.log(" -----Fin Tiempo de liquidacion TOTAL horaini$ ", run.started, " horaFIN$ ", end,
            " tiempo = ", end - run.started);
}
