#pragma once

// Day counts. Policies count "30/360" in ways that differ on 31sts and Februaries, and stored balances rest on each
// of them, so every convention has its own name. All count both ends: the same day twice is 1.

#include <algorithm>
#include <string>

#include "runtime/date.h"
#include "runtime/legal.h"

namespace vorta {

/// Calendar days.
inline int days_actual(Date from, Date to) { return to - from + 1; }

/// The days of a year, which turn a count of days into years and a year's figure into a day's: the calendar year when
/// the days are counted as the calendar has them, and `legal::year_days` when every month counts 30. A leap year
/// changes neither.
constexpr int days_a_year(bool calendar_days) { return calendar_days ? legal::calendar_year.only() : legal::year_days; }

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

/// A count of months of 30 days. Policies differ on how a 31st and the end of February count, so each step names its
/// own: `days_360`, `days_360_uncapped`, `days_360_end_capped`, `days_commercial`.
using ThirtyDayCount = int (*)(Date from, Date to);

/// A calendar setting as a policy reads it: the letter as read, which the run log shows, and the convention by which
/// the policy counts under it. Which letter names which convention, and in which case, is each policy's own.
class Calendar {
public:
    enum class Convention {
        actual,      ///< Days as the calendar has them.
        thirty,      ///< Months of 30 days.
        commercial,  ///< Months of 30 days, and the month ends on its 30th: the policy's own steps say where.
    };

    Calendar() = default;
    Calendar(std::string letter, Convention convention) : letter_{std::move(letter)}, convention_{convention} {}

    const std::string& letter() const { return letter_; }
    Convention convention() const { return convention_; }
    bool actual() const { return convention_ == Convention::actual; }
    bool commercial() const { return convention_ == Convention::commercial; }

    /// The days of the month of `date`: its own, or 30.
    int month_days(Date date) const { return actual() ? days_in_month(date.year(), date.month()) : legal::month_days; }
    /// The days of `year`: its own, a leap year's 366 too, or 360.
    int year_days(int year) const { return actual() ? days_in_year(year) : legal::year_days; }
    /// From `from` to `to`, both counted: calendar days, or months of 30 as `thirty` counts them.
    int days(Date from, Date to, ThirtyDayCount thirty) const {
        return actual() ? days_actual(from, to) : thirty(from, to);
    }

private:
    std::string letter_;
    Convention convention_ = Convention::actual;
};

/// The run log shows a calendar by its letter.
inline void append_value(std::string& row, const Calendar& calendar) { row += calendar.letter(); }

}  // namespace vorta
