/*
 * Runs the import of opening balances from fixed-width text into ECS and checks three results: the
 * stored rows, the tally, and what RRU.txt and the screen tell the user. Tests build the bytes
 * with line(); load() writes them to the sandbox and runs inicia_proceso on them, and stored()
 * reads the table back. Each Importing builds a company of its own, and a second load within a
 * test meets the rows that the first one left. Where a run is expected to give no tally, a test
 * calls inicia_proceso itself.
 */
#include "balances/import.h"

#include <fmt/format.h>

#include <fstream>

#include "balances/import_file.h"
#include "support/company.h"
#include "support/scripted_screen.h"

namespace vorta::balances {
namespace {

using testing::ElementsAre;

const Date december = 2024y / 12 / 31;

/// `key` is what stands in positions 21 to 38; the employee's code is in single bytes.
std::string line(std::string empleado, std::string_view days, std::string_view value,
                 std::string_view key = "202412CESA31122024") {
    // Padding the code to 20 bytes puts the key at position 21, the days at 135 to 142 and the
    // value at 143 to 150; with CR and LF a line is 152 bytes. The widths are minimums, so a value
    // of nine digits gives a line of 151 characters, which has to be refused.
    empleado.resize(20, ' ');
    return empleado + fmt::format("{:114}{:>8}{:>8}\r\n", key, days, value);
}

// A company with three concepts and four employees, E1 in ccosto A and the others in B, and a
// window set to period 2024 12 and its last day. apr_epl keeps its default, under which period,
// concept and date come from each line.
struct Importing : Company {
    explicit Importing(sql::Engine engine = sql::Engine::sqlite) : Company{engine} {
        for (const char* concepto : {"CESA", "PRIM", "VACA"}) add(Cpt{concepto, concepto});
        for (const char* code : {"E1", "E2", "E3", "MUÑOZ"})
            hire(code, 2020y / 1 / 1, 2'000'000, [](Emp& emp) {
                emp.ccosto = emp.empleado == "E1" ? "A" : "B";
                emp.tp_contr = "I";
                emp.nrocontrato = "C-7";
            });
        ctx.ano_a = "2024";
        ctx.mes_m = "12";
        ctx.f_d = december;
        ctx.screen = &screen;
    }

    // The temporary stream closes at the end of its statement, so the bytes are in the file before
    // the import opens it; binary mode keeps line ends as written. value() throws when the run
    // gives no tally.
    ImportTally load(const std::string& bytes) {
        std::ofstream{import.arhc, std::ios::binary} << bytes;
        return inicia_proceso(ctx, import).value();
    }
    std::vector<std::string> stored() {
        std::vector<std::string> rows;
        // Sorting by period and date first makes the expected lists independent of the order of
        // insertion.
        for (const Ecs& row : sql::select<Ecs>(db, " ORDER BY ANO, MES, F_CONS, CONCEPTO, EMPLEADO"))
            rows.push_back(concat(row.f_cons, ' ', row.concepto, ' ', row.empleado, ' ', row.vlrsldact));
        return rows;
    }

    ScriptedScreen screen;
    // sandbox belongs to the base Company, which is built before this member. The comma is the
    // decimal separator of the amounts in the files, such as "180,5".
    Import import{.arhc = sandbox.folder() / "saldos.txt", .separador2 = ","};
};

TEST(ImportFile, ReadsNumbersAndDatesStrictly) {
    // An empty separator allows whole numbers only, so "15,5" fails there. A point under a comma
    // separator is not taken as a thousands mark: "1.500" is refused rather than read as 1500 or
    // 1.5.
    const struct {
        const char *field, *separator;
        // Empty where the field must be refused, which is not the same as 0: an empty field reads
        // as 0, a lone "-" is refused.
        std::optional<double> value;
    } numbers[] = {
        {"12345,67", ",", 12345.67},
        {"-12,50", ",", -12.5},
        {"  -0,5", ",", -0.5},
        {",05", ",", 0.05},
        {"00001500", "", 1500},
        {"00001500", ".", 1500},
        {"1500.5", ".", 1500.5},
        {"", ",", 0},
        {"1 500", ",", 1500},
        {"15,5", "", {}},
        {"1.500", ",", {}},
        {"1,2,3", ",", {}},
        {"12-", ",", {}},
        {"-", ",", {}},
        {"1e5", ",", {}},
    };
    for (const auto& c : numbers) {
        const auto amount = convierte_numero(c.field, c.separator);
        // The doubles are compared exactly, so 12345,67 must give the very double of the literal
        // 12345.67 and not a neighbour of it.
        EXPECT_EQ(amount ? std::optional{amount->value()} : std::nullopt, c.value) << c.field;
    }
    EXPECT_EQ(convierte_fecha("29022024"), Date{2024y / 2 / 29});
    // In turn: 29 February of a common year, day 00, month 13, seven digits, eight characters that
    // are not all digits, and nothing.
    for (const char* bad : {"29022025", "00012024", "01132024", "1122024", "31.12.24", ""})
        EXPECT_FALSE(convierte_fecha(bad)) << bad;
}

TEST(Import, AccountsForEveryLineAndTakesTheGoodOnes) {
    for (const sql::Engine engine : both_engines) {
        Importing company{engine};
        // A retired employee gets a remark in the log, but the balance is stored and counts as
        // added.
        company.retire("E2", 2024y / 6 / 30);
        company.carry("E3", "CESA", 2024y / 11 / 30, 5);
        // Closes the November balance of E3. The file's ninth line, for E1 on the same date and
        // concept, is then refused: closing holds for the date and concept, not just for the
        // employee who has the row.
        company.db.execute("UPDATE ECS SET ESTADO = '2'");

        // \xD1 is Ñ as a single byte. The second and third lines of the file are blank, one empty
        // and one of 150 spaces: they count in the numbering, so the misspelt amount is on LINEA
        // 7, but not in the tally. The last line has no line end, only the byte 0x1A, and is still
        // read.
        const ImportTally tally =
            company.load(line("MU\xD1OZ", "180,5", "1200000") + "\r\n" + std::string(150, ' ') + "\n" +
                         line("E2", "", "-7") + line("E9", "1", "1") + line("MU\xD1OZ", "1", "1") +
                         line("E1", "1", "12O0") + line("E1", "1", "1", "202412CESA31112024") +
                         line("E1", "1", "1", "202411CESA30112024") + line("E1", "1", "123456789") +
                         line("E1", "1", "1", "2024 1CESA31122024") + "E3                  201502XXXX01022015\x1A");

        EXPECT_THAT(company.stored(),
                    ElementsAre("30.11.2024 CESA E3 5", "31.12.2024 CESA E2 -7", "31.12.2024 CESA MUÑOZ 1200000"));
        // ccosto, tp_contr and nrocontrato are copied from the employee, as the file carries none
        // of them. usuario adds nothing to the string, so it is empty in an imported row.
        const Ecs row = company.ecs("MUÑOZ", "CESA", december).value();
        EXPECT_EQ(concat(row.prdsldact, row.ccosto, row.tp_contr, row.nrocontrato, row.usuario), "180.5BIC-7");
        // MUÑOZ and E2 are added, the second MUÑOZ line is the duplicate and seven lines are
        // refused. errors() takes duplicates and refusals together: 1 + 7 = 8.
        EXPECT_THAT((std::array{tally.added, tally.duplicates, tally.refused, tally.errors()}),
                    ElementsAre(2, 1, 7, 8));
        // The first four rows are the heading, which other tests skip with begin() + 4.
        EXPECT_THAT(
            company.lines("RRU.txt"),
            ElementsAre(
                "Para Proceso Pelk:WicContECS - Importacion de Saldos Iniciales de Consolidaciones 03.07.2025",
                "Parametros Indicados en el plano ", "        El Usuario ana De la Empresa Pruebas S.A.S.",
                "        Periodo Contable 202412 En la Fecha 31.12.2024", "EMPLEADO E2 RETIRADO",
                "EMPLEADO E9 NO EXISTE",
                " El registro para empleado MUÑOZ en la fecha 31.12.2024 Para el concepto CESA Ya existe, no se graba",
                "LINEA 7 EMPLEADO E1 RECHAZADA: valor mal escrito '12O0'",
                "LINEA 8 EMPLEADO E1 RECHAZADA: fecha mal escrita '31112024'",
                testing::MatchesRegex("LINEA 9 .* cerrada .*"), testing::MatchesRegex("LINEA 10 .* 150 .*"),
                testing::MatchesRegex("LINEA 11 .* periodo .*"),
                "LINEA 12 EMPLEADO E3 RECHAZADA: no existe el concepto 'XXXX'"));
        EXPECT_THAT(company.screen.messages, ElementsAre(HasSubstr("Debe revisar el RRU")));
    }
}

TEST(Import, RefusesALineOfNoConceptAsOneOfNoEmployeeAndSoKeepsThePeriod) {
    // A blank concept and an unknown one give different reasons. The code is compared as it
    // stands, neither trimmed nor put in capitals: ' VAC' and 'vaca' both fail although VACA
    // exists.
    const struct {
        bool apr_epl;
        const char* concepto;  ///< In positions 27 to 30, or the window's.
        const char* reason;
    } cases[] = {
        {true, "    ", "sin concepto"},
        {true, " VAC", "no existe el concepto ' VAC'"},
        {true, "vaca", "no existe el concepto 'vaca'"},
        {true, "ZZZZ", "no existe el concepto 'ZZZZ'"},
        {false, "ZZZZ", "no existe el concepto 'ZZZZ'"},
    };
    for (const sql::Engine engine : both_engines) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string{"'"} + c.concepto + "'");
            Importing company{engine};
            // This open row is in the window's period, which a run that stores some line would
            // empty. It must stay, because the file's one line is refused.
            company.carry("E1", "VACA", december, 5);
            company.import.apr_epl = c.apr_epl;
            // With apr_epl off the concept comes from the window, and an unknown one is refused on
            // the line with the same words.
            if (!c.apr_epl) company.import.concepto = c.concepto;
            const ImportTally tally = company.load(line("E1", "", "7", fmt::format("202412{}31122024", c.concepto)));

            EXPECT_THAT(company.stored(), ElementsAre("31.12.2024 VACA E1 5"));
            EXPECT_EQ(tally.refused, 1);
            const auto any = testing::_;
            EXPECT_THAT(company.lines("RRU.txt"),
                        ElementsAre(any, any, any, any, std::string{"LINEA 1 EMPLEADO E1 RECHAZADA: "} + c.reason));
            EXPECT_THAT(company.screen.messages,
                        ElementsAre(HasSubstr("Proceso no generado"), HasSubstr("Debe revisar el RRU")));
        }
    }
}

TEST(Import, ReplacesTheWindowsPeriodWhateverTheFileCarriesButNothingClosed) {
    Importing company;
    // In the window's period but not on its date. The first load removes it, so the deletion goes
    // by period and not by day.
    company.carry("E1", "CESA", 2024y / 12 / 15, 1);
    company.carry("E1", "VACA", december, 2);
    company.carry("E1", "PRIM", december, 3);
    company.db.execute("UPDATE ECS SET ESTADO = '2' WHERE CONCEPTO = 'PRIM'");
    // Added after the update, so this row is open; yet it shares its date and concept with a
    // closed one and must survive both loads.
    company.carry("E2", "PRIM", december, 4);

    // With apr_epl off and no concept chosen, the run stops with a message and gives no tally.
    company.import.apr_epl = false;
    EXPECT_FALSE(inicia_proceso(company.ctx, company.import));
    company.import.concepto = "CESA";
    // The key is ignored with apr_epl off. Only CESA is replaced, so E1's VACA and both PRIM rows
    // remain.
    company.load(line("E2", "", "10", "anything at all"));
    EXPECT_THAT(company.stored(), ElementsAre("31.12.2024 CESA E2 10", "31.12.2024 PRIM E1 3", "31.12.2024 PRIM E2 4",
                                              "31.12.2024 VACA E1 2"));

    company.import.apr_epl = true;
    // The file carries January 2025, but what is emptied is the window's December 2024, now for
    // every concept that is not closed: CESA and VACA go, PRIM stays.
    company.load(line("E2", "", "20", "202501CESA31012025"));
    EXPECT_THAT(company.stored(), ElementsAre("31.12.2024 PRIM E1 3", "31.12.2024 PRIM E2 4", "31.01.2025 CESA E2 20"));
    EXPECT_THAT(company.screen.messages, ElementsAre("Debe Indicar el Concepto "));
    // A run without remarks leaves the log empty, without even its heading.
    EXPECT_EQ(company.log(), "");
}

TEST(Import, AnotherCompanysClosedDateIsClosedToItsEmployees) {
    Importing company;
    company.ctx.cia.indice_cia = "Ccosto";
    company.ctx.consol_cia = true;
    // Limits the run's company to ccosto A, which among the four employees is E1 alone.
    company.ctx.qcl.rows = {{find_classifier("Ccosto"), 1, "A", "A"}};
    company.carry("E2", "CESA", december, 2);
    // Closes E2's row only, as the two rows after it do not exist yet.
    company.db.execute("UPDATE ECS SET ESTADO = '2'");
    company.carry("E1", "CESA", december, 7);
    company.carry("MUÑOZ", "CESA", december, 8);  // Open, but in the company that has closed.

    // E1's own company has nothing closed on this date, so its 7 becomes 1. E3 is in B like E2, so
    // its line is not stored.
    company.load(line("E1", "", "1") + line("E3", "", "3"));
    EXPECT_THAT(company.stored(),
                ElementsAre("31.12.2024 CESA E1 1", "31.12.2024 CESA E2 2", "31.12.2024 CESA MUÑOZ 8"));
}

TEST(Import, RefusesALineWhoseDateIsNotInItsPeriod) {
    for (const sql::Engine engine : both_engines) {
        Importing company{engine};
        // Removes July 2025, so that the third line names a period that does not exist.
        company.db.execute("DELETE FROM CPC WHERE ANO = '2025' AND MES = '07'");
        company.load(line("E1", "", "1", "202505CESA30062025") + line("E2", "", "2", "202506CESA30062025") +
                     line("E3", "", "3", "202507CESA31072025"));
        EXPECT_THAT(company.stored(), ElementsAre("30.06.2025 CESA E2 2"));
        auto rows = company.lines("RRU.txt");
        EXPECT_THAT(
            std::vector(rows.begin() + 4, rows.end()),
            ElementsAre("LINEA 1 EMPLEADO E1 RECHAZADA: La fecha 30.06.2025 no cae en el periodo contable "
                        "2025 05, del 01.05.2025 al 31.05.2025",
                        "LINEA 3 EMPLEADO E3 RECHAZADA: No existe el periodo contable 2025 07 de la compañía 01"));

        // The window's date, outside the window's period, is refused on every line, and its period keeps its rows.
        company.import.apr_epl = false;
        company.import.concepto = "CESA";
        company.ctx.ano_a = "2025";
        company.ctx.mes_m = "06";
        // One day before the first day of the period that the window names.
        company.ctx.f_d = 2025y / 5 / 31;
        company.screen.messages.clear();
        company.load(line("E1", "", "1"));
        EXPECT_THAT(company.stored(), ElementsAre("30.06.2025 CESA E2 2"));
        // Only the second run's remark follows the heading, so the log starts afresh with each
        // run.
        rows = company.lines("RRU.txt");
        EXPECT_THAT(std::vector(rows.begin() + 4, rows.end()),
                    ElementsAre("LINEA 1 EMPLEADO E1 RECHAZADA: La fecha 31.05.2025 no cae en el periodo contable "
                                "2025 06, del 01.06.2025 al 30.06.2025"));
        EXPECT_THAT(company.screen.messages, ElementsAre(HasSubstr("Proceso no generado"), HasSubstr("Debe revisar")));
    }
}

TEST(Import, RefusesALineOfADateThatTwoPeriodsHoldAsARunOfThatDateIsRefused) {
    for (const sql::Engine engine : both_engines) {
        Importing company{engine};
        // July now begins on 25 June, so 25 to 30 June fall in two periods. 30 June is refused
        // although the line names June, while 24 June, the last day that June holds alone, is
        // stored.
        company.db.execute("UPDATE CPC SET FECHAINI = '2025-06-25' WHERE ANO = '2025' AND MES = '07'");
        company.load(line("E1", "", "1", "202506CESA30062025") + line("E2", "", "2", "202506CESA24062025"));
        EXPECT_THAT(company.stored(), ElementsAre("24.06.2025 CESA E2 2"));
        const auto rows = company.lines("RRU.txt");
        EXPECT_THAT(std::vector(rows.begin() + 4, rows.end()),
                    ElementsAre("LINEA 1 EMPLEADO E1 RECHAZADA: La fecha 30.06.2025 cae en el periodo contable 2025 "
                                "06 y en el periodo contable 2025 07 de la compañía 01"));
    }
}

TEST(Import, ChangesNothingUnlessItEndsWellWithSomeLineIn) {
    // These two lines can be stored as they are, so what stops a case built on them is what is
    // added to them or arranged around them.
    const std::string good = line("E2", "", "2") + line("E3", "", "3");
    const struct {
        // Six bytes are counted out in the PK case because a plain literal would end at its first
        // zero byte. The case of added newlines passes the limit on lines with about a million
        // bytes, far below the limit on bytes.
        std::string file;
        // Runs after the file is written, so it can resize it or point the import elsewhere. Empty
        // where the content alone stops the run.
        std::function<void(Importing&)> arrange;
        const char* told;
    } cases[] = {
        {"", {}, "Proceso no generado"},
        {line("E9", "", "1"), {}, "Proceso no generado"},
        {good + std::string{"PK\3\4\0\0", 6}, {}, "No es un archivo de texto"},
        {"\xEF\xBB\xBF" + good, {}, "Esta en UTF-8"},
        {good + line("MU\xC3\x91OZ", "", "4"), {}, "Esta en UTF-8"},
        {good, [](Importing& c) { std::filesystem::resize_file(c.import.arhc, most_bytes + 1); },
         "Tiene mas de 1000000 lineas o 152000000 bytes"},
        {good + std::string(most_lines, '\n'), {}, "Tiene mas de 1000000 lineas"},
        {good, [](Importing& c) { c.import.arhc = c.sandbox.folder() / "no" / "hay"; }, "No se encuentra"},
        {good, [](Importing& c) { c.import.arhc = c.sandbox.folder(); }, "No es un archivo"},
        {good, [](Importing& c) { c.screen.confirms = false; }, "Existe y no la Borro"},
        {good, [](Importing& c) { c.screen.stops = true; }, "cancelado"},
        {good,
         [](Importing& c) {
             // A right with its first three flags at 0 and the last at 1 does not allow the
             // import.
             c.add(Der{"ana", "Vort4:WinImpECS", 0, 0, 0, 1});
         },
         "no tiene permiso"},
        {good, [](Importing& c) { c.db.execute("CREATE UNIQUE INDEX UNO ON ECS (CCOSTO)"); },
         "ERROR AL GRABAR EMPLEADO E3"},
    };
    for (const sql::Engine engine : both_engines) {
        for (const auto& c : cases) {
            Importing company{engine};
            company.carry("E1", "CESA", december, 1);
            std::ofstream{company.import.arhc, std::ios::binary} << c.file;
            if (c.arrange) c.arrange(company);
            inicia_proceso(company.ctx, company.import);
            EXPECT_THAT(join(company.screen.messages, "\n") + company.log(), HasSubstr(c.told));
            // E1's December row lies in the period that a good run empties. With the unique index,
            // E3 collides with E2, as both have ccosto B, and E2's row must not stay either.
            EXPECT_THAT(company.stored(), ElementsAre("31.12.2024 CESA E1 1")) << c.told;
        }
    }
}

TEST(Import, FindsADuplicateThousandsOfLinesAfterItsFirst) {
    Importing company;
    std::vector<Cpt> concepts;
    for (int n = 0; n < 4500; ++n) concepts.push_back({fmt::format("{:04}", n)});
    sql::insert_all(company.db, concepts);
    std::string file;
    // Concepts 0000 to 4499 come once each, then n = 4500 gives 0000 again, so the one repeat is
    // 4500 lines after its first.
    for (int n = 0; n <= 4500; ++n) file += line("E1", "", "1", fmt::format("202412{:04}31122024", n % 4500));
    const ImportTally tally = company.load(file);
    EXPECT_EQ(company.db.integer("SELECT COUNT(*) FROM ECS"), 4500);
    EXPECT_EQ(tally.duplicates, 1);
    // A duplicate alone does not bring up the notice to read the log, as refusals do.
    EXPECT_THAT(company.screen.messages, ElementsAre());
}

TEST(Import, TakesTheSampleCompanysFileWithoutARemark) {
    for (const sql::Engine engine : both_engines) {
        const Sandbox sandbox{engine, Sandbox::Reach::others_too};
        ASSERT_EQ(tarv(sandbox, {"iniciar", "--ejemplo", "40"}).status, 0);
        Context ctx{sandbox.db(), Sandbox::user, sandbox.folder()};
        ctx.init();
        const auto tally = inicia_proceso(ctx, {.arhc = sandbox.folder() / "saldos-iniciales.txt"});
        // Keeps the checks below from passing on an import of next to nothing.
        EXPECT_GT(tally.value().added, 20);
        EXPECT_EQ(read_file(ctx.log.path()), "");
        EXPECT_EQ(ctx.db.integer("SELECT COUNT(*) FROM ECS WHERE ANO = '2024' AND VLRSLDACT > 0"), tally->added);
    }
}

TEST(Import, TracesEachConversionWhenItsVariableIsANumber) {
    Importing company;
    company.set_system("Vort4:WinImpECS", "S");
    // A value that is not a number, such as "S", leaves the trace off.
    EXPECT_FALSE(read_trace_switch(company.db));
    company.set_system("Vort4:WinImpECS", "1");
    company.import.trace = read_trace_switch(company.db);

    // The trace shows how an amount is put together: 00012,25 is the whole part 12 plus 25 over a
    // divisor of 100, which is 0.25. Without a separator the divisor is 1 and the decimals are 0.
    // The days are converted before the value.
    company.load(line("E1", "00012,25", "00000007"));
    const auto rows = company.lines("RRU.txt");
    EXPECT_THAT(
        std::vector(rows.begin() + 4, rows.end()),
        ElementsAre(" ", " IMPORTANDO EMPLEADO E1 LOC:CONCEPTO ",
                    " EMPLEADO E1 LOC:FECHA 31.12.2024 LOC:ARC_FECHA 31122024 LOC:F_FECHA          LOC:ANO 2024 "
                    "LOC:MES 12 LOC:DIA 31",
                    " EMPLEADO E1 loc:separador2 , LOC:CAMPO_N 00012,25     Entero$ 12 loc:divisodec 100 Decimal$ 0.25",
                    " EMPLEADO E1 loc:separador2 , LOC:CAMPO_N 00000007     Entero$ 7 loc:divisodec 1 Decimal$ 0",
                    " GRABA EMPLEADO E1"));
}

}  // namespace
}  // namespace vorta::balances
