/*
 * Declares the concept variables of the posting as one compile-time table, registers it under
 * `VariableTable::posting`, and lets `pmc` find an entry by name.
 */
#pragma once

// The concept variables that the posting reads of each concept it posts.

#include "suite/drumo/variables.h"

namespace vorta::posting {

inline constexpr ConceptVariable variables[] = {
    {.name = "Pmc:VerEMR", .meaning = "\"S\": settlements of earlier periods of employment are part of the value."},
    {.name = "Pmc:AgrCptRetiro",
     .width = 20,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The concepts of a final settlement that pay the balance."},
    {.name = "Pmc:Redondeo", .width = 4, .meaning = "\"T\": each part is rounded to hundreds."},
    {.name = "Pmc:ContVlrNeg", .meaning = "\"S\": a negative value is posted too."},
    {.name = "Liq:CnsDNOMCont",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "The payroll distribution that this concept's lines follow."},
    {.name = "ECS:CnsDNOM",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "The same, as the balance screens set it."},
};

}  // namespace vorta::posting

// A specialization has to stand in a namespace that encloses its template, so `vorta::posting` is
// closed around it. It must also come before the first use of the table.
consteval std::span<const vorta::ConceptVariable> vorta::declared::Table<vorta::VariableTable::posting>::variables() {
    return vorta::posting::variables;
}

namespace vorta::posting {

// Being `consteval`, it takes constant names only, and the search costs nothing at run time.
consteval Declared pmc(std::string_view name) { return declared::find<VariableTable::posting>(name); }

}  // namespace vorta::posting
