#pragma once

// How each policy reads a calendar letter ("Pmc:TipCld" and its kin). The letters look alike between policies and
// differ, and stored balances rest on the differences, so each reading is one row of `calendar_readings`: the letters
// that it knows, the convention that each names and how the letter is compared, the convention of any other letter
// or none, and how that reading's months of 30 read a month's last days. A policy reads its letter once, with
// `read_calendar`, and from then on counts, looks back and takes its year's length from the `Calendar` alone.
//
// Where one policy counts the same letter in two ways, as the severance counts its accrual, its interest and its
// average, each way is a row of its own.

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
    percentage,                ///< The percentage policies' "Pmc:TipCld", as stored.
    special_bonus,             ///< The special bonus's "Pmc:TipCld", as stored.
    indemnity,                 ///< The indemnity's "Pmc:TipCld", as stored.
    seniority,                 ///< The seniority bonus's calendar: "Pmc:TipCld" or the payroll's.
    seniority_year,            ///< The same letter, for the days of the seniority bonus's year alone.
    seniority_service,         ///< The same letter, for the days of service that find the bonus's step.
    vacation_bonus,            ///< The vacation bonus's: that of the average salary, as stored.
    accrued_vacation,          ///< "sCPTCampo_1" of the accrued vacation days, SVA02 and SVAWE.
    simple_vacation_balance,   ///< "sCPTCampo_1" of the simple vacation balances, SVA01 and SVA03.
    vacation_balance,          ///< The vacation balances' "Pmc:TipCld" and "Pmc:TipCldVac".
    vacation_balance_service,  ///< "Pmc:TipCldVac", for the days of service of SVGEN and SPVGA.
    bonus,                     ///< The service bonus's "Pmc:TipCld" and "Pmc:TipCldProm".
    bonus_service,             ///< Its "Pmc:TipCld", for the days of service that SPRES asks at least.
    bonus_average,             ///< Its "Pmc:TipCldProm", for the days of SPRGN's window from "Pmc:FIniAcu".
    severance,                 ///< The general severance's calendar of the severance: "Pmc:TipCldCes" or the average's.
    severance_interest,        ///< Its calendar of the interest: "Pmc:TipCldInt" or the severance's.
    severance_average,         ///< Its calendar of the average: "Pmc:TipCld" or the payroll's.
    severance_average_year,    ///< The same letter, for the days of a year of its average window alone.
    older_severance,           ///< "TipCld" and "CldInt" of SCE05, and the weighing of a salary that varied.
    sce01,                     ///< "Pm2Ps1" of SCE01.
    average_salary,            ///< The average-salary request's: each policy hands it its letter.
};

/// A letter that a reading knows, and the convention that it names.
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

/// One reading of a calendar letter.
struct CalendarReading {
    CalendarReader reader;
    CalendarLetter first, second;
    DayCount::Basis otherwise;     ///< Of any other letter, or none.
    DayCount::MonthEnd month_end;  ///< Of its months of 30.

    constexpr DayCount convention(std::string_view letter) const {
        const DayCount::Basis basis = first.names(letter)    ? first.basis
                                      : second.names(letter) ? second.basis
                                                             : otherwise;
        return {basis, month_end};
    }
};

namespace calendar_table {
using enum CalendarReader;
using enum DayCount::Basis;
using enum DayCount::MonthEnd;
inline constexpr CalendarLetter J{"J", actual, LetterCase::as_stored}, J_in_any_case{"J", actual, LetterCase::any},
    C{"C", commercial, LetterCase::as_stored}, C_in_any_case{"C", commercial, LetterCase::any}, none{};

// Reader, the letters that it knows, the convention of any other letter and how its months of 30 end.
inline constexpr CalendarReading rows[] = {
    {percentage, J, C, thirty, thirtieth_at_end},
    {special_bonus, J, C, thirty, as_is},
    {indemnity, J, C, thirty, as_is},
    {seniority, J, C_in_any_case, thirty, as_is},
    // A year of 360 days under "C" in either case and of 365 under any other letter, even one that counts months of
    // 30 under `seniority`.
    {seniority_year, C_in_any_case, none, actual, as_is},
    // Calendar days under any letter but "C" in either case, even one that counts months of 30 under `seniority`.
    {seniority_service, C_in_any_case, none, actual, thirtieth},
    {vacation_bonus, C, none, actual, thirtieth_at_end},
    {accrued_vacation, C, none, actual, as_is},
    {simple_vacation_balance, C, none, actual, thirtieth_at_end},
    {vacation_balance, C, none, actual, as_is},
    {vacation_balance_service, C, none, actual, thirtieth_at_end},
    {bonus, J, C, thirty, thirtieth},  // It counts no days by it: its average's request does.
    // Calendar days under any letter but "C" in either case, even one that counts months of 30 under `bonus`.
    {bonus_service, C_in_any_case, none, actual, thirtieth},
    {bonus_average, C, none, actual, thirtieth_at_end},
    {severance, J, C, thirty, thirtieth},
    {severance_interest, J, C, thirty, thirtieth_at_end},
    {severance_average, J, C, thirty, thirtieth_at_end},
    // A year of 360 days under "C" and of 365 under any other letter, even one that counts months of 30 under
    // `severance_average`.
    {severance_average_year, C, none, actual, thirtieth_at_end},
    {older_severance, J, C, thirty, thirtieth_at_end},
    {sce01, J, none, thirty, last_day_at_end},
    {average_salary, J_in_any_case, none, commercial, last_day},
};
}  // namespace calendar_table

/// Every reading of a calendar letter, one row a reader, in the order of `CalendarReader`.
inline constexpr auto& calendar_readings = calendar_table::rows;

/// The row of `reader`.
constexpr const CalendarReading& calendar_reading(CalendarReader reader) {
    return calendar_readings[static_cast<int>(reader)];
}

/// `letter` as `reader` reads it.
inline Calendar read_calendar(CalendarReader reader, std::string letter) {
    const DayCount convention = calendar_reading(reader).convention(letter);
    return {std::move(letter), convention};
}

/// "C" in either case, trailing blanks aside: the few steps that read the letter in any case, whatever the reading
/// made of it, take it so.
inline bool commercial_in_any_case(const Calendar& calendar) {
    return calendar_table::C_in_any_case.names(calendar.letter());
}
/// "J" in either case, trailing blanks aside, as the few steps that read it so take it.
inline bool real_in_any_case(const Calendar& calendar) {
    return calendar_table::J_in_any_case.names(calendar.letter());
}

/// What a count of months of 30 that ends on `end` adds on a calendar that `completes` February: what its last day
/// lacks to be a 30th (2, or 1 in a leap year), and 0 on any other day.
inline int manejofebrero(bool completes, Date end) { return completes ? february_complement(end) : 0; }
/// The same, with the rows of the run log that show it, which name `end` by `end_label`.
int manejofebrero(const Trace& trace, bool completes, Date end, std::string_view end_label);

}  // namespace vorta
