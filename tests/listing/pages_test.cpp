/*
 * Lays out documents with two break levels and reads the pages back as text, to check breaks,
 * totals, page turning, memory, fallback folders and the metafiles written for other readers. Most
 * tests start from two_columns, add rows, build Pages and compare what lines_of finds on a page.
 * The heading "Nombre|Actual" marks where the body of a page begins. Later tests stretch the same
 * path with many rows, very wide content or a folder that cannot be written.
 */
#include "listing/pages.h"

#include <malloc.h>

#include "runtime/windows_1252.h"
#include "support/company.h"
#include "support/page_checks.h"
#include "support/scripted_screen.h"

namespace vorta::listing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;

// Each call makes its own groups, so neighbouring rows of one break share no pointer and must be
// matched by key. The key of the concept leaves out the area, so CESA under area 1 and CESA under
// area 2 look alike at that level.
Row row(const std::string& area, const std::string& concepto, const std::string& name, double amount) {
    const std::vector<Group> groups = {{{area}, "Area " + area, "Total " + area},
                                       {{concepto}, "Concepto " + concepto, "Total " + concepto}};
    return {std::make_shared<std::vector<Group>>(groups), {name, amount}};
}

// The second heading has two lines. Only its last one stands beside "Nombre", which gives the
// "Nombre|Actual" that tests search for.
Document two_columns() {
    return {.layout = {.title = "Consolidación", .reference = "Ref - X", .geometry = "#REPORT,PAPER(256,8500,11000)"},
            .empresa = "Ñandú S.A.",
            .columns = {{"Nombre", "s12"}, {"Saldo\nActual", "n-12", true}}};
}

// Totals add the printed figures: 10.5 and 1,000.5 print as 11 and 1,001 and total 1,012, though
// the amounts add up to 1,011. A change of area closes the concept too, even when the next concept
// has the same key. A zero in the summary prints as nothing, hence "2|Planta".
TEST(Pages, BreaksCloseInnerGroupsAndTotalsAddWhatIsPrinted) {
    Document document = two_columns();
    for (const Row& listed :
         {row("1", "CESA", "Ana", 10.5), row("1", "CESA", "Luis", 1000.5), row("2", "CESA", "Eva", -2)})
        document.rows.push_back(listed);
    document.summary = {{{"Saldos", "n9b"}}, "EMP:AREA", {{"1", "Ventas", {1011}}, {"2", "Planta", {0}}}};

    const Pages pages{document, {}};
    ASSERT_EQ(pages.count(), 1u);
    std::vector<std::string> lines = lines_of(pages.page(0));
    lines.erase(lines.begin(), std::ranges::find(lines, "Nombre|Actual") + 1);
    EXPECT_THAT(lines, ElementsAre("Area 1", "Concepto CESA", "Ana|11", "Luis|1,001", "Total CESA|1,012",
                                   "Total 1|1,012", "Area 2", "Concepto CESA", "Eva|-2", "Total CESA|-2", "Total 2|-2",
                                   "Total General|1,010", "RESUMEN", "Saldos|EMP:AREA", "1,011|1|Ventas", "2|Planta"));
}

TEST(Pages, EveryRowIsOnOnePageUnderItsHeadersAndTheFootRunsOn) {
    Document document = two_columns();
    document.layout.total_on_every_page = document.layout.counts_pages = true;
    // The area changes every 200 rows and the concept every 7. As 200 is no multiple of 7, row 200
    // opens a new area in the middle of concept 28.
    for (int i = 0; i < 900; ++i)
        document.rows.push_back(row(std::to_string(i / 200), std::to_string(i / 7), "E" + std::to_string(i), 1));

    const Pages pages{document, {}};
    int seen = 0;
    for (std::size_t i = 0; i < pages.count(); ++i) {
        const Page page = pages.page(i);
        expect_legible(page);
        const std::vector<std::string> lines = lines_of(page);
        EXPECT_THAT(lines, Contains(EndsWith(concat("Pagina ", i + 1, " de ", pages.count()))));
        const auto body = std::ranges::find(lines, "Nombre|Actual") + 1;
        EXPECT_TRUE(body[0].starts_with(concat("Area ", seen / 200))) << body[0];
        EXPECT_TRUE(body[1].starts_with(concat("Concepto ", seen / 7))) << body[1];
        EXPECT_TRUE(body[2].starts_with("E")) << body[2];
        // The count is also the number of the row expected next. A row that is missing, repeated
        // or out of order stops it, and the 900 at the end is not reached.
        for (const std::string& line : lines) seen += line == concat("E", seen, "|1");
        // Each row is worth 1, so the running total at the foot equals the rows printed up to this
        // page.
        EXPECT_EQ(lines.back(), concat("Total General|", seen));
        // The line above the total is a row or a subtotal, so no group header is left alone at the
        // foot of a page.
        EXPECT_THAT(lines.end()[-2], testing::ContainsRegex("^(E|Total)"));
    }
    EXPECT_EQ(seen, 900);
}

TEST(Pages, AHeaderShowsTheBreakOfItsFirstRowAndAPageOfSummaryThatOfTheLastRow) {
    Document document = two_columns();
    document.layout.break_in_header = true;
    for (const std::string area : {"1", "2"}) {
        const std::vector<Group> groups = {{.key = {area}, .header = "Area " + area, .page_note = "Zona " + area}};
        document.rows.push_back({std::make_shared<std::vector<Group>>(groups), {"E" + area, 1.0}});
    }
    document.summary = {{{"Saldos", "n9b"}}, "EMP:AREA"};
    // Enough entries to fill further pages that hold no rows. Those must show the break of the
    // last row, Zona 2, while the first page starts in Zona 1.
    document.summary.entries.assign(150, {"1", "Ventas", {1}});

    const Pages pages{document, {}};
    ASSERT_GT(pages.count(), 2u);
    for (std::size_t i = 0; i < pages.count(); ++i) {
        const std::vector<std::string> lines = lines_of(pages.page(i));
        const std::string shown = i == 0 ? "Zona 1" : "Zona 2", other = i == 0 ? "Zona 2" : "Zona 1";
        EXPECT_THAT(lines, Contains(HasSubstr("|" + shown + "|"))) << i;
        EXPECT_THAT(lines, Not(Contains(HasSubstr(other)))) << i;
    }
}

/// What the heap has handed out and not taken back, large blocks included.
std::size_t heap_in_use() {
    // glibc counts blocks that it maps directly in hblkhd and not in uordblks. Without the sum a
    // large buffer would go unnoticed.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

TEST(Pages, TheRoomTheyHoldDoesNotGrowWithTheirNumberAndAPageTurnedToIsThePageItself) {
    // Built before the first measurement, so that the shared groups do not count as room held by
    // the rows.
    std::vector<Groups> groups;
    for (int area = 0; area < 3; ++area)
        for (int concepto = 0; concepto < 8; ++concepto)
            groups.push_back(row(std::to_string(area), std::to_string(concepto), "", 0).groups);

    for (const int rows : {5'000, 100'000}) {
        const std::size_t before = heap_in_use();
        std::size_t most = 0;
        // The lower of the two values is subtracted, so a heap smaller than at the start gives 0
        // instead of wrapping round to a huge unsigned number.
        const auto held = [&] { most = std::max(most, heap_in_use() - std::min(before, heap_in_use())); };
        Document document = two_columns();
        document.layout.total_on_every_page = document.layout.counts_pages = true;
        for (int i = 0; i < rows; ++i) {
            document.rows.push_back({groups[i / 40 % groups.size()], {"Empleado " + std::to_string(i), double(i)}});
            if (i % 1000 == 0) held();
        }
        const Pages pages{document, {}};
        const std::size_t middle = pages.count() / 2;
        std::string turned_to;
        for (std::size_t i = 0; i < pages.count(); ++i) {
            const Page page = pages.page(i);
            if (i == middle) turned_to = metafile_of(page);
            held();
        }
        // The middle page is drawn again after the last one, then by fresh Pages that drew none
        // before it. Both must give the same metafile, so a page may not depend on which pages
        // were asked for earlier.
        EXPECT_EQ(metafile_of(pages.page(middle)), turned_to) << rows;
        EXPECT_EQ(metafile_of(Pages{document, {}}.page(middle)), turned_to) << rows;
        // The amounts run from 0 to rows - 1 and add up to (rows - 1) x rows / 2. The 1.0 makes
        // this a double, since 99,999 x 100,000 does not fit a 32-bit int.
        EXPECT_THAT(lines_of(pages.page(pages.count() - 1)).back(),
                    EndsWith(Picture{"n-12"}.on_page((rows - 1.0) * rows / 2)))
            << rows;
        EXPECT_GT(pages.count(), rows / 60u);
        // The limit of 3 MiB is the same for 5,000 and 100,000 rows, while the check above makes
        // sure that the pages do multiply.
        EXPECT_LT(most, 3u << 20) << rows << " rows on " << pages.count() << " pages";
    }
}

TEST(Pages, AReportWhoseFolderTakesNoFileKeepsItsRowsInTheSystemsTemporaryFolder) {
    // A report sent to the printer writes nothing of the user's: a work folder that cannot be written must not stop
    // its preview.
    const Sandbox sandbox;
    const std::filesystem::path absent = sandbox.folder() / "absent";
    Document document = two_columns();
    document.rows = Rows{absent / "informe"};
    const Groups groups = row("1", "CESA", "", 0).groups;
    constexpr int rows = 60'000;  // some megabytes: more than the rows hold in memory
    for (int i = 0; i < rows; ++i) document.rows.push_back({groups, {"Empleado " + std::to_string(i), double(i)}});

    const Pages pages{document, {}};
    EXPECT_THAT(lines_of(pages.page(pages.count() - 1)),
                Contains(EndsWith(Picture{"n-12"}.on_page((rows - 1.0) * rows / 2))));
    // A page from the middle needs rows that have left memory, so this reads them back from where
    // they were put.
    EXPECT_THAT(lines_of(pages.page(pages.count() / 2)), Contains(HasSubstr("Empleado ")));
    EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST(Pages, HugeAmountsLongTextsAndLargeTypeNeitherOverlapNorLeaveThePaper) {
    Document document = two_columns();
    document.empresa = std::string(100, 'W');
    document.columns.resize(18, {"Pago", "n-10.2", true, "____ Una cabecera ____"});
    Row huge = row(std::string(250, 'M'), "CESA", std::string(80, 'W'), 0);
    // The name and the zero keep their places and sixteen huge amounts follow. Over 200 rows,
    // 9,876,543,210.99 adds up to the 1,975,308,642,198.00 expected below.
    huge.cells.resize(18, -9'876'543'210.99);
    for (int i = 0; i < 200; ++i) document.rows.push_back(huge);

    for (const Device& device : {Device{}, Device{.font = Device::Font{"Courier", 40, 0, true}}}) {
        const Pages pages{document, device};
        // The geometry asks for a width of 8,500 and a height of 11,000. Eighteen columns make the
        // page exchange them.
        EXPECT_EQ(pages.paper().width, 11000) << "it turns sideways";
        for (std::size_t i = 0; i < pages.count(); ++i) expect_legible(pages.page(i));
        EXPECT_THAT(lines_of(pages.page(pages.count() - 1)).back(), EndsWith("|-1,975,308,642,198.00"));
    }
}

TEST(Metafiles, AreIndexedAndAnOutsideReaderShowsTheirAccents) {
    Company company;
    ScriptedScreen screen;
    company.ctx.screen = &screen;
    Document document = two_columns();
    for (int i = 0; i < 80; ++i) document.rows.push_back(row("1", "CESA", "Muñoz", 1'234'567'890));
    const std::string base = company.sandbox.folder() / "informe";

    present(company.ctx, document, {"metafile", base});

    // The index holds the geometry and then one metafile a line, with CRLF endings. Eighty rows
    // take two pages.
    EXPECT_EQ(read_file(base + ".wsy"),
              document.layout.geometry + "\r\n" + base + "001.wmf\r\n" + base + "002.wmf\r\n");
    const Finished svg = run_program({"wmf2svg", base + "002.wmf"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    for (const char* text : {"Muñoz", "Consolidación", "Pagina 2", "98,765,431,200"})
        EXPECT_THAT(from_windows_1252(svg.out), HasSubstr(text));  // It keeps the metafile's encoding.

    // The failure is told in a message that names the first file, and the report still reaches the
    // screen. The destination is also recognised in another mix of capitals.
    present(company.ctx, document, {"MetaFile", base + "/no/such/folder"});
    EXPECT_THAT(screen.messages, ElementsAre(HasSubstr("folder001.wmf")));
    EXPECT_EQ(screen.reports.size(), 2u);
}

}  // namespace
}  // namespace vorta::listing
