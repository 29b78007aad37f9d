#pragma once

// Every table of concept variables that the module reads through (`VariableTable`), for the tests that look at each
// of them: that its documents describe every variable, and that a hostile value in any of them costs no more than it
// should.

#include <span>
#include <string_view>

#include "policies/bonus/variables.h"
#include "policies/common/variables.h"
#include "policies/other/variables.h"
#include "policies/severance/general/variables.h"
#include "policies/severance/older/variables.h"
#include "policies/vacation/simple_variables.h"
#include "policies/vacation_balance/variables.h"
#include "posting/variables.h"

namespace vorta {

struct ListedTable {
    std::string_view family;  ///< As the tests name it.
    VariableTable table;
    std::span<const ConceptVariable> variables;
};

template <VariableTable table>
constexpr ListedTable listed(std::string_view family) {
    return {family, table, declared::Table<table>::variables()};
}

/// In the order of `VariableTable`.
inline constexpr ListedTable variable_tables[] = {
    listed<VariableTable::severance_general>("severance::general"),
    listed<VariableTable::severance_older>("severance::older"),
    listed<VariableTable::vacation_simple>("vacation::simple"),
    listed<VariableTable::vacation_balance>("vacation_balance"),
    listed<VariableTable::bonus>("bonus"),
    listed<VariableTable::other>("other"),
    listed<VariableTable::posting>("posting"),
    listed<VariableTable::shared>("shared"),
};

constexpr bool lists_every_table() {
    if (std::size(variable_tables) != variable_table_count) return false;
    for (std::size_t i = 0; i < variable_table_count; ++i)
        if (variable_tables[i].table != static_cast<VariableTable>(i)) return false;
    return true;
}
static_assert(lists_every_table(), "variable_tables lists each VariableTable once, in its order");

}  // namespace vorta
