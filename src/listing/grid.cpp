/*
 * Works out how wide the columns of a listing must be, what size of type lets them fit, and where
 * each one goes on the paper. `ColumnWidths` is fed the bands first and keeps the extremes of each
 * column; `widths` then turns these into widths that do not depend on the type size.
 * `fitting_type` and `place_columns` scale those widths to a type, and both rely on `needed_room`,
 * so the size chosen and the positions follow the same arithmetic.
 */
#include "listing/grid.h"

#include <algorithm>
#include <numeric>

#include "listing/metrics.h"
#include "runtime/text.h"

namespace vorta::listing {
namespace {

constexpr int least_gutter = 9 * em / 10;
constexpr int widest_gutter = 6 * em;
/// A longer text is set smaller by itself, rather than shrinking the whole report.
constexpr int widest_text = 28 * em;

using Extent = ColumnWidths::Extent;

std::vector<int> widths_of(const std::vector<Extent>& extents, const std::vector<Column>& columns) {
    std::vector<int> widths;
    for (std::size_t i = 0; i < columns.size(); ++i) widths.push_back(extents[i].width(columns[i]));
    return widths;
}

// Widens the columns under a shared heading when its text is longer than they are together,
// counting the gutters between them. The shortfall is split evenly and rounded up by the extra 1:
// lacking 10 over 3 columns adds 4 to each, 12 in all.
void make_room_for(const Heading& heading, std::vector<int>& widths) {
    const auto first = widths.begin() + heading.first, end = widths.begin() + heading.last + 1;
    const auto count = static_cast<int>(end - first);
    const int lacking = em_width(heading.text, true) - std::accumulate(first, end, (count - 1) * least_gutter);
    if (lacking > 0) std::for_each(first, end, [&](int& width) { width += lacking / count + 1; });
}

int needed_room(const std::vector<int>& widths, const Type& type) {
    int room = 0;
    // Each width is scaled by itself, as `place_columns` does, so that rounding comes out the same
    // in both.
    for (const int width : widths) room += scaled(width, type) + (room > 0 ? scaled(least_gutter, type) : 0);
    return room;
}

int lines_of(std::string_view caption) { return static_cast<int>(std::ranges::count(caption, '\n')) + 1; }

/// "____ Intereses ____" without its underscores: the page draws a rule instead.
std::string bare(std::string heading) {
    std::ranges::replace(heading, '_', ' ');
    return std::string{trim(heading)};
}

}  // namespace

std::vector<Heading> headings_of(const std::vector<Column>& columns) {
    std::vector<Heading> headings;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].heading.empty()) continue;
        // Only neighbours merge: with the headings A, blank, A the result is two separate entries.
        // The raw texts are compared, underscores included.
        if (i > 0 && columns[i - 1].heading == columns[i].heading)
            headings.back().last = i;
        else
            headings.push_back({bare(columns[i].heading), i, i});
        headings.back().lines_below = std::max(headings.back().lines_below, lines_of(columns[i].caption));
    }
    return headings;
}

int caption_lines(const std::vector<Column>& columns) {
    int lines = 1;
    // The comparison adds 1 for a column with a heading, so a two-line caption under one takes 3
    // lines.
    for (const Column& column : columns) lines = std::max(lines, lines_of(column.caption) + !column.heading.empty());
    return lines;
}

/// The extremes of a column. Digits are all as wide, so no amount is wider than both the least and the greatest.
void Extent::take(double amount) {
    least = std::min(least, amount);
    greatest = std::max(greatest, amount);
}

int Extent::width(const Column& column) const {
    // Amounts are measured in bold, the wider case for totals, and have no upper limit; only texts
    // are held to `widest_text`. Both extremes start at 0, so a column without amounts is still
    // measured with a printed zero.
    int widest = std::max({std::min(text, widest_text), em_width(column.picture.on_page(least), true),
                           em_width(column.picture.on_page(greatest), true)});
    for (const std::string& line : split(column.caption, '\n')) widest = std::max(widest, em_width(trim(line), true));
    return widest;
}

// The columns are kept by reference and must outlive this object.
ColumnWidths::ColumnWidths(const std::vector<Column>& columns, bool bold)
    : columns_{columns}, bold_{bold}, extents_(columns.size()), running_(columns.size()) {}

// `row` is read for detail bands alone and may be null for the others. Each detail should be taken
// once and in order, since `running_` accumulates over the whole report and is never reset. That
// leaves room for a running total at the foot of any page, even one that is larger than the final
// total because negative amounts follow.
void ColumnWidths::take(const Band& band, const Row* row) {
    for (std::size_t i = 0; i < band.sums.size(); ++i) extents_[i].take(band.sums[i]);
    if (band.kind != Band::Kind::detail) return;
    add_to(running_, *row, columns_);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Extent& extent = extents_[i];
        extent.take(running_[i]);
        if (const auto* amount = std::get_if<double>(&row->cells[i]))
            extent.take(*amount);
        else if (extent.text == 0 || std::holds_alternative<std::string>(row->cells[i]))
            extent.text = std::max(extent.text, em_width(on_page(row->cells[i], columns_[i].picture), bold_));
    }
}

std::vector<int> ColumnWidths::widths() const {
    std::vector<int> widths = widths_of(extents_, columns_);
    for (const Heading& heading : headings_of(columns_)) make_room_for(heading, widths);
    return widths;
}

// The widths of the amounts come first, in the order of `summary.columns`, and that of the break
// values is last. Each entry needs an amount for every column.
std::vector<int> summary_widths(const Summary& summary) {
    std::vector<Extent> extents(summary.columns.size());
    int values = em_width(summary.string99, true);
    for (const Summary::Entry& entry : summary.entries) {
        for (std::size_t i = 0; i < extents.size(); ++i) extents[i].take(entry.amounts[i]);
        values = std::max(values, em_width(entry.campo, true));
    }
    std::vector<int> widths = widths_of(extents, summary.columns);
    widths.push_back(std::min(values, widest_text));
    return widths;
}

// Goes down one unit at a time. Size 1 is the floor and is returned whether or not the columns fit
// there.
Type fitting_type(const std::vector<int>& widths, int room, Type wanted) {
    while (wanted.size > 1 && needed_room(widths, wanted) > room) --wanted.size;
    return wanted;
}

std::vector<Span> place_columns(const std::vector<int>& widths, Span room, const Type& type) {
    // At least 1, so that a single column does not divide by zero.
    const int gutters = std::max(1, static_cast<int>(widths.size()) - 1);
    const int spare = std::max(0, room.width() - needed_room(widths, type));
    // With 5 columns and 100 units to spare, each of the 4 gutters grows by 25, up to the widest
    // allowed. What the limit or the division leaves over stays to the right of the last column.
    const int gutter = std::min(scaled(least_gutter, type) + spare / gutters, scaled(widest_gutter, type));
    std::vector<Span> spans;
    for (const int width : widths) {
        const int left = spans.empty() ? room.left : spans.back().right + gutter;
        spans.push_back({left, left + scaled(width, type)});
    }
    return spans;
}

}  // namespace vorta::listing
