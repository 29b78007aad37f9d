#pragma once

// Day counts. Policies count "30/360" in ways that differ on 31sts and Februaries, and stored balances rest on each
// of them, so every convention has its own name. All count both ends: the same day twice is 1.

#include <algorithm>

#include "runtime/date.h"
#include "runtime/legal.h"

namespace vorta {

/// Calendar days.
inline int days_actual(Date from, Date to) { return to - from + 1; }

/// The days of a year, which turn a count of days into years and a year's figure into a day's: 365 when the days are
/// counted as the calendar has them, and `legal::year_days` when every month counts 30. A leap year changes neither.
constexpr int days_a_year(bool calendar_days) { return calendar_days ? 365 : legal::year_days; }

/// Months of 30 days, with both days of the month taken as they are: a 31st counts 31.
inline int days_360_uncapped(Date from, Date to) {
    const auto a = from.parts();
    const auto b = to.parts();
    return (b.year - a.year) * legal::year_days + (b.month - a.month) * legal::month_days + b.day - a.day + 1;
}

/// Months of 30 days, a 31st at either end read as the 30th. February gets no complement.
inline int days_360(Date from, Date to) { return days_360_uncapped(from.at_most_30th(), to.at_most_30th()); }

/// Months of 30 days, a 31st read as the 30th only at the end: a count that starts on a 31st is one day short.
inline int days_360_end_capped(Date from, Date to) { return days_360_uncapped(from, to.at_most_30th()); }

/// What the last day of February lacks to be a 30th: 2, or 1 in a leap year. 0 on any other day.
inline int february_complement(Date date) {
    const auto p = date.parts();
    return p.month == 2 && p.day == days_in_month(p.year, 2) ? legal::month_days - p.day : 0;
}

/// Months of 30 days, every month's last day read as its 30th, February's too.
inline int days_commercial(Date from, Date to) {
    return days_360(from, to) + february_complement(to) - february_complement(from);
}

}  // namespace vorta
