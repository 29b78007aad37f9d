/*
 * Checks the simple vacation policies, which differ in where their parameters come from and what
 * they leave behind. SVA01 and SVA02 ask on screen and give a report, SVA03 reads its concept's
 * variables and stores balance rows, and SVAWE returns one employee's days as a note.
 * SimpleCompany holds the common setup, and the tests read back reports, stored rows, `VAC` days
 * or the log. The usual scale is 2,400,000 a month, or 80,000 a day, with 24 commercial days of
 * service earning one of vacation.
 */
#include "policies/vacation/simple_questions.h"
#include "support/company.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using vacation::simple::Answers;
using vacation::simple::SalaryKind;

const Date june = 2025y / 6 / 30;

// Plays the user: whatever is proposed, it returns the `answers` that the test has set. Left
// empty, they stand for a cancelled dialog.
struct AnsweringScreen : ScriptedScreen, vacation::simple::Questions {
    std::optional<Answers> answers;

    std::optional<Answers> ask_vacation_parameters(vacation::simple::Asker, const Answers&) override { return answers; }
};

/// The concept "VACA" counts 30/360, the premium is 6 days a year, and today is 30 June.
struct SimpleCompany : Company {
    explicit SimpleCompany(const std::string& policy, sql::Engine engine = sql::Engine::sqlite) : Company{engine} {
        define("VACA", policy, {{"sCPTCampo_1", "C"}});
        db.execute("UPDATE CNM SET TP_PRIM = 'D', PRIM_VAC = 6");
        // The groups are only defined here. A test puts one to use by naming it in a variable or
        // in its answers.
        group("BASE", {"0001"});
        group("VARI", {"0011"});
        group("PAGO", {"0120"});
        today_is(june);
    }

    void today_is(Date today) {
        // Captures by value, since the clock is read in later runs, when the parameter is gone.
        ctx.clock = [=] { return Moment{today}; };
    }
    // The employee leaves and returns on the same date, so `days` alone tells how much was taken.
    // It may exceed the period's 15.
    void took(const std::string& empleado, int ano, const std::string& estado, Date left, double days, int cns = 1) {
        add(Vac{.empleado = empleado,
                .ano = ano,
                .cns = cns,
                .estado = estado,
                .f_sal_p = left,
                .f_sal_r = left,
                .dias_p = 15,
                .dias_t = days});
    }
    /// Runs on the desktop, and gives the numbers of each line of the report.
    std::vector<std::vector<double>> listed(Answers answers) {
        AnsweringScreen screen;
        // Blank dates become 30 June, while the run below is dated 31 January. A count that
        // followed the run's date would stop at 750 days instead of 900 for someone hired on 1
        // January 2023.
        answers.f_consol = date_or(answers.f_consol, june);
        answers.fch_ult_pag = date_or(answers.fch_ult_pag, june);
        screen.answers = answers;
        ctx.screen = &screen;
        consolidate("VACA", 2025y / 1 / 31);
        // The screen is a local, so the context has to let go of it before this method returns.
        ctx.screen = nullptr;
        std::vector<std::vector<double>> lines;
        for (const listing::Document& report : screen.reports) {
            for (const listing::Row& row : report.rows) {
                lines.emplace_back();
                // Text cells are dropped, so the positions in the expectations count numbers, not
                // report columns.
                for (const listing::Cell& cell : row.cells)
                    if (const double* number = std::get_if<double>(&cell)) lines.back().push_back(*number);
            }
        }
        return lines;
    }
    Tally for_range(const std::string& first, const std::string& last) {
        const RunOutcome outcome = run(june, {.concepto = "VACA", .range = Scope::Range{first, last}});
        // GoogleTest allows ASSERT only in functions that return void, hence EXPECT. If no concept
        // was run, `at(0)` throws.
        EXPECT_FALSE(outcome.failed()) << log();
        return outcome.concepts.at(0).tally;
    }
    /// Days of the period, entitled and taken, of each `VAC` row.
    std::vector<std::string> vacation_days() {
        std::vector<std::string> rows;
        // The tests compare these rows by position, so the order has to be fixed.
        for (const Vac& vac : sql::select<Vac>(db, " ORDER BY EMPLEADO, ANO, CNS"))
            rows.push_back(concat(vac.dias_p, " ", vac.dias_vac, " ", vac.dias_t));
        return rows;
    }
};

// 120 is half of the 240 hours that make 2,400,000 a month out of 10,000 an hour. In SVA03 the
// salary stays whole, but 6 days of absence weigh as 12.
void half_time(Emp& emp) {
    emp.jornada = "P";
    emp.hrs_contrato = 120;
}

// Employee 1 earns (900 - 12) / 24 = 37 days. Of the 25 taken in 2024 only 15 come off, and the
// blank-state vacation of 2025 and the one of 2026 take nothing, which leaves 22, or 1,760,000.
// The premium is 22 x 6 / 15 = 8.8 days, or 704,000. June's payment falls after the answered 31
// May, so 300,000 is listed.
TEST(Sva01, ListsWhatIsLeftOfAllTheService) {
    SimpleCompany c{"SVA01"};
    c.hire("1", 2023y / 1 / 1, 2'400'000);  // 900 days, less 12 absent, less one year at most for the vacation.
    c.absent("1", 2024y / 3 / 4, 12);
    c.took("1", 2024, "3", 2024y / 2 / 1, 25);
    c.took("1", 2025, "", 2025y / 2 / 1, 15);
    c.took("1", 2026, "2", 2026y / 2 / 1, 15);
    c.pay("1", "0120", 2025y / 2 / 1, 300'000);
    c.pay("1", "0120", 2025y / 6 / 1, 400'000);
    // 180 days of service give 7.5 days, valued on a base of 1,200,000 a month, or 40,000 a day:
    // 300,000, with no premium.
    c.hire("2", 2025y / 1 / 1, 2'400'000, [](Emp& emp) {
        half_time(emp);
        emp.rel_laboral = "INT";
    });
    // Employee 3 left this year and is listed with 7.5 days in total but nothing pending. Employee
    // 4, who left last December, and employee 5, hired today, get no line.
    c.hire("3", 2025y / 1 / 1, 2'400'000);
    c.retire("3", 2025y / 3 / 1);
    c.hire("4", 2020y / 1 / 1, 2'400'000);
    c.retire("4", 2024y / 12 / 31);
    c.hire("5", june, 2'400'000);

    // Payments, balance, premium, base, then pending, premium and total days.
    EXPECT_THAT(
        c.listed({.fch_ult_pag = 2025y / 5 / 31, .agr_pag_vac = "PAGO"}),
        ElementsAre(ElementsAre(300'000, 1'760'000, 704'000, 2'400'000, 22, 8.8, 37),
                    ElementsAre(0, 300'000, 0, 1'200'000, 7.5, 0, 7.5), ElementsAre(0, 0, 0, 2'400'000, 0, 0, 7.5)));
    // SVA01 only lists: the run stores no balance row.
    EXPECT_EQ(c.db.integer("SELECT COUNT(*) FROM ECS"), 0);
}

TEST(SimpleVacations, TakeTheSalaryOfTheKindAskedFor) {
    // The basic salary is 10,000 an hour. In the last 360 commercial days "VARI" paid 2,500 an hour, and "BASE" paid
    // 12,000 for each of its own hours. SVA01 lists a month and SVA02 a day.
    const struct {
        // With 240 hours a month, SVA01 lists (10,000 + 2,500) x 240 = 3,000,000, or 12,000 x 240
        // = 2,880,000 by hours. With 8 hours a day, SVA02 lists 2,500 x 8 = 20,000 and 12,000 x 8
        // = 96,000, but for `basic_plus_average` the basic day alone, 80,000.
        const char *policy, *look_back;
        SalaryKind kind;
        // Empty where no salary results and the employee is named in the log instead. Without a
        // look-back the other kinds tried here fall back on the basic salary, but `average` has
        // nothing to fall back on.
        std::optional<double> salary;
    } cases[] = {
        {"SVA01", "365", SalaryKind::basic_plus_average, 3'000'000},
        {"SVA01", "365", SalaryKind::average, 600'000},
        {"SVA01", "365", SalaryKind::average_by_hours, 2'880'000},
        {"SVA01", "", SalaryKind::basic_plus_average, 2'400'000},
        {"SVA01", "", SalaryKind::average, std::nullopt},
        {"SVA02", "13", SalaryKind::basic_plus_average, 80'000},
        {"SVA02", "13", SalaryKind::average, 20'000},
        {"SVA02", "13", SalaryKind::average_by_hours, 96'000},
        {"SVA02", "", SalaryKind::average_by_hours, 80'000},
    };
    for (const auto& k : cases) {
        SimpleCompany c{k.policy};
        c.set("VACA", "sCPTVlr_1", k.look_back);
        c.set("VACA", "sCPTAGRUP_CPT_AC", "VARI");
        c.set("VACA", "sCPTAGRUP_CPT_BA", "BASE");
        c.set("VACA", "sCPTAGRUP_CPT_BH", "BASE");
        c.hire("1", 2024y / 6 / 30, 2'400'000);
        c.pay("1", "0011", 2025y / 2 / 1, 7'200'000);
        c.pay("1", "0001", 2025y / 2 / 1, 2'400'000, 200);
        const auto lines = c.listed({.sal_p = k.kind});
        // The base is the fourth number of a line in SVA01, and the day's salary the third in
        // SVA02. `std::string` makes this a comparison of text rather than of pointers, and `&k -
        // cases` is the index because `k` refers into the array.
        if (k.salary)
            EXPECT_EQ(lines.at(0).at(k.policy == std::string{"SVA01"} ? 3 : 2), k.salary) << "case " << &k - cases;
        else
            EXPECT_THAT(c.log(), HasSubstr("empleado sin salario Perez 1 Luz"));
    }
}

// A run without a screen and a cancelled dialog both have to fail before old rows are cleared. The
// row carried on the consolidation date shows that neither run removed it.
TEST(SimpleVacations, ThoseThatAskChangeNothingWithoutAnAnswer) {
    for (const char* policy : {"SVA01", "SVA02"}) {
        SimpleCompany c{policy};
        c.hire("1", 2023y / 1 / 1, 2'400'000);
        c.carry("1", "VACA", june, 5);
        EXPECT_TRUE(c.run(june, {.concepto = "VACA"}).failed());
        EXPECT_THAT(c.log(), HasSubstr("pide sus parametros en pantalla"));

        AnsweringScreen cancels;
        c.ctx.screen = &cancels;
        EXPECT_TRUE(c.run(june, {.concepto = "VACA"}).failed());
        EXPECT_TRUE(c.ecs("1", "VACA", june));
    }
}

TEST(SimpleVacations, ThoseThatAskKeepToTheRunsEmployeesAndRefuseAClosedDate) {
    for (const char* policy : {"SVA01", "SVA02"}) {
        SCOPED_TRACE(policy);
        SimpleCompany c{policy};
        for (const char* empleado : {"1", "2"}) {
            c.hire(empleado, 2022y / 3 / 10, 2'400'000);
            c.add(Vac{.empleado = empleado,
                      .ano = 2023,
                      .cns = 1,
                      .f_sal_p = 2023y / 6 / 1,
                      .dias_p = 12,
                      .dias_t = 7,
                      .dias_vac = 9});
        }
        AnsweringScreen screen;
        screen.answers = Answers{.f_consol = june, .fch_ult_pag = june, .anos_ant = true};
        c.ctx.screen = &screen;
        EXPECT_FALSE(c.run(june, {.concepto = "VACA", .range = Scope::Range{"2", "2"}}).failed()) << c.log();
        ASSERT_EQ(screen.reports.size(), 1U);
        EXPECT_EQ(screen.reports[0].rows.size(), 1U);
        // Both policies receive `anos_ant`, but only SVA02 corrects `VAC`, and only for employee
        // 2. Employee 1 is outside the range and keeps the starting days.
        const bool corrects = policy == std::string{"SVA02"};
        EXPECT_THAT(c.vacation_days(), ElementsAre("12 9 7", corrects ? "15 0 0" : "12 9 7"));

        // Puts the starting days back, so that a correction made before the refusal would show.
        // The closed row belongs to employee 1, yet the whole run is refused: no second report,
        // and no change for employee 2 either.
        c.db.execute("UPDATE VAC SET DIAS_P = 12, DIAS_T = 7, DIAS_VAC = 9");
        c.add(Ecs{.empleado = "1", .ano = "2025", .mes = "06", .concepto = "VACA", .f_cons = june, .estado = "2"});
        EXPECT_TRUE(c.run(june, {.concepto = "VACA"}).failed());
        // The refusal may appear on the screen or in the log, and either will do.
        EXPECT_THAT(join(screen.messages, "\n") + c.log(), HasSubstr("cerrada"));
        EXPECT_EQ(screen.reports.size(), 1U);
        EXPECT_THAT(c.vacation_days(), testing::Each("12 9 7"));
    }
}

// From 10 March to 30 June, both included, there are 111 commercial days or 113 real ones: 111 /
// 24 = 4.63 and 113 x 15 / 365 = 4.64. The rounded days are multiplied, 4.63 x 80,000 = 370,400.
// For a hiring on 1 October this year's anniversary is still ahead, so days, value and premium are
// negative.
TEST(Sva02, CountsFromThisYearsAnniversary) {
    const struct {
        Date hired;
        const char *calendar, *snoprima;
        // Only with earlier years do the absence and the 60 days taken count: 111 + 720 - 3 = 828,
        // or 34.5 days. The premium keeps to this year: 111 x 6 / 360 = 1.85 days, or 148,000.
        bool earlier_years;
        std::vector<double> line;  // Days of service and of vacation, a day's salary, value, premium.
    } cases[] = {
        {2019y / 3 / 10, "C", "", false, {111, 4.63, 80'000, 370'400, 148'000}},
        {2019y / 3 / 10, "J", "S", false, {113, 4.64, 80'000, 371'200, 0}},
        {2019y / 10 / 1, "C", "", false, {-90, -3.75, 80'000, -300'000, -120'000}},
        // Six years of 15 days less the 60 taken are 720 days of service, less 3 absent.
        {2019y / 3 / 10, "C", "", true, {828, 34.5, 80'000, 2'760'000, 148'000}},
    };
    for (const auto& k : cases) {
        SimpleCompany c{"SVA02"};
        c.set("VACA", "sCPTCampo_1", k.calendar);
        c.add(Cvr{"VACA", "snoprima", k.snoprima, "NM", "M01"});
        c.hire("1", k.hired, 2'400'000);
        c.absent("1", 2025y / 5 / 5, 3);
        c.took("1", 2020, "3", 2020y / 4 / 1, 60);
        c.took("1", 2025, "2", 2025y / 7 / 1, 15);
        EXPECT_THAT(c.listed({.anos_ant = k.earlier_years}), ElementsAre(ElementsAreArray(k.line)));
    }
}

// The year of hiring, 2022, and the future 2026 stay as they are. The 2023 row in state "3" only
// has its period raised to 15, while the one with a blank state also loses its entitled and taken
// days. Employee 2 has no contract hours, so that row is left alone.
TEST(Sva02, CorrectsTheVacationsOfTheYearsSinceHiring) {
    for (const sql::Engine engine : both_engines) {
        SimpleCompany c{"SVA02", engine};
        c.hire("1", 2022y / 3 / 10, 2'400'000);
        c.hire("2", 2022y / 3 / 10, 2'400'000, [](Emp& emp) { emp.jornada = "P"; });  // No hours: bad data.
        // No row has a `CNSVAC`.
        for (const auto& [empleado, ano, cns, estado] : {std::tuple{"1", 2022, 1, ""},
                                                         {"1", 2023, 1, "3"},
                                                         {"1", 2023, 2, ""},
                                                         {"1", 2026, 1, ""},
                                                         {"2", 2023, 1, ""}})
            c.add(Vac{.empleado = empleado,
                      .ano = ano,
                      .cns = cns,
                      .estado = estado,
                      .f_sal_p = Date{ano, 6, 1},
                      .dias_p = 12,
                      .dias_t = 7,
                      .dias_vac = 9});

        // Without earlier years nothing is corrected. This run comes first because the next one
        // changes the stored rows.
        c.listed({});
        EXPECT_THAT(c.vacation_days(), testing::Each("12 9 7"));
        c.listed({.anos_ant = true});
        EXPECT_THAT(c.vacation_days(), ElementsAre("12 9 7", "15 9 7", "15 0 0", "12 9 7", "12 9 7"));

        // Days that no year holds are bad data, and the rows stay as they are.
        c.db.execute("UPDATE CNM SET DIAS_VAC = 1000");
        c.listed({.anos_ant = true});
        EXPECT_THAT(c.vacation_days(), ElementsAre("12 9 7", "15 9 7", "15 0 0", "12 9 7", "12 9 7"));
        EXPECT_THAT(c.log(), testing::HasSubstr("Dias que no caben en un año en CNM:DIAS_VAC '1000' Empleado 1"));
    }
}

// Service of (900 - 12) / 24 = 37 days, less the 15 of 2024, leaves 22. The vacation of 2022
// precedes the hiring and takes nothing off. The row is stored under 31 March but counted to
// today, since March would give only 810 days before absences. The payments of "PAGO" go to the
// premium's row: 700,000 accumulated, 400,000 of them in June.
TEST(Sva03, StoresTodaysBalanceAndPremiumUnderTheConsolidationDate) {
    SimpleCompany c{"SVA03"};
    c.set("VACA", "Pmc:cpto_p", "PRVA");
    c.set("VACA", "Pmc:Agr_Pag_PVac", "PAGO");
    c.set("VACA", "Pmc:Debug", "1");
    c.hire("1", 2023y / 1 / 1, 2'400'000, half_time);
    c.absent("1", 2024y / 3 / 4, 6);  // Twelve of her own working days.
    c.took("1", 2022, "3", 2022y / 2 / 1, 15);
    c.took("1", 2024, "1", 2024y / 2 / 1, 15);
    c.took("1", 2026, "2", 2026y / 2 / 1, 15);
    c.pay("1", "0120", 2025y / 2 / 1, 300'000);
    c.pay("1", "0120", 2025y / 6 / 1, 400'000);
    const Date march = 2025y / 3 / 31;
    c.consolidate("VACA", march);

    const Ecs row = c.ecs("1", "VACA", march).value();
    EXPECT_THAT((std::vector{row.prdsldact, row.vlrsldact, row.dias_t_t, row.diar_r, row.sal_pro, row.vlrpagacu}),
                ElementsAre(22, 1'760'000, 37, 12, 2'400'000, 0));
    const Ecs premium = c.ecs("1", "PRVA", march).value();
    EXPECT_THAT((std::vector{premium.prdsldact, premium.vlrsldact, premium.vlrpagacu, premium.vlrpagact}),
                ElementsAre(8.8, 704'000, 700'000, 400'000));
    EXPECT_EQ(
        c.lines("Svgenana.txt").at(1),
        "1|Perez 1 Luz|000000000000000|000000002400000|000000001760000|000000000704000|00022.00|00008.80|00037.00|");

    // Now the 15 days of 2026 come off as an advance: 22 - 15 = 7.
    c.set("VACA", "Pmc:Anticipos", "S");
    c.consolidate("VACA", march);
    EXPECT_EQ(c.ecs("1", "VACA", march)->prdsldact, 7);
}

// Today's date, not the consolidation's, decides where the previous balance is looked for. On 8
// January that is December, where the 222 sits on the very date being written and is passed over
// for the 111 of the 15th. On 8 February December no longer counts, hence 0.
TEST(Sva03, InJanuaryThePreviousBalanceIsDecembersButNeverTheRowItself) {
    SimpleCompany c{"SVA03"};
    c.set("VACA", "Pmc:cpto_p", "PRVA");
    c.hire("1", 2023y / 1 / 1, 2'400'000);
    const Date year_end = 2024y / 12 / 31;
    c.carry("1", "PRVA", 2024y / 12 / 15, 111);
    c.carry("1", "PRVA", year_end, 222);
    c.today_is(2025y / 1 / 8);
    c.consolidate("VACA", year_end);
    EXPECT_EQ(c.ecs("1", "PRVA", year_end)->vlrsldant, 111);
    c.today_is(2025y / 2 / 8);
    c.consolidate("VACA", year_end);
    EXPECT_EQ(c.ecs("1", "PRVA", year_end)->vlrsldant, 0);
}

TEST(Sva03, KeepsTheLeaversOfTheYearOrOnlyThoseOfTheMonth) {
    SimpleCompany c{"SVA03"};
    for (const auto& [empleado, left] : {std::pair{"1", 2025y / 6 / 2}, {"2", 2025y / 5 / 2}, {"3", 2024y / 6 / 2}}) {
        c.hire(empleado, 2023y / 1 / 1, 2'400'000);
        c.retire(empleado, left);
    }
    EXPECT_EQ(c.consolidate("VACA", june).rows, 2);
    // Without the letter, employees 1 and 2 stay because they left in 2025. With it only June's
    // leaver does, at a zero balance. Lower case works here, unlike in `Pmc:Anticipos`.
    c.set("VACA", "Pmc:Retirados", "s");
    EXPECT_EQ(c.consolidate("VACA", june).rows, 1);
    EXPECT_EQ(c.ecs("1", "VACA", june).value().vlrsldact, 0);
}

TEST(Sva03, ReadsItsLettersAsItsConceptsHoldThem) {
    // Hired on 1 January 2023: 900 commercial days to 30 June 2025, or 912 real ones of a year of 365. The vacation
    // of 2026 takes a year of service off only as an advance.
    const struct {
        const char *variable, *value;
        // `dias_t_t` is what was earned in all and `prdsldact` what is left, so only an advance
        // parts them: 37.5 - 15 = 22.5.
        double dias_t_t, prdsldact;
    } cases[] = {
        {"sCPTCampo_1", "C", 37.5, 37.5},   {"sCPTCampo_1", "c", 37.48, 37.48},   // Case kept.
        {"Pmc:Anticipos", "S", 37.5, 22.5}, {"Pmc:Anticipos", "Si", 37.5, 22.5},  // One letter.
        {"Pmc:Anticipos", "s", 37.5, 37.5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(concat(k.variable, " ", k.value));
        SimpleCompany c{"SVA03"};
        c.set("VACA", k.variable, k.value);
        c.hire("1", 2023y / 1 / 1, 2'400'000);
        c.took("1", 2026, "2", 2026y / 2 / 1, 15);
        c.consolidate("VACA", june);
        const Ecs row = c.ecs("1", "VACA", june).value();
        EXPECT_DOUBLE_EQ(row.dias_t_t, k.dias_t_t);
        EXPECT_DOUBLE_EQ(row.prdsldact, k.prdsldact);
    }

    // Only the leaver of this month, whatever the blanks around the letter.
    SimpleCompany c{"SVA03"};
    for (const auto& [empleado, left] : {std::pair{"1", 2025y / 6 / 2}, {"2", 2025y / 5 / 2}}) {
        c.hire(empleado, 2023y / 1 / 1, 2'400'000);
        c.retire(empleado, left);
    }
    c.set("VACA", "Pmc:Retirados", " S");
    EXPECT_EQ(c.consolidate("VACA", june).rows, 1);
}

TEST(Svawe, AnswersForOneEmployeeAndLeavesAnyOtherScopeAlone) {
    SimpleCompany c{"SVAWE"};
    c.hire("1", 2023y / 10 / 1, 2'400'000);
    c.hire("2", 2023y / 10 / 1, 2'400'000);
    c.absent("1", 2025y / 6 / 28, 6);  // In full, though it runs past today.
    c.add(
        Vac{.empleado = "1", .ano = 2024, .cns = 1, .estado = "2", .f_sal_p = june, .f_sal_r = june + 9, .dias_t = 5});
    EXPECT_EQ(c.for_range("1", "1").note, "GLO:DIAS_VR -4");  // (-90 - 6) / 24

    c.set("VACA", "Tnc:RevAnosAnt", "1");
    c.carry("1", "VACA", june, 5);
    // The range holds two employees and the next run takes in everyone, so neither may act. The
    // variable that allows corrections is already set, and still the `VAC` row and the carried
    // balance have to stay.
    c.for_range("1", "2");
    c.consolidate("VACA", june);
    EXPECT_THAT(c.log(), HasSubstr("SVAWE calcula los dias de un solo empleado"));
    EXPECT_THAT(c.vacation_days(), ElementsAre("0 0 5"));
    EXPECT_TRUE(c.ecs("1", "VACA", june));

    // Two years of 15 days less 5 are 25, and the -4 from before brings them to 21. The same call
    // raises the period of the 2024 row from 0 to 15.
    EXPECT_EQ(c.for_range("1", "1").note, "GLO:DIAS_VR 21");  // And 2024 and 2025, less the 5 taken.
    EXPECT_THAT(c.vacation_days(), ElementsAre("15 0 5"));
}

}  // namespace
}  // namespace vorta
