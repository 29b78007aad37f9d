#pragma once

// Every table of concept variables that the module reads through, for the tests that look at all of them.

#include <span>

#include "policies/bonus/variables.h"
#include "policies/common/variables.h"
#include "policies/other/variables.h"
#include "policies/severance/general/variables.h"
#include "policies/severance/older/variables.h"
#include "policies/vacation/simple_variables.h"
#include "policies/vacation_balance/variables.h"
#include "posting/variables.h"

namespace vorta {

struct VariableTable {
    std::string_view family;
    std::span<const ConceptVariable> variables;
};

inline const VariableTable variable_tables[] = {
    {"severance::general", severance::variables},
    {"severance::older", severance::older::variables},
    {"vacation::simple", vacation::simple::variables},
    {"vacation_balance", vacation_balance::variables},
    {"bonus", bonus::variables},
    {"other", other::variables},
    {"posting", posting::variables},
    {"shared", shared_variables},
};

}  // namespace vorta
