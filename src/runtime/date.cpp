/*
 * Converts dates and times between their stored numbers and their parts or text. An empty `Date`
 * passes through most conversions as empty or as blank text, without an error. The text forms fill
 * fixed templates through `put_digits`, and `Moment` joins a date and a time taken from one
 * reading of the clock.
 */
#include "runtime/date.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace vorta {
namespace {

constexpr int hundredths_per_day = 24 * 60 * 60 * 100;

/// Writes `value` as `width` digits at `position`. Dates are formatted by the million, so this avoids fmt.
void put_digits(std::string& text, std::size_t position, int width, int value) {
    // Fills from the right over characters that must already exist. 987 in four places gives
    // `0987`, and digits beyond the width are dropped.
    for (value = std::abs(value); width-- > 0; value /= 10)
        text[position + width] = static_cast<char>('0' + value % 10);
}

int read_digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        // The -1 fails the callers' checks for values below 1. Callers pass at most four
        // characters, so the sum cannot overflow.
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

Date Date::from_number(double day_number) {
    // The upper limit is applied before the cast, because a double too large for `long` has no
    // defined conversion. A fraction is dropped, and NaN fails the comparison and gives an empty
    // date.
    return day_number >= 1 ? clamped(static_cast<long>(std::min<double>(day_number, last_day_number))) : Date{};
}

std::optional<Date> Date::from_iso(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const int year = read_digits(text.substr(0, 4));
    const int month = read_digits(text.substr(5, 2));
    const int day = read_digits(text.substr(8, 2));
    // The month is checked before `days_in_month` uses it. `2023-02-29` is refused, not moved to a
    // neighbouring day.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return std::nullopt;
    return Date{year, month, day};
}

int Date::year_month() const {
    const Parts p = parts();
    return p.year * 100 + p.month;
}

Date Date::with_day(int day) const {
    const Parts p = parts();
    // Taking `p.day` away gives the last day of the month before, from which the new day is
    // counted. Day 31 asked of 15 February 2023 gives the 28th.
    return *this ? clamped(long{number_} - p.day + std::min(day, days_in_month(p.year, p.month))) : Date{};
}

Date Date::plus_months(int months) const {
    const Parts p = parts();
    // The month passed on can lie outside 1 to 12, as November plus 3 gives 14, so this depends on
    // the constructor to carry it into the year.
    return *this ? Date{p.year + months / 12, p.month + months % 12, p.day} : Date{};
}

std::string Date::iso() const {
    if (!*this) return {};
    const Parts p = parts();
    std::string text = "0000-00-00";
    put_digits(text, 0, 4, p.year);
    put_digits(text, 5, 2, p.month);
    put_digits(text, 8, 2, p.day);
    return text;
}

std::string Date::d6() const {
    if (!*this) return {};
    const Parts p = parts();
    std::string text = "00.00.0000";
    put_digits(text, 0, 2, p.day);
    put_digits(text, 3, 2, p.month);
    put_digits(text, 6, 4, p.year);
    return text;
}

std::string Date::ano() const {
    std::string text = "0000";
    put_digits(text, 0, 4, year());
    return text;
}

std::string Date::mes() const {
    std::string text = "00";
    put_digits(text, 0, 2, month());
    return text;
}

std::string Time::t4() const {
    const int seconds = hundredths / 100;
    return fmt::format("{:02}.{:02}.{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

Time operator-(Time end, Time start) {
    // Adding a day before the remainder handles an interval across midnight: from 23:59:50 to
    // 00:00:10 is -8638000 + 8640000 = 2000 hundredths, or 20 seconds. Whole days are lost.
    return {(end.hundredths - start.hundredths + hundredths_per_day) % hundredths_per_day};
}

Moment Moment::now() {
    std::timespec clock{};
    std::timespec_get(&clock, TIME_UTC);
    std::tm local{};
    localtime_r(&clock.tv_sec, &local);
    const int seconds = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
    return {Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
            Time{seconds * 100 + static_cast<int>(clock.tv_nsec / 10'000'000)}};
}

std::string Moment::iso() const {
    std::string clock = time.t4();
    std::ranges::replace(clock, '.', ':');
    return date.iso() + ' ' + clock;
}

}  // namespace vorta
