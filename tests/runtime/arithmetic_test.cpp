/*
 * Pins the arithmetic of dates, day counts, rounding and pictures, the last of which both format
 * an amount and bound what a column holds. Most tests are tables of inputs and expected results,
 * run row by row. Dates are compared with std::chrono, and the day count conventions with one
 * another over the same pairs of dates. The last tests take the pictures to the columns of a
 * record, where a figure too wide raises BadData.
 */
#include "runtime/day_count.h"
#include "runtime/number.h"
#include "runtime/picture.h"
#include "runtime/sql/record.h"
#include "support/company.h"

namespace vorta {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(Date, EveryDayOfFourCenturiesAgreesWithTheStandardCalendar) {
    Date date = 1800y / 1 / 1;
    for (std::chrono::sys_days day = 1800y / 1 / 1; day < std::chrono::sys_days{2200y / 1 / 1};
         day += std::chrono::days{1}) {
        const std::chrono::year_month_day civil{day};
        ASSERT_EQ(Date{civil}, date);
        ASSERT_EQ(Date::from_iso(date.iso()), date);
        // Adds one to the running date instead of converting the day again, so a skipped or
        // doubled day fails the next comparison.
        date = date + 1;
    }
    // The loop would also pass with every number shifted alike; this ties them to the Julian day
    // number.
    EXPECT_EQ(Date{2025y / 6 / 30}.number(), 2460857);
}

// The constructor and plus_months bring a day back into its month, and month 0 is December of the
// year before. from_iso corrects nothing: it refuses a day or month that does not exist, and any
// form but yyyy-mm-dd.
TEST(Date, ADayThatTheMonthLacksIsItsLast) {
    EXPECT_EQ(Date(2025, 2, 30).iso(), "2025-02-28");
    EXPECT_EQ(Date(2025, 0, 31).iso(), "2024-12-31");
    EXPECT_EQ(Date(2024, 3, 31).plus_months(-1).iso(), "2024-02-29");
    for (const char* text : {"2025-02-29", "2025-13-01", "0000-01-01", "2025-6-30", "30.06.2025", "2025-06-3x"})
        EXPECT_FALSE(Date::from_iso(text)) << text;
}

// Both ends count: 30 per month, plus the difference of the days, plus 1. From 31 January to 30
// March that is 60 - 1 + 1 = 60, or 61 where the starting 31st is taken as a 30th. month_end takes
// a closing 28 February 2025 as a 30th, so 30 + 29 + 1 = 60; commercial does so at the start too,
// so 30 + 0 + 1 = 31. In 2024 the 28th is not the last day and stays as it is.
TEST(DayCount, ConventionsDifferOnlyOn31stsAndFebruaries) {
    const struct {
        Date from, to;
        int uncapped, capped, end_capped, month_end, commercial;
    } cases[] = {
        {2025y / 1 / 1, 2025y / 6 / 30, 180, 180, 180, 180, 180},
        {2001y / 3 / 15, 2024y / 12 / 31, 8567, 8566, 8566, 8566, 8566},
        {2025y / 1 / 31, 2025y / 3 / 30, 60, 61, 60, 60, 61},
        {2025y / 1 / 1, 2025y / 2 / 28, 58, 58, 58, 60, 60},
        {2024y / 1 / 1, 2024y / 2 / 28, 58, 58, 58, 58, 58},
        {2025y / 2 / 28, 2025y / 3 / 31, 34, 33, 33, 33, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.iso() + " to " + c.to.iso());
        EXPECT_EQ(days_360_uncapped(c.from, c.to), c.uncapped);
        EXPECT_EQ(days_360(c.from, c.to), c.capped);
        EXPECT_EQ(days_360_end_capped(c.from, c.to), c.end_capped);
        EXPECT_EQ(days_360_month_end(c.from, c.to), c.month_end);
        EXPECT_EQ(days_commercial(c.from, c.to), c.commercial);
    }
}

TEST(DayCount, AConventionCountsLooksBackAndMeasuresItsMonthsAndYearsItself) {
    using enum DayCount::Basis;
    using enum DayCount::MonthEnd;
    using enum DayCount::Year;
    const Date from = 2024y / 1 / 31, to = 2024y / 2 / 29;  // a leap February
    // back steps the days away from the date, while first_of_last counts the date itself as one of
    // them: 1 and 2 January for 180 calendar days. On the commercial basis both give 30 December,
    // six months of 30 earlier. year_days keeps to 365 in the leap year 2024, where days_of_year
    // gives 366, unless the year is one of 360.
    const struct {
        DayCount convention;
        int days, month_days, year_days, leap_year_days;
        // 180 days up to 30 June 2025; 88 up to 28 February 2025, which on months of 30 start on 1 December
        Date back, first_of_last, window_start;
    } cases[] = {
        {{actual, last_day}, 30, 29, 365, 366, 2025y / 1 / 1, 2025y / 1 / 2, 2024y / 12 / 3},
        {{thirty, as_is}, 29, 30, 360, 360, 2025y / 1 / 1, 2025y / 1 / 2, 2024y / 12 / 1},
        {{thirty, thirtieth}, 30, 30, 360, 360, 2025y / 1 / 1, 2025y / 1 / 2, 2024y / 12 / 1},
        {{thirty, thirtieth_at_end}, 29, 30, 360, 360, 2025y / 1 / 1, 2025y / 1 / 2, 2024y / 12 / 1},
        {{thirty, last_day_at_end, commercial_only}, 30, 30, 365, 366, 2025y / 1 / 1, 2025y / 1 / 2, 2024y / 12 / 1},
        {{commercial, as_is}, 29, 30, 360, 360, 2024y / 12 / 30, 2024y / 12 / 30, 2024y / 12 / 1},
        // The 31st is the 30th and the leap February ends on its 30th: 1 day of January and 30 of February.
        {{commercial, last_day, commercial_only}, 31, 30, 360, 360, 2024y / 12 / 30, 2024y / 12 / 30, 2024y / 12 / 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.convention.basis()) << "/"
                                        << static_cast<int>(c.convention.month_end()));
        const Calendar calendar{"X", {.count = c.convention}};
        EXPECT_EQ(calendar.days(from, to), c.days);
        EXPECT_EQ(calendar.month_days(to), c.month_days);
        EXPECT_EQ(calendar.year_days(to), c.year_days);
        EXPECT_EQ(calendar.days_of_year(to), c.leap_year_days);
        EXPECT_EQ(calendar.back(2025y / 6 / 30, 180), c.back);
        EXPECT_EQ(calendar.first_of_last(2025y / 6 / 30, 180), c.first_of_last);
        EXPECT_EQ(calendar.window_start(2025y / 2 / 28, 88), c.window_start);
        EXPECT_EQ(calendar.letter(), "X");
    }
    // A month's last day counts back as its 30th, February's too.
    EXPECT_EQ(days_360_back(2025y / 3 / 31, 30), 2025y / 2 / 28);
    EXPECT_EQ(days_360_back(2025y / 2 / 28, 30), 2025y / 1 / 30);
    // A table of seniority counts months of 30 for the commercial year, and calendar days for any other.
    EXPECT_EQ(DayCount::of_year(360, 2025y / 6 / 30).days(2025y / 1 / 31, 2025y / 3 / 31), 61);
    // Here the real days count: 1 of January, 28 of February and 31 of March.
    EXPECT_EQ(DayCount::of_year(365, 2025y / 6 / 30).days(2025y / 1 / 31, 2025y / 3 / 31), 60);
}

// On 15 significant digits 63202.49999999999, which has 16, is 63202.5 and goes up, while
// 63202.4999999 keeps its digits and goes down. In the same way 1.005, stored a little below its
// decimal value, still gives 1.01. Negative decimals round to the left of the point, -2 to
// hundreds.
TEST(Rounding, IsHalfAwayFromZeroOnFifteenDigits) {
    const struct {
        double value;
        int decimals;
        double rounded;
    } cases[] = {
        {63202.49999999999, 0, 63203},
        {63202.4999999, 0, 63202},
        {-2.5, 0, -3},
        {1.005, 2, 1.01},
        {2.675, 2, 2.68},
        {1'234'550, -2, 1'234'600},
        {0.49, 0, 0},
        {1e300, 2, 1e300},
        {98'765'432'109.995, 2, 98'765'432'110},
    };
    for (const auto& c : cases) EXPECT_EQ(round_to(c.value, c.decimals), c.rounded) << c.value;
    // 0.29 * 100 is 28.999999999999996 in binary, which a plain truncation would make 28.
    EXPECT_EQ(whole(0.29 * 100), 29);
    EXPECT_EQ(whole(-7.9), -7);
}

// The width is a minimum: -1234567 in n4 is written whole. Text is padded and has no commas; a
// page has commas and no padding, except in a zero-filled picture, which looks the same in both.
// With b a value that rounds to zero is left blank, and -0.4 becomes 0 without a sign.
TEST(Picture, RoundsButNeverDropsADigitOrASign) {
    const struct {
        Picture picture;
        double value;
        const char *in_text, *on_page;
    } cases[] = {
        {"n-08.2", -12.345, "-0012.35", "-0012.35"},
        {"N-13.2", 1234567.891, "   1234567.89", "1,234,567.89"},
        {"n4", -1234567, "-1234567", "-1,234,567"},
        {"n7.2b", 0.004, "       ", ""},
        {"n5.2", 0.05, " 0.05", "0.05"},
        {"n3", -0.4, "  0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.picture.in_text(c.value), c.in_text);
        EXPECT_EQ(c.picture.on_page(c.value), c.on_page);
    }
}

// Digits get the width less the point and decimals, less a place for the sign if the picture has a
// minus, and less the commas unless it is zero-filled. So n015.2 leaves 15 - 3 = 12 digits, n-8
// leaves six, and n7.2b leaves three, because 1,000.00 needs eight places.
TEST(Picture, HoldsTheDigitsThatItsWidthLeavesBeforeThePoint) {
    const struct {
        Picture picture;
        double value;
        bool holds;
    } cases[] = {
        {"n015", 999'999'999'999'999, true},  // zero-filled: no commas, no sign
        {"n015", -999'999'999'999'999, true},
        {"n015", 1e15, false},
        {"n-015", 99'999'999'999'999, true},
        {"n-015", 1e14, false},
        {"n015.2", 999'999'999'999.99, true},
        {"n015.2", 1e12, false},
        {"N9.2", 99'999.99, true},  // 99,999.99 on a page
        {"N9.2", -99'999.994, true},
        {"N9.2", 99'999.995, false},  // rounds to 100,000.00
        {"n-8", 999'999, true},       // -999,999
        {"n-8", 1'000'000, false},
        {"n7.2b", 999.99, true},
        {"n7.2b", 1'000, false},
        {"n-12", 999'999'999, true},
        {"n-12", 1e9, false},
        {"n015", 1e300, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.picture.holds(c.value), c.holds) << c.value;

    const sql::ColumnPicture pictures[] = {{"DIAS", "N9.2"}};
    EXPECT_NO_THROW(sql::check_fits("CES", "DIAS", 99'999, pictures));
    EXPECT_NO_THROW(sql::check_fits("CES", "DIAS_AUS", 1e300, pictures));  // not bounded
    try {
        sql::check_fits("CES", "DIAS", -5'208'111.54, pictures);
        // Reached when the call above returns, so that a missing exception does not pass unseen.
        ADD_FAILURE() << "no BadData";
    } catch (const BadData& bad) {
        EXPECT_STREQ(bad.what(), "Numero que no cabe en CES:DIAS '-5208111.54' (N9.2)");
    }
}

/// Two bounded figures and one that is not.
struct Figures {
    double saldo = 0, dias = 0, tasa = 0;
    VORTA_RECORD("T", saldo, dias, tasa)
    static constexpr sql::ColumnPicture bounds[] = {{"SALDO", "n015"}, {"DIAS", "N9.2"}};
    static constexpr std::span<const sql::ColumnPicture> pictures = bounds;
};

// A figure is measured after rounding, which is why 99,999.995 is refused and -99,999.994 is not.
// The last row breaks both bounds and is refused for SALDO, the first of them. The 1e300 in tasa
// passes because no picture covers that column.
TEST(Picture, ARowIsRefusedForTheFirstFigureThatItsColumnDoesNotHoldWhereverItLies) {
    const struct {
        Figures row;
        const char* refused;  ///< The message, or none.
    } cases[] = {
        {{999'999'999'999'998, 99'999.99, 1e300}, nullptr},
        {{999'999'999'999'999, -99'999.994, 0}, nullptr},  // at the bound
        {{-999'999'999'999'999.4, 0, 0}, nullptr},         // rounds to the bound
        {{1e15, 0, 0}, "Numero que no cabe en T:SALDO '1e+15' (n015)"},
        {{-1e300, 0, 0}, "Numero que no cabe en T:SALDO '-1e+300' (n015)"},
        {{0, 99'999.995, 0}, "Numero que no cabe en T:DIAS '99999.995' (N9.2)"},
        {{0, -100'000, 0}, "Numero que no cabe en T:DIAS '-100000' (N9.2)"},
        {{1e15, 1e6, 0}, "Numero que no cabe en T:SALDO '1e+15' (n015)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused ? c.refused : "stored");
        if (!c.refused) {
            EXPECT_NO_THROW(sql::check_storable(c.row));
            continue;
        }
        EXPECT_THAT([&] { sql::check_storable(c.row); }, ThrowsMessage<BadData>(StrEq(c.refused)));
    }
}

}  // namespace
}  // namespace vorta
