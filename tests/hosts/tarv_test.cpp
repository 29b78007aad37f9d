/*
 * Runs the command-line host as a separate process and judges it from outside: by exit status,
 * standard output and error, the files in its work folder and the rows it leaves. The fixture
 * gives its tests a sample company of twelve on either engine, and some tests make further
 * sandboxes for changes that are not undone between cases. The usual course is to alter data or
 * settings by SQL, keep written_rows, run a command and compare. The two tests at the end choose
 * the database file themselves and so go without the fixture.
 */
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "launcher/install.h"
#include "launcher/request.h"
#include "posting/request.h"
#include "runtime/number.h"
#include "runtime/picture.h"
#include "support/company.h"
#include "support/sample_company.h"

namespace vorta {
namespace {

using testing::ElementsAreArray;

class Tarv : public testing::TestWithParam<sql::Engine> {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a company
    // that was not made.
    void SetUp() override { ASSERT_EQ(tarv(sandbox, {"iniciar", "--ejemplo", "12"}).status, 0); }

    Sandbox sandbox{GetParam(), Sandbox::Reach::others_too};
};

INSTANTIATE_TEST_SUITE_P(BothEngines, Tarv, testing::ValuesIn(both_engines));

TEST_P(Tarv, ExitsWithTheStatusOfWhatHappened) {
    // Status 0 is done, 1 a request that was understood but refused or failed, 2 a command line
    // that cannot be accepted. The cases share one database and their order matters: the annual
    // run of 2025 succeeds once and is refused when repeated. NADA, four letters that name no
    // concept, gives 1, while LARGO, with five, gives 2, as does the impossible 31 June.
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"consolidar", "--fecha", "2025-06-30"}, 0},
        {{"consolidar", "--solicitud", "20250602460857Por ConceptoCESA", "--clasifica", "ccosto=100..400"}, 0},
        {{"iniciar"}, 0},
        {{"anual", "--fecha", "2025-12-31", "--concepto", "CESA"}, 0},
        {{"anual", "--fecha", "2025-12-31", "--concepto", "CESA"}, 1},
        {{"iniciar", "--ejemplo", "3"}, 1},
        {{"consolidar", "--fecha", "2025-06-30", "--concepto", "NADA"}, 1},
        {{}, 2},
        {{"consolidar"}, 2},
        {{"consolidar", "--fecha", "2025-06-31"}, 2},
        {{"consolidar", "--fecha", "2025-06-30", "--concepto", "LARGO"}, 2},
        {{"consolidar", "--fecha", "2025-06-30", "--desde", "1"}, 2},
        {{"consolidar", "--fecha", "2025-06-30", "--clasifica", "1=1;--=A..B"}, 2},
    };
    for (const auto& c : cases) {
        const Finished finished = tarv(sandbox, c.arguments);
        EXPECT_EQ(finished.status, c.status) << join(c.arguments, " ") << '\n' << finished.err;
        if (c.status != 0) {
            EXPECT_NE(finished.err, "");
        }
    }
    // The refused request for an example of three has not touched the twelve employees.
    EXPECT_EQ(sandbox.db().integer("SELECT COUNT(*) FROM EMP"), 12);
}

TEST_P(Tarv, RefusesARunOrAPostingWhoseDateIsNotInItsPeriodOfTheCompanyBeforeAnythingRuns) {
    // Gives the refused runs something to spoil; on empty tables the comparison at the end would
    // show little.
    ASSERT_EQ(tarv(sandbox, {"consolidar", "--fecha", "2025-06-30"}).status, 0);
    const std::vector<std::string> before = written_rows(sandbox.db());
    const Date june = sample::month_end;
    const std::string none = "No existe el periodo contable 9999 12 de la compañía 01";
    const std::string in_may =
        "La fecha 30.06.2025 no cae en el periodo contable 2025 05, del 01.05.2025 al 31.05.2025";
    // With --fecha the period follows from the date, so those cases use a year that has no period.
    // A request carries period and date separately and can therefore pair May with a day of June.
    const struct {
        std::vector<std::string> arguments;
        // Refers to one of the two texts above, which outlive the table.
        const std::string& why;
    } cases[] = {
        {{"consolidar", "--fecha", "9999-12-31"}, none},
        {{"anual", "--fecha", "9999-12-31", "--concepto", "CESA"}, none},
        {{"consolidar", "--solicitud", RunRequest{"2025", "05", june, "Por Concepto", "DIFE"}.text()}, in_may},
        {{"consolidar", "--solicitud", RunRequest{"2025", "05", june, "Global"}.text()}, in_may},
        {{"contabilizar", "--solicitud", PostingRequest{"2025", "05", june}.text()}, in_may},
    };
    for (const auto& c : cases) {
        const Finished finished = tarv(sandbox, c.arguments);
        EXPECT_EQ(finished.status, 1) << join(c.arguments, " ") << '\n' << finished.out;
        EXPECT_THAT(finished.err, HasSubstr(c.why)) << join(c.arguments, " ");
    }
    EXPECT_THAT(written_rows(sandbox.db()), ElementsAreArray(before));
}

TEST_P(Tarv, ADateThatTwoPeriodsOfTheCompanyHoldRefusesTheRunAndThePostingAsAMissingPeriodDoes) {
    ASSERT_EQ(tarv(sandbox, {"consolidar", "--fecha", "2025-06-30"}).status, 0);
    const std::vector<std::string> before = written_rows(sandbox.db());
    // A period stored twice alike is one period.
    sandbox.db().execute("INSERT INTO CPC SELECT * FROM CPC WHERE ANO = '2025' AND MES = '06'");
    EXPECT_EQ(tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "DIFE"}).status, 0);
    EXPECT_THAT(written_rows(sandbox.db()), ElementsAreArray(before));

    // July now begins on 25 June, so 30 June falls in both periods. The doubled June is still
    // there, yet the message names it once.
    sandbox.db().execute("UPDATE CPC SET FECHAINI = '2025-06-25' WHERE ANO = '2025' AND MES = '07'");
    const std::string why =
        "La fecha 30.06.2025 cae en el periodo contable 2025 06 y en el periodo contable 2025 07 "
        "de la compañía 01\n";
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"consolidar", "--fecha", "2025-06-30"},
             {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"},
             {"contabilizar", "--fecha", "2025-06-30"},
         }) {
        const Finished finished = tarv(sandbox, arguments);
        EXPECT_EQ(finished.status, 1) << join(arguments, " ") << '\n' << finished.out;
        // Compared whole, so a second message or a repeated one fails too.
        EXPECT_EQ(finished.err, why) << join(arguments, " ");
    }
    EXPECT_THAT(written_rows(sandbox.db()), ElementsAreArray(before));
}

TEST_P(Tarv, ALastAnnualConsolidationAfterTheRunOrAgesAwayRefusesEverySeveranceConceptAndIsNamed) {
    const std::vector<std::string> every = {"CESA", "CES1", "CES2", "CES3", "CES4", "CES5"};
    // The same column is refused for different reasons: later than the run, equal to its date, or
    // so old that it is taken for badly written instead of for an early date.
    const struct {
        std::string change;
        std::vector<std::string> concepts;
        std::string why;
    } cases[] = {
        {"UPDATE PCE SET F_ULT_CONS = '9999-12-31'", every,
         "PCE:F_ULT_CONS 31.12.9999 es posterior a la fecha de consolidacion 30.06.2025"},
        {"UPDATE PCE SET F_ULT_CONS = '0001-01-01'", every, "Fecha mal escrita en PCE:F_ULT_CONS '0001-01-01'"},
        // A partial run on the day of the last annual one would open again the year that it closed.
        {"UPDATE PCE SET F_ULT_CONS = '2025-06-30'", every,
         "PCE:F_ULT_CONS 30.06.2025 es la fecha de consolidacion: la ultima anual ya la cerro"},
        // The general policy's own setting takes the place of the row's date, and is named instead.
        {fmt::format("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('CESA', 'Pmc:F_Ult_Cons', '{}')",
                     Date{2025y / 7 / 31}.number()),
         {"CESA"},
         "Pmc:F_Ult_Cons 31.07.2025 es posterior a la fecha de consolidacion 30.06.2025"},
    };
    for (const auto& c : cases) {
        // Undoes the date of the case before. The setting that the last case inserts is not
        // undone, so that case has to stay last.
        sandbox.db().execute("UPDATE PCE SET F_ULT_CONS = '2024-12-31'");
        sandbox.db().execute(c.change);
        const std::vector<std::string> before = written_rows(sandbox.db());
        for (const std::string& concepto : c.concepts) {
            const Finished finished = tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", concepto});
            EXPECT_EQ(finished.status, 1) << concepto << ' ' << c.change << '\n' << finished.out;
            EXPECT_THAT(finished.err, HasSubstr(c.why)) << concepto;
        }
        // Compared once after all the concepts of the case, so a row written by one of them shows
        // here.
        EXPECT_THAT(written_rows(sandbox.db()), ElementsAreArray(before)) << c.change;
    }
}

TEST_P(Tarv, APceRowThatIsNotTheOneOfTheCompanyRefusesTheSeveranceConceptsNamingIt) {
    const struct {
        const char* change;
        std::vector<std::string> concepts;
        std::string why;
    } cases[] = {
        {"INSERT INTO PCE SELECT * FROM PCE",
         {"CESA", "CES1", "CES2", "CES3", "CES4", "CES5"},
         "PCE tiene mas de una fila: la compañía lleva una sola"},
        // The older policies refuse it in their own words.
        {"UPDATE PCE SET CPTO_CES_PAR = 'ZZZZ'", {"CESA"}, "PCE:CPTO_CES_PAR 'ZZZZ' no es un concepto de CPT"},
    };
    for (const auto& c : cases) {
        // A new company for each case, because neither a doubled row nor a changed concept is put
        // back.
        Sandbox fresh{GetParam(), Sandbox::Reach::others_too};
        ASSERT_EQ(tarv(fresh, {"iniciar", "--ejemplo", "12"}).status, 0);
        fresh.db().execute(c.change);
        const std::vector<std::string> before = written_rows(fresh.db());
        for (const std::string& concepto : c.concepts) {
            const Finished finished = tarv(fresh, {"consolidar", "--fecha", "2025-06-30", "--concepto", concepto});
            EXPECT_EQ(finished.status, 1) << concepto << ' ' << c.change << '\n' << finished.out;
            EXPECT_EQ(finished.err, c.why + "\n") << concepto;
        }
        // The refusal must stop at the concepts that read PCE; the service bonus still runs.
        EXPECT_EQ(tarv(fresh, {"consolidar", "--fecha", "2025-06-30", "--concepto", "PRIM"}).status, 0) << c.change;
        // A superset and not equality: the bonus may add its rows, but none that stood before may
        // be gone.
        EXPECT_THAT(written_rows(fresh.db()), testing::IsSupersetOf(before)) << c.change;
    }
}

TEST_P(Tarv, ASettingWithWhichEveryEmployeeWouldFailRefusesTheConceptOnceNamingIt) {
    const std::string above_zero = "no es un numero mayor que 0";
    const struct {
        std::string concepto, variable, value;
        // Null when the case needs only the one setting. Which value it gets is decided in the
        // loop: S for Pmc:Npag, Q for the other.
        const char* also = nullptr;  // Another setting of the concept.
        // False where the second setting makes the first one harmless, so the run must go on.
        bool refused = true;
        std::string why = "";  // What the value is not; a number above 0 if blank.
    } cases[] = {
        {"PRIM", "Pmc:Dias_Pag", "0"},
        {"PRIM", "Pmc:Dias_Pag", "-1500"},
        {"PSEM", "Pmc:Dias_Pag", ""},
        {"PESP", "Pmc:Dias_Pag", "0"},
        {"AUXE", "Pmc:porc_Pag", "-50"},
        {"VACP", "Pmc:Prim_Vac", "0"},
        {"CESA", "Pmc:ClaseSal", "X", nullptr, true, "no es M, D ni H"},
        // Nobody is liquidated, so no employee would fail.
        {"PRIM", "Pmc:Dias_Pag", "0", "Pmc:Npag", false},
        {"CESA", "Pmc:ClaseSal", "X", "Pmc:Npag", false},
        // A five-yearly bonus without days pays 13, as the setting says.
        {"PESP", "Pmc:Dias_Pag", "0", "Pmc:TipConsol", false},
    };
    for (const auto& c : cases) {
        Sandbox fresh{GetParam(), Sandbox::Reach::others_too};
        ASSERT_EQ(tarv(fresh, {"iniciar", "--ejemplo", "12"}).status, 0);
        // Deletes before inserting, so it does not matter whether the sample company already has
        // the setting, and there is never a second row for it.
        const auto set = [&](const std::string& variable, const std::string& value) {
            fresh.db().execute({"DELETE FROM CVR WHERE CONCEPTO = ? AND VARIABLE_ = ?", c.concepto, variable});
            fresh.db().execute(
                {"INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES (?, ?, ?)", c.concepto, variable, value});
        };
        set(c.variable, c.value);
        // Compared as a string_view, since comparing two plain character pointers would compare
        // addresses.
        if (c.also) set(c.also, std::string_view{c.also} == "Pmc:Npag" ? "S" : "Q");
        const std::vector<std::string> before = written_rows(fresh.db());
        const Finished finished = tarv(fresh, {"consolidar", "--fecha", "2025-06-30", "--concepto", c.concepto});
        const std::string shown = c.concepto + ' ' + c.variable + " '" + c.value + "'";
        if (!c.refused) {
            // Not 1, instead of exactly 0: a run that ends with single employees in error, status
            // 3, was not refused either.
            EXPECT_NE(finished.status, 1) << shown << '\n' << finished.err;
            EXPECT_THAT(finished.err, Not(HasSubstr("en el concepto " + c.concepto))) << shown;
            continue;
        }
        EXPECT_EQ(finished.status, 1) << shown;
        EXPECT_THAT(finished.out, testing::EndsWith(": no se consolidó, rechazado\n")) << shown;
        // The whole error output is one message, however many employees there are. For PRIM with 0
        // it reads "Variable sin valor en el concepto PRIM: Pmc:Dias_Pag '0' no es un numero mayor
        // que 0"; for CESA with X it begins "Variable mal escrita" and ends "'X' no es M, D ni H".
        EXPECT_EQ(finished.err,
                  concat(c.why.empty() ? "Variable sin valor" : "Variable mal escrita", " en el concepto ", c.concepto,
                         ": ", c.variable, " '", c.value, "' ", c.why.empty() ? above_zero : c.why, "\n"));
        EXPECT_THAT(written_rows(fresh.db()), ElementsAreArray(before)) << shown;
    }
}

TEST_P(Tarv, AnOlderDatabaseGetsTheIndexOfThePayWhoseDateMeansNothingAsItIsOpenedAndItsRowsAreJudged) {
    const bool sqlite = GetParam() == sql::Engine::sqlite;
    sql::Database& db = sandbox.db();
    // Each engine is asked in its own catalogue; either query gives a row only while the index
    // exists.
    const std::string index = sqlite ? "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'ACULLAVE2'"
                                     : "SELECT 1 WHERE to_regclass('ACULLAVE2') IS NOT NULL";
    ASSERT_TRUE(db.exists(index));
    // Dropping the index makes the database look like one from before it had it.
    db.execute("DROP INDEX ACULLAVE2");
    // PostgreSQL takes no such text in a date column: its date that means nothing is none at all, or past the years.
    db.execute(std::string{"UPDATE ACU SET FECHA = "} + (sqlite ? "'2019-02-29'" : "NULL") +
               " WHERE EMPLEADO = '0000004' AND MES = '07'");
    const std::vector<std::string> run = {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"};
    // Holds with and without the index, so the index may change how the rows are found but not
    // what is said of them. Status 3 means that the run was done with employees in error.
    const auto judged = [&](const Finished& finished) {
        EXPECT_EQ(finished.status, 3) << finished.err;
        EXPECT_THAT(finished.err, HasSubstr(sqlite ? "Fecha mal escrita en ACU:FECHA '2019-02-29' Empleado 0000004"
                                                   : "Fecha vacia en ACU:FECHA Empleado 0000004"));
    };
    if (!sqlite) {
        // A user who may change the rows but not the tables runs without it, until the tables' owner opens the
        // database.
        const std::string& address = sandbox.address();
        // %3D is an encoded equals sign; the schema is what follows the last one, three characters
        // further on.
        const std::string schema = address.substr(address.rfind("%3D") + 3);
        // Roles belong to the whole PostgreSQL server and not to a schema, so the name is built
        // from the schema to keep sandboxes from sharing one.
        const std::string writer = schema + "_escribe";
        // Rights over the rows and sequences, but no ownership: PostgreSQL lets only a table's
        // owner, or a superuser, create an index on it.
        for (const std::string& grant :
             {"CREATE ROLE " + writer + " LOGIN", "GRANT USAGE ON SCHEMA " + schema + " TO " + writer,
              "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + schema + " TO " + writer,
              "GRANT USAGE ON ALL SEQUENCES IN SCHEMA " + schema + " TO " + writer})
            db.execute(grant);
        std::vector<std::string> command = tarv_command(sandbox, run);
        const std::size_t user = command[2].find("user=") + 5;
        // Replaces the value between "user=" and the next ampersand. If no ampersand follows, the
        // count comes out larger than the rest of the text and replace stops at its end.
        command[2].replace(user, command[2].find('&', user) - user, writer);
        judged(run_program(command));
        // The run gave its result although it could not create the index, and did not fail for it.
        EXPECT_FALSE(db.exists(index));
        // PostgreSQL refuses to drop a role that still holds privileges, so these go first.
        db.execute("DROP OWNED BY " + writer);
        db.execute("DROP ROLE " + writer);
    }
    // Now as the owner of the tables, whose opening of the database brings the index back.
    judged(tarv(sandbox, run));
    EXPECT_TRUE(db.exists(index));
}

TEST_P(Tarv, EachCommandsHelpIsInSpanish) {
    for (const char* command : {"iniciar", "consolidar", "anual", "contabilizar"}) {
        const Finished help = tarv(sandbox, {command, "--help"});
        // The English heading is looked for as well, since a help text translated only in part
        // would still have the Spanish one.
        EXPECT_THAT(help.out, testing::AllOf(HasSubstr("\nOpciones:\n  -h,--help"), Not(HasSubstr("Options"))))
            << command;
    }
}

TEST_P(Tarv, CountsTheEmployeesHiredAfterTheRunsDate) {
    // Two employees join fifteen days after the run's date of 30 June.
    sandbox.db().execute("UPDATE EMP SET F_ANTIGUEDAD = '2025-07-15' WHERE EMPLEADO IN ('0000002', '0000005')");
    for (const char* concepto : {"CESA", "PRIM", "VACA"}) {
        const Finished finished = tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", concepto});
        EXPECT_THAT(finished.out, HasSubstr(", 2 empleados sin ingresar a la fecha")) << finished.err;
    }
    // Neither of the two is in this range, so the phrase is left out altogether instead of
    // counting zero.
    EXPECT_THAT(tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "PRIM", "--desde", "0000003",
                               "--hasta", "0000004"})
                    .out,
                Not(HasSubstr("sin ingresar")));
}

TEST_P(Tarv, NamesTheEmployeeInErrorAndCountsTheRest) {
    // No payroll class 99 is defined, so the first employee cannot be calculated while the second
    // can.
    sandbox.db().execute("UPDATE EMP SET CLASE_NOM = '99' WHERE EMPLEADO = '0000001'");
    const Finished finished = tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA", "--desde",
                                             "0000001", "--hasta", "0000002"});
    // The error does not stop the run: the second employee is stored and the status becomes 3. The
    // total is his alone, 4,050,000 x 178 / 360 = 2,002,500.
    EXPECT_EQ(finished.status, 3);
    // 178 days at 4,050,000 a month.
    EXPECT_EQ(finished.out,
              "CESA SCEGN: 1 fila, total 2,002,500, 1 empleado con error, 1 fila de CES\n"
              "INTC (con CESA SCEGN): 1 fila, total 118,815\n");
    EXPECT_THAT(finished.err, HasSubstr("Empleado sin Nomina Definida 0000001"));
}

TEST_P(Tarv, SaysALineForEachConceptThatARunWritesWithThatConceptsOwnRows) {
    // 178 days at 4,050,000 a month, and their interest at 12 % a year over the same days: 240,300 x 178 / 360.
    EXPECT_EQ(tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA", "--desde", "0000002",
                             "--hasta", "0000002"})
                  .out,
              "CESA SCEGN: 1 fila, total 2,002,500, 0 empleados con error, 1 fila de CES\n"
              "INTC (con CESA SCEGN): 1 fila, total 118,815\n");

    const Finished vacations = tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "VACP"});
    const std::vector<std::string> lines = split(vacations.out, '\n');
    // Two lines and the empty piece after the last line break.
    ASSERT_EQ(lines.size(), 3) << vacations.out;
    EXPECT_THAT(lines[0], testing::StartsWith("VACP SPVGA: "));
    EXPECT_THAT(lines[1], testing::StartsWith("PRVA (con VACP SPVGA): "));
    for (const std::string& line : {lines[0], lines[1]}) {
        const std::string concepto = line.substr(0, 4);
        // A statement without its beginning, so the count and the sum below share one condition
        // and one bound value and cannot drift apart.
        const sql::Statement stored{"FROM ECS WHERE CONCEPTO = ? AND F_CONS = '2025-06-30'", concepto};
        const std::int64_t rows = sandbox.db().integer("SELECT COUNT(*) " + stored);
        // Without this, a concept that wrote nothing would pass with zero rows and a total of
        // zero.
        EXPECT_GT(rows, 0) << concepto;
        const double total = std::stod(sandbox.db().texts("SELECT SUM(VLRSLDACT) " + stored).at(0));
        // The line has to agree with the table itself, formatted by the same amount() that a user
        // would see, so rows of one concept counted under the other would show.
        EXPECT_THAT(line, HasSubstr(fmt::format(": {} filas, total {}", rows, amount(total))));
    }
}

TEST_P(Tarv, AServiceThatNoTableCoversIsTracedAndIsNoError) {
    // The indemnity tables start at a year of service, and neither seniority bonus names its table.
    sandbox.db().execute("DELETE FROM TAG WHERE CLASE_ANTG IN ('IL', 'IA') AND LIMITE_INF = 0");
    sandbox.db().execute("UPDATE CVR SET DATO = '' WHERE VARIABLE_ = 'TablaAntg'");
    // The reason is written only to the run log and only when tracing, so each of the three
    // concepts gets its setting.
    sandbox.db().execute(
        "INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('INDM', 'Pmc:Debug', '1'), "
        "('PANT', 'Pmc:Debug', '1'), ('PANV', 'Pmc:Debug', '1')");
    const Finished finished = tarv(sandbox, {"consolidar", "--fecha", "2025-06-30"});
    // Nobody counts as in error, or the status would be 3. The severance indemnity may still write
    // rows for those with longer service, which is why its line is matched by a pattern.
    EXPECT_EQ(finished.status, 0) << finished.out << finished.err;
    EXPECT_THAT(finished.out, HasSubstr("PANT SPRAN: 0 filas, total 0, 0 empleados con error\n"));
    EXPECT_THAT(finished.out, HasSubstr("PANV SPRV1: 0 filas, total 0, 0 empleados con error\n"));
    EXPECT_THAT(finished.out,
                testing::ContainsRegex("INDM SINDM: [0-9]+ filas, total [0-9,.]+, 0 empleados con error\n"));
    const std::string log = read_file(sandbox.folder() / "RRU.txt");
    EXPECT_THAT(log, HasSubstr(" No Liquidado por No encontrado en Tabla "));
    EXPECT_THAT(log, HasSubstr(" No liquidado por Tabla de Antiguedad "));
}

/// The rows of the run log that show the statements sent and where each policy starts.
std::vector<std::string> statement_rows(const std::string& log) {
    std::vector<std::string> rows;
    // The blanks at the start are part of what is matched: one before EJECUTAR, two before
    // iniciando. Rows that merely contain such a word further on are left out.
    for (const std::string& row : split(log, '\n'))
        if (row.starts_with("SELECT ") || row.starts_with("DELETE ") || row.starts_with(" EJECUTAR PROCESO ") ||
            row.starts_with("  iniciando "))
            rows.push_back(row);
    return rows;
}

TEST_P(Tarv, TheRunLogShowsEveryStatementOfTheLaunchWithItsValues) {
    using testing::AllOf;
    using testing::EndsWith;
    using testing::StartsWith;
    // Only the end of the row is compared, so a column added to the selection does not break the
    // test, while a changed condition or order does.
    const auto concept_row = [](const std::string& concepto) {
        return EndsWith(" FROM CPT WHERE CPT.POL_CONSOL > ' ' AND CPT.CONCEPTO = '" + concepto +
                        "' ORDER BY CPT.CONCEPTO");
    };
    // The name is filled to 25 characters, and the listing's file name joins the process and the
    // user.
    const auto opening_row = [&](const std::string& proceso) {
        return "  iniciando " + padded(proceso, 25) + " lomb:tmpfile " +
               (sandbox.folder() / (proceso + Sandbox::user + ".txt")).string();
    };
    // What all the expected deletions begin with: the year, the month and the date of the run. The
    // concept and the selection of employees are appended to it in each case.
    const std::string slice = "DELETE FROM ECS WHERE ECS.ANO = '2025' AND ECS.MES = '06' AND ECS.F_CONS = '2025-06-30'";
    const std::string range = "EMP.EMPLEADO >= '0000002' AND EMP.EMPLEADO <= '0000003'";
    // The range stands twice, once on ECS itself and once through EMP. Rows with ESTADO 2 are
    // excluded, so a new run leaves them in place.
    const std::string range_deletion =
        " AND ECS.EMPLEADO BETWEEN '0000002' AND '0000003' AND EXISTS (SELECT 1 FROM EMP WHERE EMP.EMPLEADO = "
        "ECS.EMPLEADO AND " +
        range + ") AND ECS.ESTADO <> '2'";
    // The range's own selection: no retirement limit, in code order.
    const auto range_read = AllOf(StartsWith("SELECT EMP.EMPLEADO, "),
                                  EndsWith(" FROM EMP WHERE " + range + " ORDER BY EMP.EMPLEADO LIMIT 1000"));
    // 90 days of "Pmc:limiteRetiro" before 30 June; a leaving date that cannot be meant, or none, is kept, to be
    // judged.
    const std::string not_retired_before = "(EMP.ESTADO <> 'R' OR EMP.F_RETIRO >= '2025-04-01' OR (" +
                                           sql::not_a_meant_date(GetParam(), "EMP.F_RETIRO") +
                                           " OR EMP.F_RETIRO < '1901-01-01'))";
    // Between them the cases cover a range, a classification and no selection at all. The quote in
    // ccosto=1' must come out doubled, as '1''', or it would end the text early. Without a
    // selection the deletion still asks that the employee exists in EMP.
    const struct {
        std::vector<std::string> arguments;
        // Sets Pmc:PruebaConsol. With S the launcher counts the selected employees before starting
        // the policy, and that count is a further row of the log.
        bool prueba_consol;
        std::vector<testing::Matcher<std::string>> rows;
    } cases[] = {
        {{"--concepto", "PVCO", "--desde", "0000002", "--hasta", "0000003"},
         false,
         {concept_row("PVCO"), " EJECUTAR PROCESO SPRVA Por App - VORTA ", opening_row("SPRVA"),
          slice + " AND ECS.CONCEPTO = 'PVCO'" + range_deletion, range_read}},
        // The launcher's count of the selection already shows the range.
        {{"--concepto", "VEXT", "--desde", "0000002", "--hasta", "0000003"},
         true,
         {concept_row("VEXT"), "SELECT COUNT(*) FROM EMP WHERE " + range, " EJECUTAR PROCESO SVEXT Por App - VORTA ",
          opening_row("SVEXT"), slice + " AND ECS.CONCEPTO = 'VEXT'" + range_deletion}},
        {{"--concepto", "PVPA", "--clasifica", "ccosto=1'..6"},
         true,
         {concept_row("PVPA"),
          "SELECT COUNT(*) FROM EMP WHERE " + not_retired_before + " AND EMP.CCOSTO >= '1''' AND EMP.CCOSTO <= '6'",
          " EJECUTAR PROCESO SVPRG Por App - VORTA ", opening_row("SVPRG"),
          slice + " AND ECS.CONCEPTO = 'PVPA' AND EXISTS (SELECT 1 FROM EMP WHERE EMP.EMPLEADO = ECS.EMPLEADO AND " +
              not_retired_before + " AND EMP.CCOSTO >= '1''' AND EMP.CCOSTO <= '6') AND ECS.ESTADO <> '2'"}},
        {{"--concepto", "VEXT"},
         false,
         {concept_row("VEXT"), " EJECUTAR PROCESO SVEXT Por App - VORTA ", opening_row("SVEXT"),
          slice + " AND ECS.CONCEPTO = 'VEXT' AND EXISTS (SELECT 1 FROM EMP WHERE EMP.EMPLEADO = ECS.EMPLEADO) AND "
                  "ECS.ESTADO <> '2'"}},
    };
    for (const auto& c : cases) {
        sandbox.db().execute("DELETE FROM VSV WHERE IDVARIABLE = 'Pmc:PruebaConsol'");
        sandbox.db().execute(
            {"INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Pmc:PruebaConsol', ?)", c.prueba_consol ? "S" : "N"});
        // Leaves only the rows of this launch in the log, whatever was there from the case before.
        std::filesystem::remove(sandbox.folder() / "RRU.txt");
        std::vector<std::string> arguments = {"consolidar", "--fecha", "2025-06-30"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished finished = tarv(sandbox, arguments);
        ASSERT_EQ(finished.status, 0) << finished.err;

        // Each launch reads VSY first, and then come the rows of the case. The comparison takes
        // all the rows in order, so a statement too many fails as surely as a missing one.
        std::vector<testing::Matcher<std::string>> expected = {
            AllOf(StartsWith("SELECT VSY."), EndsWith(" FROM VSY LIMIT 1"))};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_THAT(statement_rows(read_file(sandbox.folder() / "RRU.txt")), ElementsAreArray(expected))
            << join(c.arguments, " ");
    }
}

TEST_P(Tarv, ARefusedUserLeavesTheRunLogAsItWas) {
    const std::filesystem::path log = sandbox.folder() / "RRU.txt";
    const std::vector<std::string> commands[] = {
        {"consolidar", "--fecha", "2025-06-30"},
        {"consolidar", "--solicitud", "2025xx"},  // Not even read.
        {"anual", "--fecha", "2025-12-31", "--concepto", "CESA"},
        {"contabilizar", "--fecha", "2025-06-30"},
    };
    // Two ways to have no permission: a row that grants nothing, and no row at all.
    for (const char* refusal : {"UPDATE DER SET A_ADI = 0, A_MOD = 0, A_BOR = 0", "DELETE FROM DER"}) {
        // Gives the user back the rights that the round before took away; without them the next
        // run could not succeed.
        iniciar(sandbox.db(), Sandbox::user);
        ASSERT_EQ(tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"}).status, 0);
        const std::string before = read_file(log);
        // Makes sure that there is a log worth preserving, since comparing two empty texts would
        // prove nothing.
        ASSERT_THAT(before, HasSubstr("TERMINO DE EJECUTAR SCEGN"));
        sandbox.db().execute(refusal);

        for (const auto& command : commands) {
            const Finished finished = tarv(sandbox, command);
            EXPECT_EQ(finished.status, 1) << refusal << '\n' << join(command, " ");
            EXPECT_THAT(finished.err, HasSubstr("no tiene permiso para ejecutar"));
            EXPECT_EQ(read_file(log), before) << refusal << '\n' << join(command, " ");
        }
        // The other half of the rule: where there is no log, a refused run must not create one
        // either.
        std::filesystem::remove(log);
        EXPECT_EQ(tarv(sandbox, commands[0]).status, 1);
        EXPECT_FALSE(exists(log)) << refusal;
    }
}

TEST_P(Tarv, WritesNothingThroughALinkAndSweepsTheDraftsOfKilledRuns) {
    // Its folder stands for a place outside the work folder, with a file that the run has no
    // business touching.
    const Sandbox outside;
    const std::filesystem::path target = outside.folder() / "nomina.txt";
    std::ofstream{target} << "ajeno\n";
    const std::filesystem::path log = sandbox.folder() / "RRU.txt";
    create_symlink(target, log);
    const auto before = written_rows(sandbox.db());

    const std::vector<std::string> cesa = {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"};
    const Finished linked = tarv(sandbox, cesa);
    EXPECT_EQ(linked.status, 1);
    EXPECT_THAT(linked.err, HasSubstr(log.string() + ": es un enlace simbólico"));
    EXPECT_EQ(read_file(target), "ajeno\n");
    // The run was refused before it stored anything, not after its log could not be opened.
    EXPECT_EQ(written_rows(sandbox.db()), before);

    // A draft whose writer is gone is swept; one whose writer lives, this test, is left alone.
    std::filesystem::remove(log);
    const std::string listing = (sandbox.folder() / "Scegnana.txt").string();
    // A child that ends at once gives a process number that was real and is now gone. It leaves by
    // _exit so as not to run the exit handlers or write the buffers that it shares with the test.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    // Until it is waited for, an ended child still occupies its number and would pass for a living
    // writer.
    waitpid(gone, nullptr, 0);
    // A draft carries its writer's process number between the listing's name and .tmp, which is
    // how the sweep can tell whose it is.
    const std::string abandoned = fmt::format("{}.{}.tmp", listing, gone);
    const std::string living = fmt::format("{}.{}.tmp", listing, getpid());
    for (const std::string& draft : {abandoned, living}) std::ofstream{draft} << "a medias";
    EXPECT_EQ(tarv(sandbox, cesa).status, 0);
    EXPECT_FALSE(exists(std::filesystem::path{abandoned}));
    EXPECT_TRUE(exists(std::filesystem::path{living}));
    EXPECT_THAT(read_file(listing), HasSubstr("0000001"));
    // With the link gone the same command stores its rows, so it was the link that stopped the
    // first run.
    EXPECT_NE(written_rows(sandbox.db()), before);
}

TEST_P(Tarv, OpensTheRunLogAndItsSettingsOnlyAsPlainFilesOfTheirOwnAndSaysWhyNot) {
    const bool sqlite = GetParam() == sql::Engine::sqlite;
    const Sandbox outside;
    const std::filesystem::path theirs = outside.folder() / "nomina.txt", database = sandbox.folder() / "vorta.db";
    // Returns a function that holds its own copy of the target, so the table can keep it and call
    // it later with the place of the link.
    const auto hard_link_to = [](const std::filesystem::path& target) {
        return [=](const std::filesystem::path& at) { create_hard_link(target, at); };
    };
    // Opening a pipe that nobody writes to would block, so the program has to look at what the
    // file is before it opens it for reading.
    const auto pipe = [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); };
    const struct {
        std::string name;
        // The braces stand for the file's path, filled in when the message is compared.
        std::function<void(const std::filesystem::path&)> make;
        std::string told;
    } cases[] = {
        {"RRU.txt", hard_link_to(database), "No se puede usar {}: es un archivo de la base de datos"},
        {"RRU.txt", hard_link_to(theirs), "No se pudo escribir {}: tiene otros nombres (enlaces duros)"},
        {"RRU.txt", pipe, "No se pudo escribir {}: no es un archivo común"},
        {"VORTA.INI", hard_link_to(database), "No se puede usar {}: es un archivo de la base de datos"},
        {"VORTA.INI", pipe, "No se puede leer {}: no es un archivo común"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.told);
        // PostgreSQL keeps no database file in the work folder, so there is nothing to link to in
        // these cases.
        if (!sqlite && c.told.find("base de datos") != std::string::npos) continue;
        std::ofstream{theirs} << "ajeno\n";
        const std::filesystem::path file = sandbox.folder() / c.name;
        c.make(file);
        const auto before = written_rows(sandbox.db());
        const auto size = sqlite ? file_size(database) : 0;

        std::vector<std::string> command = tarv_command(sandbox, {"consolidar", "--fecha", "2025-06-30"});
        command.insert(command.begin(), {"timeout", "30"});  // a pipe that is waited on fails the test
        const Finished finished = run_program(command);
        EXPECT_EQ(finished.status, 1) << finished.err;
        EXPECT_THAT(finished.err, HasSubstr(fmt::format(fmt::runtime(c.told), file.string())));
        EXPECT_EQ(read_file(theirs), "ajeno\n");
        EXPECT_EQ(written_rows(sandbox.db()), before);
        if (sqlite) {
            // A text appended through the link would make the file longer, and one written over
            // its beginning would fail the integrity check below.
            EXPECT_EQ(file_size(database), size);
            EXPECT_THAT(sandbox.db().texts("PRAGMA integrity_check"), ElementsAreArray({"ok"}));
        }
        // Removes only this name; the linked file keeps its other one, and the next case finds the
        // place free.
        std::filesystem::remove(file);
    }
}

TEST_P(Tarv, TellsOfEachConceptAsSoonAsItIsStoredEvenIntoAFileAndWhenKilledLater) {
    Process run{tarv_command(sandbox, {"consolidar", "--fecha", "2025-06-30"})};
    // Looks every millisecond, so that the kill comes soon after the first line and most likely
    // well before the last. The 60 s end the wait if no line ever comes.
    for (const auto give_up = std::chrono::steady_clock::now() + 60s;
         run.out_so_far().find('\n') == std::string::npos && std::chrono::steady_clock::now() < give_up;)
        std::this_thread::sleep_for(1ms);
    // A process cannot catch SIGKILL, so nothing still in its buffers gets out; what is read
    // afterwards had been written before.
    run.kill(SIGKILL);
    const Finished killed = run.wait();
    // The usual form for death by a signal: 128 + 9 = 137. Another status would mean that the run
    // ended by itself.
    EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.out;

    std::vector<std::string> lines = split(killed.out, '\n');
    // Drops the piece after the last line break, which is empty or a line cut short by the kill.
    lines.pop_back();
    ASSERT_THAT(lines, Not(testing::IsEmpty()));
    // Fewer lines than there are concepts to run shows that the kill came in the middle.
    EXPECT_LT(lines.size(), sandbox.db().integer("SELECT COUNT(*) FROM CPT WHERE POL_CONSOL > ' '"));
    for (const std::string& line : lines) {
        EXPECT_THAT(line, HasSubstr(" filas, total "));
        const std::string concepto = line.substr(0, line.find(' '));
        // A line may be shown only once its rows are stored. One printed before its commit could
        // name a concept that the kill then undid.
        EXPECT_TRUE(sandbox.db().exists(
            {"SELECT 1 FROM ECS WHERE CONCEPTO = ? AND F_CONS = ?", concepto, Date{2025y / 6 / 30}}))
            << line;
    }
}

TEST_P(Tarv, SaysWhatItWaitsForAndGivesUpAtItsLimit) {
    std::ofstream{sandbox.folder() / "VORTA.INI"} << "[BaseDeDatos]\nEspera = 5\n";
    // What another program does that holds the lock that a run needs, and how the notice names it. On SQLite a
    // reader holds up a writer only in a rollback journal, which the rest of the payroll may have left the file in.
    struct Hold {
        std::vector<std::string> statements;
        std::string awaited;
        // Null leaves the journal as it is. The reader's case needs DELETE, because in write-ahead
        // mode readers do not hold up a writer.
        const char* journal = nullptr;
    };
    std::vector<Hold> holds = {{{"BEGIN IMMEDIATE"}, "otro programa que escribe en .*vorta.db"},
                               {{"BEGIN", "SELECT COUNT(*) FROM EMP"}, "otro programa que lee .*vorta.db", "DELETE"}};
    // On PostgreSQL one case holds an advisory lock keyed by the table ECS and the other the row
    // of a single employee, so the run is held up once by a whole-table agreement and once by an
    // ordinary row lock.
    if (GetParam() == sql::Engine::postgresql)
        holds = {
            {{"BEGIN", "SELECT pg_advisory_xact_lock(1448038996, CAST(CAST(to_regclass('ecs') AS OID) AS INTEGER))"},
             "la sesión [0-9]+ de [a-z]+"},
            {{"BEGIN", "SELECT 1 FROM EMP WHERE EMPLEADO = '0000005' FOR UPDATE"}, "la sesión [0-9]+ de [a-z]+"}};

    for (const Hold& hold : holds) {
        // Changed before the holder connects, since SQLite cannot leave write-ahead mode while
        // another connection has the file open.
        if (hold.journal) sandbox.db().execute(std::string{"PRAGMA journal_mode = "} + hold.journal);
        const std::string notice = "^Esperando a " + hold.awaited + ": 3 s; se deja de esperar a los 5 s\n";
        // First the run has to give up, then, with the same hold, it has to finish once the lock
        // is freed.
        for (const bool released : {false, true}) {
            SCOPED_TRACE(testing::Message() << hold.statements.back() << (released ? ", released" : ""));
            const auto before = written_rows(sandbox.db());
            auto holder = sql::open(sandbox.address());
            for (const std::string& statement : hold.statements) holder->execute(statement);

            const auto start = std::chrono::steady_clock::now();
            Process run{tarv_command(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"})};
            while (run.err_so_far().find('\n') == std::string::npos && std::chrono::steady_clock::now() - start < 20s)
                std::this_thread::sleep_for(20ms);
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
            // Closing the connection rolls back its open transaction and with it frees the lock.
            if (released) holder.reset();
            const Finished finished = run.wait();
            const auto ended = std::chrono::steady_clock::now() - start;
            holder.reset();

            EXPECT_THAT(finished.err, testing::ContainsRegex(notice));
            if (released) {
                EXPECT_EQ(finished.status, 0) << finished.err;
                EXPECT_THAT(finished.out, testing::StartsWith("CESA SCEGN: 10 filas"));
                continue;
            }
            EXPECT_EQ(finished.status, 1);
            EXPECT_EQ(finished.out, "CESA SCEGN: no se consolidó, falló\n");
            EXPECT_THAT(finished.err, HasSubstr(", y se dejó de esperar a los 5 s"));
            EXPECT_GE(ended, 5s);
            EXPECT_LT(ended, 10s);
            // Giving up undoes whatever the run had begun, so a repeated run starts from the same
            // rows.
            EXPECT_EQ(written_rows(sandbox.db()), before);
        }
    }
}

TEST(TarvFiles, AUserNameCannotLeaveTheWorkFolderAndAMissingDatabaseIsNotCreated) {
    const Sandbox sandbox;
    const auto run = [&](std::vector<std::string> arguments) {
        // The user's name is made of path parts: used as it stands in a file name, it would lead
        // two folders up.
        arguments.insert(arguments.begin(), {built_program("tarv"), "--db", sandbox.folder() / "x.db", "--usuario",
                                             "/../../a", "--trabajo", sandbox.folder()});
        return run_program(arguments).status;
    };
    EXPECT_EQ(run({"consolidar", "--fecha", "2025-06-30"}), 1);
    // SQLite creates a missing file by default when it opens one, so a mistyped name would
    // otherwise leave an empty database behind. Only iniciar, below, may make it.
    EXPECT_FALSE(exists(sandbox.folder() / "x.db"));
    EXPECT_EQ(run({"iniciar", "--ejemplo", "2"}), 0);
    EXPECT_EQ(run({"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"}), 0);
    // Each slash has become an underscore, so /../../a turns into _.._.._a and the listing stays
    // in the work folder.
    EXPECT_TRUE(exists(sandbox.folder() / "Scegn_.._.._a.txt"));
}

TEST(TarvFiles, ADatabaseNamedAsTheRunLogIsNeverWrittenAsIt) {
    const Sandbox sandbox;
    // The run log has this very name in the work folder, so database and log are one path.
    const std::filesystem::path database = sandbox.folder() / "RRU.txt";
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {built_program("tarv"), "--db", database, "--usuario", Sandbox::user,
                                             "--trabajo", sandbox.folder()});
        return run_program(arguments);
    };
    ASSERT_EQ(run({"iniciar", "--ejemplo", "2"}).status, 0);
    const auto size = file_size(database);
    // The connection is a temporary and closes at the end of this statement, so it cannot hold up
    // the program that runs next.
    const auto before = written_rows(*sql::open(database));
    const Finished refused = run({"consolidar", "--fecha", "2025-06-30"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr(database.string() + ": es un archivo de la base de datos"));
    EXPECT_EQ(file_size(database), size);
    // Opened anew after the refused run, so the check reads the file as it now stands on disk.
    const auto db = sql::open(database);
    EXPECT_THAT(db->texts("PRAGMA integrity_check"), ElementsAreArray({"ok"}));
    EXPECT_EQ(written_rows(*db), before);
}

}  // namespace
}  // namespace vorta
