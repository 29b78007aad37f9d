// Where SPVGA and SPRVG part from SVGEN.

#include "support/vacations.h"

namespace vorta {
namespace {

using Variables = VacationCompany::Variables;
const Date june = VacationCompany::june, may = VacationCompany::may;

// Without Pmc:Prim_Vac the whole run fails, not just one employee, which is why the other SPVGA
// cases set it. run is used here because the failed result itself is checked.
TEST(Spvga, NeedsAPremium) {
    VacationCompany c{"SPVGA"};
    EXPECT_TRUE(c.run(june, {.concepto = "VACA"}).failed());
    EXPECT_THAT(c.log(),
                HasSubstr("Variable sin valor en el concepto VACA: Pmc:Prim_Vac '' no es un numero mayor que 0"));
}

// SPVGA cuts the days to two decimals where SVGEN keeps whole days: 7.333 becomes 7.33, and 37.5 -
// 7.33 = 30.17. A vacation in state 1 takes off its dias_vac, 37.5 - 5 = 32.5.
TEST(Spvga, CountsItsOwnVacationsToTwoDecimals) {
    const auto paid_in_july = [](Vac& v) { v.nro_rel = "20250701"; };
    const struct {
        Variables variables;
        std::function<void(Vac&)> adjust;
        std::optional<double> pending;  // None where the employee is refused.
    } cases[] = {
        {{}, {}, 30.17},
        {{}, [](Vac& v) { v.estado = "1", v.dias_vac = 5; }, 32.5},
        {{}, paid_in_july, 30.17},
        {{{"Pmc:Anticipos", "R"}}, paid_in_july, 37.5},
        {{{"Pmc:Anticipos", "R"}}, [](Vac& v) { v.indadic = "1"; }, 30.17},
        // Days taken on no day would be owed again.
        {{}, [](Vac& v) { v.f_sal_r = {}; }, std::nullopt},
        {{{"Pmc:CtrolAno", "2025"}}, [](Vac& v) { v.f_sal_r = {}; }, 22.5},
    };
    for (const auto& [variables, adjust, pending] : cases) {
        SCOPED_TRACE(described(variables));
        VacationCompany c{"SPVGA", variables};
        c.set("VACA", "Pmc:Prim_Vac", "1000");
        c.vacation(2024y / 3 / 3, 7.333, adjust);
        const std::optional<Ecs> balance = c.balance();
        // Checks for a refusal first and stops on a mismatch, since the balance is dereferenced
        // below.
        ASSERT_EQ(balance.has_value(), pending.has_value());
        if (pending) {
            EXPECT_DOUBLE_EQ(balance->prdsldact, *pending);
        }
    }
}

// In months of 30 days a 31st does not exist, so SPVGA moves the seniority date to 30 January.
// SPRVA keeps the 31st for the same employee.
TEST(Spvga, CountsAHireOnA31stFromThe30thUnlikeThePremiumPolicies) {
    for (const auto& [politica, hired] : {std::pair{"SPVGA", 2023y / 1 / 30}, {"SPRVA", 2023y / 1 / 31}}) {
        VacationCompany c{politica, {{"Pmc:Prim_Vac", "1000"}}};
        c.hire("2", 2023y / 1 / 31, 3'000'000);
        c.consolidate("VACA", june);
        EXPECT_EQ(c.ecs("2", "VACA", june).value().f_antiguedad, hired) << politica;
    }
}

TEST(Spvga, ValuesThePremiumByItsKindAndTheSeniorityTable) {
    // Ten premium days a period over 2.5 periods are 25 days, worth 2,500,000 at 100,000. Kind V
    // counts the 10 as an amount, 2.5 x 10 = 25, and F comes to two and a half salaries. With
    // Pmc:TipSlr_Prim B a fixed salary of 6,000,000 leaves the premium on the basic one.
    const struct {
        Variables variables;
        double days, value;
    } cases[] = {
        {{{"Pmc:Tp_Prim", "D"}}, 25, 2'500'000},
        {{{"Pmc:Tp_Prim", "D"}, {"Pmc:SalFijo", "6000000"}, {"Pmc:TipSlr_Prim", "B"}}, 25, 2'500'000},
        {{{"Pmc:Tp_Prim", "V"}}, 25, 25},
        {{{"Pmc:Tp_Prim", "F"}}, 25, 7'500'000},
        {{{"Pmc:tbl_antg", "A1"}}, 0, 300'000},
        {{{"Pmc:Tp_Prim", "D"}, {"Pmc:tbl_antg", "A1"}, {"Pmc:Nprima", "S"}}, 0, 0},
    };
    for (const auto& [variables, days, value] : cases) {
        SCOPED_TRACE(described(variables));
        VacationCompany c{"SPVGA", variables};
        c.set("VACA", "Pmc:Prim_Vac", "1000");
        c.set("VACA", "Pmc:cpto_p", "PRVA");
        // Seniority of 2.5 years falls between 1 and 5, so the table gives 10 percent of 3,000,000
        // = 300,000 and no days. The row is there in each case but counts only where Pmc:tbl_antg
        // names it.
        c.add(Tag{"A1", 1, 5, "P", 10});
        c.consolidate("VACA", june);
        const Ecs row = c.ecs("1", "PRVA", june).value();
        EXPECT_EQ(std::tie(row.prdsldact, row.vlrsldact), std::tie(days, value));
    }
}

TEST(Spvga, ConsolidatesOnlyLeaversOfTheLetterAAndCountsTheMonthsPaymentsBeyondTheSettlement) {
    // Payroll beyond the settlement raises the appropriation: 3,600,000 - 3,000,000 = 600,000
    // instead of 400,000. The substitution of 2 June counts 872 days, 36.33 after cutting to two
    // decimals, hence 3,633,000.
    const struct {
        std::string letter;
        double paid_in_june;
        std::optional<Booked> expected;
        Date left = 2025y / 6 / 18;
        bool maneja_sust = false;
    } cases[] = {
        {"L", 0, {}},
        {"A", 0, Booked{0, 400'000, 3'400'000, 0}},
        {"A", 3'600'000, Booked{0, 600'000, 3'600'000, 0}},
        // Unlike SVGEN, a substitution starts on the 2nd of the month.
        {"A", 0, Booked{0, 400'000, 3'400'000, 0}, 2025y / 6 / 1, true},
        {"A", 0, Booked{3'633'000, 633'000, 0, 0}, 2025y / 6 / 2, true},  // 872 days
        {"A", 0, {}, 2025y / 4 / 18, true},
    };
    for (const auto& [letter, paid_in_june, expected, left, maneja_sust] : cases) {
        VacationCompany c{"SPVGA", {{"Pmc:Prim_Vac", "1000"}, {"Pmc:Retirados", letter}, {"Pmc:ConsolidadoMes", "M"}}};
        if (maneja_sust) c.set("VACA", "Pmc:ManejaSust", "S");
        c.carry("1", "VACA", may, 3'000'000);
        c.retire("1", left);
        c.settle("1", left, {{"0120", 3'400'000}});
        c.pay("1", "0120", 2025y / 6 / 1, paid_in_june);
        EXPECT_EQ(booked(c.balance()), expected) << letter << paid_in_june << left.iso();
    }
}

// With S the service stops on 18 June, 888 / 360 x 15 = 37. With s it runs on to 30 June and gives
// the full 37.5.
TEST(Spvga, EndsALeaversServiceOnTheLeavingDateOnlyUnderACapitalS) {
    // Both keep the leaver's pending days, which the leavers' rules read in either case.
    for (const auto& [mostrar_dias_ret, pending] : {std::pair{"S", 37.0}, {"s", 37.5}}) {
        VacationCompany c{"SPVGA",
                          {{"Pmc:Prim_Vac", "1000"}, {"Pmc:Retirados", "A"}, {"Pmc:MostrarDiasRet", mostrar_dias_ret}}};
        c.retire("1", 2025y / 6 / 18);  // 888 days
        EXPECT_DOUBLE_EQ(c.balance().value().prdsldact, pending) << mostrar_dias_ret;
    }
}

// With Pmc:BusConAnoAnt S the previous balance is the one of a year before, not the latest.
// 3,250,000 - 1,750,000 = 1,500,000 shows that the row of 29 February was found from a run on the
// 28th; January's row would give 125,000.
TEST(Spvga, FindsThe29thOfFebruaryAYearEarlier) {
    VacationCompany c{"SPVGA", {{"Pmc:Prim_Vac", "1000"}, {"Pmc:BusConAnoAnt", "S"}}};
    c.carry("1", "VACA", 2024y / 2 / 29, 1'750'000);
    c.carry("1", "VACA", 2025y / 1 / 31, 3'125'000);
    EXPECT_EQ(booked(c.balance(2025y / 2 / 28)), (Booked{3'250'000, 1'500'000, 0, 0}));
}

TEST(Pensioners, AreSettledInTheirMonthAndOtherwiseKeptOnlyBySvgen) {
    // Pensioned in the month of the run, the employee is closed like a leaver under letter S, with
    // the carried 3,000,000 booked as paid. SVGEN still keeps someone pensioned in May on the full
    // balance, but not someone pensioned in December 2024.
    const struct {
        std::string politica, pensioned;
        std::optional<Booked> expected;
    } cases[] = {
        {"SVGEN", "2025-06-10", Booked{0, 0, 3'000'000, 0}},
        {"SPVGA", "2025-06-10", Booked{0, 0, 3'000'000, 0}},
        {"SPRVG", "2025-06-10", Booked{0, 0, 3'000'000, 0}},
        {"SVGEN", "2025-05-10", Booked{3'750'000, 750'000, 0, 0}},
        {"SPVGA", "2025-05-10", {}},
        {"SPRVG", "2025-05-10", {}},
        {"SVGEN", "2024-12-10", {}},
    };
    for (const auto& [politica, pensioned, expected] : cases) {
        VacationCompany c{politica, {{"Pmc:Prim_Vac", "1000"}, {"Pmc:Jubilados", "S"}, {"Pmc:Retirados", "S"}}};
        c.carry("1", "VACA", may, 3'000'000);
        c.db.execute({"UPDATE EMP SET F_JUBILADO = ?", pensioned});
        EXPECT_EQ(booked(c.balance()), expected) << politica << pensioned;
    }
}

// The vacation of 7.9 days counts as 7, so 30.5 days are worth 3,050,000, and the appropriation is
// 3,050,000 - 3,625,000 + 700,000 = 125,000. The premium listed uses the unrounded years, 732 /
// 360 x 1,200 = 2,440.
TEST(Sprvg, BooksOneRowAndListsThePremiumInYears) {
    VacationCompany c{"SPRVG", {{"Pmc:AgrPagPVacAct", "PVAC"}, {"Pmc:Tp_Prim", "V"}, {"Pmc:Prim_Vac", "120000"}}};
    c.vacation(2025y / 6 / 3, 7.9);
    c.pay("1", "0120", 2025y / 2 / 1, 50'000);
    c.pay("1", "0120", 2025y / 6 / 1, 700'000);
    c.carry("1", "VACA", may, 3'625'000);
    EXPECT_EQ(booked(c.balance()), (Booked{3'050'000, 125'000, 700'000, 750'000}));
    // 732 days of service are pending: 2.03 years at 1,200.
    EXPECT_EQ(c.lines("Sprvgana.txt").back(),
              "EMP:TIPO_NOM,EMP:CLASE_NOM,EMP:REL_LABORAL|M01L50|Mensual,|M01|1|Perez 1 Luz|000000003000000|"
              "000000000750000|000000003050000|000000000002440|000000000000031|000000000000002|00038|0000003|0000000|"
              "01.01.2023|0000900|0000015|0001200|");
}

// Under Pmc:PagPrimSal F a vacation of 7 days takes a whole period and one of 6 takes nothing. The
// additional row of 1 day follows its main row and takes another period, so 37.5 - 15 - 15 = 7.5.
TEST(Sprvg, CountsALongVacationAsAPeriodAndAShortOneAsNone) {
    VacationCompany c{"SPRVG", {{"Pmc:PagPrimSal", "F"}}};
    c.vacation(2024y / 3 / 3, 7);
    c.vacation(2024y / 8 / 3, 1,
               [](Vac& v) { v.cns = 2, v.indadic = "1", v.tipo_pag = "S"; });  // as long as its main row
    c.vacation(2025y / 3 / 3, 6);
    EXPECT_EQ(c.balance().value().prdsldact, 7.5);
}

TEST(Sprvg, TakesALowerCaseLetterForACapitalWhereSvgenDoesNotAndTheOtherWayRound) {
    const auto extralegal = [](Vac& v) { v.indiad = "1"; };
    // The two policies disagree on each variable in opposite directions. A small s in
    // Pmc:PagPrimSal turns 3 days into 15 only for SPRVG, while in Pmc:ExcVacExt it leaves the
    // extralegal 9 days out only for SVGEN.
    const struct {
        std::string politica;
        Variables variables;
        double days;
        std::function<void(Vac&)> adjust;
        double pending;
    } cases[] = {
        {"SVGEN", {{"Pmc:PagPrimSal", "s"}}, 3, {}, 34.5},
        {"SPRVG", {{"Pmc:PagPrimSal", "s"}}, 3, {}, 22.5},  // as 15 days
        {"SVGEN", {{"Pmc:ExcVacExt", "s"}}, 9, extralegal, 37.5},
        {"SPRVG", {{"Pmc:ExcVacExt", "s"}}, 9, extralegal, 28.5},
    };
    for (const auto& [politica, variables, days, adjust, pending] : cases) {
        SCOPED_TRACE(politica + ' ' + described(variables));
        VacationCompany c{politica, variables};
        c.vacation(2025y / 3 / 3, days, adjust);
        EXPECT_DOUBLE_EQ(c.balance().value().prdsldact, pending);
    }
}

TEST(Sprvg, ZeroesAnyoneWithALeavingDateAndSettlesLeaversByTheirLetter) {
    // The balance is 0 in each row written, and the letter decides how it gets there: L books
    // 3,000,000 + 400,000 - 3,400,000, and G books 3,000,000 - 2,500,000 - 500,000.
    const struct {
        std::string letter, estado;
        std::optional<Booked> expected;
    } cases[] = {
        {"A", "R", {}},
        {"S", "R", Booked{0, 0, 3'000'000, 500'000}},
        {"L", "R", Booked{0, 400'000, 3'400'000, 500'000}},
        // "G" reads the month's payments, "L" the settlement.
        {"G", "R", Booked{0, -2'500'000, 500'000, 500'000}},
        {"L", "", Booked{0, -3'000'000, 0, 500'000}},
    };
    for (const auto& [letter, estado, expected] : cases) {
        VacationCompany c{"SPRVG", {{"Pmc:AgrPagPVacAct", "PVAC"}, {"Pmc:Retirados", letter}}};
        c.carry("1", "VACA", may, 3'000'000);
        // Sets state and leaving date separately, because the last case needs a leaving date
        // without the state R. There the balance is released in full and the settlement is not
        // read.
        c.db.execute({"UPDATE EMP SET ESTADO = ?, F_RETIRO = '2025-06-18'", estado});
        c.settle("1", 2025y / 6 / 18, {{"0120", 3'400'000}});
        c.pay("1", "0120", 2025y / 6 / 1, 500'000);
        EXPECT_EQ(booked(c.balance()), expected) << letter << estado;
    }
}

TEST(VacationTrace, ShowsThePreviousBalanceAndChangesNoFigure) {
    const struct {
        std::string politica, own_row;
    } cases[] = {
        {"SVGEN", " --1.3. anoctl$ 2025 mesctl$ 5 LastDay$ 31"},
        {"SPVGA", "    SldTtl$ 540 "},  // 900 days of service, less the 360 that earned the vacation
        {"SPRVG", " Buscar_ecs_ant Empleado 1 VlrSalActAnt$ 0 FctlIni$ "},
    };
    for (const auto& [politica, own_row] : cases) {
        SCOPED_TRACE(politica);
        VacationCompany c{politica, {{"Pmc:Prim_Vac", "1000"}}};
        c.vacation(2024y / 3 / 3, 15);
        c.carry("1", "VACA", may, 2'000'000);
        // Kept as the reference for the second run, which must book the same four figures with the
        // trace on.
        const Booked untraced = booked(c.balance()).value();
        EXPECT_THAT(c.log(), testing::Not(HasSubstr("Buscar_ecs_ant")));

        c.set("VACA", "Pmc:Debug", "1");
        // The run repeats for the same date and still starts from May's 2,000,000, not from the
        // row that the first run wrote.
        EXPECT_EQ(booked(c.balance()), untraced);
        EXPECT_THAT(c.log(), HasSubstr(" Empleado 1 VlrSalActAnt$ 2000000 del "));
        EXPECT_THAT(c.log(), HasSubstr(own_row));
    }
}

}  // namespace
}  // namespace vorta
