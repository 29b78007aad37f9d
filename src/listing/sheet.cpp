/*
 * Settles the page geometry that a report's pages share. The constructor works in sequence: paper,
 * margins, type, line height, column places, then the vertical bounds, because later steps read
 * what earlier ones stored. `totals_height` reads the stored type, line and columns too, so the
 * constructor can call it only once those are set.
 */
#include "listing/sheet.h"

#include <algorithm>
#include <cstdio>

#include "listing/metrics.h"

namespace vorta::listing {
namespace {

constexpr Size letter_landscape{11000, 8500};
constexpr int usual_points = 7;
constexpr int largest_points = 24;
/// Rather than go below this size, the type turns narrow, and then the paper sideways.
constexpr int least_comfortable = from_points(6);

Size sideways(Size paper) { return {std::max(paper.width, paper.height), std::min(paper.width, paper.height)}; }

/// The size in "PAPER(256,14000,11000)"; letter when the line gives none.
Size paper_of(const std::string& geometry) {
    Size paper;
    const std::size_t at = geometry.find("PAPER(");
    // The first number is skipped without being counted, so 2 means that both width and height
    // were read. A partial match falls back to letter.
    const bool given =
        at != geometry.npos && std::sscanf(&geometry[at], "PAPER(%*[^,)],%d,%d", &paper.width, &paper.height) == 2;
    return given ? paper : letter_landscape;
}

// With a device font the type stays wide, however small it must become to fit. Without one, narrow
// type is tried when the wide one falls below `least_comfortable`.
Type type_for(const std::vector<int>& widths, Size paper, const std::optional<Device::Font>& font) {
    const int room = paper.width - 2 * Sheet::margin;
    const int points = font && font->size > 0 ? std::min(font->size, largest_points) : usual_points;
    const Type wide = fitting_type(widths, room, {from_points(points), font && font->bold});
    if (font || wide.size >= least_comfortable) return wide;
    return fitting_type(widths, room, {.size = from_points(points), .narrow = true});
}

}  // namespace

Sheet::Sheet(const Document& document, const std::vector<int>& widths, const Device& device)
    : paper{paper_of(document.layout.geometry)} {
    // Measured without the device's font: the paper turns when even narrow type would be too
    // small.
    if (device.landscape || type_for(widths, paper, {}).size < least_comfortable) paper = sideways(paper);
    across = {margin, paper.width - margin};
    type = type_for(widths, paper, device.font);
    line = type.size * 8 / 5;
    columns = place_columns(widths, across, type);

    const std::vector<int> summary = summary_widths(document.summary);
    summary_columns = place_columns(summary, {across.left, (across.left + across.right) / 2}, type);

    const Layout& layout = document.layout;
    // Two notes need 3 lines but get 4; four notes and a break in the header get 6, or 990 units.
    const int header_lines = std::max(4, static_cast<int>(layout.notes.size() + layout.break_in_header) + 1);
    captions_top = margin + header_lines * header_line + line / 2;
    body_top = captions_top + caption_lines(document.columns) * line + line / 2;
    body_bottom = paper.height - margin;
    if (layout.total_on_every_page) body_bottom -= totals_height(layout.total_caption, document);
}

int Sheet::height_of(const Band& band, const Document& document) const {
    using enum Band::Kind;
    switch (band.kind) {
        case group_footer: return totals_height(band.group->footer, document);
        case total: return totals_height(document.layout.total_caption, document);
        case summary_header: return 2 * line + line / 4;
        case group_header: return line + line / 4;
        case gap:
        case detail:
        case summary_line: break;
    }
    return line;
}

Span Sheet::totals_caption_room(const Document& document) const {
    // The position found here also indexes `columns`, so `widths` must follow the order of the
    // document's columns.
    const auto first = std::ranges::find(document.columns, true, &Column::total);
    if (first == document.columns.end()) return across;
    return {across.left, columns[first - document.columns.begin()].left - type.size};
}

bool Sheet::caption_fits(const std::string& caption, const Document& document) const {
    return text_width(caption, bold()) <= totals_caption_room(document).width();
}

// With a `line` of 155, a caption that fits gives 155 + 77 = 232, and one that does not gives 310
// + 77 = 387.
int Sheet::totals_height(const std::string& caption, const Document& document) const {
    return (caption_fits(caption, document) ? line : 2 * line) + line / 2;
}

}  // namespace vorta::listing
