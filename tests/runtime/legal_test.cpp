#include <gtest/gtest.h>

#include "runtime/legal.h"

namespace vorta {
namespace {

using namespace std::chrono_literals;

// A figure that the law changed twice, as a change would be written.
constexpr legal::Figure interest{"el interes", legal::Record<double>{Date{1975, 1, 1}, 0.12, "first"},
                                 legal::Record<double>{Date{2030, 7, 1}, 0.10, "second"},
                                 legal::Record<double>{Date{2031, 1, 1}, 0.09, "third"}};
static_assert(interest.at(Date{2030, 7, 1}) == 0.10, "a figure is read while compiling too");

TEST(LegalFigure, HoldsFromItsDayUntilTheNextRecord) {
    const struct {
        Date day;
        double value;
    } cases[] = {
        {1975y / 1 / 1, 0.12},   {2030y / 6 / 30, 0.12}, {2030y / 7 / 1, 0.10},
        {2030y / 12 / 31, 0.10}, {2031y / 1 / 1, 0.09},  {9999y / 12 / 31, 0.09},
    };
    for (const auto& c : cases) EXPECT_EQ(interest.at(c.day), c.value) << c.day.iso();
    EXPECT_EQ(interest.record_at(2030y / 7 / 1).norm, "second");
}

TEST(LegalFigure, HasNoValueBeforeItsFirstRecord) {
    EXPECT_THROW((void)interest.at(1974y / 12 / 31), BadData);
    EXPECT_THROW((void)interest.at(Date{}), BadData);
}

TEST(LegalFigure, TheLawsFiguresHoldFromTheDayTheirNormsGive) {
    const struct {
        const char* figure;
        double (*at)(Date);
        Date first;
        double value;
    } cases[] = {
        {"commercial_month", [](Date day) -> double { return legal::commercial_month.at(day); }, legal::since_ever, 30},
        {"commercial_year", [](Date day) -> double { return legal::commercial_year.at(day); }, 1951y / 1 / 1, 360},
        {"calendar_year", [](Date day) -> double { return legal::calendar_year.at(day); }, legal::since_ever, 365},
        {"severance_interest", [](Date day) { return legal::severance_interest.at(day); }, 1975y / 1 / 1, 0.12},
        {"vacation_days", [](Date day) -> double { return legal::vacation_days.at(day); }, 1951y / 1 / 1, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(c.at(c.first), c.value);
        EXPECT_EQ(c.at(2025y / 6 / 30), c.value);
        if (c.first) {
            EXPECT_THROW(c.at(c.first - 1), BadData);
        }
    }
}

}  // namespace
}  // namespace vorta
