/*
 * Pins how the vacation policies SPRVA, SVPRG and SVEXT compute balances, premiums and leavers'
 * rows, and where their rules part. A test builds a VacationCompany with a policy and its
 * variables, adds vacations, payments, earlier balances or departures, then consolidates and
 * compares the booked row, the text listing, the trace or the screen report. Employee 1 is the
 * yardstick: 3,000,000 a month is 100,000 a day, and 900 days of service to 30 June 2025 earn 37.5
 * days, or 3,750,000.
 */
#include "support/scripted_screen.h"
#include "support/vacations.h"

namespace vorta {
namespace {

using Variables = VacationCompany::Variables;
const Date june = VacationCompany::june, may = VacationCompany::may;

// The 37.5 days less the 5 taken leave 32.5, hence 3,250,000. The appropriation squares the
// movement since May: 3,250,000 + 500,000 paid - 3,625,000 carried = 125,000. The premium starts
// from 13 days, or 1,300,000, and its balance is net of the 200,000 paid. Its appropriation still
// uses the gross figure: 1,300,000 + 200,000 - 1,450,000 = 50,000.
TEST(VacationPremium, BooksThePremiumRowNetOfTheMonthsPayments) {
    for (const auto& [politica, file] : {std::pair{"SPRVA", "SPRVAana.txt"}, {"SVPRG", "SVPRGana.txt.txt"}}) {
        VacationCompany c{politica,
                          {{"Pmc:cpto_p", "PRVA"}, {"Pmc:Tp_Prim", "D"}, {"Pmc:Prim_Vac", "600"}, {"Pmc:Debug", "1"}}};
        c.vacation(2025y / 6 / 3, 5);
        c.pay("1", "0120", 2025y / 6 / 1, 500'000);
        c.pay("1", "0121", 2025y / 6 / 1, 200'000);
        c.carry("1", "VACA", may, 3'625'000);
        c.carry("1", "PRVA", may, 1'450'000);

        EXPECT_EQ(booked(c.balance()), (Booked{3'250'000, 125'000, 500'000, 500'000}));
        EXPECT_EQ(booked(c.ecs("1", "PRVA", june)), (Booked{1'100'000, 50'000, 200'000, 200'000}));  // 13 days
        // The 5 days taken appear as 0.33 of a 15-day period, and 4.95 is that rounded 0.33 times
        // 15.
        EXPECT_THAT(c.lines(file),
                    testing::ElementsAre(testing::EndsWith("|FEC ANTIGUEDAD|DIAS ANTIGUEDAD"),
                                         "1|Perez 1 Luz|        3000000|      200000|        3250000|   32.50|    4.95|"
                                         "   37.50|    0.00|   2.50|   0.33|01.01.2023|     900"));
    }
}

// An empty function adds no vacation, while `[](Vac&) {}` adds the plain row of 3 days. SPRVA and
// SVPRG deduct the plain row but not one with `indiad` "1". SVEXT passes over the plain row and
// deducts the one with `cns` 2, even with that mark, but not without `f_sal_r`. None of them
// deducts state "0".
TEST(VacationPremium, EachPolicyKeepsItsOwnRules) {
    const Variables cap{{"Pmc:MnjTopeAno", "S"}, {"Pmc:AnoTope", "2024"}, {"Pmc:DiasTope", "10"}};
    const auto second = [](Vac& v) { v.cns = 2, v.dias_t = 7.5; };
    // With SaldoPer P, 7.5 days taken cost SPRVA and SVPRG a whole period: 37.5 - 15 = 22.5.
    // PropDias 10 makes SVPRG count 37.5 x 10 / 15 = 25 days. Redondeo U lifts 37.5 to 38 in both,
    // "Unid" only in SPRVA. With TipCld blank, 912 real days x 15 / 365 give 37.48.
    const struct {
        Variables variables;
        std::function<void(Vac&)> vacation;
        std::array<double, 3> balances;  // SPRVA, SVPRG, SVEXT
    } cases[] = {
        {{}, [](Vac&) {}, {3'450'000, 3'450'000, 3'750'000}},
        {{}, second, {3'000'000, 3'000'000, 3'000'000}},
        {{}, [](Vac& v) { v.cns = 2, v.indiad = "1"; }, {3'750'000, 3'750'000, 3'450'000}},
        {{}, [](Vac& v) { v.cns = 2, v.estado = "0"; }, {3'750'000, 3'750'000, 3'750'000}},
        {{}, [](Vac& v) { v.cns = 2, v.f_id = v.f_sal_r, v.f_sal_r = {}; }, {3'450'000, 3'450'000, 3'750'000}},
        {{{"Pmc:SaldoPer", "P"}}, second, {2'250'000, 2'250'000, 3'000'000}},
        {cap, {}, {3'250'000, 3'250'000, 3'750'000}},  // one old period of 10 days, and 1.5 of 15
        {{{"Pmc:PropDias", "10"}}, {}, {3'750'000, 2'500'000, 3'750'000}},
        {{{"Pmc:Redondeo", "U"}}, {}, {3'800'000, 3'800'000, 3'750'000}},
        {{{"Pmc:Redondeo", "Unid"}}, {}, {3'800'000, 3'750'000, 3'750'000}},
        {{{"Pmc:Redondeo", "T"}, {"Pmc:VlrSub", "20"}}, {}, {3'750'025, 3'750'000, 3'750'025}},
        {{{"Pmc:TipCld", ""}}, {}, {3'748'000, 3'748'000, 3'748'000}},  // real days, whatever the payroll's calendar
    };
    for (const auto& [variables, vacation, balances] : cases) {
        VacationCompany c{"SPRVA", variables};
        if (vacation) c.vacation(2025y / 3 / 3, 3, vacation);
        std::array<double, 3> found;
        // The policies share one database and only the concept's policy is switched, so each
        // balance has to replace the figure left by the policy before it.
        for (int i = 0; const std::string politica : {"SPRVA", "SVPRG", "SVEXT"}) {
            c.db.execute({"UPDATE CPT SET POL_CONSOL = ? WHERE CONCEPTO = 'VACA'", politica});
            found.at(i++) = c.balance().value().vlrsldact;
        }
        EXPECT_EQ(found, balances) << described(variables);
    }
}

// "P" is a kind of the vacation balances that these policies do not know. The premium's concept keeps its own kind.
TEST(VacationPremium, AppropriatesNothingUnderAKindItDoesNotKnow) {
    VacationCompany c{
        "SPRVA", {{"Pmc:TpApropiacion", "P"}, {"Pmc:cpto_p", "PRVA"}, {"Pmc:Tp_Prim", "D"}, {"Pmc:Prim_Vac", "600"}}};
    c.hire("2", 2023y / 1 / 1, 3'000'000);
    c.consolidate("VACA", june);
    // 2.5 years pending, 6 days of premium each.
    EXPECT_EQ(booked(c.ecs("1", "PRVA", june)), (Booked{1'500'000, 1'500'000, 0, 0}));
    // The unknown kind zeroes the appropriation alone: the balance of 37.5 days is still booked
    // for both employees.
    for (const char* empleado : {"1", "2"})
        EXPECT_EQ(booked(c.ecs(empleado, "VACA", june)), (Booked{3'750'000, 0, 0, 0})) << empleado;
    EXPECT_THAT(c.log(), HasSubstr("Pmc:TpApropiacion P no se conoce, la apropiacion es 0"));
}

// Everyone carries 3,000,000 from May. The settlement paid 3,400,000, and June's payroll 200,000.
TEST(VacationPremium, SettlesLeaversByTheirLetter) {
    const Date this_month = 2025y / 6 / 18, earlier = 2025y / 4 / 18;
    // An empty `expected` means that no row is booked. S, L, P and W square the row as balance +
    // paid - carried: L gives 0 + 3,400,000 - 3,000,000 = 400,000. E and N reverse the whole
    // 3,000,000 instead. Leaving on 1 July is too late for June's close, so that employee still
    // has a balance: 3,750,000 + 200,000 - 3,000,000 = 950,000.
    const struct {
        std::string politica, letter;
        Date left;
        std::optional<Booked> expected;
    } cases[] = {
        {"SPRVA", "A", this_month, {}},
        {"SPRVA", "S", this_month, Booked{0, 0, 3'000'000, 0}},
        {"SPRVA", "L", this_month, Booked{0, 400'000, 3'400'000, 0}},
        {"SPRVA", "L", earlier, {}},
        {"SPRVA", "E", this_month, Booked{0, -3'000'000, 3'400'000, 3'400'000}},
        {"SVPRG", "N", earlier, Booked{0, -3'000'000, 3'000'000, 0}},
        {"SVPRG", "P", this_month, Booked{0, 400'000, 3'400'000, 3'400'000}},
        {"SVPRG", "P", 2025y / 7 / 1, Booked{3'750'000, 950'000, 200'000, 200'000}},
        {"SVPRG", "W", this_month, Booked{0, -2'800'000, 200'000, 0}},
        {"SVEXT", "W", this_month, {}},
    };
    for (const auto& [politica, letter, left, expected] : cases) {
        VacationCompany c{politica, {{"Pmc:Retirados", letter}}};
        c.carry("1", "VACA", may, 3'000'000);
        c.retire("1", left);
        // The settlement and the payroll pay the same concept in different amounts, so the paid
        // figures tell which of them a letter reads.
        c.settle("1", left, {{"0120", 3'400'000}});
        c.pay("1", "0120", 2025y / 6 / 1, 200'000);
        EXPECT_EQ(booked(c.balance()), expected) << politica << ' ' << letter << ' ' << left.iso();
    }
}

TEST(VacationPremium, APensionerGetsTheConceptsLetterWithNoLeaverBefore) {
    VacationCompany c{"SVPRG", {{"Pmc:Retirados", "S"}, {"Pmc:Jubilados", "S"}}};
    // Only the pension date is set, with no call to `retire`. The carried 3,000,000 is closed as
    // paid, with no appropriation, and in July there is no row.
    c.db.execute("UPDATE EMP SET F_JUBILADO = '2025-06-10'");
    c.carry("1", "VACA", may, 3'000'000);
    EXPECT_EQ(booked(c.balance()), (Booked{0, 0, 3'000'000, 0}));
    EXPECT_FALSE(c.balance(2025y / 7 / 31));
}

TEST(VacationPremium, SomeoneHiredLaterHasOnlyTheirOwnPayments) {
    VacationCompany c{"SVPRG",
                      {{"Pmc:NctrolAnt", "S"},
                       {"Pmc:PropDias", "10"},
                       {"Pmc:cpto_p", "PRVA"},
                       {"Pmc:Tp_Prim", "D"},
                       {"Pmc:Prim_Vac", "600"}}};
    c.hire("2", 2025y / 7 / 15, 3'000'000);
    c.pay("2", "0120", 2025y / 6 / 1, 400'000);
    // On 30 June employee 2 has no service yet, so the balance is 0 and the 400,000 paid is
    // appropriated in full. The premium row is still written, with zeros.
    c.consolidate("VACA", june);
    EXPECT_EQ(booked(c.ecs("2", "VACA", june)), (Booked{0, 400'000, 400'000, 400'000}));
    EXPECT_EQ(booked(c.ecs("2", "PRVA", june)), (Booked{0, 0, 0, 0}));
}

TEST(VacationPremium, TheTraceExplainsThePreviousBalanceAndTheLeaversRow) {
    // The previous balance is looked for in the same month a year earlier, whose last day is 28
    // although February 2024 has 29. The 250,000 falls inside that window and the 999,000 one day
    // outside it, so 900,000 - 250,000 = 650,000 is appropriated.
    const auto trace_of = [](const std::string& politica) {
        VacationCompany c{politica, {{"Pmc:Debug", "1"}, {"Pmc:Retirados", "L"}, {"Pmc:BusConAnoAnt", "S"}}};
        c.carry("1", "VACA", 2023y / 2 / 28, 250'000);
        c.carry("1", "VACA", 2023y / 3 / 1, 999'000);
        c.retire("1", 2024y / 2 / 10);
        c.settle("1", 2024y / 2 / 10, {{"0120", 900'000}});
        EXPECT_EQ(booked(c.balance(2024y / 2 / 29)), (Booked{0, 650'000, 900'000, 0}));
        return c.log();
    };
    using testing::AllOf, testing::HasSubstr, testing::Not;
    const auto window = HasSubstr(" Empleado 1 LastDay$ 28 FctlIni$ 01.02.2023 Fcltfin$ 28.02.2023");
    const auto leaver = HasSubstr(" Empleado 1 Retirado  Pmc:Retirados L  VlrSalActAnt$ 250000 Apropiacion$ 650000");
    const auto letter = HasSubstr("Apropiacion por L  Empleado 1 Ano Mes Retiro 202402 Apropiacion$ 650000");
    const auto scaling = HasSubstr(" PROPDIAS ");
    const auto period = HasSubstr(" Dias a Pagar Pmc:Dias_Vac 15 ");
    const auto rounding = HasSubstr(" **Despues redondeo Pmc:Redondeo ");
    EXPECT_THAT(trace_of("SPRVA"), AllOf(window, leaver, letter, period, Not(scaling)));
    EXPECT_THAT(trace_of("SVPRG"), AllOf(window, leaver, letter, period, rounding, scaling));
    EXPECT_THAT(trace_of("SVEXT"), AllOf(window, leaver, Not(letter), Not(period), Not(HasSubstr("Buscar_ecs_ant")),
                                         Not(HasSubstr("redondeo"))));
}

TEST(VacationPremium, SvextConvertsNoCurrencyAndListsWithCommas) {
    // Prim_Vac carries two decimals, so 100000 is 1,000 a year. The 37.5 days less 7.5 leave 30,
    // or two years of 15: a premium of 2,000 beside a balance of 3,000,000.
    VacationCompany c{"SVEXT", {{"Pmc:cpto_p", "PRVA"}, {"Pmc:Tp_Prim", "V"}, {"Pmc:Prim_Vac", "100000"}}};
    c.db.execute("UPDATE HSL SET OTRA_MONEDA = 1, MONEDA = 'USD'");
    c.vacation(2025y / 3 / 3, 7.5, [](Vac& v) { v.cns = 2; });
    c.consolidate("VACA", june);
    const std::vector<std::string> lines = c.lines("SVEXTana.txt");
    EXPECT_THAT(lines.at(0), testing::EndsWith(",DIAS PROY VACACIONES,DIAS PROY PRIMA,"));
    EXPECT_EQ(
        lines.at(1),
        "1,Perez 1 Luz,,,,,,,000000003000000,000000000000000,000000003000000,000000000002000,00030.00,00002.00,"
        "00007.50,00037.50,00002.50,00000.50,01.01.2023,00000900,00015.00,00001000,Del 03.03.2025 Al 03.03.2025,");
    EXPECT_EQ(lines.back(), "000000003000000,000000000002000,000000000000000,M01L50,");

    c.db.execute("UPDATE CPT SET POL_CONSOL = 'SVPRG' WHERE CONCEPTO = 'VACA'");
    EXPECT_EQ(c.consolidate("VACA", june).employees_in_error, 1);  // there is no rate
}

TEST(VacationPremium, ThePageLeavesOutThePremiumColumns) {
    VacationCompany c{"SPRVA"};
    ScriptedScreen screen;
    c.ctx.screen = &screen;
    c.consolidate("VACA", june);
    const listing::Document& report = screen.reports.at(0);
    // Stops the test here if columns are missing, because `operator[]` below does not check its
    // index.
    ASSERT_EQ(report.columns.size(), 13);
    EXPECT_EQ(report.columns[4].heading + '/' + report.columns[4].caption, "Consolidado Prima Vacaciones/Valor");
    // The figure under this heading is the vacation balance, 37.5 days x 100,000.
    EXPECT_EQ(report.rows.at(0).cells[4], listing::Cell{3'750'000.0});
    EXPECT_EQ(report.columns[8].caption, "Ausencias\nDias");

    c.db.execute("UPDATE CPT SET POL_CONSOL = 'SVPRG' WHERE CONCEPTO = 'VACA'");
    c.consolidate("VACA", june);
    EXPECT_EQ(screen.reports.at(1).columns.back().caption, "Ausencias\nDias");
}

}  // namespace
}  // namespace vorta
