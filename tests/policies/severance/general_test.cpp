/*
 * Checks the severance policy SCEGN together with the interest it books under a second concept.
 * The fixture defines both, and each test adds variables, staff, payments, settlements and earlier
 * balances before it consolidates a month or closes a year. A run leaves ECS rows for severance
 * and interest, for active staff also a CES row, and a text listing. Rows of one date feed the
 * next, so tests that run several months must run them in order. The amounts are worked by hand
 * from round salaries, which lets a wrong day count show at once.
 */
#include "support/company.h"

namespace vorta {
namespace {

const Date may = 2025y / 5 / 31, june = 2025y / 6 / 30, december = 2025y / 12 / 31;
using Variables = std::vector<sample::Variable>;

struct Severance : Company {
    // The test's variables are set after the concept is defined. Pmc:Cpto_i names INTC, which is
    // where the interest row is looked for later. PCES and PINT hold the payment concepts of
    // severance and interest, and have an effect only in tests whose variables name them.
    explicit Severance(const Variables& variables = {}, sql::Engine engine = sql::Engine::sqlite) : Company{engine} {
        define("CESA", "SCEGN", {{"Pmc:Cpto_i", "INTC"}});
        for (const auto& [name, value] : variables) set("CESA", name, value);
        group("PCES", {"0100"});
        group("PINT", {"0101"});
    }

    // This throws when there is no row, so a test that expects none must call ecs itself and look
    // at the optional.
    Ecs severance(Date date = june) { return ecs("1", "CESA", date).value(); }
    Ecs interest(Date date = june) { return ecs("1", "INTC", date).value(); }
    // Both amounts are written twice, so that what was consolidated equals what was paid. A tipo
    // of "C" stands for a year's close instead of a withdrawal in the month.
    void paid(Date day, double severance, double interest, const std::string& tipo = "P") {
        add(Ces{{}, "1", day, severance, interest, severance, interest, "3", tipo});
    }
    RunOutcome annual(Date date) { return run(date, {.concepto = "CESA", .anual = true}); }
};

TEST(Severance, AccruesOneMonthOfPayPerYearWorked) {
    // Severance is salary x days / 360, and interest is 12 percent a year on it: 3,600,000 x 180 /
    // 360 = 1,800,000, then x 0.12 x 180 / 360 = 108,000. Relation "ANT" counts severance from the
    // hire date, 12,600 days, but interest from January. Under "J" the calendar rules: 73 days
    // over 365 give 720,000. A fixed rate ignores the days, and "T" brings an interest of 403.33
    // to 400.
    const struct {
        Date hired;
        const char* relation;
        Date date;
        Variables variables;
        double days, severance, interest;
    } cases[] = {
        {2019y / 3 / 1, "L50", june, {}, 180, 1'800'000, 108'000},
        {2025y / 4 / 1, "L50", june, {}, 90, 900'000, 27'000},
        {1990y / 7 / 1, "ANT", june, {}, 12'600, 126'000'000, 7'560'000},
        {2019y / 3 / 1, "L50", 2025y / 2 / 28, {}, 60, 600'000, 12'000},
        {2019y / 3 / 1, "L50", may, {}, 150, 1'500'000, 75'000},
        {2019y / 3 / 1, "L50", 2025y / 3 / 14, {{"Pmc:TipCld", "J"}}, 73, 720'000, 17'280},
        {2019y / 3 / 1, "L50", 2026y / 3 / 31, {}, 360, 3'600'000, 432'000},
        {2019y / 3 / 1, "L50", june, {{"Pmc:PorcFijo", "s"}, {"Pmc:PorcInt", "100000"}}, 180, 1'800'000, 180'000},
        {2019y / 3 / 1, "L50", june, {{"Pmc:Dias_Pag", "3600"}, {"Pmc:porc_doce", "1200"}}, 180, 2'460'000, 147'600},
        {2019y / 3 / 1, "L50", june, {{"Pmc:F_Ult_Cons", "2460766"}}, 90, 900'000, 27'000},  // 31 March
        {2025y / 6 / 20, "L50", june, {{"Pmc:Redondeo", "T"}}, 11, 110'000, 400},
    };
    for (const auto& c : cases) {
        // The check for no variables must come first, as indexing an empty vector is undefined.
        SCOPED_TRACE(c.hired.iso() + " " + c.date.iso() + " " + (c.variables.empty() ? "" : c.variables[0].name));
        Severance company{c.variables};
        company.hire("1", c.hired, 3'600'000, [&](Emp& emp) { emp.rel_laboral = c.relation; });
        company.consolidate("CESA", c.date);
        EXPECT_EQ(company.severance(c.date).dias_t_t, c.days);
        EXPECT_EQ(company.severance(c.date).vlrsldact, c.severance);
        EXPECT_EQ(company.interest(c.date).vlrsldact, c.interest);
    }
}

TEST(Severance, WritesItsThreeRowsAndItsLineFromVariablePayAndAbsences) {
    Severance company{{{"Pmc:Agrup_Cpt_BA", "VARI"},
                       {"Pmc:VlrSub", "200000"},
                       {"Pmc:MnjDiaSalpro", "U"},
                       {"Pmc:TipAu", "S"},
                       {"Pmc:APlicaAu", "A"},
                       {"Pmc:ApliAUInt", "S"}}};
    company.group("VARI", {"COM"});
    company.hire("1", 2019y / 3 / 1, 1'800'000, [](Emp& emp) { emp.ccosto = "400"; });
    // Last year's commission must stay out of the average; only the 2,000,000 of February enters
    // it.
    company.pay("1", "COM", 2024y / 12 / 1, 5'000'000);
    company.pay("1", "COM", 2025y / 2 / 1, 2'000'000);
    company.absent("1", 2025y / 3 / 1, 30);
    company.carry("1", "CESA", may, 800'000);
    // A balance two months old must not be taken for the previous one. If it were added, vlrsldant
    // would read 800,001.
    company.carry("1", "CESA", 2025y / 4 / 30, 1);
    company.consolidate("CESA", june);

    // 1,800,000 + 200,000 + 30 x 2,000,000 / 150 a month, for 150 days.
    const Ecs row = company.severance();
    EXPECT_EQ(std::tuple(row.sal_pro, row.vlrsldant, row.vlrapract, row.vlrsldact, row.diar_r, row.ccosto),
              std::tuple(2'400'000, 800'000, 200'000, 1'000'000, 30, "400"));
    const Ecs interest = company.interest();
    // The interest row carries the severance balance as its base: 1,000,000 x 0.12 x 150 / 360 =
    // 50,000, a rate of 0.05 for the 150 days left after the absence.
    EXPECT_EQ(std::tuple(interest.vlrsldact, interest.sal_pro), std::tuple(50'000, 1'000'000));
    EXPECT_DOUBLE_EQ(interest.prdsldact, 0.05);
    const Ces ces = company.ces("1", june).value();
    EXPECT_EQ(std::tuple(ces.ces_con, ces.ces_pag, ces.int_pag, ces.estado, ces.tipo),
              std::tuple(1'000'000, 1'000'000, 50'000, "1", "P"));
    EXPECT_THAT(
        company.lines("Scegnana.txt"),
        testing::ElementsAre(
            testing::StartsWith("Nomina|Empleado|Apellidos y Nombre|Relacion Sindical|Consolidados Año: 2024|"),
            "M01|1|Perez 1 Luz||000000000000000|000000001000000|000000001000000|000000000000000|000000001000000|"
            "000000001000000|000000000000000|000000000050000|000000000000000|000000000050000|000000000150.00|"
            "000000000030.00|000000002400000|000000080000.00|000000001800000|000000060000.00|000000000000000|"
            "30.06.2025|01.03.2019||01.01.2025|2025|06||",
            "RESUMEN,Cesantias,Intereses,EMP:TIPO_NOM,Emp:cla,",
            padded("000000001000000,000000000050000,M01", 287) + ',',
            testing::StartsWith("000000001000000,000000000050000,M01L50 ")));
}

TEST(Severance, WritesItsTextListingInWindows1252WithCarriageReturns) {
    Severance company;
    company.hire("1", 2019y / 3 / 1, 3'600'000, [](Emp& emp) { emp.apellido = "PEÑA"; });
    company.consolidate("CESA", june);

    // The raw bytes are read here, so that the encoding and the carriage returns can be seen.
    // Splitting at the line feed leaves each carriage return on its line, and an empty sixth piece
    // after the last one.
    std::vector<std::string> lines = split(read_file(company.sandbox.folder() / "Scegnana.txt"), '\n');
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.back(), "") << "the last line is ended too";
    EXPECT_THAT(lines[0],
                testing::StartsWith("Nomina|Empleado|Apellidos y Nombre|Relacion Sindical|Consolidados A\xF1o"));
    // The literal is cut in two because a hexadecimal escape takes as many hexadecimal digits as
    // follow it, and the "A" would become part of the number.
    EXPECT_THAT(lines[1], testing::StartsWith("M01|1|PE\xD1"
                                              "A Luz||000000000000000|000000001800000|"));
    EXPECT_EQ(lines[2], "RESUMEN,Cesantias,Intereses,EMP:TIPO_NOM,Emp:cla,\r");
    EXPECT_EQ(lines[3], padded("000000001800000,000000000108000,M01", 287) + ",\r");
    EXPECT_THAT(lines[4], testing::StartsWith("000000001800000,000000000108000,M01L50 "));
    for (const std::string& line : lines | std::views::take(5)) EXPECT_TRUE(line.ends_with('\r')) << line;
}

TEST(Severance, AWithdrawalLowersTheBalanceAndEachLetterAppropriatesItsOwnWay) {
    // Accrued 1,800,000, less the 100,000 and 500,000 withdrawn this year, leaves 1,200,000
    // against 1,400,000 carried in. The plain difference is -200,000, which Pmc:ApropiaPosit
    // raises to 0. "G" by month and "X" add back the month's 500,000 for 300,000, "A" compares the
    // accrued amount with the carried one for 400,000, and "C" takes the whole balance.
    const struct {
        Variables variables;
        double appropriation;
    } cases[] = {
        {{}, -200'000},
        {{{"Pmc:ApropiaPosit", "S"}}, 0},
        {{{"Pmc:TpApropiacion", "G"}, {"Pmc:ConsolidadoMes", "M"}}, 300'000},
        {{{"Pmc:TpApropiacion", "A"}}, 400'000},
        {{{"Pmc:TpApropiacion", "X"}}, 300'000},
        {{{"Pmc:TpApropiacion", "C"}}, 1'200'000},
    };
    for (const auto& c : cases) {
        Severance company{c.variables};
        company.hire("1", 2019y / 3 / 1, 3'600'000);
        // Last year's close is of type "C" and belongs to a finished year, so its 3,000,000 must
        // not lower this year's balance.
        company.paid(2024y / 12 / 31, 3'000'000, 360'000, "C");
        company.paid(2025y / 2 / 10, 100'000, 0);
        company.paid(2025y / 6 / 15, 500'000, 27'500);
        company.carry("1", "CESA", may, 1'400'000);
        company.consolidate("CESA", june);

        const Ecs row = company.severance();
        EXPECT_EQ(std::tuple(row.vlrcontt, row.vlrsldact, row.vlrpagact), std::tuple(1'800'000, 1'200'000, 500'000));
        EXPECT_EQ(row.vlrapract, c.appropriation);
        // Interest restarts at the withdrawal of 15 June and runs on the reduced balance:
        // 1,200,000 x 0.12 x 15 / 360 = 6,000.
        EXPECT_EQ(company.interest().vlrsldact, 6'000);  // 15 days since the withdrawal
    }
}

TEST(Severance, APaymentOfTheSameMonthOfAnotherYearIsNotThisMonths) {
    // Moving the last consolidation back to the end of 2023 brings the payment of June 2024 into
    // the accrual period. A comparison by month number alone would then report it as paid this
    // June.
    Severance company{{{"Pmc:F_Ult_Cons", "2460310"}}};  // 2023-12-31
    company.hire("1", 2019y / 3 / 1, 3'600'000);
    company.paid(2024y / 6 / 15, 500'000, 0);
    company.consolidate("CESA", june);
    EXPECT_EQ(company.severance().vlrpagact, 0);
}

TEST(Severance, PaymentsInTheAccumulatedPayComeOffBothRowsOnlyForACapitalS) {
    // The 300,000 paid comes off the accrued 1,800,000 for "S" alone. The lower-case letter leaves
    // both the ECS and the CES row at the full amount.
    for (const auto& [flag, balance] : {std::pair{"S", 1'500'000}, {"s", 1'800'000}}) {
        Severance company{{{"Pmc:RestaPagACU", flag}, {"Pmc:Agrup_Cpt_CESP", "PCES"}}};
        company.hire("1", 2019y / 3 / 1, 3'600'000);
        company.pay("1", "0100", 2025y / 6 / 1, 300'000);
        company.consolidate("CESA", june);
        EXPECT_EQ(company.severance().vlrsldact, balance);
        EXPECT_EQ(company.ces("1", june)->ces_con, balance);
    }
}

TEST(Severance, ALeaverIsClosedAsTheLetterSays) {
    // Accrued 1,650,000 on leaving, of which 1,500,000 was provided for; the settlement paid 1,700,000, and nothing for
    // the interest, which reads no settlement, so that its letter's figures stand: the 90,750 accrued on 1,650,000
    // over 165 days, kept unpaid by "N", "G" and "E", and closed against the settlement by "A", "L" and "P"; "S" takes
    // the balance carried in, none, as paid. Without a grouping that reads the settlement the severance's letter
    // stands too: "G" takes the balance carried in as paid, and "E" keeps what was accrued.
    using Figures = std::tuple<double, double, double>;
    static constexpr Figures kept{90'750, 90'750, 0}, closed{0, 0, 0};
    const struct {
        const char* letter;
        // An empty optional means that no row is expected, which differs from a row of zeros. The
        // figures stand in the order balance, appropriation, payment; "A" appropriates 1,700,000 -
        // 1,500,000 = 200,000.
        std::optional<Figures> balance_appropriation_payment;
        Figures interest = closed;
        bool reads_settlement = true;
    } cases[] = {
        {"", std::nullopt},
        {"A", {{0, 200'000, 1'700'000}}},
        {"L", {{0, 200'000, 1'700'000}}},
        {"P", {{0, 200'000, 1'700'000}}},
        {"S", {{0, 0, 1'500'000}}},
        {"N", {{0, 200'000, 1'700'000}}, kept},
        {"G", {{0, 0, 1'500'000}}, kept, false},
        {"E", {{1'650'000, 150'000, 0}}, kept, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(concat(c.letter, c.reads_settlement ? "" : " reading no settlement"));
        const std::string grouping = c.reads_settlement ? "PCES" : "";
        Severance company{{{"Pmc:Retirados", c.letter},
                           {"Pmc:ManejoRet", c.reads_settlement ? "S" : ""},
                           {"Pmc:BusCesACU", c.reads_settlement ? "S" : ""},
                           {"Pmc:Agrup_Cpt_CES", grouping},
                           {"Pmc:AgrCptRetiro", grouping}}};
        company.hire("1", 2019y / 3 / 1, 3'600'000);
        company.retire("1", 2025y / 6 / 15);
        company.settle("1", 2025y / 6 / 15, {{"0100", 1'700'000}});
        company.carry("1", "CESA", may, 1'500'000);
        company.consolidate("CESA", june);

        const auto row = company.ecs("1", "CESA", june);
        // Comparing optionals lets one assertion cover both a wrong figure and a row that should
        // not be there.
        EXPECT_EQ(row ? std::optional{std::tuple(row->vlrsldact, row->vlrapract, row->vlrpagact)} : std::nullopt,
                  c.balance_appropriation_payment);
        if (row) {
            const Ecs interest = company.interest();
            // The leading 0 is the interest carried in: the test stores an earlier balance for
            // severance and none for INTC.
            EXPECT_EQ(std::tuple(interest.vlrsldant, interest.vlrsldact, interest.vlrapract, interest.vlrpagact),
                      std::tuple_cat(std::tuple(0.0), c.interest));
        }
        // Whatever the letter, a leaver gets no CES row, even where the ECS row keeps a balance.
        EXPECT_FALSE(company.ces("1", june));
    }
}

TEST(Severance, InterestPaidInTheMonthJoinsTheYearsOnlyWhereItIsDeducted) {
    // For active staff the 20,000 of March and the 70,000 of June add up to 90,000. Once the
    // employee leaves, June's payment stands alone.
    for (const auto& [leaves, payment] : {std::pair{false, 90'000}, {true, 70'000}}) {
        Severance company{
            {{"Pmc:Retirados", "E"}, {"Pmc:RestaPagACU", "S"}, {"Pmc:TpInfCnsl", "E"}, {"Pmc:Agrup_Cpt_INTP", "PINT"}}};
        company.hire("1", 2019y / 3 / 1, 3'600'000);
        if (leaves) company.retire("1", 2025y / 6 / 15);
        company.paid(2025y / 3 / 15, 500'000, 20'000);
        company.pay("1", "0101", 2025y / 6 / 1, 70'000);
        company.consolidate("CESA", june);
        EXPECT_EQ(company.interest().vlrpagact, payment);
    }
}

TEST(Severance, SomeoneSettledInTheMonthAndRehiredLaterIsActiveEvenAfterLeavingAgain) {
    Severance company{
        {{"Pmc:Retirados", "L"}, {"Pmc:NctrolAnt", "E"}, {"Pmc:VerEMR", "S"}, {"Pmc:AgrCptRetiro", "PCES"}}};
    // Seniority begins after the run date, because the person was settled on 10 June and taken on
    // again in July. June has to close the old contract against its settlement: 1,500,000 carried
    // in + 100,000 appropriated - 1,600,000 paid = 0. The departure of 20 July lies in the future
    // for this run and must not change it.
    company.hire("1", 2019y / 3 / 1, 3'600'000, [](Emp& emp) { emp.f_antiguedad = 2025y / 7 / 5; });
    company.add(Emr{{}, "1", 2019y / 3 / 1, 2025y / 6 / 10});
    company.settle("1", 2025y / 6 / 10, {{"0100", 1'600'000}});
    company.retire("1", 2025y / 7 / 20);
    company.carry("1", "CESA", may, 1'500'000);
    company.consolidate("CESA", june);
    const Ecs row = company.severance();
    EXPECT_EQ(std::tuple(row.vlrsldant, row.vlrapract, row.vlrpagact, row.vlrsldact),
              std::tuple(1'500'000, 100'000, 1'600'000, 0));
}

TEST(Severance, MonthByMonthAnEarlierLeaverEntersOnlyWhenPaidOrPostponed) {
    // The employee left in May, so the June run skips them unless a payment or a postponed
    // settlement brings them in. Both then close at 0. With Pmc:RevPagoRet at "C" the postponed
    // one keeps accruing to 30 June, 180 days or 1,800,000. A settlement made anew leaves the
    // employee out even though a payment exists.
    const struct {
        bool paid, postponed, resettled;
        const char* rev_pago_ret;
        std::optional<double> balance;
    } cases[] = {
        {false, false, false, "", std::nullopt}, {true, false, false, "", 0},           {false, true, false, "", 0},
        {false, true, false, "C", 1'800'000},    {true, false, true, "", std::nullopt},
    };
    for (const auto& c : cases) {
        // The trace shows the position in the table, which works because c is a reference into the
        // array; a copy would have an unrelated address.
        SCOPED_TRACE(&c - cases);
        Severance company{{{"Pmc:Retirados", "A"},
                           {"Pmc:ConsolidadoMes", "M"},
                           {"Pmc:Agrup_Cpt_Pag", "PCES"},
                           {"Pmc:RevPagoRet", c.rev_pago_ret}}};
        company.set_system("Pmc:RevLiqAplaz", "S");
        company.hire("1", 2019y / 3 / 1, 3'600'000);
        company.retire("1", 2025y / 5 / 20);
        if (c.paid) company.pay("1", "0100", 2025y / 6 / 1, 1'400'000);
        if (c.postponed) company.add(Lqe{1, "1", 2025y / 5 / 20, "X"});
        if (c.resettled) company.add(Lqe{1, "1", 2025y / 5 / 20, "2", "20250601", "", "1"});
        company.consolidate("CESA", june);
        const auto row = company.ecs("1", "CESA", june);
        EXPECT_EQ(row ? std::optional{row->vlrsldact} : std::nullopt, c.balance);
    }
}

TEST(Severance, ASettlementPaidTheMonthAfterLeavingCountsOnce) {
    // April closed at 1,200,000 and 36,000. Leaving on 28 May, 148 days have accrued 1,480,000 and 73,013.33 of
    // interest; the settlement of 1,500,000 and 75,000 is paid on 1 June. Whether May saw the settlement or not,
    // the months from May on appropriate what was paid less what April carried in: 300,000 and 39,000.
    // The groupings of the month's payments find the same 1,500,000 and 75,000 once more in June.
    const Variables by_month{{"Pmc:Agrup_Cpt_CESP", "PCES"}, {"Pmc:Agrup_Cpt_INTP", "PINT"}};
    Variables deducted = by_month;
    deducted.push_back({"Pmc:RestaPagACU", "S"});
    // The expected figures are appropriations, first of severance and then of interest, for May
    // and June. In each case the two months add up to the same totals, and only the month that
    // bears them changes.
    const struct {
        const char* letter;
        const char* appropriation;
        bool settled_before_may;
        double may, june, may_interest, june_interest;
        Variables more = {};
    } cases[] = {
        // May closes against the settlement; June has nothing left to count.
        {"A", "G", true, 300'000, 0, 39'000, 0},
        {"A", "X", true, 300'000, 0, 39'000, 0},
        {"L", "G", true, 300'000, 0, 39'000, 0},
        {"A", "G", true, 300'000, 0, 39'000, 0, by_month},
        {"A", "X", true, 300'000, 0, 39'000, 0, by_month},
        {"A", "G", true, 300'000, 0, 39'000, 0, deducted},
        // Unsettled, May keeps April's balance, and June closes it against the payment.
        {"A", "G", false, 0, 300'000, 0, 39'000},
        {"A", "G", false, 0, 300'000, 0, 39'000, by_month},
        {"L", "G", false, 0, 300'000, 0, 39'000},
    };
    // The whole table runs on each engine, since the months read back what earlier runs stored and
    // both must give the same rows.
    for (const sql::Engine engine : both_engines) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string{c.letter} + c.appropriation +
                         (c.settled_before_may ? " settled " : " unsettled ") + std::to_string(c.more.size()));
            Variables variables{{"Pmc:Retirados", c.letter}, {"Pmc:TpApropiacion", c.appropriation},
                                {"Pmc:ConsolidadoMes", "M"}, {"Pmc:Agrup_Cpt_Pag", "PCES"},
                                {"Pmc:ManejoRet", "S"},      {"Pmc:AgrCptRetiro", "PCES"},
                                {"Pmc:BusCesACU", "S"},      {"Pmc:Agrup_Cpt_CES", "PCES"},
                                {"Pmc:BusIntCesACU", "S"},   {"Pmc:Agrup_Cpt_INT", "PINT"}};
            variables.insert(variables.end(), c.more.begin(), c.more.end());
            Severance company{variables, engine};
            // Interest gets an appropriation letter and a settlement grouping of its own, so its
            // figures do not follow the severance letter under test.
            company.define("INTC", "",
                           {{"Pmc:TpApropiacion", "G"}, {"Pmc:soloPagMes", "S"}, {"Pmc:AgrCptRetiro", "PINT"}});
            company.hire("1", 2019y / 3 / 1, 3'600'000);
            company.retire("1", 2025y / 5 / 28);
            company.carry("1", "CESA", 2025y / 4 / 30, 1'200'000);
            company.carry("1", "INTC", 2025y / 4 / 30, 36'000);
            company.pay("1", "0100", 2025y / 6 / 1, 1'500'000);
            company.pay("1", "0101", 2025y / 6 / 1, 75'000);
            // The settlement keeps its date of 28 May whichever side of the May run it is entered
            // on. Exactly one of the two conditions below calls this, so it is never entered
            // twice.
            const auto settle = [&] { company.settle("1", 2025y / 5 / 28, {{"0100", 1'500'000}, {"0101", 75'000}}); };

            if (c.settled_before_may) settle();
            company.consolidate("CESA", may);
            if (!c.settled_before_may) settle();
            company.consolidate("CESA", june);
            // July has nothing left to close and must write no row for either concept.
            company.consolidate("CESA", 2025y / 7 / 31);

            for (const auto& [concepto, carried_in, paid, in_may, in_june] :
                 {std::tuple{"CESA", 1'200'000, 1'500'000, c.may, c.june},
                  {"INTC", 36'000, 75'000, c.may_interest, c.june_interest}}) {
                SCOPED_TRACE(concepto);
                const Ecs rows[] = {company.ecs("1", concepto, may).value(), company.ecs("1", concepto, june).value()};
                EXPECT_EQ(std::pair(rows[0].vlrapract, rows[1].vlrapract), std::pair(in_may, in_june));
                // Counting the payment a second time in June would break this sum: 1,500,000 -
                // 1,200,000 = 300,000 for severance and 75,000 - 36,000 = 39,000 for interest.
                EXPECT_EQ(rows[0].vlrapract + rows[1].vlrapract, paid - carried_in);
                EXPECT_EQ(rows[0].vlrsldant, carried_in);
                // June must open with what May closed at, 1,200,000 when the settlement came late
                // and 0 when May had already seen it.
                EXPECT_EQ(rows[1].vlrsldant, rows[0].vlrsldact);
                EXPECT_EQ(rows[1].vlrsldact, 0);
                // Carried in plus appropriated less paid must equal the balance in both months.
                // Unsettled, June reads 1,200,000 + 300,000 - 1,500,000 = 0.
                for (const Ecs& row : rows) EXPECT_EQ(row.vlrsldant + row.vlrapract - row.vlrpagact, row.vlrsldact);
                EXPECT_FALSE(company.ecs("1", concepto, 2025y / 7 / 31));
            }
        }
    }
}

TEST(Severance, AnEarlierLeaverFindsLastDecemberFromJanuary) {
    Severance company{{{"Pmc:Retirados", "L"}, {"Pmc:FctrolRet", "2460600"}}};
    company.hire("1", 2019y / 3 / 1, 3'600'000);
    company.retire("1", 2024y / 11 / 20);
    // The previous balance lies in another year, so the January run has to step back from month 1
    // to December to find it.
    company.carry("1", "CESA", 2024y / 12 / 31, 700'000);
    company.consolidate("CESA", 2025y / 1 / 31);
    EXPECT_EQ(company.severance(2025y / 1 / 31).vlrsldant, 700'000);
}

TEST(Severance, TheFiscalYearRestartsExceptForARelationThatSaysOtherwise) {
    Severance company{{{"Pmc:AnoFiscal", "S"}}};
    // This row overrides the variable for relation "ANT" alone. Employee 1 starts the year again,
    // and the 300,000 of January is the whole appropriation. Employee 2 goes on from 1990: 12,630
    // days make 126,300,000, and less the 126,000,000 carried in the same 300,000 remains. Mixing
    // up the two rules would put millions into either figure.
    company.add(Cvr{"CESA", "Pmc:AnoFiscal", "N", "RL", "ANT"});
    company.hire("1", 2019y / 3 / 1, 3'600'000);
    company.hire("2", 1990y / 1 / 1, 3'600'000, [](Emp& emp) { emp.rel_laboral = "ANT"; });
    company.carry("1", "CESA", 2024y / 12 / 31, 3'600'000);
    company.carry("2", "CESA", 2024y / 12 / 31, 126'000'000);
    company.consolidate("CESA", 2025y / 1 / 31);
    EXPECT_EQ(company.ecs("1", "CESA", 2025y / 1 / 31)->vlrapract, 300'000);
    EXPECT_EQ(company.ecs("2", "CESA", 2025y / 1 / 31)->vlrapract, 300'000);
}

TEST(Severance, GatesLeaveOutQuietlyAndBadDataCostsOneEmployee) {
    Severance company{{{"Pmc:MnjMoneda", "F"}}};
    const Date hired = 2019y / 3 / 1;
    company.hire("integral", hired, 20'000'000, [](Emp& emp) { emp.rel_laboral = "INT"; });
    company.hire("pensioner", hired, 1, [](Emp& emp) { emp.f_jubilado = 2025y / 1 / 1; });
    company.hire("future", 2025y / 7 / 1, 1);
    company.hire("no-payroll", hired, 1, [](Emp& emp) { emp.clase_nom = "99"; });
    company.hire("no-salary", hired, 0);
    company.hire("no-hours", hired, 1, [](Emp& emp) { emp.tipo_nom = "Z"; });
    // The payroll type is stored without hours per day, and its payroll is defined on the next
    // line, so that the employee gets as far as the check on hours instead of failing as one
    // without a payroll.
    company.add(Tnm{"Z"});
    company.add(Nom{"Z", "01"});
    for (const std::string currency : {"USD", "EUR"}) {
        // The pensioner date of 1900 has to count as no date at all, otherwise the USD employee
        // would be left out like the real pensioner above.
        company.hire(currency, hired, 0, [](Emp& emp) { emp.f_jubilado = 1900y / 1 / 1; });
        company.db.execute(
            {"UPDATE HSL SET SALARIO = 1000, OTRA_MONEDA = 1, MONEDA = ? WHERE EMPLEADO = ?", currency, currency});
    }
    // The latest rate up to the run date applies, so the one of 27 June serves 30 June: 1,000 x
    // 4,000 x 180 / 360 = 2,000,000. The euro rate begins a day after the run and cannot be used.
    company.add(Mndc{"USD", "U", 2025y / 6 / 27, 4000});
    company.add(Mndc{"EUR", "U", 2025y / 7 / 1, 4500});

    // The four are no-payroll, no-salary, no-hours and EUR. The integral salary, the pensioner and
    // the future hire are left out by rule and are not errors.
    EXPECT_EQ(company.consolidate("CESA", june).employees_in_error, 4);
    EXPECT_THAT(company.db.texts("SELECT EMPLEADO FROM ECS UNION SELECT EMPLEADO FROM CES"),
                testing::ElementsAre("USD"));
    EXPECT_EQ(company.ecs("USD", "CESA", june)->vlrsldact, 2'000'000);
    for (const char* row :
         {"Empleado sin Nomina Definida no-payroll", "Revise no-salary Perez no-salary Empleado sin Basico",
          "TNM:HRS_DIA vale 0 Empleado no-hours", "Para empleado EUR Salario por otra moneda CON"})
        EXPECT_THAT(company.log(), HasSubstr(row));
}

TEST(Severance, TheAnnualRunClosesTheYearOnceAndTouchesNoBalanceOrPaidRow) {
    Severance company;
    company.hire("1", 2019y / 3 / 1, 3'600'000);
    company.hire("2", 2019y / 3 / 1, 3'600'000);
    // This row is in state "3", paid, and its odd amount of 5 would show at once if the annual run
    // rewrote it.
    company.add(Ces{.empleado = "2", .f_liq = december, .ces_con = 5, .estado = "3"});
    company.carry("1", "CESA", december, 77);

    EXPECT_FALSE(company.annual(december).failed());
    // The first run moved the last consolidation date to December, so a second close of the same
    // year must fail and not count it again.
    EXPECT_TRUE(company.annual(december).failed());
    const Ces ces = company.ces("1", december).value();
    EXPECT_EQ(std::tuple(ces.ces_con, ces.int_con, ces.ces_pag, ces.estado, ces.tipo),
              std::tuple(3'600'000, 432'000, 0, "2", "C"));
    EXPECT_EQ(company.ces("2", december)->ces_con, 5);
    // The annual run writes to CES and leaves ECS alone, so the marker of 77 must survive.
    EXPECT_EQ(company.severance(december).vlrsldact, 77);
    EXPECT_EQ(sql::select_first<Pce>(company.db)->f_ult_cons, december);

    EXPECT_TRUE(company.run(december, {.concepto = "CESA"}).failed()) << "a partial run on its date is refused";
    EXPECT_EQ(company.ces("1", december)->ces_con, 3'600'000);
}

TEST(Severance, ARerunRewritesTheInterestRowAndKeepsWhatItDoesNotSet) {
    Severance company{{{"Pmc:SumCesAcu", "S"}}};
    company.hire("1", 2019y / 3 / 1, 3'600'000);
    company.consolidate("CESA", june);
    // Both ECS rows are spoiled on purpose. The severance row is written anew and loses the
    // marker, while the interest row is updated in place: its balance returns to 108,000 and the
    // column the run does not set keeps its value.
    company.db.execute("UPDATE ECS SET CONVENIO = 'kept', VLRSLDACT = 1");
    company.consolidate("CESA", june);
    EXPECT_EQ(company.severance().convenio, "");
    EXPECT_EQ(std::tuple(company.interest().convenio, company.interest().vlrsldact), std::tuple("kept", 108'000));
    // With Pmc:SumCesAcu the second run adds to the CES row already there, 1,800,000 + 1,800,000,
    // so repeating a run is not neutral under this variable.
    EXPECT_EQ(company.ces("1", june)->ces_con, 3'600'000);
}

TEST(Severance, TracesOnlyTheNamedEmployeeAndWarnsOnceOfWhatIsNotApplied) {
    // The lower-case "b" has to find employee "B". The five days of Pmc:DiasMenos are not
    // deducted, which the traced 1,800,000 for a full 180 days confirms, and the log says so.
    Severance company{{{"Pmc:DebugEmp", "b"}, {"Pmc:DiasMenos", "5"}}};
    company.hire("A", 2019y / 3 / 1, 3'600'000);
    company.hire("B", 2019y / 3 / 1, 3'600'000);
    company.consolidate("CESA", june);
    const std::string log = company.log();
    EXPECT_THAT(
        log, HasSubstr(" Intereses normal Empleado B RPT:Int_Con_Act 108000 RPT:Ces_Con_Act 1800000 Por_Int$ 0.06\n"));
    EXPECT_THAT(log, Not(HasSubstr(" Intereses normal Empleado A")));
    EXPECT_NE(log.find("DIASMENOS"), log.npos);
    // The first and the last match are at the same place only if the warning occurs once, despite
    // two employees. The check above is needed because two failed searches would be equal too.
    EXPECT_EQ(log.find("DIASMENOS"), log.rfind("DIASMENOS"));
}

}  // namespace
}  // namespace vorta
