/*
 * Writes an export table as semicolon-separated text, as a web page and as XML. The three writers
 * follow one course: open an OutputFile, write the heading, ask the table for one row at a time
 * and publish last, so an exception on the way skips the publishing. CSV and XML take their cells
 * through as_data, without the column's picture, while the web page applies it.
 */
#include <fmt/format.h>

#include "listing/bands.h"
#include "reports/delimited.h"
#include "reports/export/export.h"
#include "reports/export/markup.h"
#include "runtime/file.h"
#include "runtime/number.h"

namespace vorta::reports {
namespace {

using listing::Cell;
using listing::Column;
using listing::ExportTable;

// The caller picks the date's form: d6 for CSV, iso for XML. A cell that is neither amount nor
// date must hold text, or std::get throws.
std::string as_data(const Cell& cell, std::string (Date::*show_date)() const) {
    if (const auto* amount = std::get_if<double>(&cell)) return plain(*amount);
    if (const auto* day = std::get_if<Date>(&cell)) return (day->*show_date)();
    return well_formed(std::get<std::string>(cell));
}

std::string csv_line(const std::vector<Cell>& cells) {
    std::string line;
    for (const Cell& cell : cells) {
        // Compares addresses, not values, so a cell equal to the first still gets its separator.
        if (&cell != &cells.front()) line += ';';
        append_delimited(line, as_data(cell, &Date::d6), ';');
    }
    return line + "\r\n";
}

}  // namespace

void write_csv(const ExportTable& table, const std::filesystem::path& file) {
    OutputFile out{file};
    out.write("\uFEFF");  // Without the mark, spreadsheets take it for Windows-1252.
    std::vector<Cell> captions;
    // Captions become cells so that they are delimited just as the rows are.
    for (const Column& column : table.columns) captions.emplace_back(column.caption);
    out.write(csv_line(captions));
    for (std::size_t row = 0; row < table.row_count; ++row) out.write(csv_line(table.row(row)));
    out.publish();
}

void write_html(const ExportTable& table, const std::filesystem::path& file) {
    OutputFile out{file};
    // In a fmt string doubled braces stand for single ones, so the style rules need them; {0} puts
    // the title in two places.
    out.write(fmt::format(R"(<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8"/>
<title>{0}</title>
<style>
body {{ font: 10pt Arial, sans-serif }}
table {{ border-collapse: collapse }}
th, td {{ border: 1px solid #ccc; padding: 2px 6px }}
td {{ white-space: nowrap }}
th {{ background: #eee }}
.n {{ text-align: right }}
</style>
</head>
<body>
<h1>{0}</h1>
)",
                          escaped(table.title)));
    for (const std::string& note : table.notes) out.write("<p>" + escaped(note) + "</p>\n");
    out.write("<table>\n<tr>");
    for (const Column& column : table.columns) out.write("<th>" + escaped(column.caption) + "</th>");
    out.write("</tr>\n");
    for (std::size_t row = 0; row < table.row_count; ++row) {
        const std::vector<Cell> cells = table.row(row);
        std::string line = "<tr>";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            line += std::holds_alternative<double>(cells[i]) ? R"(<td class="n">)" : "<td>";
            line += escaped(listing::on_page(cells[i], table.columns[i].picture)) + "</td>";
        }
        out.write(line + "</tr>\n");
    }
    out.write("</table>\n</body>\n</html>\n");
    out.publish();
}

void write_xml(const ExportTable& table, const std::filesystem::path& file) {
    // Captions have blanks and may repeat, so they are attributes rather than element names.
    std::vector<std::string> openings;
    for (const Column& column : table.columns) openings.push_back("<CAMPO nombre=\"" + escaped(column.caption) + "\">");

    OutputFile out{file};
    // The inner parentheses make a std::string first, since two character pointers cannot be
    // added.
    out.write(xml_declaration + ("<REPORT titulo=\"" + escaped(table.title) + "\">\n"));
    for (const std::string& note : table.notes) out.write("<NOTA>" + escaped(note) + "</NOTA>\n");
    for (std::size_t row = 0; row < table.row_count; ++row) {
        const std::vector<Cell> cells = table.row(row);
        std::string line = "<FILA>";
        for (std::size_t i = 0; i < cells.size(); ++i)
            line += openings[i] + escaped(as_data(cells[i], &Date::iso)) + "</CAMPO>";
        out.write(line + "</FILA>\n");
    }
    out.write("</REPORT>\n");
    out.publish();
}

}  // namespace vorta::reports
