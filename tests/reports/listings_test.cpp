/*
 * Runs the listings over the balances of Books and compares what comes out in three forms: the
 * first page as lines, the rows of the export table, and the text file written for the destination
 * Archivo. The helpers turn these forms into strings, so that a test can state a whole row.
 * Settings made on a Books last until its test ends, so the order of the steps within a test
 * matters.
 */
#include <regex>

#include "listing/pages.h"
#include "reports/books.h"
#include "runtime/windows_1252.h"
#include "support/page_checks.h"

namespace vorta::reports {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

std::vector<std::string> first_page(const listing::Document& document) {
    const listing::Page page = listing::Pages{document, {}}.page(0);
    expect_legible(page);
    return lines_of(page);
}

// Joins the cells of one row with bars, and an empty cell leaves two bars together. A document
// without an export table gives an empty string, which is what the case of rptecsesp expects.
std::string exported_row(const listing::Document& document, std::size_t row) {
    if (!document.exported) return {};
    std::vector<std::string> values;
    for (const listing::Cell& cell : document.exported->row(row))
        values.push_back(std::visit([](const auto& value) { return concat(value); }, cell));
    return join(values, "|");
}

/// "CESA 1", "PRIM 1"...
std::vector<std::string> listed(const listing::Document& document) {
    std::vector<std::string> rows;
    for (const listing::Row& row : document.rows)
        rows.push_back(row.groups->back().key[0] + ' ' + std::get<std::string>(row.cells[0]));
    return rows;
}

/// With the zeros that fill its amounts taken out.
std::vector<std::string> text_listing(Books& books, const Report& report) {
    const std::string bytes = read_file(books.ctx.pathwork / (file_name_part(report.proceso) + "ana.syt"));
    // Six or more leading zeros go, but the digit after them stays: 000000002000.00 becomes
    // 2000.00 and 000000000000.00 becomes 0.00. Dates such as 01.03.2020 have too few zeros to be
    // touched. A carriage return is removed because $1 is empty for it.
    const std::string text = std::regex_replace(from_windows_1252(bytes), std::regex{"\\b00{5,}(\\d)|\r"}, "$1");
    std::vector<std::string> lines = split(text, '\n');
    // The file ends in a line break, so the last piece of the split is empty.
    lines.pop_back();
    return lines;
}

TEST(Listings, EachShowsItsOwnFiguresOnPageTextAndExport) {
    const std::string who = R"(CESA,"Cesantías, ""Ley 50""",1,Zapata Luz,)";
    const std::string full = who +
                             "01.03.2020,15.01.2025,2000.00,1000.00,0.00,3000.00,15.50,100.00,290.00,40.00,"
                             "15.00,165.00,250.00,";
    const std::string brief = who + "100.00,12.00,15.50,250.00,3000.00,";
    const std::string concept_first = R"(|||CESA|Cesantías, "Ley 50"|1|Zapata Luz|)";
    // The opening balance of 80 is the one of 31 December 2024, not the 1 of the 15th. The 999
    // paid on that last day and the 999 of July 2025 stay out of the year's payments. A page
    // without decimals shows the 15.5 days as 16.
    const struct {
        Report report;
        std::string page, text, closing, exported;
    } cases[] = {
        {rptecs(), "01.03.2020|15.01.2025|2,000|1,000|0|3,000|15.50|100|290|40|15|165|250", full,
         "15.01.2025,1,Zapata Luz,01.03.2020,2000,1000,0,3000,15.50,100,290,40,15,165,250,",
         concept_first + "01.03.2020|15.01.2025|2000|1000|0|3000|15.5|100|290|40|15|165|250|290|100"},
        // Saldo Actual 100 + 250 - 40.
        {rptecs1(), "01.03.2020|2,000|3,000|16|100|40|15|310|80|250", brief,
         "1,Zapata Luz,01.03.2020,2000,3000,16,100,40,15,310,80,250,",
         "1|Zapata Luz|01.03.2020|15.01.2025|2000|3000|15.5|100|40|15|310|80|250"},
        // Pagos 25 + 2 + 40; Provision 250 + 67 - 80.
        {rptecsa(), "01.03.2020|15.01.2025|2,000|1,000|0|3,000|15.50|80.00|237.00|67.00|250.00", brief,
         "1,Zapata Luz,01.03.2020,2000,1000,0,3000,15.50,80.00,237.00,67.00,250.00,15.01.2025,",
         "1|Zapata Luz|01.03.2020|15.01.2025|2000|1000||3000|15.5|80|237|67|250"},
        // Provisión 250 + 40 - 80.
        {rptecsesp(), "01.03.2020|15.01.2025|2,000|3,000|15.50|80|40|250|210", brief,
         "2000,15.50,250,40,1,Zapata Luz,80,210,01.03.2020,3000,", ""},
        {rptecs2(), "01.03.2020|15.01.2025|2,000|3,000|15.50|100|165|40|250",
         who + "3000.00,100.00,165.00,40.00,250.00,",
         "15.01.2025,1,Zapata Luz,01.03.2020,2000,3000,15.50,100,165,40,250,",
         "1|Zapata Luz|01.03.2020|15.01.2025|2000|3000|15.5|100|165|40|250"},
        {rptecsgen(), "N1|CC|01.03.2020|28.02.2026|16|3|2,000|3,000|100|40|15|165|250", full, "",
         concept_first + "N1|CC|01.03.2020|28.02.2026|15.5|3|2000|3000|100|40|15|165|250"},
    };
    for (const sql::Engine engine : both_engines) {
        Books books{engine};
        books.screen.destino = "archivo";
        // With the concept fixed to CESA and the range below to employee 1, a single balance is
        // left, so the text file has one row.
        books.ctx.tipo_csl = "Por Concepto";
        books.ctx.cpt_ecs = "CESA";
        for (const auto& c : cases) {
            SCOPED_TRACE(c.report.proceso);
            const listing::Document& document = books.list(c.report, Scope::Range{"1", "1"});
            EXPECT_THAT(first_page(document), Contains("1|Zapata Luz|" + c.page));
            EXPECT_EQ(exported_row(document, 0), c.exported);

            std::vector<std::string> expected{c.text};
            // rptecs and rptecsgen have the full row and the same title line; the other files
            // begin with the row itself. rptecsgen has no closing line either.
            if (c.text == full) expected.insert(expected.begin(), rptecs().title_line);
            if (!c.closing.empty()) expected.push_back(c.closing);
            EXPECT_EQ(text_listing(books, c.report), expected);
        }
    }
}

// PRIM opens at its own 30, so its provision is 70 + 0 - 30 = 40 and the general total opens at 80
// + 30 = 110. Employee 2 has no earlier balance, so the provision is the balance itself, and that
// of CESA comes to 237 - 5.25 = 231.75.
TEST(Listings, AGlobalLineHasItsOwnConceptsOpeningBalanceAndPayments) {
    Books books;
    EXPECT_THAT(first_page(books.list(rptecsa())),
                testing::IsSupersetOf({"1|Zapata Luz|01.03.2020|15.01.2025|0|0|0|0|0.00|30.00|40.00|0.00|70.00",
                                       "2|Muñoz <&;> Luz|02.04.2021|1,000|-100|0|900|0.00|0.00|-5.25|0.00|-5.25",
                                       "Total por concepto CESA :|80.00|231.75|67.00|244.75",
                                       "Total General :|110.00|271.75|67.00|314.75"}));
    EXPECT_EQ(books.list(rptecs()).rows.at(1).cells[5], listing::Cell{0.0}) << "Otros is never negative here";
    // For someone still employed, the same figures would give 9 - 5.25 - 0 = 3.75.
    EXPECT_EQ(books.list(rptecs1()).rows.at(1).cells[9], listing::Cell{0.0}) << "a leaver has no Saldo Actual";
}

TEST(Listings, TextListingIsWindows1252WithAmountsFilledToTheirWidths) {
    Books books;
    books.screen.destino = "Archivo";
    books.list(rptecs());
    // Reads the raw bytes, because text_listing would take the filling out. Amounts fill 15
    // characters, and a minus sign comes on top of them.
    EXPECT_THAT(read_file(books.ctx.pathwork / "pelk_RptECSana.syt"),
                testing::AllOf(HasSubstr(" PAGOS DE A\xD1O ,"), HasSubstr(",000000001000.00,000000000000.00,"),
                               HasSubstr(",-000000000005.25,\r\n")));
}

TEST(Listings, TheLauncherChoosesListingOrderAndRows) {
    Books books;
    // Takes the last preview, because launches add to the list and nothing clears it between them.
    const auto launch = [&](Choice choice) -> const listing::Document& {
        EXPECT_TRUE(Launcher{books.ctx}.lanzar_informe({choice}));
        return books.screen.reports.back();
    };
    EXPECT_THAT(listed(launch(Choice::normal)), ElementsAre("CESA 1", "CESA 2", "PRIM 1"));
    EXPECT_THAT(listed(launch(Choice::especial)), ElementsAre("CESA 2", "CESA 1", "PRIM 1"));
    // This stays set for the rest of the test: general leaves CESA out, while acumulado still
    // lists all three balances.
    books.set("CESA", "Ecs:NoImprimir", "N");
    EXPECT_THAT(listed(launch(Choice::general)), ElementsAre("PRIM 1"));
    EXPECT_EQ(listed(launch(Choice::acumulado)).size(), 3u);

    EXPECT_EQ(launch(Choice::especial1).layout.reference, "Ref - Pelk:RptECS1");
    books.set_system("Vort4:RptECS2", "s");
    EXPECT_EQ(launch(Choice::especial1).layout.reference, "Ref - Pelk:RptECS2");
}

TEST(Listings, CriteriaGroupByTheirOwnValuesAndLimitOnlyByCompany) {
    Books books;
    books.add(Dtr{"Area"});
    books.add(Dtr{"Depto", 1});
    books.add(Dts{.clasifica = "Area", .codigo = "A", .descripcion = "Norte", .empresa = "Norte S.A."});
    books.add(Dtx{{"Depto", "BC", "Ventas"}, "A"});
    books.add(Dtx{{"Depto", "BC", "De otra compañía"}, "01"});
    books.ctx.cia.indice_cia = "Area";
    // The first criterion runs from AB to AB, yet employee 1, of area A, is listed too until
    // consol_cia is set.
    books.ctx.qcl.rows = {{find_classifier("Area"), 2, "AB", "AB"}, {find_classifier("Depto"), 1, "", {}}};

    // Both employees' values join to "ABC", and are still two groups.
    const std::vector<std::string> page = first_page(books.list(rptecs()));
    EXPECT_THAT(page, Contains("EMP:AREA,EMP:DPTO   ABC   Norte,Ventas").Times(2));
    EXPECT_THAT(page, Contains(StartsWith("Total por concepto CESA")).Times(2));
    EXPECT_THAT(page, Contains(StartsWith("Norte S.A.|")));
    EXPECT_THAT(page, Contains(StartsWith("900123456-7")));

    // Now the range limits the rows, and employee 2, of area AB, is the one left. No Dts is stored
    // for AB, and the page is headed by Pruebas S.A.S. in place of Norte S.A.
    books.ctx.consol_cia = true;
    const listing::Document& of_company = books.list(rptecs());
    EXPECT_THAT(listed(of_company), ElementsAre("CESA 2"));
    EXPECT_THAT(first_page(of_company), Contains(StartsWith("Pruebas S.A.S.|")));
}

TEST(Listings, WhatStopsOneIsToldAndShowsNothing) {
    Books books;
    EXPECT_FALSE(Launcher{books.ctx}.lanzar_informe({.ask_criteria = [] { return false; }}));

    books.screen.destino = "Archivo";
    // The range has to be compared as a value: joined into the SQL text, its quotes would change
    // the condition. As a value it matches nobody.
    EXPECT_FALSE(run(books.ctx, rptecs(), Scope::Range{"' OR ''='", "' OR ''='"}));
    EXPECT_EQ(text_listing(books, rptecs()).size(), 2u) << "its title and closing lines";

    books.screen.destino.reset();
    // Without a destination the run ends with no message, which is why four refusals leave three
    // messages below.
    EXPECT_FALSE(run(books.ctx, rptecs()));
    books.screen.destino = "Archivo";
    books.db.execute("DELETE FROM DER");
    EXPECT_FALSE(run(books.ctx, rptecs()));
    EXPECT_EQ(text_listing(books, rptecs()).size(), 2u) << "the earlier file stays";

    EXPECT_THAT(books.screen.messages,
                ElementsAre("No indico Clasificacion ", "No se Imprimio consolidados para 202506 Concepto ",
                            HasSubstr("no tiene permiso")));
    EXPECT_THAT(books.screen.reports, IsEmpty());
}

}  // namespace
}  // namespace vorta::reports
