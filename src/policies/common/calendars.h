#pragma once

// How each family reads a calendar letter ("Pmc:TipCld" and its kin). The letters look alike between families and
// differ, and stored balances rest on the differences, so each family's reading is one row of `calendar_readings`:
// the convention that its letter names to each of its counts (the letters that it knows, the basis of each and how
// the letter is compared, that of any other letter or none, how its months of 30 read a month's last days and how
// long its year is), and its case rule: which letters end a month on its 30th for the steps around the counts, and
// which make up a February. A policy reads its letter once, with `read_calendar`, and from then on counts, looks
// back, takes its year's length and ends its months from the `Calendar` alone.
//
// Where a family counts the same letter in more than one way, as the severance counts its accrual, its interest and
// its average, each way is a column of its row.

#include <algorithm>
#include <string>
#include <string_view>

#include "frame/run_log.h"
#include "runtime/day_count.h"

namespace vorta {

/// How a reading compares a letter with one that it knows.
enum class LetterCase {
    as_stored,  ///< Exactly: neither "c" nor "C " is "C".
    any,        ///< In either case, trailing blanks aside: "c" and "C " are "C", " C" is not.
};

/// Whose reading a row of `calendar_readings` is.
enum class CalendarReader {
    percentage,               ///< The percentage policies' "Pmc:TipCld", as stored.
    special_bonus,            ///< The special bonus's "Pmc:TipCld", as stored.
    indemnity,                ///< The indemnity's "Pmc:TipCld", as stored.
    seniority,                ///< The seniority bonus's calendar: "Pmc:TipCld" or the payroll's.
    vacation_bonus,           ///< The vacation bonus's: that of the average salary, as stored.
    accrued_vacation,         ///< "sCPTCampo_1" of the accrued vacation days, SVA02 and SVAWE.
    simple_vacation_balance,  ///< "sCPTCampo_1" of the simple vacation balances, SVA01 and SVA03.
    vacation_balance,         ///< The vacation balances' "Pmc:TipCld" and "Pmc:TipCldVac".
    bonus,                    ///< The service bonus's "Pmc:TipCld" and "Pmc:TipCldProm".
    /// The general severance's calendars: of the severance ("Pmc:TipCldCes" or the average's), of the interest
    /// ("Pmc:TipCldInt" or the severance's) and of the average ("Pmc:TipCld" or the payroll's).
    severance,
    older_severance,  ///< "TipCld" and "CldInt" of SCE05, and the weighing of a salary that varied.
    sce01,            ///< "Pm2Ps1" of SCE01.
    sce02_sce03,      ///< "Pm1Ps3" of SCE02 and SCE03.
    sce04,            ///< "Pm1Ps3" of SCE04.
    average_salary,   ///< The average-salary request's: each policy hands it its letter.
};

/// A letter that a reading knows, and the basis that it names.
struct CalendarLetter {
    std::string_view letter;  ///< Empty: the reading knows no further letter.
    DayCount::Basis basis = DayCount::Basis::actual;
    LetterCase compared = LetterCase::as_stored;

    constexpr bool names(std::string_view read) const {
        if (letter.empty()) return false;
        if (compared == LetterCase::as_stored) return read == letter;
        while (read.ends_with(' ')) read.remove_suffix(1);
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        return std::ranges::equal(read, letter, {}, upper, upper);
    }
};

/// The letters that a reading knows, and the basis of any other letter or none.
struct LetterBases {
    CalendarLetter first, second;
    DayCount::Basis otherwise;

    constexpr bool knows(std::string_view letter) const { return first.names(letter) || second.names(letter); }
    constexpr DayCount::Basis of(std::string_view letter) const {
        return first.names(letter) ? first.basis : second.names(letter) ? second.basis : otherwise;
    }
};

/// How one count reads a letter: its letters, how its months of 30 end, and how long its year is.
struct CountReading {
    LetterBases letters;
    DayCount::MonthEnd month_end;
    DayCount::Year year = DayCount::Year::of_its_days;

    constexpr DayCount convention(std::string_view letter) const { return {letters.of(letter), month_end, year}; }
};

/// One family's reading of its calendar letter. A count that the family does not count apart reads as its count.
struct CalendarReading {
    CalendarReader reader;
    CountReading count;                     ///< Its days, its days back, its month's and its year's length.
    CountReading service = count;           ///< The days of service.
    CountReading average = count;           ///< The days of the window of the average.
    CountReading average_uncapped = count;  ///< The same window, where a policy counts a 31st in it as it is.
    CountReading interest = count;          ///< The days of the interest.
    LetterBases ends = count.letters;       ///< The case rule of a month's end (`CalendarConventions::ends`).
    LetterBases february = ends;            ///< Under `commercial`, a February is made up to 30 days.

    constexpr CalendarConventions conventions(std::string_view letter) const {
        return {.count = count.convention(letter),
                .service = service.convention(letter),
                .average = average.convention(letter),
                .average_uncapped = average_uncapped.convention(letter),
                .interest = interest.convention(letter),
                .ends = ends.of(letter),
                .completes_february = february.of(letter) == DayCount::Basis::commercial,
                .known = count.letters.knows(letter)};
    }
};

namespace calendar_table {
using enum CalendarReader;
using enum DayCount::Basis;
using enum DayCount::MonthEnd;
using enum DayCount::Year;
inline constexpr CalendarLetter J{"J", actual, LetterCase::as_stored}, J_in_any_case{"J", actual, LetterCase::any},
    C{"C", commercial, LetterCase::as_stored}, C_in_any_case{"C", commercial, LetterCase::any}, none{};
/// "Pm1Ps3": the basic salary taken from the pay ("P"), or in SCE04 the salary's own ("C"), on months of 30.
inline constexpr CalendarLetter P_on_months_of_30{"P", thirty}, C_on_months_of_30{"C", thirty};

// A family; its count: the letters that it knows, the basis of any other letter, how its months of 30 end and, where
// it is not that of its days, its year; then each count and case rule that it reads otherwise than its count.
inline constexpr CalendarReading rows[] = {
    // A lower-case "j" keeps the 31st of the closing day, but counts months of 30.
    {.reader = percentage, .count = {{J, C, thirty}, thirtieth_at_end}, .ends = {J_in_any_case, none, commercial}},
    // A lower-case "c" counts months of 30 as any other letter does, and ends the month on its 30th as "C" does.
    {.reader = special_bonus, .count = {{J, C, thirty}, as_is}, .ends = {J_in_any_case, C_in_any_case, thirty}},
    {.reader = indemnity, .count = {{J, C, thirty}, as_is}, .ends = {J_in_any_case, C_in_any_case, thirty}},
    // A year of 360 days under "C" in either case and of 365 under any other letter, even one that counts months of
    // 30; the days of service that find the bonus's step are calendar days under any letter but "C" in either case.
    {.reader = seniority,
     .count = {{J, C_in_any_case, thirty}, as_is, commercial_only},
     .service = {{C_in_any_case, none, actual}, thirtieth}},
    {.reader = vacation_bonus, .count = {{C, none, actual}, thirtieth_at_end}},
    {.reader = accrued_vacation, .count = {{C, none, actual}, as_is}},
    {.reader = simple_vacation_balance, .count = {{C, none, actual}, thirtieth_at_end}},
    // "C" in either case ends the month on its 30th; only "C" as stored counts months of 30 or makes up February.
    {.reader = vacation_balance,
     .count = {{C, none, actual}, as_is},
     .service = {{C, none, actual}, thirtieth_at_end},
     .ends = {C_in_any_case, none, actual},
     .february = {C, none, actual}},
    // The bonus days count a 31st as it is; the days of service are calendar days under any letter but "C" in either
    // case; SPRGN's window from "Pmc:F_IniAcu" is of calendar days under any letter but "C", and so is SPRES's, which
    // counts a 31st as it is. "C" in either case ends the month on its 30th, and "J" in either case on its last day.
    {.reader = bonus,
     .count = {{J, C, thirty}, as_is},
     .service = {{C_in_any_case, none, actual}, thirtieth},
     .average = {{C, none, actual}, thirtieth_at_end},
     .average_uncapped = {{C, none, actual}, as_is},
     .ends = {J_in_any_case, C_in_any_case, thirty}},
    // The average's year is of 360 days under "C" and of 365 under any other letter, even one that counts months of
    // 30.
    {.reader = severance,
     .count = {{J, C, thirty}, thirtieth},
     .average = {{J, C, thirty}, thirtieth_at_end, commercial_only},
     .interest = {{J, C, thirty}, thirtieth_at_end}},
    // The year over which a salary that varied is weighed is of 360 days under "C" and of 365 under any other letter;
    // "C" in either case makes up February, whatever the calendar counts.
    {.reader = older_severance,
     .count = {{J, C, thirty}, thirtieth_at_end, commercial_only},
     .february = {C_in_any_case, none, actual}},
    {.reader = sce01, .count = {{J, none, thirty}, last_day_at_end}},
    {.reader = sce02_sce03, .count = {{P_on_months_of_30, none, actual}, last_day_at_end}},
    {.reader = sce04, .count = {{P_on_months_of_30, C_on_months_of_30, actual}, last_day_at_end}},
    {.reader = average_salary, .count = {{J_in_any_case, none, commercial}, last_day}},
};
}  // namespace calendar_table

/// Every reading of a calendar letter, one row a family, in the order of `CalendarReader`.
inline constexpr auto& calendar_readings = calendar_table::rows;

/// The row of `reader`.
constexpr const CalendarReading& calendar_reading(CalendarReader reader) {
    return calendar_readings[static_cast<int>(reader)];
}

/// `letter` as `reader` reads it.
inline Calendar read_calendar(CalendarReader reader, std::string letter) {
    const CalendarConventions conventions = calendar_reading(reader).conventions(letter);
    return {std::move(letter), conventions};
}

/// What a count that ends on `end` adds to make up February (`Calendar::february_complement`), with the rows of the
/// run log that show it, which name `end` by `end_label`.
int manejofebrero(const Trace& trace, const Calendar& calendar, Date end, std::string_view end_label);

}  // namespace vorta
