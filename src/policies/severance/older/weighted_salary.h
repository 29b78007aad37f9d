#pragma once

#include "policies/severance/older/basis.h"

namespace vorta::severance::older {

/// `TomarSlrBsc`, SCE05's daily basic salary: the one in force or, when it changed in the last `dias_minimos` days,
/// the last year's salaries weighted by their days. `tip_cld` is "J" for real days and "C" for commercial ones; any
/// other letter counts 30/360 but finds its dates on the real calendar.
double tomar_slr_bsc(Employee& e, const Basis& basis, const std::string& tip_cld, double dias_minimos);

}  // namespace vorta::severance::older
