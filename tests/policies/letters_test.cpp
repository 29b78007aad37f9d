/*
 * Checks how one-letter settings are read and which day counts follow from them. The first test
 * builds the handling types straight from stored text, where blanks and case may matter. The other
 * two go through read_calendar, which pairs a letter with the reader of a benefit family and
 * returns a Calendar. Its bases, year lengths and month ends are then compared with tables of
 * expected values, so a change to one family's reading shows up under that family's reader and
 * letter.
 */
#include <gtest/gtest.h>

#include "frame/currency.h"
#include "policies/common/calendars.h"
#include "policies/common/routines.h"
#include "support/company.h"

namespace vorta {
namespace {

TEST(Letters, EachSettingTakesItsMeaningOnceAndKeepsItsReading) {
    // The meaning ignores case and trailing blanks but not leading ones: "e" and "E " still read
    // as vacation_code, while " C" falls to other. The as-stored flag is stricter and holds for
    // the exact "E" alone, so code that branches on the flag can differ from code that branches on
    // the meaning.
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

    // Here blanks are dropped on both sides, so " s " applies, but the whole text must be the
    // letter, so "SI" does not. The shown text keeps its blanks and case.
    for (const auto& [letter, applies] : {std::pair{" s ", true}, {"S", true}, {"SI", false}, {"", false}}) {
        EXPECT_EQ(Ley50Seniority{letter}.applies(), applies) << letter;
        EXPECT_EQ(Ley50Seniority{letter}.shown, letter);
    }
    // Unlike the seniority letter above, a leading blank counts here: "f " converts and " F" does
    // not.
    for (const auto& [letter, converts] : {std::pair{"f ", true}, {" F", false}, {"FD", false}}) {
        EXPECT_EQ(CurrencyHandling{letter}.converts(), converts) << letter;
    }
    // Without a letter nothing is converted; always() is the way to get conversion without a
    // stored setting.
    EXPECT_FALSE(CurrencyHandling{}.converts());
    EXPECT_TRUE(CurrencyHandling::always().converts());
}

TEST(Letters, EachFamilyTakesItsCalendarLetterIntoTheConventionsOfItsCounts) {
    using enum DayCount::Basis;
    using enum CalendarReader;
    // Those whose counts know "J" and "C" as stored, and count months of 30 under any other letter.
    const CalendarReader plain[] = {percentage, special_bonus, indemnity, bonus, severance, older_severance};
    // Those whose counts know only "C" as stored, and count calendar days under any other letter.
    const CalendarReader commercial_only[] = {vacation_bonus, accrued_vacation, simple_vacation_balance,
                                              vacation_balance};
    // One row per stored letter, one column per way of reading it. The lower-case and blank-padded
    // rows tell the columns apart: "c" is thirty under plain, commercial under seniority and
    // actual under commercial_only. Only the sce columns and none of the others react to "P"
    // differently from "X": sce02 and sce04 then count months of 30. A new reading needs a new
    // column rather than a changed one.
    const struct {
        const char* letter;
        DayCount::Basis plain, seniority, commercial_only, in_any_case, sce01, sce02, sce04, average;
    } letters[] = {
        {"J", actual, actual, actual, actual, actual, actual, actual, actual},
        {"C", commercial, commercial, commercial, commercial, thirty, actual, thirty, commercial},
        {"c", thirty, commercial, actual, commercial, thirty, actual, actual, commercial},
        {"C ", thirty, commercial, actual, commercial, thirty, actual, actual, commercial},
        {" C", thirty, thirty, actual, actual, thirty, actual, actual, commercial},
        {"j", thirty, thirty, actual, actual, thirty, actual, actual, actual},
        {"J ", thirty, thirty, actual, actual, thirty, actual, actual, actual},
        {" J", thirty, thirty, actual, actual, thirty, actual, actual, commercial},
        {"P", thirty, thirty, actual, actual, thirty, thirty, thirty, commercial},
        {"X", thirty, thirty, actual, actual, thirty, actual, actual, commercial},
        {"", thirty, thirty, actual, actual, thirty, actual, actual, commercial},
    };
    for (const auto& c : letters) {
        // The quotes make blanks and the empty letter visible in a failure message.
        SCOPED_TRACE(std::string{"\""} + c.letter + "\"");
        for (const CalendarReader reader : plain)
            EXPECT_EQ(read_calendar(reader, c.letter).convention().basis(), c.plain) << static_cast<int>(reader);
        for (const CalendarReader reader : commercial_only)
            EXPECT_EQ(read_calendar(reader, c.letter).convention().basis(), c.commercial_only)
                << static_cast<int>(reader);
        EXPECT_EQ(read_calendar(sce01, c.letter).convention().basis(), c.sce01);
        EXPECT_EQ(read_calendar(sce02_sce03, c.letter).convention().basis(), c.sce02);
        EXPECT_EQ(read_calendar(sce04, c.letter).convention().basis(), c.sce04);
        const Calendar average = read_calendar(average_salary, c.letter);
        EXPECT_EQ(average.convention().basis(), c.average);
        // The calendar keeps the letter exactly as given, even where the reading ignored its case
        // or blanks.
        EXPECT_EQ(average.letter(), c.letter);

        // A family that counts one letter in more than one way reads each count from its own column.
        const Calendar seniority_bonus = read_calendar(seniority, c.letter);
        EXPECT_EQ(seniority_bonus.convention().basis(), c.seniority);
        EXPECT_EQ(seniority_bonus.service().basis(), c.in_any_case);
        EXPECT_EQ(seniority_bonus.year_days(2025y / 6 / 30), c.in_any_case == commercial ? 360 : 365);
        // One bonus letter can give three bases. For "c" the convention is thirty, the service
        // commercial and the average actual, so these accessors cannot stand in for one another.
        const Calendar service_bonus = read_calendar(bonus, c.letter);
        EXPECT_EQ(service_bonus.service().basis(), c.in_any_case);
        EXPECT_EQ(service_bonus.average().basis(), c.commercial_only);
        EXPECT_EQ(service_bonus.average_uncapped().basis(), c.commercial_only);
        const Calendar general_severance = read_calendar(severance, c.letter);
        // Year length does not follow from month length alone. Under "X" the general severance
        // counts months of 30 and a year of 360, but its average divides by a year of 365; the
        // older severance also takes 365 there.
        EXPECT_EQ(general_severance.year_days(2025y / 6 / 30), c.plain == actual ? 365 : 360);
        EXPECT_EQ(general_severance.average().year_days(2025y / 6 / 30), c.plain == commercial ? 360 : 365);
        EXPECT_EQ(general_severance.interest().basis(), c.plain);
        EXPECT_EQ(read_calendar(vacation_balance, c.letter).service().basis(), c.commercial_only);
        EXPECT_EQ(read_calendar(older_severance, c.letter).year_days(2025y / 6 / 30),
                  c.plain == commercial ? 360 : 365);
    }
}

TEST(Letters, EachFamilysCaseRuleEndsItsMonthsAndMakesUpFebruary) {
    using enum CalendarReader;
    // Each string is a set of letters tested by membership. Ending on the 30th and making up
    // February are separate rules: under "c" vacation_balance ends on the 30th without making up
    // February, and older_severance does the reverse. A letter may also be in neither month-end
    // set, as "X" is for special_bonus.
    const struct {
        CalendarReader reader;
        const char* on_30th;      // The letters whose months end on their 30th, of "C", "c", "J", "j", "X".
        const char* on_last_day;  // Those whose months end on their own last day.
        const char* february;     // Those that make up February.
    } rules[] = {
        {percentage, "CcX", "Jj", "CcX"}, {special_bonus, "Cc", "Jj", "Cc"},    {indemnity, "Cc", "Jj", "Cc"},
        {seniority, "Cc", "J", "Cc"},     {vacation_balance, "Cc", "JjX", "C"}, {bonus, "Cc", "Jj", "Cc"},
        {severance, "C", "J", "C"},       {older_severance, "C", "J", "Cc"},    {average_salary, "CcX", "Jj", "CcX"},
    };
    for (const auto& rule : rules) {
        for (const char letter : std::string_view{"CcJjX"}) {
            // The view covers a single char with no terminator, so its length must be given.
            const std::string_view read{&letter, 1};
            SCOPED_TRACE(testing::Message() << static_cast<int>(rule.reader) << " \"" << letter << "\"");
            const Calendar calendar = read_calendar(rule.reader, std::string{read});
            EXPECT_EQ(calendar.ends_on_30th(), std::string_view{rule.on_30th}.find(letter) != std::string_view::npos);
            EXPECT_EQ(calendar.ends_on_last_day(),
                      std::string_view{rule.on_last_day}.find(letter) != std::string_view::npos);
            EXPECT_EQ(calendar.completes_february(),
                      std::string_view{rule.february}.find(letter) != std::string_view::npos);
            // A month that does not end on the 30th closes on the date it was given, here 31
            // August.
            EXPECT_EQ(calendar.closing(2025y / 8 / 31), calendar.ends_on_30th() ? 2025y / 8 / 30 : 2025y / 8 / 31);
            // The complement brings the month to 30 days: 28 February 2025 needs 2 more.
            EXPECT_EQ(calendar.february_complement(2025y / 2 / 28), calendar.completes_february() ? 2 : 0);
        }
    }
    // In either case, trailing blanks aside.
    for (const auto& [letter, on_30th] :
         {std::pair{"C", true}, {"c", true}, {"C ", true}, {" C", false}, {"J", false}, {"", false}})
        EXPECT_EQ(read_calendar(special_bonus, letter).ends_on_30th(), on_30th) << letter;
    // Percentage ends months on the 30th for whatever it does not read as "J". The trailing blank
    // in "j " is ignored, so that is still "J"; the leading one in " J" is not, so that falls to
    // the default.
    EXPECT_EQ(read_calendar(percentage, "j ").ends_on_30th(), false);
    EXPECT_EQ(read_calendar(percentage, " J").ends_on_30th(), true);
    EXPECT_FALSE(Calendar{}.ends_on_30th());
    EXPECT_EQ(Calendar{}.february_complement(2025y / 2 / 28), 0);
    // The general severance takes a leaving on a 31st as on the 30th under the letters that it knows.
    for (const auto& [letter, known] : {std::pair{"C", true}, {"J", true}, {"c", false}, {"X", false}})
        EXPECT_EQ(read_calendar(severance, letter).known(), known) << letter;
}

}  // namespace
}  // namespace vorta
