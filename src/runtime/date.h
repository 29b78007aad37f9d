#pragma once

#include <algorithm>
#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vorta {

constexpr bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int days_in_month(int year, int month) {
    if (month == 2) return is_leap_year(year) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

constexpr int days_in_year(int year) { return is_leap_year(year) ? 366 : 365; }

/// A day, held as its Julian day number, as requests and concept variables hold it (2025-06-30 is 2460857).
/// Number 0 is "no date": it is false, sorts before every date, and has year, month and day 0.
class Date {
public:
    constexpr Date() = default;
    /// A month outside 1..12 rolls into the next or previous year. A day that the month lacks is its last, and
    /// day 0 is the last of the month before.
    constexpr Date(int year, int month, int day) {
        // Counted from the year -4800 and from March, so that nothing is negative and the leap day comes last.
        const auto months = static_cast<unsigned>(std::clamp((year + 4800L) * 12 + month - 1, 12L, 15'000L * 12));
        if (day > 28)
            day = std::min(day, days_in_month(static_cast<int>(months / 12) - 4800, static_cast<int>(months % 12) + 1));
        const unsigned y = (months - 2) / 12;
        const unsigned m = (months - 2) % 12;
        const long month_start = (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400;
        *this = clamped(month_start - 32045 + day);
    }
    // NOLINTNEXTLINE: lets a date be written 2025y / 6 / 30
    constexpr Date(std::chrono::year_month_day date)
        : Date{int{date.year()}, static_cast<int>(unsigned{date.month()}), static_cast<int>(unsigned{date.day()})} {}

    /// Numbers below 1 are no date; numbers beyond the year 9999 are its last day.
    static Date from_number(double day_number);
    /// Reads "2025-06-30", and nothing else.
    static std::optional<Date> from_iso(std::string_view text);

    constexpr int number() const { return number_; }
    constexpr explicit operator bool() const { return number_ > 0; }

    struct Parts {
        int year, month, day;
    };
    constexpr Parts parts() const {
        if (!*this) return {};
        const unsigned quarters = 4 * (number_ + 32044U) + 3;
        const unsigned in_century = quarters % 146097 | 3;
        const unsigned in_year = in_century % 1461 / 4;  // From 1 March.
        const unsigned m = (5 * in_year + 2) / 153;
        const unsigned years = quarters / 146097 * 100 + in_century / 1461 + m / 10;
        return {static_cast<int>(years) - 4800, static_cast<int>(m < 10 ? m + 3 : m - 9),
                static_cast<int>(in_year - (153 * m + 2) / 5 + 1)};
    }
    int year() const { return parts().year; }
    int month() const { return parts().month; }
    int day() const { return parts().day; }
    /// 202506: orders and compares months.
    int year_month() const;

    Date with_day(int day) const;
    Date first_of_month() const { return with_day(1); }
    Date last_of_month() const { return with_day(31); }
    /// The same day `months` later (or earlier), or that month's last.
    Date plus_months(int months) const;
    /// A 31st read as the 30th.
    Date at_most_30th() const { return day() > 30 ? *this - 1 : *this; }

    std::string iso() const;  ///< "2025-06-30"; empty for no date.
    std::string d6() const;   ///< "30.06.2025"; empty for no date.
    std::string ano() const;  ///< "2025", as the tables hold a year.
    std::string mes() const;  ///< "06", as the tables hold a month.

    friend constexpr auto operator<=>(Date, Date) = default;
    friend Date operator+(Date date, int days) { return clamped(long{date.number_} + days); }
    friend Date operator-(Date date, int days) { return clamped(long{date.number_} - days); }
    friend constexpr int operator-(Date later, Date earlier) { return later.number_ - earlier.number_; }

private:
    static constexpr int last_day_number = 5'373'484;  // 9999-12-31

    static constexpr Date clamped(long number) {
        Date date;
        date.number_ = number < 0 ? 0 : number > last_day_number ? last_day_number : static_cast<int>(number);
        return date;
    }

    int number_ = 0;
};

/// The fallback when `date` is no date.
inline Date date_or(Date date, Date fallback) { return date ? date : fallback; }

/// A reading of the wall clock, or the time between two.
struct Time {
    int hundredths = 0;  ///< Since midnight.

    std::string t4() const;  ///< "14.05.09"
    friend Time operator-(Time end, Time start);
};

struct Moment {
    Date date;
    Time time;

    static Moment now();
    std::string iso() const;  ///< "2025-06-30 14:05:09"
};

}  // namespace vorta
