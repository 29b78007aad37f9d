#include <gtest/gtest.h>

#include "frame/currency.h"
#include "policies/common/routines.h"
#include "policies/vacation_balance/case.h"

namespace vorta {
namespace {

TEST(Letters, EachSettingTakesItsMeaningOnceAndKeepsItsReading) {
    const struct {
        const char* mnj_vacac;
        VacationsBy by;
        bool vacation_code_as_stored;
    } vacations[] = {
        {"E", VacationsBy::vacation_code, true},   {"e", VacationsBy::vacation_code, false},
        {"E ", VacationsBy::vacation_code, false}, {"c", VacationsBy::payroll_class, false},
        {" C", VacationsBy::other, false},         {"", VacationsBy::other, false},
    };
    for (const auto& [mnj_vacac, by, as_stored] : vacations) {
        const VacationHandling handling{Vsy{.mnj_vacac = mnj_vacac}};
        EXPECT_EQ(handling.by, by) << mnj_vacac;
        EXPECT_EQ(handling.vacation_code_as_stored, as_stored) << mnj_vacac;
    }

    for (const auto& [letter, applies] : {std::pair{" s ", true}, {"S", true}, {"SI", false}, {"", false}}) {
        EXPECT_EQ(Ley50Seniority{letter}.applies(), applies) << letter;
        EXPECT_EQ(Ley50Seniority{letter}.shown, letter);
    }
    for (const auto& [letter, converts] : {std::pair{"f ", true}, {" F", false}, {"FD", false}}) {
        EXPECT_EQ(CurrencyHandling{letter}.converts(), converts) << letter;
    }
    EXPECT_FALSE(CurrencyHandling{}.converts());
    EXPECT_TRUE(CurrencyHandling::always().converts());
}

TEST(Letters, AVacationCalendarIsCommercialAsStoredAndToSomeStepsInAnyCase) {
    const struct {
        const char* letter;
        bool commercial, in_any_case;
    } calendars[] = {{"C", true, true},    {"c", false, true},  {"C ", false, true},
                     {" C", false, false}, {"J", false, false}, {"", false, false}};
    for (const auto& [letter, commercial, in_any_case] : calendars) {
        const vacation_balance::Calendar calendar{letter};
        EXPECT_EQ(calendar.commercial(), commercial) << letter;
        EXPECT_EQ(calendar.commercial_in_any_case(), in_any_case) << letter;
        EXPECT_EQ(calendar.letter, letter);
    }
    EXPECT_FALSE(vacation_balance::Calendar{}.commercial_in_any_case());
}

}  // namespace
}  // namespace vorta
