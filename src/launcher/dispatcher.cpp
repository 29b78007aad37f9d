/*
 * Maps a concept's policy code to the procedure that consolidates it, and works out from the same
 * table which concepts a run writes and whether a closed date bars it. The code comes from
 * `pol_consol` of the concept's row. `written_concepts` adds the second concept that the policy
 * may write, `run_bar` compares the result with the closes of the date, and `require_runnable`
 * turns a refusing bar into an exception. The table is constant, so the answers depend only on the
 * catalog and the closes passed in.
 */
#include "launcher/dispatcher.h"

#include "policies/bonus/bonus.h"
#include "policies/other/policies.h"
#include "policies/severance/older/policies.h"
#include "policies/severance/scegn.h"
#include "policies/vacation/premium_policies.h"
#include "policies/vacation/simple_policies.h"
#include "policies/vacation_balance/policies.h"
#include "runtime/text.h"
#include "suite/drumo/catalog.h"

namespace vorta {
namespace {

// Fields left out take the defaults of `Policy`: no annual run, no second concept, nothing shared.
// Codes must differ in more than case, because `find_policy` returns the first match. A policy
// that writes a second concept or shared data has to say so here, or the checks for closed dates
// and the question before a deletion will miss it.
constexpr Policy all_policies[] = {
    {"SCEGN", "Cesantias e intereses, general", scegn, true, scegn_also_writes, Shared::history},

    {"SCE01", "Cesantias por reglas de salario", sce01, true, nullptr, Shared::history},
    {"SCE02", "Cesantias, variante 2", sce02, true, nullptr, Shared::history},
    {"SCE03", "Cesantias, variante 3", sce03, true, nullptr, Shared::history},
    {"SCE04", "Cesantias, variante 4", sce04, true, nullptr, Shared::history},
    {"SCE05", "Cesantias con salario ponderado", sce05, true, nullptr, Shared::history},

    {"SPRGN", "Prima de servicios, general", sprgn},
    {"SPRES", "Prima semestral", spres},
    {"SDIFE", "Pagos diferidos en el año", sdife},

    {"SVGEN", "Vacaciones, general", svgen, false, svgen_also_writes},
    {"SPVGA", "Vacaciones y prima de vacaciones", spvga, false, spvga_also_writes},
    {"SPRVG", "Vacaciones, variante anterior", sprvg},

    {"SPRVA", "Prima de vacaciones por periodos", sprva, false, sprva_also_writes},
    {"SVPRG", "Prima de vacaciones", svprg, false, svprg_also_writes},
    {"SVEXT", "Vacaciones extralegales", svext, false, svext_also_writes},

    {"SVA01", "Listado de vacaciones", sva01},
    {"SVA02", "Listado de vacaciones del año", sva02, false, nullptr, Shared::vacations},
    {"SVA03", "Saldo de vacaciones a hoy", sva03, false, sva03_also_writes},
    {"SVAWE", "Dias de vacaciones causados de un empleado", svawe, false, nullptr, Shared::vacations},

    {"SCPTG", "Porcentaje de una base", scptg},
    {"SPREP", "Primas especiales y quinquenios", sprep},
    {"SINDM", "Indemnizaciones", sindm, false, sindm_also_writes},
    {"SPGEN", "Bonificacion de vacaciones", spgen},
    {"SPRAN", "Prima de antiguedad", spran},
    {"SPRV1", "Prima de antiguedad en dias", sprv1},
};

}  // namespace

std::span<const Policy> policies() { return all_policies; }

const Policy* find_policy(std::string_view code) {
    for (const Policy& policy : all_policies)
        if (same(policy.code, code) && policy.procedure) return &policy;
    return nullptr;
}

std::vector<std::string> written_concepts(Catalog& catalog, const std::string& concepto) {
    const Cpt* cpt = catalog.cpt(concepto);
    // A code that the catalog does not know still yields itself, so the result is never empty.
    return cpt ? written_concepts(catalog, *cpt) : std::vector{concepto};
}

std::vector<std::string> written_concepts(Catalog& catalog, const Cpt& cpt) {
    const std::string& concepto = cpt.concepto;
    std::vector<std::string> written{concepto};
    const Policy* policy = find_policy(cpt.pol_consol);
    if (!policy || !policy->also_writes) return written;
    // The policy may name no other concept, or the concept itself; neither is added, so the list
    // has one or two entries and no duplicate.
    if (std::string other = policy->also_writes(catalog.variables(concepto)); !other.empty() && other != concepto)
        written.push_back(std::move(other));
    return written;
}

RunBar run_bar(Catalog& catalog, const Cpt& cpt, const ClosedConcepts& closed, const ClosedConcepts& history) {
    using Why = RunBar::Why;
    // A close of every concept has no names worth listing, so the list stays empty and the message
    // names none.
    const auto named = [](const ClosedConcepts& those) {
        return those.every ? std::vector<std::string>{} : those.concepts;
    };
    // The concept's own code comes first in the list, so when both it and the second one are
    // closed, the reason given is `closed` and not `writes`.
    for (const std::string& concepto : written_concepts(catalog, cpt))
        if (closed.has(concepto)) return {concepto == cpt.concepto ? Why::closed : Why::writes, {concepto}};
    // Reached only when no concept that the run writes is closed. What is left is the data shared
    // between concepts, and an unknown policy shares none.
    const Policy* policy = find_policy(cpt.pol_consol);
    const Shared shared = policy ? policy->shared : Shared::nothing;
    if (shared == Shared::history && history.any()) return {Why::history, named(history)};
    if (shared == Shared::vacations && closed.any()) return {Why::vacations, named(closed)};
    return {};
}

void require_runnable(const Context& ctx, Catalog& catalog, const Cpt& cpt) {
    const ClosedConcepts closed = closed_concepts(ctx, ctx.f_d);
    // With nothing closed on the date there is nothing to compare, and the catalog is not
    // consulted.
    if (!closed.any()) return;
    const RunBar bar = run_bar(catalog, cpt, closed, history_closers(closed, ctx));
    if (!bar.refuses()) return;
    const std::string named = bar.by.empty()       ? ""
                              : bar.by.size() == 1 ? " para el concepto " + bar.by.front()
                                                   : " para los conceptos " + enumerated(bar.by);
    // The history is mentioned only when concepts are named. For a bar by concept 010 the text
    // ends "esta cerrada para el concepto 010, y con su cierre el historial de cesantías"; with no
    // names it ends at "cerrada".
    throw Refused{concat(
        "La consolidacion del ", ctx.f_d, " esta cerrada", named,
        bar.why == RunBar::Why::history && !bar.by.empty() ? ", y con su cierre el historial de cesantías" : "")};
}

}  // namespace vorta
