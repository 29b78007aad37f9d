#pragma once

// The simple vacation policies. None of them computes at the consolidation date: two ask for a date, and two take
// today's.

#include <string>

namespace vorta {

class ConceptVariables;
class PolicyRun;

void sva01(PolicyRun& run);  ///< Lists the days accrued since hiring, less those taken, and their value.
void sva03(PolicyRun& run);  ///< The same as of today, stored as the balance of the consolidation date.
void sva02(PolicyRun& run);  ///< Lists the days accrued since this year's anniversary, and their value.
void svawe(PolicyRun& run);  ///< Those days as of today, for one employee.

/// The premium concept that the concept's variables name for SVA03, whose rows a run writes beside its own; blank when
/// none.
std::string sva03_also_writes(const ConceptVariables& v);

}  // namespace vorta
