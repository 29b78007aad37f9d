#include <gtest/gtest.h>

#include "frame/currency.h"
#include "policies/bonus/settings.h"
#include "policies/common/routines.h"
#include "policies/other/admission.h"
#include "policies/severance/general/settings.h"
#include "policies/severance/older/sce05_rule.h"
#include "policies/vacation_balance/case.h"
#include "suite/drumo/drumo.h"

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

TEST(Letters, EachFamilyReadsItsCalendarLetterIntoOneConvention) {
    using enum Calendar::Convention;
    const struct {
        const char* letter;
        Calendar::Convention severance, older_severance, bonus, other, vacation_balance, average;
    } letters[] = {
        {"J", actual, actual, actual, actual, actual, actual},
        {"C", commercial, commercial, commercial, commercial, commercial, commercial},
        {"c", thirty, thirty, thirty, thirty, actual, commercial},
        {"C ", thirty, thirty, thirty, thirty, actual, commercial},
        {" C", thirty, thirty, thirty, thirty, actual, commercial},
        {"j", thirty, thirty, thirty, thirty, actual, actual},
        {"J ", thirty, thirty, thirty, thirty, actual, actual},
        {" J", thirty, thirty, thirty, thirty, actual, commercial},
        {"X", thirty, thirty, thirty, thirty, actual, commercial},
        {"", thirty, thirty, thirty, thirty, actual, commercial},
    };
    for (const auto& c : letters) {
        SCOPED_TRACE(std::string{"\""} + c.letter + "\"");
        EXPECT_EQ(severance::read_calendar(c.letter).convention(), c.severance);
        EXPECT_EQ(severance::older::read_calendar(c.letter).convention(), c.older_severance);
        EXPECT_EQ(bonus::read_calendar(c.letter).convention(), c.bonus);
        EXPECT_EQ(other::read_calendar(c.letter).convention(), c.other);
        const Calendar vacation = vacation_balance::read_calendar(c.letter);
        EXPECT_EQ(vacation.convention(), c.vacation_balance);
        EXPECT_EQ(vacation.letter(), c.letter);
        const Calendar average = read_average_calendar(c.letter);
        EXPECT_EQ(average.convention(), c.average);
        EXPECT_EQ(average.letter(), c.letter);
    }
}

TEST(Letters, SomeStepsReadACommercialLetterInAnyCase) {
    for (const auto& [letter, in_any_case] :
         {std::pair{"C", true}, {"c", true}, {"C ", true}, {" C", false}, {"J", false}, {"", false}}) {
        const Calendar calendar{letter, Calendar::Convention::actual};
        EXPECT_EQ(vacation_balance::commercial_in_any_case(calendar), in_any_case) << letter;
        EXPECT_EQ(bonus::commercial_in_any_case(calendar), in_any_case) << letter;
        EXPECT_EQ(severance::older::completes_february(calendar), in_any_case) << letter;
        EXPECT_EQ(other::commercial_in_any_case(calendar), in_any_case) << letter;
    }
    for (const auto& [letter, in_any_case] :
         {std::pair{"J", true}, {"j", true}, {"j ", true}, {" J", false}, {"C", false}, {"", false}}) {
        const Calendar calendar{letter, Calendar::Convention::thirty};
        EXPECT_EQ(bonus::real_in_any_case(calendar), in_any_case) << letter;
        EXPECT_EQ(other::real_in_any_case(calendar), in_any_case) << letter;
    }
    EXPECT_FALSE(vacation_balance::commercial_in_any_case(Calendar{}));
}

}  // namespace
}  // namespace vorta
