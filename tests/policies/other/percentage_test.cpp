/*
 * Checks the benefit rows that the policies SCPTG and SPREP store for sample employees. Each case
 * builds a company of its own with its variables, hires the staff and adds their history, and then
 * runs one date. The run works from that data, so the data has to be in place first. The
 * assertions read back the stored row, the tally, the log or the text listing.
 */
#include "benefit.h"

namespace vorta {
namespace {

const Variables a_twelfth = {{"Pmc:TipPago", "B"}, {"Pmc:porc_Pag", "1200"}};

TEST(Percentage, AccruesTheMonthlyValueOverItsPeriod) {
    const Date july = 2025y / 7 / 31, old = 2024y / 7 / 1;
    // With no extra variable, the twelve months up to June earn 1,200,000, and after the 250,000
    // carried in 950,000 is appropriated. Sixteen days of a 32-day month earn 50,000, less than
    // was carried in, and the appropriation stops at 0 instead of turning negative. Under
    // Pmc:AnoFiscal, January drops the 250,000, while July drops it only with "Semestral".
    const struct {
        Date hired, date;
        Variables variables;
        double balance, appropriation;  // after 250,000 the month before
    } cases[] = {
        {old, june, {}, 1'200'000, 950'000},
        {2025y / 6 / 15, june, {{"Pmc:DiasAno", "32"}}, 50'000, 0},
        {old, june, {{"Pmc:SaldoAnterior", "N"}}, 100'000, 100'000},
        {old, 2025y / 1 / 31, {{"Pmc:AnoFiscal", "S"}}, 100'000, 100'000},
        {old, july, {{"Pmc:AnoFiscal", "S"}}, 1'300'000, 1'050'000},
        {old, july, {{"Pmc:AnoFiscal", "S"}, {"Pmc:Periodicidad", "Semestral"}}, 700'000, 700'000},
        {old, june, {{"Pmc:TipPago", "M"}, {"Pmc:porc_Pag", "100"}, {"Pmc:TpApropiacion", "X"}}, 1'423'500, 0},
        {old, june, {{"Pmc:TipPago", "%M"}, {"Pmc:porc_Pag", "100"}}, 1'186 * 12, 0},
        {old, june, {{"Pmc:DiasAno", "0.5"}}, 1'200'000, 950'000},  // in whole days: below 1 it is 30
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.iso() + describe(c.variables));
        Benefit company{"SCPTG", a_twelfth, c.variables};
        company.hire("1", c.hired, 1'200'000);
        // The day before the first of the month is the previous month's close, 31 May for a June
        // run.
        company.carry("1", "BENE", c.date.first_of_month() - 1, 250'000);
        company.at(c.date);
        EXPECT_DOUBLE_EQ(company.row("1", c.date).value().vlrsldact, c.balance);
        EXPECT_DOUBLE_EQ(company.row("1", c.date).value().vlrapract, c.appropriation);
    }
}

TEST(Percentage, AGroupingCountsOnlyEarlierDatesOfTheMonth) {
    Benefit company{"SCPTG", {{"Pmc:TipPago", "A"}, {"Pmc:porc_Pag", "10"}, {"Pmc:Agrup_Cpt_BH", "BASE"}}};
    company.group("BASE", {"CESA", "PRIM"});
    company.hire("1", 2025y / 6 / 1, 1'200'000);
    // This row and the next make the 700,000 whose 10 percent is 70,000. The two after them, of
    // May and of the run's own date, must stay out.
    company.carry("1", "CESA", 2025y / 6 / 15, 500'000);
    company.carry("1", "PRIM", 2025y / 6 / 20, 200'000);
    company.carry("1", "PRIM", may, 1'000);
    company.carry("1", "PRIM", june, 2'000);
    company.at();
    EXPECT_EQ(company.row().value().vlrsldact, 70'000);
    EXPECT_THAT(company.lines("SCptgana.txt.syt").at(1),
                testing::EndsWith(",000000000700000,000000000070000,000000000000000,01.06.2025,"));
}

TEST(Percentage, LeaversAccrueToTheirLastDayAndOnlyBadDataIsAnError) {
    Benefit company{"SCPTG", a_twelfth};
    for (const char* code : {"1", "2"}) company.hire(code, 2020y / 1 / 1, 1'200'000);
    // Fifteen days of 30 earn half of the monthly 100,000.
    company.retire("1", 2025y / 6 / 15);
    company.retire("2", may);
    // A salary of 0 is the one error counted; employee 2, gone before June, is just logged.
    company.hire("3", 2020y / 1 / 1, 0);
    const Tally tally = company.at();
    EXPECT_EQ(company.row().value().vlrsldact, 50'000);
    EXPECT_EQ(tally.rows, 1);
    EXPECT_EQ(tally.employees_in_error, 1);
    EXPECT_THAT(company.log(), HasSubstr("Empleado sin Dias Trabajados"));
    EXPECT_THAT(company.log(), HasSubstr("Empleado sin Basico"));
}

TEST(SpecialBonus, PaysByWholePeriodsOrInProportion) {
    // A day is worth 3,960,000 / 30 = 132,000. Under "Q" ten whole years make two periods of five
    // and are paid, while nine make 1.8 and are refused.
    const struct {
        Date hired;
        Variables variables;
        double days, appropriation;
        const char* refusal = nullptr;
    } cases[] = {
        {2015y / 3 / 1, {{"Pmc:TipConsol", "Q"}}, 13, 143'000},
        {2016y / 3 / 1, {{"Pmc:TipConsol", "Q"}}, 0, 0, "NroQuinquenios$ 1.8 No cumple Quinquenio 9"},
        {2023y / 11 / 30, {{"Pmc:TipConsol", "A"}, {"Pmc:Dias_Pag", "3000"}}, 60, 720'000},
        {2023y / 12 / 1, {{"Pmc:TipConsol", "A"}, {"Pmc:Dias_Pag", "3000"}, {"Pmc:TipCld", "J"}}, 60, 720'000},
        {2025y / 1 / 30, {{"Pmc:TipConsol", "A"}, {"Pmc:Dias_Pag", "3000"}}, 0, 0, "TiempoAntg$ 300 Menor que"},
        {2015y / 3 / 1, {{"Pmc:Dias_Pag", "3000"}}, 0, 0},
        {2015y / 3 / 1,
         {},
         0,
         0,
         "Variable sin valor en el concepto BENE: Pmc:Dias_Pag '' no es un numero mayor que 0"},
        // The calendar is compared as stored here: a lower-case "j" counts years of 360 days.
        {2023y / 11 / 30, {{"Pmc:TipConsol", "A"}, {"Pmc:Dias_Pag", "3000"}, {"Pmc:TipCld", "j"}}, 60, 720'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hired.iso() + describe(c.variables));
        Benefit company{"SPREP", c.variables};
        company.hire("1", c.hired, 3'960'000);
        company.retire("1", may);
        company.run(june, {.concepto = "BENE"});
        // A case without a refusal needs a row even when it pays 0. The assertion also ends the
        // test before an empty row could be dereferenced below.
        ASSERT_EQ(company.row().has_value(), !c.refusal);
        if (c.refusal) {
            EXPECT_THAT(company.log(), HasSubstr(c.refusal));
            continue;
        }
        EXPECT_EQ(company.row()->vlrsldact, c.days * 132'000);
        EXPECT_EQ(company.row()->vlrapract, c.appropriation);
    }
}

}  // namespace
}  // namespace vorta
