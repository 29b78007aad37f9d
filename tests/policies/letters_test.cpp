#include <gtest/gtest.h>

#include "frame/currency.h"
#include "policies/common/calendars.h"
#include "policies/common/routines.h"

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

TEST(Letters, EachReaderTakesItsCalendarLetterIntoOneConvention) {
    using enum DayCount::Basis;
    using enum CalendarReader;
    // Those that know "J" and "C" as stored, and count months of 30 under any other letter.
    const CalendarReader plain[] = {percentage, special_bonus,      indemnity,         bonus,
                                    severance,  severance_interest, severance_average, older_severance};
    // Those that know only "C" as stored, and count calendar days under any other letter.
    const CalendarReader commercial_only[] = {vacation_bonus,        accrued_vacation,         simple_vacation_balance,
                                              vacation_balance,      vacation_balance_service, bonus_average,
                                              severance_average_year};
    // Those that know only "C" in either case, and count calendar days under any other letter.
    const CalendarReader commercial_in_any_case[] = {seniority_year, seniority_service, bonus_service};
    const struct {
        const char* letter;
        DayCount::Basis plain, seniority, commercial_only, commercial_in_any_case, sce01, average;
    } letters[] = {
        {"J", actual, actual, actual, actual, actual, actual},
        {"C", commercial, commercial, commercial, commercial, thirty, commercial},
        {"c", thirty, commercial, actual, commercial, thirty, commercial},
        {"C ", thirty, commercial, actual, commercial, thirty, commercial},
        {" C", thirty, thirty, actual, actual, thirty, commercial},
        {"j", thirty, thirty, actual, actual, thirty, actual},
        {"J ", thirty, thirty, actual, actual, thirty, actual},
        {" J", thirty, thirty, actual, actual, thirty, commercial},
        {"X", thirty, thirty, actual, actual, thirty, commercial},
        {"", thirty, thirty, actual, actual, thirty, commercial},
    };
    for (const auto& c : letters) {
        SCOPED_TRACE(std::string{"\""} + c.letter + "\"");
        for (const CalendarReader reader : plain)
            EXPECT_EQ(read_calendar(reader, c.letter).convention().basis(), c.plain) << static_cast<int>(reader);
        for (const CalendarReader reader : commercial_only)
            EXPECT_EQ(read_calendar(reader, c.letter).convention().basis(), c.commercial_only)
                << static_cast<int>(reader);
        EXPECT_EQ(read_calendar(seniority, c.letter).convention().basis(), c.seniority);
        for (const CalendarReader reader : commercial_in_any_case)
            EXPECT_EQ(read_calendar(reader, c.letter).convention().basis(), c.commercial_in_any_case)
                << static_cast<int>(reader);
        EXPECT_EQ(read_calendar(sce01, c.letter).convention().basis(), c.sce01);
        const Calendar average = read_calendar(average_salary, c.letter);
        EXPECT_EQ(average.convention().basis(), c.average);
        EXPECT_EQ(average.letter(), c.letter);
    }
}

TEST(Letters, SomeStepsReadACalendarLetterInAnyCase) {
    const Calendar thirty = read_calendar(CalendarReader::severance, "X");
    for (const auto& [letter, in_any_case] :
         {std::pair{"C", true}, {"c", true}, {"C ", true}, {" C", false}, {"J", false}, {"", false}})
        EXPECT_EQ(commercial_in_any_case(Calendar{letter, thirty.convention()}), in_any_case) << letter;
    for (const auto& [letter, in_any_case] :
         {std::pair{"J", true}, {"j", true}, {"j ", true}, {" J", false}, {"C", false}, {"", false}})
        EXPECT_EQ(real_in_any_case(Calendar{letter, thirty.convention()}), in_any_case) << letter;
    EXPECT_FALSE(commercial_in_any_case(Calendar{}));
}

}  // namespace
}  // namespace vorta
