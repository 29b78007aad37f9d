#include "launcher/dispatcher.h"

#include "policies/bonus/bonus.h"
#include "policies/other/policies.h"
#include "policies/severance/older/policies.h"
#include "policies/severance/scegn.h"
#include "policies/vacation/premium_policies.h"
#include "policies/vacation/simple_policies.h"
#include "policies/vacation_balance/policies.h"
#include "runtime/text.h"

namespace vorta {
namespace {

constexpr Policy all_policies[] = {
    {"SCEGN", "Cesantias e intereses, general", scegn, true},

    {"SCE01", "Cesantias por reglas de salario", sce01, true},
    {"SCE02", "Cesantias, variante 2", sce02, true},
    {"SCE03", "Cesantias, variante 3", sce03, true},
    {"SCE04", "Cesantias, variante 4", sce04, true},
    {"SCE05", "Cesantias con salario ponderado", sce05, true},

    {"SPRGN", "Prima de servicios, general", sprgn},
    {"SPRES", "Prima semestral", spres},
    {"SDIFE", "Pagos diferidos en el año", sdife},

    {"SVGEN", "Vacaciones, general", svgen},
    {"SPVGA", "Vacaciones y prima de vacaciones", spvga},
    {"SPRVG", "Vacaciones, variante anterior", sprvg},

    {"SPRVA", "Prima de vacaciones por periodos", sprva},
    {"SVPRG", "Prima de vacaciones", svprg},
    {"SVEXT", "Vacaciones extralegales", svext},

    {"SVA01", "Listado de vacaciones", sva01},
    {"SVA02", "Listado de vacaciones del año", sva02},
    {"SVA03", "Saldo de vacaciones a hoy", sva03},
    {"SVAWE", "Dias de vacaciones causados de un empleado", svawe},

    {"SCPTG", "Porcentaje de una base", scptg},
    {"SPREP", "Primas especiales y quinquenios", sprep},
    {"SINDM", "Indemnizaciones", sindm},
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

}  // namespace vorta
