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

constexpr Policy all_policies[] = {
    {"SCEGN", "Cesantias e intereses, general", scegn, true, scegn_also_writes},

    {"SCE01", "Cesantias por reglas de salario", sce01, true},
    {"SCE02", "Cesantias, variante 2", sce02, true},
    {"SCE03", "Cesantias, variante 3", sce03, true},
    {"SCE04", "Cesantias, variante 4", sce04, true},
    {"SCE05", "Cesantias con salario ponderado", sce05, true},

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
    {"SVA02", "Listado de vacaciones del año", sva02},
    {"SVA03", "Saldo de vacaciones a hoy", sva03, false, sva03_also_writes},
    {"SVAWE", "Dias de vacaciones causados de un empleado", svawe},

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
    return cpt ? written_concepts(catalog, *cpt) : std::vector{concepto};
}

std::vector<std::string> written_concepts(Catalog& catalog, const Cpt& cpt) {
    const std::string& concepto = cpt.concepto;
    std::vector<std::string> written{concepto};
    const Policy* policy = find_policy(cpt.pol_consol);
    if (!policy || !policy->also_writes) return written;
    if (std::string other = policy->also_writes(catalog.variables(concepto)); !other.empty() && other != concepto)
        written.push_back(std::move(other));
    return written;
}

}  // namespace vorta
