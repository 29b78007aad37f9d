#pragma once

// The concept variables that the frame and the shared routines read, whatever the policy. Each family declares its
// own beside its settings, and looks a name up in its table and then in this one.

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "suite/drumo/variables.h"

namespace vorta {

inline constexpr ConceptVariable shared_variables[] = {
    {.name = "Pmc:Debug", .kind = Kind::number, .meaning = "From 1 up, the rule writes its trace rows."},
    {.name = "Pmc:DebugEmp",
     .width = 20,
     .meaning = "When not blank it decides alone: only the employee of that code is traced."},
    {.name = "Pmc:Orden",
     .width = 20,
     .meaning = "Order and breaks of the listing without criteria, one letter per level; blank is \"N,L\"."},
    {.name = "Pmc:NoGenerar",
     .compared = Compared::as_stored,
     .meaning = "\"S\": the concept is left out of a General run."},

    // The average salary.
    {.name = "Pmc:Tipo_Sal",
     .width = 1,
     .meaning = "\"B\" the basic salary, \"P\" the average, \"M\" the larger, any other their sum."},
    {.name = "Pmc:Agrup_Cpt_BA", .width = 4, .kind = Kind::grouping, .meaning = "The pay that is averaged."},
    {.name = "Pmc:DiaSlrPrm", .kind = Kind::number, .meaning = "Days of the average's window; a year when below 1."},
    {.name = "Pmc:TipCld",
     .width = 1,
     .meaning = "Calendar: \"J\" real days, any other months of 30; blank, the payroll's."},
    {.name = "Pmc:Var_topSub",
     .kind = Kind::number,
     .meaning = "The system variable VRBSYS:n that caps who gets the transport allowance."},
    {.name = "Pmc:VlrSub", .kind = Kind::number, .meaning = "The transport allowance, added to an average above 0."},
    {.name = "Pmc:ClaseSal", .width = 1, .meaning = "\"D\" a day's pay, \"H\" an hour's, any other a month's."},
    {.name = "Pmc:Agrup_Cpt_BH",
     .width = 4,
     .kind = Kind::grouping,
     .meaning = "Not applied: named to the user when set."},
    {.name = "Pmc:Agrup_Cpt_BsV", .width = 4, .meaning = "Not applied: named to the user when set."},
    {.name = "Pmc:Agrup_Cpt_Pry", .width = 4, .meaning = "Not applied: named to the user when set."},
    {.name = "Pmc:Ext_Agrup", .width = 4, .meaning = "Not applied: named to the user when set."},
    {.name = "Pmc:Tipo_Prom", .width = 4, .meaning = "Not applied: named to the user when set."},
    {.name = "Pmc:DiasChgSal", .kind = Kind::number, .meaning = "Not applied: named to the user when set."},
    {.name = "Pmc:DiasMenos", .kind = Kind::number, .meaning = "Not applied: named to the user when set."},
    {.name = "Pmc:Por_Exceso", .kind = Kind::number, .meaning = "Not applied: named to the user when set (x10,000)."},
    {.name = "Pmc:Vlr_Exceso", .kind = Kind::number, .meaning = "Not applied: named to the user when set."},
};

/// What a setting's letters mean: that of the first of `known` that `code` is, or else `otherwise`. Settings turn
/// their letters into meanings with it once, as they are read.
template <class Enum>
constexpr Enum meaning(std::string_view code, std::initializer_list<std::pair<std::string_view, Enum>> known,
                       Enum otherwise) {
    for (const auto& [letters, value] : known)
        if (code == letters) return value;
    return otherwise;
}

/// Whether a setting means one of those given.
template <class Meaning>
constexpr bool among(Meaning meaning, std::initializer_list<Meaning> meanings) {
    return std::ranges::find(meanings, meaning) != meanings.end();
}

}  // namespace vorta

consteval std::span<const vorta::ConceptVariable> vorta::declared::Table<vorta::VariableTable::shared>::variables() {
    return vorta::shared_variables;
}

namespace vorta {

/// A variable of the shared table.
consteval Declared shared(std::string_view name) { return declared::find<VariableTable::shared>(name); }

}  // namespace vorta
