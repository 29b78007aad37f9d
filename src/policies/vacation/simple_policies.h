#pragma once

// The simple vacation policies. None of them computes at the consolidation date: two ask for a date, and two take
// today's.

namespace vorta {

class PolicyRun;

void sva01(PolicyRun& run);  ///< Lists the days accrued since hiring, less those taken, and their value.
void sva03(PolicyRun& run);  ///< The same as of today, stored as the balance of the consolidation date.
void sva02(PolicyRun& run);  ///< Lists the days accrued since this year's anniversary, and their value.
void svawe(PolicyRun& run);  ///< Those days as of today, for one employee.

}  // namespace vorta
