/*
 * Checks the half-yearly service bonus of SPRGN from the days it counts and the salary it uses to
 * the payments, settlements and leavers that change its balance. Each case starts from the
 * variables in statutory, overrides a few, consolidates one or more months in a fresh company and
 * compares the stored row. The tests at the end run other policies beside it, and one follows the
 * bonus to the printed page. Where several months are consolidated they go in order, since a month
 * starts from the balance stored before it.
 */
#include <regex>

#include "bonus_company.h"
#include "listing/pages.h"
#include "support/page_checks.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

// With these variables a full half-year of 180 days on 2,400,000 gives 2,400,000 x 180 / 360 =
// 1,200,000. Most expected figures below follow from this.
BonusCompany statutory(const Variables& changed = {}, sql::Engine engine = sql::Engine::sqlite) {
    return {"SPRGN",
            {{"Pmc:Dias_Pag", "1500"},
             {"Pmc:MnjFechasInf", "Semestre"},
             {"Pmc:F_UlPag", "99"},
             {"Pmc:F_IniAcu", "99"},
             {"Pmc:AnoFiscal", "S"},
             {"Pmc:Agrup_Cpt_BA", "VARI"},
             {"Pmc:AgrPagPrmAct", "PPRI"},
             {"Pmc:AgrCptRetiro", "PPRI"}},
            changed,
            engine};
}

// Months count as 30 days, so June gives 180 and September, counted from July, 90, or 270 by the
// year. The end of February counts as 60, or 58 when the month keeps its own length. Calendar days
// make June 181. Someone hired on 1 April has 90 days, or 180 when the hiring date is disregarded.
// Hired on 31 March he has 91, because that day counts by itself, unless the variable for the 31st
// takes it away. The fixed 60 days replace the count only in the case that sets them.
TEST(ServiceBonus, CountsTheDaysOfTheHalfYear) {
    const struct {
        Date hired, date;
        Variables variables;
        double days;
    } cases[] = {
        {long_ago, june, {}, 180},
        {long_ago, may, {}, 150},
        {long_ago, 2025y / 9 / 30, {}, 90},
        {long_ago, 2025y / 9 / 30, {{"Pmc:MnjFechasInf", "Anual"}}, 270},
        {long_ago, 2025y / 2 / 28, {}, 60},
        {long_ago, 2025y / 2 / 28, {{"Pmc:MnjFebrero", "N"}}, 58},
        {long_ago, june, {{"Pmc:TipCld", "J"}}, 181},
        {long_ago, june, {{"Pmc:F_UlPag", ""}}, 181},
        {2025y / 4 / 1, june, {}, 90},
        {2025y / 4 / 1, june, {{"Pmc:RespetaAntg", "C"}}, 180},
        {2025y / 3 / 31, june, {}, 91},
        {2025y / 3 / 31, june, {{"Pmc:NoPag31Ing", "S"}}, 90},
        {2025y / 4 / 1, june, {{"Prs:CalculaDias", "S"}, {"Pmc:DiaSlrPrm", "60"}}, 60},
        {2025y / 4 / 1, june, {{"Prs:CalculaDias", "S"}, {"Pmc:SalFijo", "1200000"}}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.iso() + ' ' + describe(c.variables));
        auto company = statutory(c.variables);
        company.hire("1", c.hired, 2'400'000);
        company.consolidate("PRIM", c.date);
        EXPECT_EQ(company.ecs("1", "PRIM", c.date).value().dias_t_t, c.days);
    }
}

TEST(ServiceBonus, WritesItsRowAndItsLineOnBothEngines) {
    for (const sql::Engine engine : {sql::Engine::sqlite, sql::Engine::postgresql}) {
        auto company = statutory({{"Pmc:TipAu", "S"}, {"Pmc:APlicaAu", "A"}}, engine);
        company.hire("1", long_ago, 2'400'000);
        // Ten days of absence leave 170 of the 180. The 680,000 of variable pay gives 4,000 a day,
        // or 120,000 a month, on top of the basic salary.
        company.absent("1", 2025y / 3 / 3, 10);
        company.pay("1", "0010", 2025y / 2 / 1, 680'000);  // 120,000 a month over 170 days.
        // Paid before the half-year began, so it must stay out of the average.
        company.pay("1", "0010", 2024y / 12 / 1, 999'000);
        // Two earlier rows exist, and the later one must be taken as the previous balance:
        // 1,190,000 - 1,000,000 gives the appropriation of 190,000.
        company.carry("1", "PRIM", 2025y / 5 / 15, 1);
        company.carry("1", "PRIM", may, 1'000'000);
        company.consolidate("PRIM", june);

        const Ecs row = company.ecs("1", "PRIM", june).value();
        EXPECT_EQ(company.figures("1", june), (Expected{1'190'000, 190'000, 0}));  // 2,520,000 x 170 / 360
        // 15 x 170 / 180 is 14.1666..., cut to two decimals and not rounded to 14.17. The listing
        // shows the same days as 15.
        EXPECT_EQ(row.prdsldact, 14.16);
        EXPECT_EQ(row.diar_r, 10);
        EXPECT_EQ(row.sal_pro, 2'520'000);
        EXPECT_EQ(row.usuario, "ana");
        EXPECT_THAT(company.lines("Sprgnana.txt"),
                    testing::ElementsAre("Estructura|||Nomina| Empleado| Apellidos Nombres| Salario Base| Saldo| Dias "
                                         "Totales| Dias Ausencia| Dias a Pagar| Dias Semestre| Antiguedad|",
                                         "|||M01|1|Perez 1 Luz|000000002520000|000000001190000|000000000000170|"
                                         "000000000000010|000000000000015|000000000000180|01.03.2019|"));
    }
}

// On 31 March 90 of 180 days have accrued, so half of a full bonus is due. A fixed salary is the
// bonus of the whole half-year: 1,000,000 gives 500,000. Hours replace the days, and 60 of 180
// days on 1,200,000 give 400,000. Dividing by 360 days and then by 2 gives 1,200,000 x 90 / 360 /
// 2 = 150,000. Rounding cuts 1,249.5 down to 1,200. Under "ControlAus" a single day of absence
// costs the whole bonus.
TEST(ServiceBonus, ChoosesItsSalaryBase) {
    const struct {
        Variables variables;
        double bonus;
    } cases[] = {
        {{{"Pmc:SalFijo", "1000000"}}, 500'000},
        {{{"Pmc:TipoSalario", "SMA"}}, 80'000},     // Two days of basic for the half-year.
        {{{"Pmc:TipoSalario", "SML"}}, 1'423'500},  // Two minimum salaries.
        {{{"Pmc:TipoSalario", "FD"}, {"Pmc:SalFijoD1", "300000"}}, 150'000},
        {{{"Pmc:CLaseSalario", "M"}, {"Pmc:Dias_Pag", "100"}}, 1'200'000},
        {{{"Pmc:DivDias", "2"}, {"Pmc:Dias_semestre", "360"}}, 150'000},
        {{{"Pmc:caldiasT", "HT"}, {"Pmc:AgrupHrsTTL", "VARI"}}, 400'000},  // 480 hours are 60 days.
        {{{"Pmc:TipAu", "S"}, {"Pmc:ControlAus", "S"}}, 0},
        {{{"Pmc:SalFijo", "2499"}, {"Pmc:Redondeo", "T"}}, 1'200},
        {{{"Pmc:ILA", "6000"}}, 600'000},  // Twelfths of the base are SPRES's alone.
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.variables));
        auto company = statutory(c.variables);
        company.set("PRIM", "Pmc:Asociacion", "A1");
        company.set("PRIM", "Pmc:CptAse", "PRIM");
        company.hire("1", long_ago, 2'400'000, [](Emp& emp) { emp.division = "D1"; });
        company.hire("2", long_ago, 2'400'000);
        // The 2 is the number of basic days or minimum salaries that "SMA" and "SML" grant.
        // Employee 2 has no such association and therefore gets no row.
        company.add(Ase{"1", "PRIM", "A1", 2});
        company.pay("1", "0010", 2025y / 2 / 1, 0, 480);
        company.absent("1", 2025y / 2 / 3, 1);
        company.consolidate("PRIM", 2025y / 3 / 31);
        EXPECT_EQ(company.figures("1", 2025y / 3 / 31).value().balance, c.bonus);
        EXPECT_FALSE(company.figures("2", 2025y / 3 / 31));
    }
}

// In most cases the appropriation is balance - previous balance + paid: 900,000 - 1,000,000 +
// 300,000 = 200,000. Under "H" and "P" the payment is not added back, so "P" gives 900,000 -
// 1,000,000 = -100,000. "ApropiaPosit" raises a negative result to 0, and the unknown letter "Z"
// appropriates nothing. A payment month of "05" has passed by June and closes the balance, while
// "07" is still to come and leaves "A" without effect.
TEST(ServiceBonus, TakesPaymentsOffAsTheLettersSay) {
    // 1,200,000 accrued and 1,000,000 last month; 300,000 paid in June, 50,000 in March and 900,000 last year.
    const struct {
        Variables variables;
        Expected row;
    } cases[] = {
        {{}, {900'000, 200'000, 300'000}},
        {{{"Pmc:BsqAnticipos", "S"}}, {850'000, 150'000, 300'000}},
        {{{"Pmc:Agr_Pag_Prm", "PPRI"}}, {550'000, -150'000, 300'000}},  // June's payment twice, last year's never.
        {{{"Pmc:Agr_Pag_Prm", "PPRI"}, {"Pmc:ApropiaPosit", "S"}}, {550'000, 0, 300'000}},
        {{{"Pmc:TpApropiacion", "I"}}, {1'200'000, 500'000, 300'000}},
        {{{"Pmc:TpApropiacion", "H"}}, {1'200'000, 200'000, 300'000}},
        {{{"Pmc:TpApropiacion", "G"}, {"Pmc:Retirados", "P"}}, {900'000, 200'000, 300'000}},
        {{{"Pmc:TpApropiacion", "G"}, {"Pmc:Retirados", "A"}}, {0, -700'000, 300'000}},
        {{{"Pmc:TpApropiacion", "G"}, {"Pmc:Retirados", "LA"}}, {900'000, 200'000, 300'000}},
        {{{"Pmc:TpApropiacion", "G"}, {"Pmc:Retirados", "A"}, {"Pmc:MesPago", "07"}}, {1'200'000, 500'000, 300'000}},
        {{{"Pmc:TpApropiacion", "C"}, {"Pmc:Retirados", "EP"}}, {0, 200'000, 300'000}},
        {{{"Pmc:TpApropiacion", "P"}, {"Pmc:Retirados", "L"}, {"Pmc:MesPago", "12"}}, {900'000, -100'000, 300'000}},
        {{{"Pmc:MesPago", "05"}}, {0, -700'000, 300'000}},
        {{{"Pmc:TpApropiacion", "Z"}}, {1'200'000, 0, 300'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.variables));
        auto company = statutory(c.variables);
        company.hire("1", long_ago, 2'400'000);
        company.carry("1", "PRIM", may, 1'000'000);
        company.pay("1", "0110", 2024y / 12 / 1, 900'000);
        company.pay("1", "0110", 2025y / 3 / 1, 50'000);
        company.pay("1", "0110", 2025y / 6 / 1, 300'000);
        company.consolidate("PRIM", june);
        EXPECT_EQ(company.figures("1", june), c.row);
    }
}

// Leaving on 15 June makes 165 days, and 2,400,000 x 165 / 360 = 1,100,000. Where the settlement
// closes the balance, the appropriation is what it cost beyond the amount carried in: 1,150,000 -
// 1,000,000 = 150,000. Under "RevPagoRet" the leaver accrues the whole of June, 1,200,000.
TEST(ServiceBonus, ClosesALeaverAsTheLettersSayAndLeavesTheNextEmployeeAlone) {
    // Left on 15 June with 1,100,000 accrued and 1,000,000 last month; the settlement paid 1,150,000.
    const struct {
        Variables variables;
        bool in_accumulated_pay;
        std::optional<Expected> row;
    } cases[] = {
        {{}, true, std::nullopt},
        {{{"Pmc:Retirados", "S"}}, true, Expected{0, 150'000, 1'150'000}},
        {{{"Pmc:Retirados", "L"}}, false, Expected{0, 150'000, 1'150'000}},
        // Without a grouping of its own the settlement tells the bonus nothing: "P" takes the previous balance as paid.
        {{{"Pmc:Retirados", "P"}, {"Pmc:AgrCptRetiro", ""}}, false, Expected{0, 0, 1'000'000}},
        {{{"Pmc:Retirados", "W"}, {"Pmc:Agr_Pag_Prm", "PPRI"}}, true, Expected{0, 150'000, 1'150'000}},
        {{{"Pmc:Retirados", "LA"}}, false, Expected{0, 0, 0}},
        // "A" reads the payroll, which has paid nothing yet: outside mode "M" the recorded settlement stands in for
        // it; month by month the settlement waits for it, and without a settlement grouping the leaver of the month
        // keeps his accrual.
        {{{"Pmc:Retirados", "A"}}, false, Expected{0, 150'000, 1'150'000}},
        {{{"Pmc:Retirados", "A"}, {"Pmc:ConsolidadoMes", "M"}}, false, Expected{1'150'000, 150'000, 0}},
        {{{"Pmc:Retirados", "A"}, {"Pmc:ConsolidadoMes", "M"}, {"Pmc:AgrCptRetiro", ""}},
         false,
         Expected{1'100'000, 100'000, 0}},
        {{{"Pmc:Retirados", "S"}, {"Pmc:ConsolidadoMes", "M"}, {"Pmc:RevPagoRet", "C"}},
         false,
         Expected{1'200'000, 200'000, 0}},
        {{{"Pmc:ManejaSust", "S"}}, false, Expected{1'100'000, 100'000, 0}},
        {{{"Pmc:NewProcess", "S"}, {"Pmc:Agrup_Cpt_Pag", "PPRI"}}, false, std::nullopt},
        {{{"Pmc:NewProcess", "S"}, {"Pmc:Agrup_Cpt_Pag", "PPRI"}, {"Pmc:Retirados", "S"}},
         true,
         Expected{0, 150'000, 1'150'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.variables));
        auto company = statutory(c.variables);
        company.hire("1", long_ago, 2'400'000);
        company.hire("2", long_ago, 2'400'000);
        company.carry("1", "PRIM", may, 1'000'000);
        company.retire("1", 2025y / 6 / 15);
        company.settle("1", 2025y / 6 / 15, {{"0110", 1'150'000}});
        // The settlement may also stand in the accumulated pay. Some letters read it there and
        // others in the settlement itself, so each case says whether the payroll has it already.
        if (c.in_accumulated_pay) company.pay("1", "0110", 2025y / 6 / 1, 1'150'000);
        company.consolidate("PRIM", june);
        EXPECT_EQ(company.figures("1", june), c.row);
        // Employee 2 has no balance carried in, so his whole 1,200,000 is appropriated. The figure
        // must be the same in every case, which shows that nothing worked out for the leaver stays
        // behind for the next employee.
        EXPECT_EQ(company.figures("2", june), (Expected{1'200'000, 1'200'000, 0}));
    }
}

TEST(ServiceBonus, FollowsAnEarlierLeaverUntilTheSettlementIsPaid) {
    auto company = statutory({{"Pmc:Retirados", "AR"}, {"Pmc:ConsolidadoMes", "M"}, {"Pmc:Agrup_Cpt_Pag", "PPRI"}});
    company.set_system("PMC:RevLiqAplaz", "S");
    // All four left in May with 900,000 carried in. The one paid 920,000 closes with the missing
    // 20,000 as appropriation, and the postponed one keeps his balance. The last two get no row in
    // June, although 5,000 was paid to one of them.
    for (const char* code : {"paid", "postponed", "resettled", "gone"}) {
        company.hire(code, long_ago, 2'400'000);
        company.retire(code, 2025y / 5 / 15);
        company.carry(code, "PRIM", may, 900'000);
    }
    company.pay("paid", "0110", 2025y / 6 / 1, 920'000);
    company.pay("resettled", "0110", 2025y / 6 / 1, 5'000);
    company.add(Lqe{1, "postponed", 2025y / 5 / 15, "X"});
    company.add(Lqe{2, "resettled", 2025y / 5 / 15, "2", "20250601", "", "1"});
    company.consolidate("PRIM", june);

    EXPECT_EQ(company.figures("paid", june), (Expected{0, 20'000, 920'000}));
    EXPECT_EQ(company.figures("postponed", june), (Expected{900'000, 0, 0}));
    EXPECT_FALSE(company.figures("resettled", june));
    EXPECT_FALSE(company.figures("gone", june));
}

// Month by month, under "Pmc:CptSinPago" "S" a leaver of May whom nothing was paid owes nothing: June releases the
// 900,000 carried in, where it would wait for a payment.
TEST(ServiceBonus, UnderCptSinPagoAnEarlierLeaverWithoutPaymentOwesNothing) {
    auto company = statutory(
        {{"Pmc:Retirados", "AR"}, {"Pmc:ConsolidadoMes", "M"}, {"Pmc:Agrup_Cpt_Pag", "PPRI"}, {"Pmc:CptSinPago", "S"}});
    company.hire("1", long_ago, 2'400'000);
    company.retire("1", 2025y / 5 / 15);
    company.carry("1", "PRIM", may, 900'000);
    company.consolidate("PRIM", june);
    // The 900,000 carried in comes back as a negative appropriation, with nothing accrued and
    // nothing paid.
    const Ecs row = company.ecs("1", "PRIM", june).value();
    EXPECT_EQ(std::tuple(row.vlrcontt, row.vlrsldant, row.vlrapract, row.vlrpagact, row.vlrsldact),
              std::tuple(0, 900'000, -900'000, 0, 0));
}

TEST(ServiceBonus, ASettlementPaidTheMonthAfterLeavingIsPaidOnce) {
    // Left on 28 May with 800,000 carried from April, and 986,667 accrued; the settlement of 1,150,000 is paid on
    // 1 June. "P" reads the settlement, which waits in May for June's payment; "N", "W" and "CW" read the payroll, and
    // take the settlement while it has paid nothing. Without a settlement May keeps April's balance until June pays
    // it: 350,000 in all.
    const Date july = 2025y / 7 / 31;
    const Expected closed{0, 350'000, 1'150'000}, nothing{0, 0, 0};
    const struct {
        const char* letter;
        Variables more;
        bool settled_before_may;
        Expected in_may;
        std::optional<Expected> in_june, in_july;
    } cases[] = {
        {"P", {}, true, {1'150'000, 350'000, 0}, Expected{0, 0, 1'150'000}, nothing},
        // Unsettled, May keeps April's balance until June pays the settlement.
        {"P", {}, false, {800'000, 0, 0}, Expected{0, 350'000, 1'150'000}, nothing},
        // "N" keeps the leaver all year, and June finds the payment shown in May.
        {"N", {}, true, closed, nothing, nothing},
        // "W" and "CW" see the leaver in May and, under monthly rules, in the month that pays them, which shows
        // nothing more.
        {"W", {{"Pmc:Agr_Pag_Prm", "PPRI"}}, true, closed, nothing, std::nullopt},
        {"CW", {{"Pmc:Agr_Pag_Prm", "PPRI"}, {"Pmc:ConsolidadoMes", ""}}, true, closed, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.letter} + ' ' + describe(c.more) + (c.settled_before_may ? "settled" : "unsettled"));
        Variables variables{{"Pmc:Retirados", c.letter}, {"Pmc:ConsolidadoMes", "M"}, {"Pmc:Agrup_Cpt_Pag", "PPRI"}};
        // Appended last, so that an entry such as the empty "ConsolidadoMes" overrides the one set
        // just above.
        variables.insert(variables.end(), c.more.begin(), c.more.end());
        auto company = statutory(variables);
        company.hire("1", long_ago, 2'400'000);
        company.retire("1", 2025y / 5 / 28);
        company.carry("1", "PRIM", 2025y / 4 / 30, 800'000);
        company.pay("1", "0110", 2025y / 6 / 1, 1'150'000);
        const auto settle = [&] { company.settle("1", 2025y / 5 / 28, {{"0110", 1'150'000}}); };
        if (c.settled_before_may) settle();
        company.consolidate("PRIM", may);
        // Recorded only after May has run, so May cannot know of the settlement but June can.
        if (!c.settled_before_may) settle();
        company.consolidate("PRIM", june);
        // The three runs must go in this order, since June starts from the row that May stored and
        // July from June's. A closed row has to stay at zero or disappear, or the 350,000 would be
        // appropriated twice.
        company.consolidate("PRIM", july);

        EXPECT_EQ(company.figures("1", may), c.in_may);
        EXPECT_EQ(company.figures("1", june), c.in_june);
        EXPECT_EQ(company.figures("1", july), c.in_july);
    }
}

// Leaving on 15 May stops the count at 135 days. Leaving on the 31st gives 150 and not 151, and a
// departure in June does not shorten a run for May.
TEST(ServiceBonus, StopsAtASubstitutionEvenWhenTheRunFallsOnA31st) {
    auto company = statutory({{"Pmc:ManejaSust", "S"}, {"Pmc:CtrolRet", "S"}});
    const std::tuple<const char*, Date, double> cases[] = {
        {"1", 2025y / 5 / 15, 135}, {"2", may, 150}, {"3", 2025y / 6 / 10, 150}};
    for (const auto& [code, left, days] : cases) {
        company.hire(code, long_ago, 2'400'000);
        company.retire(code, left);
    }
    company.consolidate("PRIM", may);
    for (const auto& [code, left, days] : cases) EXPECT_EQ(company.ecs(code, "PRIM", may).value().dias_t_t, days);
}

TEST(ServiceBonus, CountsTheSettlementOfAnEarlierEmploymentAsAPayment) {
    auto company = statutory({{"Pmc:VerEMR", "S"}, {"Pmc:RevAprAnt", "S"}, {"Pmc:BsqAnticipos", "S"}});
    // The advance that the employee before was paid in March is not taken off this one's bonus.
    company.hire("0", long_ago, 2'400'000);
    company.pay("0", "0110", 2025y / 3 / 1, 50'000);
    // Fifteen days of the new employment accrue 100,000. The settlement of the earlier one counts
    // as June's payment, so the appropriation is 100,000 - 1,000,000 + 1,050,000 = 150,000.
    company.hire("1", 2025y / 6 / 16, 2'400'000);
    company.add(Emr{{}, "1", long_ago, 2025y / 6 / 10});
    company.settle("1", 2025y / 6 / 10, {{"0110", 1'050'000}});
    company.pay("1", "0110", 2025y / 6 / 1, 1'050'000);
    company.carry("1", "PRIM", may, 1'000'000);
    company.consolidate("PRIM", june);
    EXPECT_EQ(company.figures("1", june), (Expected{100'000, 150'000, 1'050'000}));

    // The second run of June replaces the row of the first. With this variable set the bonus
    // closes without a payment, and the 1,000,000 carried in is released.
    company.set("PRIM", "Pmc:Npag", "s");
    company.consolidate("PRIM", june);
    EXPECT_EQ(company.figures("1", june), (Expected{0, -1'000'000, 0}));
}

// July alone accrues 30 days, or 200,000. Were June's 1,200,000 taken as the previous balance, the
// appropriation would be -1,000,000. It is stored in vlrpagacu instead.
TEST(ServiceBonus, StartsEachHalfYearFromZero) {
    auto company = statutory({{"Pmc:TpApropiacion", "T"}, {"Pmc:TpInfCnsl", "P"}});
    company.hire("1", long_ago, 2'400'000);
    company.carry("1", "PRIM", june, 1'200'000);
    const Date july = 2025y / 7 / 31;
    company.consolidate("PRIM", july);
    EXPECT_EQ(company.figures("1", july), (Expected{200'000, 200'000, 0}));
    EXPECT_EQ(company.ecs("1", "PRIM", july)->vlrpagacu, 1'200'000);
}

// Employees 1, 2 and 3 fail for want of a salary, a known payroll class and an exchange rate.
// Employee 4 has 20 days where 30 are required, which leaves him without a row but is no error.
// Only 5 is stored, with the same 1,200,000 that an untraced run gives.
TEST(ServiceBonus, BadDataCostsOneEmployeeAndTracingChangesNothing) {
    auto company = statutory({{"Pmc:Dias_Minimos", "30"}, {"Pmc:MnjMoneda", "F"}, {"Pmc:DebugEmp", "5"}});
    company.hire("1", long_ago, 0);
    company.hire("2", long_ago, 2'400'000, [](Emp& emp) { emp.clase_nom = "99"; });
    company.hire("3", long_ago, 1'000);
    company.db.execute("UPDATE HSL SET OTRA_MONEDA = 1, MONEDA = 'USD' WHERE EMPLEADO = '3'");
    company.hire("4", 2025y / 6 / 11, 2'400'000);
    company.hire("5", long_ago, 2'400'000);

    const Tally tally = company.consolidate("PRIM", june);
    EXPECT_EQ(tally.employees_in_error, 3);
    EXPECT_EQ(tally.rows, 1);
    EXPECT_EQ(tally.total, 1'200'000);
    for (const char* row : {" Revise 1 Perez 1 Empleado sin Basico", "Clase de nomina no definida 99",
                            "Para empleado 3 Salario por otra moneda CON INCOVENIENTES",
                            " CtlDiasMinimos$ 20 Menores que Pmc:Dias_Minimos 30", " APROPIACION Empleado 5"})
        EXPECT_THAT(company.log(), HasSubstr(row));
    // Tracing was asked for employee 5 only, so the steps of 4 must not show up.
    EXPECT_THAT(company.log(), Not(HasSubstr(" 0-. Empleado 4")));
    EXPECT_THAT(company.log(), Not(HasSubstr("FILTRO ECS SELECT ACU")));
}

TEST(BonusPolicies, StoreTheContractNumber) {
    for (const char* politica : {"SPRGN", "SPRES", "SDIFE"}) {
        // One set of variables serves all three policies: SDIFE works from the payment grouping,
        // the others from the days.
        BonusCompany company{politica, {{"Pmc:Dias_Pag", "1500"}, {"Pmc:Agrup_Cpt_Pag", "PPRI"}}, {}};
        company.hire("1", long_ago, 2'400'000, [](Emp& emp) { emp.nrocontrato = "77"; });
        company.pay("1", "0110", june, 700'000);
        company.consolidate("PRIM", june);
        EXPECT_EQ(company.ecs("1", "PRIM", june).value().nrocontrato, "77") << politica;
    }
}

TEST(BonusPolicies, NameAnEmployeeWithoutAnAverage) {
    // Only the pay of "VARI" is averaged, and there is none. Each policy keeps its own wording of the row.
    const struct {
        const char* politica;
        const char* row;
    } cases[] = {
        {"SPRGN", " Empleado sin Salario Calculado Revise 1 Perez 1"},
        {"SPRES", "Empleado sin Salario Calculado Revise 1 Perez 1"},
    };
    for (const auto& c : cases) {
        BonusCompany company{
            c.politica, {{"Pmc:Dias_Pag", "1500"}, {"Pmc:Tipo_Sal", "P"}, {"Pmc:Agrup_Cpt_BA", "VARI"}}, {}};
        company.hire("1", long_ago, 2'400'000);
        EXPECT_EQ(company.consolidate("PRIM", june).employees_in_error, 1) << c.politica;
        // The line breaks pin down the whole row. SPRES's wording is SPRGN's without the leading
        // blank, so a plain search would accept either for SPRES.
        EXPECT_THAT(company.log(), HasSubstr(concat("\n", c.row, "\n"))) << c.politica;
    }
}

TEST(BonusPolicies, ConvertAForeignSalaryAsEachSays) {
    // No rate is known, so converting fails.
    const struct {
        const char* politica;
        Variables variables;
        bool converts;
    } cases[] = {
        {"SPRGN", {}, false},
        {"SPRGN", {{"Pmc:MnjMoneda", "F"}}, true},
        {"SPRES", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(concat(c.politica, ' ', describe(c.variables)));
        BonusCompany company{c.politica, {{"Pmc:Dias_Pag", "1500"}}, c.variables};
        company.hire("1", long_ago, 2'400'000);
        company.db.execute("UPDATE HSL SET OTRA_MONEDA = 1, MONEDA = 'USD'");
        // With no rate to be found, the error itself shows that a conversion was tried. A policy
        // that takes the amount as it stands reports none.
        EXPECT_EQ(company.consolidate("PRIM", june).employees_in_error, c.converts ? 1 : 0);
    }
}

// Interest is 1,200,000 x 12% x 180 / 360 = 72,000, and less the 20,000 paid it is 52,000. It
// appears only in the trace, while the total stays that of the bonus.
TEST(ServiceBonus, WorksOutInterestWithoutStoringIt) {
    auto company = statutory({{"Pmc:Paga_Int", "S"},
                              {"Pmc:Porc_int", "12"},
                              {"Pmc:DiaInt", "360"},
                              {"Pmc:AgrPagInt", "PINT"},
                              {"Pmc:Debug", "1"}});
    company.group("PINT", {"0101"});
    company.hire("1", long_ago, 2'400'000);
    company.pay("1", "0101", 2025y / 6 / 1, 20'000);
    EXPECT_EQ(company.consolidate("PRIM", june).total, 1'200'000);
    EXPECT_THAT(company.log(), HasSubstr("RPT:Int_Con_Act 52000 RPT:Int_Con_Cau 72000 RPT:Int_Con_Pag 20000"));
}

TEST(ServiceBonus, ItsSummaryAgreesWithTheTotalsOfThePage) {
    // Each bonus is 2,000,001 x 180 / 360 = 1,000,000.50, which the page prints as 1,000,001.
    auto company = statutory();
    const std::pair<const char*, const char*> dpto_ccosto[] = {{"01", "A"}, {"01", "A"}, {"01", "B"}, {"02", "A"}};
    for (int i = 0; i < 4; ++i)
        company.hire(std::to_string(i + 1), long_ago, 2'000'001,
                     [&](Emp& emp) { std::tie(emp.dpto, emp.ccosto) = dpto_ccosto[i]; });
    // Two criteria give breaks such as "01A", the department followed by the cost centre, and the
    // summary has a line for both levels.
    company.ctx.qcl = {
        {{find_classifier("Depto"), 2, "", std::nullopt}, {find_classifier("Ccosto"), 1, "", std::nullopt}}};
    ScriptedScreen screen;
    company.ctx.screen = &screen;
    ASSERT_FALSE(company.run(june, {.concepto = "PRIM", .clasifica = true}).failed());

    // The totals, and the lines of the summary, which have a figure and a break value.
    std::vector<std::string> totals = lines_of(listing::Pages{screen.reports.at(0), {}}.page(0));
    // Keeps totals and summary lines and drops employees and headings. The expression must match
    // the whole line, so a row that begins with a name is left out even though it ends in a
    // figure.
    std::erase_if(
        totals, [](const std::string& line) { return !std::regex_match(line, std::regex{"Total.*|[\\d,]+\\|\\w+"}); });
    // Rounding comes before adding: four printed figures of 1,000,001 make 4,000,004, where the
    // stored amounts add up to 4,000,002.
    EXPECT_THAT(totals, testing::ElementsAre("Total 01A|2,000,002", "Total 01B|1,000,001", "Total 02A|1,000,001",
                                             "Total General|4,000,004",
                                             // Each department adds up to its cost centres, and both to the total.
                                             "3,000,003|01", "2,000,002|01A", "1,000,001|01B", "1,000,001|02",
                                             "1,000,001|02A"));
}

}  // namespace
}  // namespace vorta
