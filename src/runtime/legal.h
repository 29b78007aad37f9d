#pragma once

// The figures that labour law sets and the rules count with. A concept variable may give another; these are what
// holds when it gives none.

namespace vorta::legal {

/// A commercial month: every month counts 30 days, whatever the calendar says.
inline constexpr int month_days = 30;
/// A commercial year: twelve commercial months. Severance accrues a month's pay in each.
inline constexpr int year_days = 12 * month_days;
/// The yearly interest due on the severance balance: 12 %.
inline constexpr double severance_interest = 0.12;

}  // namespace vorta::legal
