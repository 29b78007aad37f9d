#pragma once

// The figures that labour law sets and the rules count with. A concept variable may give another; these are what
// holds when it gives none.
//
// Each figure is kept as the law keeps it: a record of its value, the day from which it holds and the norm that sets
// it (or the practice, where no norm does), one record a change, oldest first. Every figure is declared in this file
// and nowhere else, and every reader names it in this namespace, so `grep -rn "\blegal::" src` lists every place that
// reads one. A reader needs a figure either on a day or whatever the day:
//
// - On a day, it reads it with `at(day)`, and so follows a change of the law without being touched: the change is one
//   more record here. The day-count conventions (`runtime/day_count.h`) read the length of their months and years so,
//   on the day that their caller gives (`month_days`, `year_days`, `days_of_year`), and their callers read no figure
//   themselves.
// - Whatever the day, as a count of months of 30 days does its month, it reads it with `only()`, which compiles while
//   the figure has one record: a second record stops the build at each such reader's own line, and at no other.
//
// Only the values that the system knows are kept. A figure with one known value has one record, from the day its
// norm gives; a practice, which no norm dates, holds from the earliest day the system handles (`since_ever`).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/failure.h"

namespace vorta::legal {

/// The first record of a figure that holds on every day the system handles, "no date" too.
inline constexpr Date since_ever{};

/// One value of a figure and what sets it.
template <class T>
struct Record {
    Date from;  ///< The first day it holds, up to the next record's.
    T value;
    std::string_view norm;  ///< The norm and article that set it, or the practice.
};

/// A figure of the law, as the records of its values.
template <class T, std::size_t N>
struct Figure {
    std::string_view name;             ///< In Spanish, as a refusal names it.
    std::array<Record<T>, N> records;  ///< Oldest first.

    /// The record that holds on `day`: the latest from that day or before. A day before the first has none.
    constexpr const Record<T>& record_at(Date day) const {
        for (std::size_t i = N; i-- > 0;)
            if (records[i].from <= day) return records[i];
        throw BadData{"La ley no da " + std::string{name} + " antes del " + records[0].from.d6()};
    }
    constexpr T at(Date day) const { return record_at(day).value; }

    /// The value of a figure that has one record.
    constexpr T only() const requires(N == 1) { return records[0].value; }
};

template <class T, class... More>
Figure(std::string_view, Record<T>, More...) -> Figure<T, 1 + sizeof...(More)>;

/// The Código Sustantivo del Trabajo (Decretos 2663 y 3743 de 1950) holds from 1 January 1951.
inline constexpr Date labour_code{1951, 1, 1};

/// A commercial month: every month counts 30 days, whatever the calendar says. It is the practice by which payroll
/// turns a month's salary into a day's and counts service in months, and the rules count so.
inline constexpr Figure commercial_month{"el mes comercial",
                                         Record<int>{since_ever, 30, "práctica de nómina: todo mes cuenta 30 días"}};

/// A commercial year: twelve commercial months. Severance accrues a month's pay in each year of service, and in part
/// for a part of one, so that a year of 360 days accrues a month's pay; from 1991, Ley 50 de 1990 (artículo 99)
/// settles it each year at 31 December.
inline constexpr Figure commercial_year{"el ano comercial", Record<int>{labour_code, 12 * commercial_month.only(),
                                                                        "Código Sustantivo del Trabajo, artículo 249"}};

/// A year as the calendar counts it, a leap day aside: where a rule counts a year of service, or looks a year back,
/// in the calendar's days rather than in commercial months. A practice of the rules, as `commercial_month` is.
inline constexpr Figure calendar_year{
    "el ano calendario", Record<int>{since_ever, 365, "práctica de nómina: el año de 365 días del calendario"}};

/// The yearly interest due on the severance balance: 12 %, or its part for a part of a year. Under the yearly
/// settlement of Ley 50 de 1990, from 1991, the employer pays it to the worker on the balance at 31 December
/// (artículo 99, numeral 2).
inline constexpr Figure severance_interest{"el interes de las cesantias",
                                           Record<double>{Date{1975, 1, 1}, 0.12, "Ley 52 de 1975, artículo 1"}};

/// The working days of paid vacation that each year of service earns.
inline constexpr Figure vacation_days{"los dias de vacaciones",
                                      Record<int>{labour_code, 15, "Código Sustantivo del Trabajo, artículo 186"}};

}  // namespace vorta::legal
