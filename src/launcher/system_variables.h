#pragma once

// The system variables that the launcher reads. A missing one is created with the name, description and default given
// here, so these are spelt exactly as the stored rows spell them: a run finds those rows by these names.

#include "suite/drumo/system_variables.h"

namespace vorta {

inline constexpr SystemVariable launcher_system_variables[] = {
    {.name = "Pmc:PruebaConsol",
     .description = "Prueba para cambio procesos Consolidados ",
     .otherwise = "N",
     .meaning = "\"S\": a run that is not yearly leaves out those who left long before the date."},
    {.name = "LQH01:AlPromedio",
     .description = "Variable para Calculo Promedio de Monedas",
     .otherwise = "S",
     .meaning = "Read so that operators find it: averages are worked the same under any value."},
};

}  // namespace vorta
