#pragma once

// Day counts. Policies count "30/360" in ways that differ on 31sts and Februaries, and stored balances rest on each
// of them, so every way has its own name. All count both ends: the same day twice is 1.
//
// A day-count convention carries its own count: what its days are, how its months of 30 read a month's last days,
// how long its year is and how it counts a number of days back. A calendar letter names one (`Calendar`), and which
// letter names which is each policy's own: `policies/common/calendars.h` keeps them.

#include <algorithm>
#include <string>

#include "runtime/date.h"
#include "runtime/legal.h"

namespace vorta {

/// Calendar days.
inline int days_actual(Date from, Date to) { return to - from + 1; }

/// Months of 30 days, with both days of the month taken as they are: a 31st counts 31.
inline int days_360_uncapped(Date from, Date to) {
    const auto a = from.parts();
    const auto b = to.parts();
    return (b.year - a.year) * legal::commercial_year.only() + (b.month - a.month) * legal::commercial_month.only() +
           b.day - a.day + 1;
}

/// Months of 30 days, a 31st at either end read as the 30th. February gets no complement.
inline int days_360(Date from, Date to) { return days_360_uncapped(from.at_most_30th(), to.at_most_30th()); }

/// Months of 30 days, a 31st read as the 30th only at the end: a count that starts on a 31st is one day short.
inline int days_360_end_capped(Date from, Date to) { return days_360_uncapped(from, to.at_most_30th()); }

/// What the last day of February lacks to be a 30th: 2, or 1 in a leap year. 0 on any other day.
inline int february_complement(Date date) {
    const auto p = date.parts();
    return p.month == 2 && p.day == days_in_month(p.year, 2) ? legal::commercial_month.only() - p.day : 0;
}

/// Months of 30 days, a 31st and February's last day read as the 30th only at the end: a count that starts on a 31st
/// is one day short.
inline int days_360_month_end(Date from, Date to) { return days_360_end_capped(from, to) + february_complement(to); }

/// Months of 30 days, every month's last day read as its 30th, February's too.
inline int days_commercial(Date from, Date to) {
    return days_360(from, to) + february_complement(to) - february_complement(from);
}

/// `days` days before `date` on months of 30 days, a month's last day counting as its 30th: 180 days before 30 June
/// is 30 December. No date before the year 1.
inline Date days_360_back(Date date, int days) {
    const auto [year, month, day] = date.parts();
    const long year_days = legal::commercial_year.only(), month_days = legal::commercial_month.only();
    const long serial = year * year_days + (month - 1) * month_days +
                        std::min<long>(day + february_complement(date), month_days) - 1 - days;
    if (!date || serial < year_days) return {};
    return {static_cast<int>(serial / year_days), static_cast<int>(serial % year_days / month_days) + 1,
            static_cast<int>(serial % month_days) + 1};
}

/// A day-count convention: what its days are, and how its months of 30 read a month's last days.
class DayCount {
public:
    /// What the days are.
    enum class Basis {
        actual,  ///< Days as the calendar has them, in years of 365 days (`legal::calendar_year`).
        thirty,  ///< Months of 30 days, in years of 360 (`legal::commercial_year`).
        /// Months of 30 days whose last day is their 30th: as `thirty`, and a number of days back is counted on
        /// months of 30 too. Which further steps take a month's end so is each policy's own.
        commercial,
    };
    /// How a count of months of 30 days reads a month's last days at its two ends; calendar days have no such rule.
    enum class MonthEnd {
        as_is,             ///< `days_360_uncapped`: a 31st counts 31.
        thirtieth,         ///< `days_360`: a 31st at either end is the 30th.
        thirtieth_at_end,  ///< `days_360_end_capped`: a 31st is the 30th only at the end.
        last_day_at_end,   ///< `days_360_month_end`: at the end a 31st and February's last day are the 30th.
        last_day,          ///< `days_commercial`: at either end every month's last day is its 30th.
    };

    constexpr DayCount() = default;
    constexpr DayCount(Basis basis, MonthEnd month_end) : basis_{basis}, month_end_{month_end} {}

    constexpr Basis basis() const { return basis_; }
    constexpr MonthEnd month_end() const { return month_end_; }
    constexpr bool actual() const { return basis_ == Basis::actual; }
    constexpr bool commercial() const { return basis_ == Basis::commercial; }

    /// From `from` to `to`, both counted.
    int days(Date from, Date to) const {
        if (actual()) return days_actual(from, to);
        switch (month_end_) {
            case MonthEnd::as_is: return days_360_uncapped(from, to);
            case MonthEnd::thirtieth: return days_360(from, to);
            case MonthEnd::thirtieth_at_end: return days_360_end_capped(from, to);
            case MonthEnd::last_day_at_end: return days_360_month_end(from, to);
            case MonthEnd::last_day: break;
        }
        return days_commercial(from, to);
    }
    /// `n` days before `end`: on months of 30 days under `commercial` (`days_360_back`), in the calendar's days
    /// otherwise. From it to `end` the convention counts `n` + 1 days.
    Date back(Date end, int n) const { return commercial() ? days_360_back(end, n) : end - n; }
    /// The days of the month of `date`: its own, or 30.
    int month_days(Date date) const {
        return actual() ? days_in_month(date.year(), date.month()) : legal::commercial_month.only();
    }
    /// The days of a year on `day`, which turn a count of days into years and a year's figure into a day's: the
    /// calendar year on calendar days, a leap year aside, and the commercial year on months of 30.
    int year_days(Date day) const { return actual() ? legal::calendar_year.at(day) : legal::commercial_year.at(day); }
    /// The days of the year `year`: on calendar days its own, a leap year's 366 too; on months of 30, 360.
    int year_days(int year) const { return actual() ? days_in_year(year) : legal::commercial_year.only(); }

    friend constexpr bool operator==(DayCount, DayCount) = default;

private:
    Basis basis_ = Basis::actual;
    MonthEnd month_end_ = MonthEnd::thirtieth;
};

/// A calendar setting as a policy reads it: the letter as read, which the run log shows, and the convention that it
/// names to the policy.
class Calendar {
public:
    Calendar() = default;
    Calendar(std::string letter, DayCount convention) : letter_{std::move(letter)}, convention_{convention} {}

    const std::string& letter() const { return letter_; }
    DayCount convention() const { return convention_; }
    bool actual() const { return convention_.actual(); }
    bool commercial() const { return convention_.commercial(); }

    int days(Date from, Date to) const { return convention_.days(from, to); }
    Date back(Date end, int n) const { return convention_.back(end, n); }
    int month_days(Date date) const { return convention_.month_days(date); }
    int year_days(Date day) const { return convention_.year_days(day); }
    int year_days(int year) const { return convention_.year_days(year); }

private:
    std::string letter_;
    DayCount convention_;
};

/// The run log shows a calendar by its letter.
inline void append_value(std::string& row, const Calendar& calendar) { row += calendar.letter(); }

}  // namespace vorta
