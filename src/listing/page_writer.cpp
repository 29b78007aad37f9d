/*
 * Turns the bands of one page into placed texts and rules. The head and the captions stand at
 * fixed heights, while the bands run down from the top of the body, each moving `y_` on by its
 * height; the foot then sets `y_` to the bottom of the body, so it has to come after the bands.
 * Texts go through `put`, which fits them to their room. The finished page is moved out, which
 * ends the writer's use.
 */
#include "listing/page_writer.h"

#include <fmt/format.h>

#include <algorithm>

#include "listing/metrics.h"

namespace vorta::listing {
namespace {

constexpr Size logo_size{688, 604};

// Captions and cells both ask here, so a caption stands on the same side as the values under it.
Align align_of(const Column& column) {
    return column.picture.kind == Picture::Kind::number ? Align::right : Align::left;
}

}  // namespace

// The document and the sheet are held by reference and must outlive the writer. Without a font
// from the device the typeface stays blank, which means the house one. Bold is not set here,
// because each text carries it in its own type.
PageWriter::PageWriter(const Document& document, const Sheet& sheet, const Device& device)
    : document_{document}, sheet_{sheet}, page_{sheet.paper}, y_{sheet.body_top} {
    if (!device.font) return;
    page_.chosen_typeface = device.font->typeface;
    page_.color = device.font->color;
    page_.italic = device.font->italic;
}

void PageWriter::head(const Letterhead& letterhead, std::size_t number, std::size_t count, const Row* current) {
    const Layout& layout = document_.layout;
    // Three rooms side by side, with gaps of 100. A width of 7500 gives sides of 2250 and a centre
    // of 2800.
    const Span across = sheet_.across;
    const int side = across.width() * 3 / 10;
    Span left{across.left, across.left + side};
    const Span centre{left.right + 100, across.right - side - 100}, right{across.right - side, across.right};
    // Only the left room gives way to the logo, by 788. The centre is already worked out, so the
    // titles stay where they are with or without one.
    if (!letterhead.logo.empty()) {
        page_.logo = letterhead.logo;
        page_.logo_box = {left.left, Sheet::margin, logo_size.width, logo_size.height};
        left.left += logo_size.width + 100;
    }

    const Type plain{from_points(8), sheet_.type.bold}, strong{from_points(9), true};
    // The line number comes from the position in the list, so a blank text leaves its line empty
    // and those below it do not move up.
    const auto lines = [&](Span room, Align align, Type first, const std::vector<std::string>& texts) {
        for (int i = 0; i < std::ssize(texts); ++i)
            put(texts[i], room, Sheet::margin + i * Sheet::header_line, align, i == 0 ? first : plain);
    };
    std::vector<std::string> titles{layout.title};
    titles.insert(titles.end(), layout.notes.begin(), layout.notes.end());
    // With a null `current` there are no notes to join, but the titles are still drawn.
    if (layout.break_in_header) {
        std::vector<std::string> notes;
        if (current)
            for (const Group& group : groups_of(*current)) notes.push_back(group.page_note);
        titles.push_back(join(notes, "   "));
    }
    lines(left, Align::left, strong,
          {letterhead.empresa, layout.system, layout.reference + "    " + document_.usuario, letterhead.nit});
    lines(centre, Align::centre, strong, titles);
    lines(right, Align::right, plain,
          {layout.counts_pages ? fmt::format("Pagina {} de {}", number, count) : fmt::format("Pagina {}", number),
           "Fecha : " + document_.printed.date.d6(), "Hora : " + document_.printed.time.t4()});
}

void PageWriter::captions() {
    // Everything here is measured upwards from `bottom`, half a line above the body. The closing
    // rule takes a quarter line of that space and leaves the rest clear.
    const int line = sheet_.line, bottom = sheet_.body_top - line / 2;
    rule(sheet_.across, sheet_.captions_top - line / 4);
    for (const Heading& heading : headings_of(document_.columns)) {
        // A heading spans from the left of its first column to the right of its last, and its rule
        // lies `lines_below` lines above `bottom`, which leaves that room for the captions beneath
        // it.
        const Span span{sheet_.columns[heading.first].left, sheet_.columns[heading.last].right};
        const int below = bottom - heading.lines_below * line;
        put(heading.text, span, below - line, Align::centre, sheet_.bold());
        rule(span, below);
    }
    for (std::size_t i = 0; i < document_.columns.size(); ++i) {
        const std::vector<std::string> lines = split(document_.columns[i].caption, '\n');
        // Captions end on the same line, however many lines they have: with `bottom` at 1900 and
        // lines of 160, one of two lines starts at 1580 and one of a single line at 1740.
        int top = bottom - static_cast<int>(lines.size()) * line;
        for (const std::string& text : lines) {
            put(std::string{trim(text)}, sheet_.columns[i], top, align_of(document_.columns[i]), sheet_.bold());
            top += line;
        }
    }
    rule(sheet_.across, bottom + line / 4);
}

// `row` may be null except for a detail, which reads it.
void PageWriter::band(const Band& band, const Row* row, bool continued) {
    switch (band.kind) {
        case Band::Kind::group_header:
            put(band.group->header + (continued ? "   (continuación)" : ""), sheet_.across, y_ + sheet_.line / 4,
                Align::left, sheet_.bold());
            break;
        case Band::Kind::detail: detail(*row); break;
        case Band::Kind::group_footer: totals(band.group->footer, band.sums); break;
        case Band::Kind::total: totals(document_.layout.total_caption, band.sums); break;
        case Band::Kind::summary_header: summary_header(); break;
        case Band::Kind::summary_line: summary_line(document_.summary.entries[band.index]); break;
        case Band::Kind::gap: break;
    }
    // The same height that `Pages::cut` added up when it chose the bands of this page. A band that
    // draws more than `height_of` says would run into the next one. A gap is nothing but this
    // step.
    y_ += sheet_.height_of(band, document_);
}

// At the same height on a full page and on a nearly empty one.
void PageWriter::foot(const std::vector<double>& sums) {
    y_ = sheet_.body_bottom;
    totals(document_.layout.total_caption, sums);
}

// Cells are matched to columns by position, so a row needs at least one cell for each column.
void PageWriter::detail(const Row& row) {
    for (std::size_t i = 0; i < document_.columns.size(); ++i) {
        const Column& column = document_.columns[i];
        put(on_page(row.cells[i], column.picture), sheet_.columns[i], y_, align_of(column), sheet_.type);
    }
}

void PageWriter::totals(const std::string& caption, const std::vector<double>& sums) {
    int top = y_ + sheet_.line / 4;
    // A caption that has no room beside the amounts gets a line of its own, and the amounts move
    // down by one line. `height_of` has to allow for that line too.
    if (sheet_.caption_fits(caption, document_)) {
        put(caption, sheet_.totals_caption_room(document_), top, Align::right, sheet_.bold());
    } else {
        put(caption, sheet_.across, top, Align::left, sheet_.bold());
        top += sheet_.line;
    }
    // `sums` goes by column number and may hold entries for columns without a total, which are
    // passed over. It must not be longer than the columns.
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const Column& column = document_.columns[i];
        if (!column.total) continue;
        rule(sheet_.columns[i], top - sheet_.line / 8);
        put(column.picture.on_page(sums[i]), sheet_.columns[i], top, Align::right, sheet_.bold());
    }
}

void PageWriter::summary_header() {
    const Summary& summary = document_.summary;
    const int top = y_ + sheet_.line;
    put("RESUMEN", sheet_.across, y_, Align::left, sheet_.bold());
    // The amounts take the rooms from the first on. The last room belongs to `campo`, which
    // `summary_line` sets under `string99`.
    for (std::size_t i = 0; i < summary.columns.size(); ++i)
        put(summary.columns[i].caption, sheet_.summary_columns[i], top, Align::right, sheet_.bold());
    put(summary.string99, sheet_.summary_columns.back(), top, Align::left, sheet_.bold());
    rule({sheet_.across.left, sheet_.summary_columns.back().right}, top + sheet_.line);
}

void PageWriter::summary_line(const Summary::Entry& entry) {
    const std::vector<Column>& columns = document_.summary.columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
        put(columns[i].picture.on_page(entry.amounts[i]), sheet_.summary_columns[i], y_, Align::right, sheet_.type);
    const Span values = sheet_.summary_columns.back();
    put(entry.campo, values, y_, Align::left, sheet_.type);
    // `descrip` has no column of its own: it takes what is left of the width, one line height
    // after the values.
    put(entry.descrip, {values.right + sheet_.line, sheet_.across.right}, y_, Align::left, sheet_.type);
}

void PageWriter::put(std::string text, Span room, int top, Align align, Type type) {
    keep_on_one_line(text);
    if (trim(text).empty()) return;
    // Taken from the size asked for, before any shrinking, so that a text set smaller still stands
    // on the baseline of its neighbours. Size 111 puts it 127 below `top`.
    const int baseline = top + type.size * 23 / 20;
    // The width in ems is the same at any size, so the loop only scales it again for each step
    // down. It stops at size 1 at the latest.
    const int ems = em_width(text, type.bold);
    while (type.size > 1 && scaled(ems, type) > room.width()) --type.size;
    const int width = scaled(ems, type), spare = room.width() - width;
    // A text 600 wide in a room of 1000 has 400 to spare: it is moved by 0, 200 or 400 for left,
    // centre or right.
    const int left = room.left + (align == Align::left ? 0 : align == Align::centre ? spare / 2 : spare);
    page_.texts.push_back({std::move(text), left, baseline, width, align, type});
}

}  // namespace vorta::listing
