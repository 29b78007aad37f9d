/*
 * Declares, as compile-time data, the settings that hold for the whole system rather than for one
 * concept. Each entry carries the text of its stored row, how its value is compared and what that
 * value leads to. A policy reaches an entry through `vsv`, which is `consteval`: the name must be
 * a constant, and the lookup is done while compiling, so a name built at run time cannot be used.
 */
#pragma once

// The system variables that the policies read. A missing one is created with the name, description and default given
// here, so these are spelt exactly as the stored rows spell them: a run finds those rows by these names.

#include "suite/drumo/system_variables.h"

namespace vorta {

// Odd spellings, the mixed "PMC:" and "Pmc:" prefixes and the blanks that end some descriptions
// are part of the stored text, so they must not be tidied. A description does not identify a row:
// the two "CargarCVR" entries share theirs and differ by name alone. Defaults are written as text
// even where the kind is `numerica`, as in "90". `VAC:DIA31` and `SCEGN:REL_SIND` give no default
// here. Entries marked `as_stored` tell a small letter from a capital one.
inline constexpr SystemVariable policy_system_variables[] = {
    {.name = "liq:CargaAcu",
     .description = "Cargar Acumulados",
     .otherwise = "S",
     .meaning = "\"S\": the pay of each employee is loaded from the payroll's accumulated figures."},
    {.name = "PMC:RevLiqAplaz",
     .description = "Revisar Liquidaciones Aplazadas ",
     .otherwise = "N",
     .compared = Compared::as_stored,
     .meaning = "\"S\", as stored: postponed and repeated settlements are looked at; a small \"s\" only writes the "
                "row of the run log that says so."},
    {.name = "Pmc:RevSalAnt",
     .description = "Revisar Saldo Anterior para Retirado consolidados",
     .otherwise = "S",
     .compared = Compared::as_stored,
     .meaning = "Whether someone hired in the month of the date may have a previous balance: under \"S\" or \"P\", "
                "in either case, in severance, SVGEN and the bonus; under \"S\" as stored in SPVGA. The bonus also "
                "reads it as the leavers whose final settlement may have paid the bonus: \"S\" all, \"P\" those "
                "who left in the month, any other letter those who left earlier."},
    {.name = "Pmc:CargarCVRCpt",
     .description = "Cargar CVR por concepto en Consolidado",
     .otherwise = "N",
     .meaning = "Read so that operators find it: concept variables load the same under any value."},
    {.name = "Pmc:CargarCVRCptVac",
     .description = "Cargar CVR por concepto en Consolidado",
     .otherwise = "N",
     .meaning = "The same for vacation balances; only traced."},
    {.name = "VAC:DIA31",
     .description = "Manejo dia 31 1-Nose cuenta y no se paga 3-Se cuenta y NOse paga",
     .meaning = "How a 31st of a vacation counts: 1 neither counted nor paid, 3 counted but not paid."},
    {.name = "VAC:TIPOCONSOLIDADO",
     .description = "Consolidadacion con Dias Variable 0 No 1 Si",
     .otherwise = "0",
     .kind = VariableKind::numerica,
     .meaning = "1: each period of a vacation balance has the days of its vacation row, not the concept's."},
    {.name = "SCEGN:REL_SIND",
     .description = "Con Relacion Sindical",
     .meaning = "\"S\": the severance listing shows the union relation."},
    {.name = "Pmc:RevEMSP",
     .description = "Revisar Sustituciones consolidados",
     .otherwise = "N",
     .compared = Compared::as_stored,
     .meaning = "\"S\", as stored: those who later pass to their present division are left out."},
    {.name = "Pmc:limiteRetiro",
     .description = "Dias Limites para Retiro para consolodados ",
     .otherwise = "90",
     .kind = VariableKind::numerica,
     .meaning = "Days after leaving during which an employee is still consolidated."},
};

/// A system variable of the policies.
consteval const SystemVariable& vsv(std::string_view name) { return declared::find(name, policy_system_variables); }

}  // namespace vorta
