#pragma once

namespace vorta {

class PolicyRun;

/// The general service-bonus policy: one `ECS` row per employee with the bonus accrued in the half-year.
void sprgn(PolicyRun& run);

/// The older half-yearly bonus. It has fewer rules, and carries a leaver's balance from month to month.
void spres(PolicyRun& run);

/// The deferral: spreads each month's payments over the months left in the year.
void sdife(PolicyRun& run);

}  // namespace vorta
