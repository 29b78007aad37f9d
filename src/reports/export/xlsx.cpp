/*
 * Writes an export table as a workbook through libxlsxwriter. The library writes into a draft,
 * fill puts in the properties, the captions and the rows, and the draft is published only once the
 * book has closed without error. The book works in constant-memory mode, so cells must be written
 * row by row from the top and a finished row cannot be returned to.
 */
#include <xlsxwriter.h>

#include <fmt/format.h>

#include <algorithm>

#include "reports/export/export.h"
#include "reports/export/markup.h"
#include "runtime/failure.h"
#include "runtime/file.h"
#include "runtime/text.h"

namespace vorta::reports {
namespace {

using listing::Cell;
using listing::ExportTable;

/// A spreadsheet's calendar is right only from this year on.
constexpr int first_year = 1901;
/// How many rows are looked at to size the columns.
constexpr std::size_t rows_measured = 200;

// Two decimals give "#,##0.00" and none gives "#,##0". Any other kind of picture keeps the
// library's default format. The book owns the result, so nobody frees it.
lxw_format* format_of(lxw_workbook* book, const Picture& picture) {
    lxw_format* format = workbook_add_format(book);
    const std::string decimals = picture.decimals > 0 ? '.' + std::string(picture.decimals, '0') : "";
    if (picture.kind == Picture::Kind::number) format_set_num_format(format, ("#,##0" + decimals).c_str());
    if (picture.kind == Picture::Kind::date) format_set_num_format(format, "dd\\.mm\\.yyyy");
    return format;
}

/// In digits; capitals are wider.
std::vector<double> widths_of(const ExportTable& table) {
    std::vector<double> widths;
    // A text of 20 characters gives 25; anything up to 16 gives 20, the least a column gets.
    const auto width = [](std::string_view text) { return 1.25 * std::max<double>(16, length(text)); };
    for (const listing::Column& column : table.columns) widths.push_back(width(column.caption));
    for (std::size_t row = 0; row < std::min(table.row_count, rows_measured); ++row) {
        const std::vector<Cell> cells = table.row(row);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (const auto* text = std::get_if<std::string>(&cells[i])) widths[i] = std::max(widths[i], width(*text));
    }
    return widths;
}

lxw_error write_cell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Cell& cell, lxw_format* format) {
    if (const auto* amount = std::get_if<double>(&cell))
        return worksheet_write_number(sheet, row, column, *amount, format);
    const auto* day = std::get_if<Date>(&cell);
    // A text leaves `day` null, which the test checks first. A date before 1901 goes on to be
    // written as text by d6.
    if (day && day->year() >= first_year) {
        lxw_datetime moment{day->year(), day->month(), day->day()};
        return worksheet_write_datetime(sheet, row, column, &moment, format);
    }
    const std::string text = day ? day->d6() : well_formed(std::get<std::string>(cell));
    return worksheet_write_string(sheet, row, column, text.c_str(), format);
}

/// The sheet holds only the table, so that it can be sorted and filtered; the titles are the book's properties.
lxw_error fill(lxw_workbook* book, const ExportTable& table) {
    // The properties point into these two strings, so both must live until the call below is over.
    std::string title = well_formed(table.title), notes = well_formed(join(table.notes, " - "));
    lxw_doc_properties properties{.title = title.data(), .subject = notes.data()};
    workbook_set_properties(book, &properties);

    lxw_worksheet* sheet = workbook_add_worksheet(book, "REPORT");
    if (!sheet) return LXW_ERROR_CREATING_TMPFILE;
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    const std::vector<double> widths = widths_of(table);
    std::vector<lxw_format*> formats;
    for (lxw_col_t i = 0; i < table.columns.size(); ++i) {
        formats.push_back(format_of(book, table.columns[i].picture));
        worksheet_set_column(sheet, i, i, widths[i], nullptr);
    }
    for (lxw_col_t i = 0; i < formats.size(); ++i) write_cell(sheet, 0, i, table.columns[i].caption, bold);
    worksheet_freeze_panes(sheet, 1, 0);

    // Row 0 holds the captions, so the table's row 0 goes to the sheet's row 1.
    for (lxw_row_t row = 0; row < table.row_count; ++row) {
        const std::vector<Cell> cells = table.row(row);
        for (lxw_col_t i = 0; i < cells.size(); ++i)
            if (const lxw_error error = write_cell(sheet, row + 1, i, cells[i], formats[i])) return error;
    }
    return LXW_NO_ERROR;
}

}  // namespace

void write_xlsx(const ExportTable& table, const std::filesystem::path& file) {
    const auto failed = [&](std::string_view why) {
        return FileError{"No se pudo escribir " + file.string() + ": " + std::string{why}};
    };
    // The captions take one row of the sheet, so a table with exactly LXW_ROW_MAX rows is already
    // too long.
    if (table.row_count >= LXW_ROW_MAX)
        throw FileRefused{"No se pudo escribir " + file.string() + ": una hoja de calculo no admite tantas filas"};
    OutputFile draft{file};
    // The library opens its file by name: this name is the draft created for it, and cannot lead anywhere else.
    const std::string created = fmt::format("/proc/self/fd/{}", draft.descriptor());

    lxw_workbook_options options{.constant_memory = LXW_TRUE};
    // Declared after the draft, so that an exception closes the book while the draft still exists.
    std::unique_ptr<lxw_workbook, lxw_error (*)(lxw_workbook*)> book{workbook_new_opt(created.c_str(), &options),
                                                                     workbook_close};
    if (const lxw_error error = book ? fill(book.get(), table) : LXW_ERROR_MEMORY_MALLOC_FAILED)
        throw failed(lxw_strerror(error));
    // Closing is what completes the file, so its error counts as much as those of fill. The
    // release keeps the deleter from closing the book a second time.
    if (const lxw_error error = workbook_close(book.release())) throw failed(lxw_strerror(error));
    draft.publish();
}

}  // namespace vorta::reports
