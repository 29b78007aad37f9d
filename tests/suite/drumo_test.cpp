/*
 * Tests the Drumo services against small companies in a real database: reading concept and system
 * variables, summing pay over a window, counting absence days, averaging salaries and finding
 * seniority rows. A test on the fixture that asks about an employee first stores its rows with the
 * inherited Company helpers, then calls start(), which reads the employees into a batch and gives
 * it to the shared drumo. The pay window test builds its own companies instead, one per engine,
 * and puts a recording database between Drumo and the real one to count and explain its statement.
 */
#include "policies/other/variables.h"
#include "support/company.h"

namespace vorta {
namespace {

using testing::Contains;

class Services : public testing::Test, public Company {
protected:
    /// Loads what the test has set up, and returns the first employee.
    const Emp& start() {
        // The employees are read at this moment, so hire before calling start(). At least one must
        // exist, because the first is returned by reference. That reference holds while batch
        // does, and a second start() replaces the batch.
        batch.emplace(db, read_employees(db, {}, {}, 10), true);
        drumo.use(*batch);
        return batch->employees().front();
    }

    Drumo drumo{db};
    std::optional<Batch> batch;
};

// The stored names and qualifiers differ in case, and the lookup must not mind. With RS and SI the
// qualified row gives 20; with RS and NO no qualified row matches, so the plain 15 stands.
// Pmc:TipPago has a qualified row alone, which an unqualified view must not pick up.
TEST_F(Services, AQualifiedVariableComesBeforeThePlainOneAndAnUndefinedOneIsBlank) {
    sql::insert<Cvr>(db, {{"C", "Pmc:Factor_pag", "15"},
                          {"C", "PMC:FACTOR_PAG", "20", "rs", "si"},
                          {"C", "Pmc:TipPago", "X", "RS", "SI"}});
    constexpr Declared dias = other::pmc("Pmc:Factor_pag"), solo = other::pmc("Pmc:TipPago");
    const ConceptVariables v = drumo.variables("C");
    EXPECT_EQ(v.number(dias), 15);
    EXPECT_EQ(v.qualified("RS", "SI").number(dias), 20);
    EXPECT_EQ(v.qualified("RS", "NO").number(dias), 15);
    EXPECT_EQ(v.text(solo), "");
}

TEST_F(Services, AMissingSystemVariableIsCreatedAsDeclaredAndAStoredOneIsCutToItsWidth) {
    // The blanks that end the description and the default are there to be trimmed: the row is
    // created with "Dias limite" and "90".
    constexpr SystemVariable days{
        .name = "Pmc:DiasLim", .description = "Dias limite ", .otherwise = "90 ", .kind = VariableKind::numerica},
        letter{.name = "Ecs:Letra", .description = "Letra", .otherwise = "N", .width = 2},
        letters{.name = "Ecs:Letra", .description = "Letra", .otherwise = "N", .width = 2, .family = "a code"};
    // The family appends the code to the declared name, so F1 creates Ecs:LetraF1, a row apart
    // from Ecs:Letra.
    constexpr SystemFamily by_code{letters};
    Catalog catalog{db};
    EXPECT_EQ(catalog.leervsv(days, "Proc"), "90");
    EXPECT_EQ(catalog.leervsv(days.defaulting("30")), "90") << "created once, whatever a later default says";
    EXPECT_EQ(catalog.leervsv(by_code("F1")), "N");
    set_system("ECS:LETRA", "SIX ");
    EXPECT_EQ(catalog.leervsv(letter), "SI") << "found whatever its case, and not created again";
    std::vector<std::vector<std::string>> stored;
    for (const Vsv& row : sql::select<Vsv>(db, " ORDER BY IDVARIABLE"))
        stored.push_back({row.idvariable, row.dato, row.dato_df, row.descripcion, row.tp_variable, row.proceso});
    // The first row is as set_system left it: reading cuts SIX to SI in the answer alone and fills
    // in no other column. A created row holds its default both as value and in dato_df, and keeps
    // the process named in the call that created it.
    EXPECT_EQ(stored,
              (std::vector<std::vector<std::string>>{{"ECS:LETRA", "SIX ", "", "", "", ""},
                                                     {"Ecs:LetraF1", "N", "N", "Letra", "Alfanumerica", ""},
                                                     {"Pmc:DiasLim", "90", "90", "Dias limite", "Numerica", "Proc"}}));
}

TEST(SalaryBasis, TakesItsLetterInEitherCaseTrailingBlanksAside) {
    // A blank before the letter, or a second letter, makes it unrecognised, and the basis is then
    // the sum: "M " is the larger, " M" the sum.
    const struct {
        const char* letter;
        SalaryBasis::Kind basis;
    } bases[] = {{"B", SalaryBasis::Kind::basic}, {"p", SalaryBasis::Kind::average}, {"M ", SalaryBasis::Kind::larger},
                 {" M", SalaryBasis::Kind::sum},  {"", SalaryBasis::Kind::sum},      {"BP", SalaryBasis::Kind::sum}};
    for (const auto& [letter, basis] : bases) {
        EXPECT_EQ(SalaryBasis{letter}.kind(), basis) << letter;
        EXPECT_EQ(SalaryBasis{letter}.letter(), letter);
    }
}

TEST(AverageRequest, TakesItsUnitInEitherCaseTrailingBlanksAside) {
    using Unit = SalaryUnit::Kind;
    const struct {
        const char* letter;
        Unit unit;
    } letters[] = {{"J", Unit::month},  {"D", Unit::day},    {"h ", Unit::hour},
                   {" H", Unit::month}, {"DH", Unit::month}, {"", Unit::month}};
    for (const auto& [letter, unit] : letters) {
        EXPECT_EQ(SalaryUnit{letter}.kind(), unit) << letter;
        EXPECT_EQ(SalaryUnit{letter}.letter(), letter);
    }
}

TEST_F(Services, AVariableIsReadAsItsDeclarationSays) {
    sql::insert<Cvr>(db,
                     {{"C", "Pmc:SaldoAnterior", "sI  "}, {"C", "Pmc:Factor_pag", "0"}, {"C", "Pmc:TipPago", "Ab"}});
    // Of the tables: a letter of 5 characters, another of 4, one of 10 that defaults to "Anual", a number, and a count
    // that defaults to 30.
    constexpr Declared letra = other::pmc("Pmc:SaldoAnterior"), nombre = other::pmc("Pmc:TipPago"),
                       falta = other::pmc("Pmc:Periodicidad"), cero = other::pmc("Pmc:Factor_pag"),
                       falta_count = other::pmc("Pmc:DiasMes");
    const struct {
        Declared declared;
        std::string text, code;
        double number;  ///< Of a number or a count.
    } cases[] = {
        {letra, "sI", "SI", 0},                      // upper-cased to compare
        {as_stored(cut_to(1, letra)), "s", "s", 0},  // cut, case kept
        {nombre, "Ab", "AB", 0},                     // a value stands
        {falta, "Anual", "ANUAL", 0},                // a blank takes the default
        {cero, "0", "0", 0},                         // 0 is a value
        {counting("30", cero), "0", "0", 30},        // but not a count
        {falta_count, "30", "30", 30},
    };
    const ConceptVariables v = drumo.variables("C");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared.declaration().name);
        EXPECT_EQ(v.text(c.declared), c.text);
        EXPECT_EQ(v.code(c.declared), c.code);
        EXPECT_TRUE(v.is(c.declared, c.code));
        if (c.declared.kind() != Kind::text) {
            EXPECT_EQ(v.number(c.declared), c.number);
        }
    }
    // as_stored keeps the case in comparisons as well, so the stored s is not S, whereas the plain
    // declaration of the same variable compares in upper case.
    EXPECT_FALSE(v.is(as_stored(cut_to(1, letra)), "S"));
}

TEST_F(Services, SumsAnyWindowAndGroupingWhateverWasAskedBefore) {
    hire("1", 2020y / 1 / 1, 0);
    sql::insert<Cad>(db, {{"NETO", "A", "+", 50}, {"NETO", "B", "-", 100}, {"OTRO", "C", "+", 100}});
    pay("1", "A", 2025y / 6 / 1, 1000, 8);
    pay("1", "B", 2025y / 6 / 16, 100);
    pay("1", "A", 2023y / 1 / 1, 60);
    pay("1", "C", 2025y / 7 / 1, 7);
    const Emp& emp = start();
    // The pay of 16 June falls a day outside: 1000 at 50% is 500.
    EXPECT_EQ(drumo.o_salpro(emp, "NETO", 2025y / 6 / 1, 2025y / 6 / 15), 500);
    // Asked after a narrower window, this one reaches back past it and includes both its end days:
    // 30 + 500 - 100 = 430. The grouping is found in lower case too.
    EXPECT_EQ(drumo.o_salpro(emp, "neto", 2023y / 1 / 1, 2025y / 6 / 16), 430);
    EXPECT_EQ(drumo.o_salpro(emp, "OTRO", {}, 2025y / 7 / 1), 7);
    EXPECT_EQ(drumo.o_salpro(emp, "NETO", {}, 2025y / 7 / 1, Measure::horas), 4);
    EXPECT_EQ(drumo.o_salpro(emp, "", {}, 2025y / 7 / 1), 0);
}

/// A database that keeps the statements that read the pay.
class PayStatements final : public sql::Database {
public:
    // The wrapped database is borrowed, and must outlive this one.
    explicit PayStatements(sql::Database& real) : real_{real} {}

    std::vector<sql::Statement> sent;

    sql::Engine engine() const override { return real_.engine(); }
    // A pay statement is kept before it is passed on, so one that fails is kept too.
    void query(const sql::Statement& statement, const std::function<void(const sql::Row&)>& each) override {
        if (statement.text.find("FROM ACU") != std::string::npos) sent.push_back(statement);
        real_.query(statement, each);
    }
    std::int64_t execute(const sql::Statement& statement) override { return real_.execute(statement); }
    void insert(std::string_view table, const std::vector<std::string>& columns,
                const std::function<void(sql::RowSink&)>& fill) override {
        real_.insert(table, columns, fill);
    }

private:
    sql::Database& real_;
};

TEST(PayWindow, JudgesThePayWhoseDateMeansNothingInItsOwnStatementWithoutReadingThePayOutsideTheWindow) {
    for (const sql::Engine engine : both_engines) {
        SCOPED_TRACE(engine == sql::Engine::sqlite ? "SQLite" : "PostgreSQL");
        Company company{engine};
        company.hire("1", 2010y / 1 / 1, 0);
        company.hire("2", 2010y / 1 / 1, 0);
        sql::insert<Cad>(company.db, {{"NETO", "A", "+", 100}});
        for (const std::string empleado : {"1", "2"})
            for (int year = 2015; year <= 2025; ++year) company.pay(empleado, "A", Date{year, 6, 1}, 10);
        // Years before the window, a date that no calendar has, or none.
        company.db.execute({"UPDATE ACU SET FECHA = ? WHERE EMPLEADO = '1' AND FECHA = '2016-06-01'",
                            engine == sql::Engine::sqlite ? "2016-02-30" : "infinity"});

        PayStatements db{company.db};
        Drumo drumo{db};
        Batch batch{db, read_employees(company.db, {}, {}, 10), true};
        drumo.use(batch);
        // The spoilt row was one of 2016, yet it throws for a window in 2025, because a date that
        // means nothing cannot be placed outside it. Employee 2, in the same batch, still gets the
        // 10 of June 2025.
        EXPECT_THROW(drumo.o_salpro(batch.employees()[0], "NETO", 2025y / 1 / 1, 2025y / 6 / 30), BadData);
        EXPECT_EQ(drumo.o_salpro(batch.employees()[1], "NETO", 2025y / 1 / 1, 2025y / 6 / 30), 10);
        ASSERT_EQ(db.sent.size(), 1U) << "one statement for the batch";

        // Each of its parts seeks: the window by the date, and the rows whose date means nothing in their own index,
        // over the batch's codes. PostgreSQL returns the window in the order of its index, without sorting it again.
        std::vector<std::string> plan;
        if (engine == sql::Engine::sqlite) {
            // The fourth column of SQLite's query plan is the text of the step. It shows inclusive
            // bounds as > and < as well.
            company.db.query("EXPLAIN QUERY PLAN " + db.sent.front(),
                             [&](const sql::Row& row) { plan.emplace_back(row.text(3)); });
            EXPECT_THAT(plan, Contains(HasSubstr("ACULLAVE1 (EMPLEADO=? AND FECHA>? AND FECHA<?)")))
                << join(plan, "\n");
            EXPECT_THAT(plan, Contains(HasSubstr("ACULLAVE2 (EMPLEADO>? AND EMPLEADO<?)"))) << join(plan, "\n");
            continue;
        }
        // So few rows would be read from the table itself.
        company.db.execute("SET enable_seqscan = off");
        company.db.query("EXPLAIN " + db.sent.front(), [&](const sql::Row& row) { plan.emplace_back(row.text(0)); });
        company.db.execute("RESET enable_seqscan");
        const std::string shown = join(plan, "\n");
        EXPECT_THAT(shown, HasSubstr("using acullave1")) << shown;
        EXPECT_THAT(shown, HasSubstr("using acullave2")) << shown;
        EXPECT_THAT(shown, Not(HasSubstr("Sort"))) << shown;
        EXPECT_THAT(shown, Not(HasSubstr("Filter: ((fecha IS NULL)"))) << shown;

        // His first flaw names him, however the server finds those rows: here the table holds the one with no date
        // after the other.
        company.db.execute("UPDATE ACU SET FECHA = NULL WHERE EMPLEADO = '1' AND FECHA = '2015-06-01'");
        company.db.execute("UPDATE ACU SET VALOR = 11 WHERE EMPLEADO = '1' AND FECHA = 'infinity'");
        // The first pass leaves PostgreSQL its index scans and the second turns them off, so that
        // it reads the table itself. Either way the same flaw must be named.
        for (const bool scanned : {false, true}) {
            for (const char* way : {"indexscan", "indexonlyscan", "bitmapscan"})
                company.db.execute(std::string{"SET enable_"} + way + (scanned ? " = off" : " = on"));
            // A new batch and a new Drumo make each pass read the pay again, under its own
            // settings.
            Batch again{company.db, read_employees(company.db, {}, {}, 10), true};
            Drumo reading{company.db};
            reading.use(again);
            try {
                reading.o_salpro(again.employees()[0], "NETO", 2025y / 1 / 1, 2025y / 6 / 30);
                ADD_FAILURE() << "no flaw";
            } catch (const BadData& bad) {
                EXPECT_THAT(bad.what(), HasSubstr("'infinity'")) << (scanned ? "scanned" : "sought");
            }
        }
    }
}

TEST_F(Services, CountsOnlyThePartOfADeductibleAbsenceInsideTheWindow) {
    hire("1", 2020y / 1 / 1, 0);
    absent("1", 2025y / 5 / 30, 4.5);
    // Of the two hour figures the last one counts: 16 hours are 2 days of 8, where 80 would be 10.
    add(Ape{"1", 2025y / 6 / 10, "SUSP", 2, 80, 16});
    // INC is not set up as a deductible type in this company, so its 80 hours add nothing.
    add(Ape{"1", 2025y / 6 / 20, "INC", 3, 80, 80});
    const Emp& emp = start();
    EXPECT_EQ(drumo.o_revape(emp, 2025y / 6 / 1, 2025y / 6 / 30, ""), 2.5 + 2);
    EXPECT_EQ(drumo.o_revape(emp, 2025y / 5 / 1, 2025y / 5 / 31, ""), 2);
    EXPECT_EQ(drumo.o_revape(emp, 2025y / 5 / 1, 2025y / 6 / 30, "NADA"), 0);
}

TEST_F(Services, AveragesByEachLetterOverItsWindow) {
    hire("1", 2020y / 1 / 1, 2'400'000);
    group("VARI", {"COM"});
    // This is one day before the 60-day window, which starts on 1 January because February counts
    // as 30 days. Taken in, it would inflate the averages.
    pay("1", "COM", 2024y / 12 / 31, 9'000'000);
    pay("1", "COM", 2025y / 1 / 1, 1'160'000);
    // The salary of 2,400,000 just meets the first limit and is 1 above the second, so var_topsub
    // 1 adds the 200,000 of vlrsub and var_topsub 2 does not.
    set_system("VRBSYS:1", "2400000");
    set_system("VRBSYS:2", "2399999");
    const Emp& emp = start();
    // Over 60 days the variable pay averages 1,160,000 / 60 * 30 = 580,000, which added to the
    // salary gives 2,980,000. Over 58 days it is 600,000, and so it is over 60 less the 2 of
    // diasause. M takes the larger of salary and average. A day is 2,400,000 / 30 and an hour
    // 2,400,000 / 240.
    const struct {
        Prs prs;
        double average;
    } cases[] = {
        {{.diaslrprm = 60}, 2'980'000},
        {{.diaslrprm = 58}, 3'000'000},  // would start on 3 January
        {{.tipo_sal = "P", .diaslrprm = 60, .diasause = 2}, 600'000},
        {{.tipo_sal = "M", .diaslrprm = 60}, 2'400'000},
        {{.tipo_sal = "P", .diaslrprm = 58, .tipcld = {"J", {}}}, 0},
        {{.tipo_sal = "B", .var_topsub = 1, .vlrsub = 200'000}, 2'600'000},
        {{.tipo_sal = "B", .var_topsub = 2, .vlrsub = 200'000}, 2'400'000},
        {{.tipo_sal = "B", .clasesal = "D"}, 80'000},
        {{.tipo_sal = "B", .clasesal = "H"}, 10'000},
    };
    // Each case is copied, since the loop completes the request with the fields that all of them
    // share.
    for (auto [prs, average] : cases) {
        prs.agrup_cpt_ba = "VARI";
        prs.f_fin = 2025y / 2 / 28;
        EXPECT_DOUBLE_EQ(drumo.o_promsal(emp, prs).value, average) << prs.tipo_sal.letter() << prs.diaslrprm;
    }
}

TEST_F(Services, SeniorityBetweenTwoRangesTakesTheLower) {
    // The higher range is stored first, so the order of the rows cannot give the right answer by
    // chance.
    sql::insert<Tag>(db, {{"A", 6, 10, "", 20}, {"A", 1, 5, "", 10}});
    EXPECT_EQ(drumo.seniority_row("A", 5.5)->var_antg_01, 10);
    // In years of 360 days, 1 January 2020 to the end of 2025 reaches six, where the upper range
    // begins.
    EXPECT_EQ(drumo.o_tbantg("A", 2025y / 12 / 31, 2020y / 1 / 1, 360)->var_antg_01, 20);
    EXPECT_EQ(drumo.o_tbtag("A", 7).number, 10);
    EXPECT_EQ(drumo.o_tbtag("A", 11).row, nullptr);
}

}  // namespace
}  // namespace vorta
