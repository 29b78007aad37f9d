/*
 * Checks the policy that spreads a payment over the months left in its year, through the balance,
 * the monthly appropriation and the payment stored for each employee. One test follows a whole
 * year on both engines, the other a leaver, a refund and a range in a single month.
 */
#include "bonus_company.h"

namespace vorta {
namespace {

const Variables deferral = {{"Pmc:Agrup_Cpt_Pag", "PPRI"}};

TEST(Deferral, SpreadsEachPaymentOverTheRestOfTheYear) {
    for (const sql::Engine engine : {sql::Engine::sqlite, sql::Engine::postgresql}) {
        BonusCompany company{"SDIFE", deferral, {}, engine};
        company.hire("1", long_ago, 2'400'000);
        company.hire("never paid", long_ago, 2'400'000);
        // January's 1,200 gives 100 a month over twelve months, and March's 505 gives 50.5 over
        // ten, rounded to 51. December gets 1,705 - 11 x 100 - 9 x 51 = 146.
        company.pay("1", "0110", 2025y / 1 / 1, 1'200);
        company.pay("1", "0110", 2025y / 3 / 1, 505);

        // From March on, 100 + 51 a month; December takes what is left.
        const std::map<int, Expected> expected = {
            {1, {1'100, 100, 1'200}}, {2, {1'000, 100, 0}}, {3, {1'354, 151, 505}}, {12, {0, 146, 0}}};
        for (int month = 1; month <= 12; ++month) {
            const Date date{2025, month, 31};
            // The employee who was never paid gets no row.
            EXPECT_EQ(company.consolidate("PRIM", date).rows, 1);
            if (expected.contains(month)) {
                EXPECT_EQ(company.figures("1", date), expected.at(month));
            }
        }
        EXPECT_EQ(company.lines("Sdifeana.txt").at(1),
                  "|||M01|1|Perez 1 Luz|000000000000146|000000000000000|000000000000146|000000000000000|"
                  "000000000001705|01.03.2019|");
    }
}

TEST(Deferral, ClosesLeaversTakesRefundsWholeAndKeepsToTheRange) {
    BonusCompany company{"SDIFE", deferral, {}};
    // Half of a payment under 0111 counts, with a minus sign: 400 becomes -200, and 700 - 100 -
    // 200 leaves 400.
    company.add(Cad{"PPRI", "0111", "-", 50});
    for (const char* code : {"1", "2", "3"}) {
        company.hire(code, long_ago, 2'400'000);
        company.pay(code, "0110", 2025y / 5 / 1, 800);
    }
    company.consolidate("PRIM", may);
    company.retire("1", 2025y / 6 / 10);
    company.pay("2", "0111", 2025y / 6 / 1, 400);

    EXPECT_FALSE(company.run(june, {.concepto = "PRIM", .range = Scope::Range{"1", "2"}}).failed());
    EXPECT_EQ(company.figures("1", june), (Expected{0, 700, 0}));
    EXPECT_EQ(company.figures("2", june), (Expected{400, 100, -200}));
    EXPECT_FALSE(company.figures("3", june));
}

}  // namespace
}  // namespace vorta
