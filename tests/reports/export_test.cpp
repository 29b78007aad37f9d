/*
 * Writes one listing's export table in every format of export_formats and has a Python script read
 * the files back with its own parsers. The table comes from the document that Books previews, and
 * the script's printed summary is compared with one expected text per format.
 */
#include "reports/export/export.h"

#include "reports/books.h"

namespace vorta::reports {
namespace {

/// Prints how many rows a file has, its captions' count, and six values of its second balance.
constexpr auto outside_reader = R"(
import csv, sys, zipfile, openpyxl, xml.etree.ElementTree as xml
path = sys.argv[1]
def table(root, row): return [["".join(c.itertext()) for c in r if not c.tag.endswith("trPr")] for r in root.findall(row)]
if path.endswith(".xlsx"): rows = list(openpyxl.load_workbook(path).active.values)
if path.endswith(".csv"): rows = list(csv.reader(open(path, encoding="utf-8-sig", newline=""), delimiter=";"))
if path.endswith(".html"): rows = table(xml.parse(path), ".//tr")
if path.endswith(".docx"):
    parts = {name: xml.parse(zipfile.ZipFile(path).open(name)) for name in zipfile.ZipFile(path).namelist()}
    rows = table(parts[parts["_rels/.rels"].find("*").get("Target")], ".//{*}tr")
if path.endswith(".xml"):
    rows = [[c.get("nombre") for c in xml.parse(path).find("FILA")]] + table(xml.parse(path), "FILA")
sys.stdout.reconfigure(encoding="utf-8")
print(len(rows), rows[0][0], len(rows[0]), [rows[2][i] for i in (4, 5, 6, 7, 9, 19)], end="")
)";

TEST(Export, EveryFormatIsReadBackByAnOutsideReader) {
    // EXCEL keeps dates and numbers as typed cells, XML has the ISO date, and HTML and WORD have
    // the amounts as a page prints them. A format without an entry here makes at() throw.
    const std::map<std::string_view, std::string> date_and_amounts = {
        {"HTML", "'02.04.2021', '1,000.00', '-5.25'"},
        {"WORD", "'02.04.2021', '1,000.00', '-5.25'"},
        {"EXCEL", "datetime.datetime(2021, 4, 2, 0, 0), 1000, -5.25"},
        {"ASCII", "'02.04.2021', '1000', '-5.25'"},
        {"XML", "'2021-04-02', '1000', '-5.25'"},
    };
    Books books;
    const listing::ExportTable& table = *books.list(rptecs()).exported;
    for (const ExportFormat& format : export_formats) {
        const auto file = books.ctx.pathwork / concat(table.base_name, format.extension);
        format.write(table, file);
        const Finished read = run_program({"/usr/bin/python3", "-c", outside_reader, file});
        // The 4 rows are the captions and three balances. The second balance has quotes in its
        // concept and markup signs and ñ in its name, which have to survive the writing and the
        // reading.
        EXPECT_EQ(read.out, R"(4 CAMRPMTO 22 ['Cesantías, "Ley 50"', '2', 'Muñoz <&;> Luz', )" +
                                date_and_amounts.at(format.name) + "]")
            << format.name << read.err;
        // A folder that does not exist must end in an error, not in a silent loss.
        EXPECT_THROW(format.write(table, books.ctx.pathwork / "missing" / "file"), FileError) << format.name;
    }
}

}  // namespace
}  // namespace vorta::reports
