#pragma once

#include "policies/severance/older/sce05_rule.h"

namespace vorta::severance::older {

/// `TomarSlrBsc`, SCE05's daily basic salary: the one in force or, when it changed in the last `dias_minimos` days,
/// the last year's salaries weighted by their days.
double tomar_slr_bsc(Employee& e, const Basis& basis, const Calendar& calendar, double dias_minimos);

}  // namespace vorta::severance::older
