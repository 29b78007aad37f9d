#include "bonus_company.h"

namespace vorta {
namespace {

BonusCompany half_yearly(const Variables& changed = {}) {
    return {"SPRES",
            {{"Pmc:Dias_Pag", "15"},
             {"Pmc:F_UlPag", day_number(2024y / 12 / 30)},
             {"Pmc:AgrPagPrmAct", "PPRI"},
             {"Pmc:AgrCptRetiro", "PPRI"}},
            changed};
}

TEST(HalfYearlyBonus, AccruesByItsOwnCounts) {
    const struct {
        Date hired, date;
        Variables variables;
        double bonus;  // 10,000 a day.
    } cases[] = {
        {long_ago, june, {}, 1'800'000},
        {long_ago, june, {{"Pmc:F_UlPag", day_number(2024y / 12 / 31)}}, 1'790'000},
        {2025y / 3 / 1, june, {{"Pmc:F_UlPag", ""}}, 1'210'000},
        {long_ago, 2025y / 2 / 28, {{"Pmc:MnjFebrero", "N"}}, 600'000},
        {long_ago, june, {{"Pmc:ILA", "6000"}}, 900'000},
        {2025y / 4 / 1, june, {{"Pmc:SalFijo", "1500000"}, {"Prs:CalculaDias", "S"}}, 750'000},
        // The average ends on 30 December 2024, before the rise.
        {long_ago, 2025y / 7 / 30, {{"Pmc:F_FIN_ACU", day_number(2024y / 12 / 31)}}, 2'100'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.variables));
        auto company = half_yearly(c.variables);
        company.hire("1", c.hired, 3'600'000);
        company.add(Hsl{"1", 2, 2025y / 7 / 1, 9'000'000});
        EXPECT_EQ(company.consolidate("PRIM", c.date).total, c.bonus);
    }
}

TEST(HalfYearlyBonus, TakesPaymentsOffAsTheLettersSay) {
    // Accrued 1,200,000, and 1,000,000 last month. Paid 50,000 in March and 300,000 in June; a settlement of 1,150,000.
    const struct {
        bool left;
        Variables variables;
        std::optional<Expected> row;
    } cases[] = {
        {false, {}, Expected{1'200'000, 500'000, 300'000}},
        {false, {{"Pmc:Retirados", "S"}}, Expected{0, -700'000, 300'000}},
        {false, {{"Pmc:Retirados", "S"}, {"Pmc:MesPago", "11"}}, Expected{900'000, 200'000, 300'000}},
        {false, {{"Pmc:BsqAnticipos", "S"}, {"Pmc:TpApropiacion", "P"}}, Expected{1'200'000, 200'000, 350'000}},
        {true, {}, std::nullopt},
        // A leaver under "S" and "W" is paid what the payroll paid since leaving, 300,000 in June; under "L", the
        // settlement. Without a grouping of its own the settlement tells the bonus nothing, and the letter's figures
        // stand: "P" takes the previous balance as paid.
        {true, {{"Pmc:Retirados", "S"}}, Expected{0, -700'000, 300'000}},
        {true, {{"Pmc:Retirados", "L"}}, Expected{0, 150'000, 1'150'000}},
        {true, {{"Pmc:Retirados", "W"}, {"Pmc:Agr_Pag_Prm", "PPRI"}}, Expected{0, -700'000, 300'000}},
        {true, {{"Pmc:Retirados", "P"}, {"Pmc:AgrCptRetiro", ""}}, Expected{0, 0, 1'000'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.variables));
        auto company = half_yearly(c.variables);
        company.hire("1", long_ago, 2'400'000);
        company.carry("1", "PRIM", may, 1'000'000);
        company.pay("1", "0110", 2025y / 3 / 1, 50'000);
        company.pay("1", "0110", 2025y / 6 / 1, 300'000);
        company.settle("1", 2025y / 6 / 15, {{"0110", 1'150'000}});
        if (c.left) company.retire("1", 2025y / 6 / 15);
        company.consolidate("PRIM", june);
        EXPECT_EQ(company.figures("1", june), c.row);
    }
}

// A leaver of May carries his balance into June. Without a grouping of its own the bonus reads no settlement, so one
// paid for him that has no line for it does not close it.
TEST(HalfYearlyBonus, CarriesAnEarlierLeaversOwnBalanceAndSalaries) {
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled without the bonus" : "not settled");
        auto company = half_yearly(settled ? Variables{{"Pmc:AgrCptRetiro", ""}} : Variables{});
        company.hire("1", long_ago, 9'000'000);
        company.hire("2", long_ago, 2'400'000);
        company.hire("3", long_ago, 9'000'000);
        company.consolidate("PRIM", may);
        company.retire("2", may);
        if (settled) company.settle("2", may, {{"0001", 500'000}});
        company.consolidate("PRIM", june);
        EXPECT_EQ(company.figures("2", june), (Expected{1'000'000, 0, 0}));
        if (settled) continue;

        const Ecs row = company.ecs("2", "PRIM", june).value();
        EXPECT_EQ(row.vlrcontt, 1'000'000);
        EXPECT_EQ(row.sal_bas, 2'400'000);
        EXPECT_EQ(company.ecs("3", "PRIM", june)->vlrcontt, 0);
        EXPECT_EQ(company.lines("SPRESana.txt.syt").at(2),
                  "|||M01|2|Perez 2 Luz|000000002400000|000000001000000|000000000000013|000000000000000|"
                  "000000000000013|000000000000000|01.03.2019|");
    }
}

}  // namespace
}  // namespace vorta
