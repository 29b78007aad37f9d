#pragma once

// Day counts. Policies count "30/360" in ways that differ on 31sts and Februaries, and stored balances rest on each
// of them, so every way has its own name. All count both ends: the same day twice is 1.
//
// A day-count convention carries its own count: what its days are, how its months of 30 read a month's last days,
// how long its year is and how it counts a number of days back. A calendar letter names one to each count of a
// family, with the rule by which the family's steps read a month's end (`Calendar`), and which letter names what is
// each family's own: `policies/common/calendars.h` keeps them, one row a family.

#include <algorithm>
#include <string>

#include "runtime/date.h"
#include "runtime/legal.h"
#include "runtime/number.h"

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

/// A day-count convention: what its days are, how its months of 30 read a month's last days, and how long its year is.
class DayCount {
public:
    /// What the days are.
    enum class Basis {
        actual,  ///< Days as the calendar has them, in years of 365 days (`legal::calendar_year`).
        thirty,  ///< Months of 30 days, in years of 360 (`legal::commercial_year`).
        /// Months of 30 days whose last day is their 30th: as `thirty`, and a number of days back is counted on
        /// months of 30 too.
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
    /// How long its year is.
    enum class Year {
        of_its_days,  ///< The commercial year on months of 30, the calendar's on calendar days.
        /// The commercial year only where a month's last day is its 30th (`commercial`); the calendar's under
        /// `thirty` too, whose days are months of 30 all the same.
        commercial_only,
    };

    constexpr DayCount() = default;
    constexpr DayCount(Basis basis, MonthEnd month_end, Year year = Year::of_its_days)
        : basis_{basis}, month_end_{month_end}, year_{year} {}

    /// The convention of a year of `year_days` days, as a table of seniority gives its year: months of 30 with a 31st
    /// at either end read as the 30th for the commercial year, calendar days for any other.
    static DayCount of_year(double year_days, Date day) {
        return year_days == legal::commercial_year.at(day) ? DayCount{Basis::thirty, MonthEnd::thirtieth} : DayCount{};
    }

    constexpr Basis basis() const { return basis_; }
    constexpr MonthEnd month_end() const { return month_end_; }
    constexpr Year year() const { return year_; }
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
    /// `date` as a month of the convention holds it: a 31st is the 30th where a month's last day is its 30th.
    Date within_month(Date date) const { return commercial() ? date.at_most_30th() : date; }
    /// `days` on months of 30 and none on calendar days: the days that make up a February, counted elsewhere, which a
    /// count on months of 30 adds.
    int on_months_of_30(int days) const { return actual() ? 0 : days; }

    /// `n` days before `end`: on months of 30 under `commercial` (`days_360_back`), in the calendar's days
    /// otherwise. From it to `end` the convention counts `n` + 1 days.
    Date back(Date end, int n) const { return commercial() ? days_360_back(end, n) : end - n; }
    /// The first of the last `n` days up to `end`, as a span of salaries is taken: `n` - 1 days back, so that the
    /// span holds `n` days, and no day when that lies before the first day; under `commercial` `n` whole days back
    /// from the month's 30th, so that the span starts on the same day of an earlier month and holds a day more.
    Date first_of_last(Date end, double n) const {
        return commercial() ? days_360_back(end, whole_int(n)) : Date::from_number(end.number() - n + 1);
    }
    /// The first day of a window of `n` days that ends on `end`: `n` - 1 days back. On months of 30, a window that
    /// ends on February's last day, read as its 30th, and would start on one of a month's first three days starts
    /// on its 1st, so that the days that February lacks do not leave out a pay period that starts then.
    Date window_start(Date end, int n) const {
        const Date start = back(end, n - 1);
        if (actual()) return start;
        return february_complement(end) > 0 && start.day() <= 3 ? start.first_of_month() : start;
    }

    /// The days of the month of `date`: its own, or the commercial month's on that day.
    int month_days(Date date) const {
        return actual() ? days_in_month(date.year(), date.month()) : legal::commercial_month.at(date);
    }
    /// The days of a year on `day`, which turn a count of days into years and a year's figure into a day's: the
    /// calendar year, a leap year aside, or the commercial year, as `Year` says.
    int year_days(Date day) const {
        return commercial_year() ? legal::commercial_year.at(day) : legal::calendar_year.at(day);
    }
    /// The days of the year of `day` as the calendar has them, a leap year's 366 too, or the commercial year on it.
    int days_of_year(Date day) const {
        return commercial_year() ? legal::commercial_year.at(day) : days_in_year(day.year());
    }

    friend constexpr bool operator==(DayCount, DayCount) = default;

private:
    constexpr bool commercial_year() const { return year_ == Year::of_its_days ? !actual() : commercial(); }

    Basis basis_ = Basis::actual;
    MonthEnd month_end_ = MonthEnd::thirtieth;
    Year year_ = Year::of_its_days;
};

/// What a family's reading makes of a calendar letter: the convention of each of its counts, and how its steps
/// around the counts read the letter.
struct CalendarConventions {
    DayCount count;             ///< Its days, its days back, and the lengths of its months and years.
    DayCount service;           ///< The days of service, where the family counts them otherwise.
    DayCount average;           ///< The days of the window of its average, where it counts them otherwise.
    DayCount average_uncapped;  ///< The same window, where a policy of the family counts a 31st in it as it is.
    DayCount interest;          ///< The days of its interest, where it counts them otherwise.
    /// The case rule. `commercial`: a month ends on its 30th, so that a 31st that closes it reads as the 30th;
    /// `actual`: the month ends on its own last day, as a pay period does; `thirty`: neither.
    DayCount::Basis ends = DayCount::Basis::actual;
    bool completes_february = false;  ///< A count that ends on February's last day is made up to 30 days.
    bool known = false;               ///< The letter is one that the reading knows, rather than any other.
};

/// A calendar setting as a policy reads it: the letter as read, which the run log shows, and the conventions that it
/// names to the policy's family.
class Calendar {
public:
    Calendar() = default;
    Calendar(std::string letter, CalendarConventions conventions)
        : letter_{std::move(letter)}, conventions_{conventions} {}

    const std::string& letter() const { return letter_; }
    DayCount convention() const { return conventions_.count; }

    int days(Date from, Date to) const { return conventions_.count.days(from, to); }
    Date back(Date end, int n) const { return conventions_.count.back(end, n); }
    Date first_of_last(Date end, double n) const { return conventions_.count.first_of_last(end, n); }
    Date window_start(Date end, int n) const { return conventions_.count.window_start(end, n); }
    int month_days(Date date) const { return conventions_.count.month_days(date); }
    int year_days(Date day) const { return conventions_.count.year_days(day); }
    int days_of_year(Date day) const { return conventions_.count.days_of_year(day); }

    DayCount service() const { return conventions_.service; }
    DayCount average() const { return conventions_.average; }
    DayCount average_uncapped() const { return conventions_.average_uncapped; }
    DayCount interest() const { return conventions_.interest; }

    /// A month ends on its 30th: a 31st that closes a count reads as the 30th.
    bool ends_on_30th() const { return conventions_.ends == DayCount::Basis::commercial; }
    /// A month ends on its own last day, as a pay period does.
    bool ends_on_last_day() const { return conventions_.ends == DayCount::Basis::actual; }
    /// `date`, a 31st read as the 30th where a month ends on its 30th.
    Date closing(Date date) const { return ends_on_30th() ? date.at_most_30th() : date; }
    bool completes_february() const { return conventions_.completes_february; }
    /// What a count that ends on `end` adds to make up February: what its last day lacks to be a 30th (2, or 1 in a
    /// leap year) where the reading completes February, and 0 on any other day.
    int february_complement(Date end) const {
        return conventions_.completes_february ? vorta::february_complement(end) : 0;
    }
    bool known() const { return conventions_.known; }

private:
    std::string letter_;
    CalendarConventions conventions_;
};

/// The run log shows a calendar by its letter.
inline void append_value(std::string& row, const Calendar& calendar) { row += calendar.letter(); }

}  // namespace vorta
