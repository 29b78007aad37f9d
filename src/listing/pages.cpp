/*
 * Splits a report into pages in two passes over its bands: one measures the columns, from which
 * the sheet is made, and the other finds where each page starts. Each start goes to a tape as a
 * record, with the number of bands and the running sums, and a second tape holds the records'
 * offsets. A page is later drawn by walking again from its start. Cutting and drawing must agree
 * on the repeated headers and on the height of each band, so both use the same functions for them.
 */
#include "listing/pages.h"

#include <cstring>

#include "listing/page_writer.h"

namespace vorta::listing {
namespace {

using enum Band::Kind;

/// How many of its lines the summary must have room for to start on a page.
constexpr std::size_t summary_lines_together = 12;
/// What each file of cuts holds in memory.
constexpr std::size_t cuts_held = 64 << 10;

bool is_summary(const Band& band) { return band.kind == summary_header || band.kind == summary_line; }
bool is_header(const Band& band) { return band.kind == group_header || band.kind == summary_header; }
// The kinds that belong to a row. Totals, gaps and the summary are not counted, so a page that
// starts with one of them repeats no group header and takes the document's letterhead.
bool has_row(const Band& band) { return band.kind == group_header || band.kind == detail || band.kind == group_footer; }

std::vector<int> widths_of(const Document& document, const Device& device) {
    ColumnWidths widths{document.columns, device.font && device.font->bold};
    for (BandWalk walk{document}; !walk.done(); walk.advance()) widths.take(walk.band(), walk.row());
    return widths.widths();
}

// Numbers are stored as they lie in memory, without types or names. `Reading` has to take them
// back in the same order and with the same types.
class Record {
public:
    template <class Number>
    void put(Number number) {
        bytes_.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    void put(const std::vector<double>& amounts) {
        put(amounts.size());
        bytes_.append(reinterpret_cast<const char*>(amounts.data()), amounts.size() * sizeof(double));
    }
    std::string_view bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class Reading {
public:
    Reading(const Tape& tape, std::uint64_t at) : tape_{tape}, at_{at} {}

    template <class Number>
    Number take() {
        Number number;
        tape_.read(at_, sizeof number, reinterpret_cast<char*>(&number));
        at_ += sizeof number;
        return number;
    }
    std::vector<double> amounts() {
        // The count comes first, as `Record::put` wrote it, and sets how many bytes to read.
        std::vector<double> amounts(take<std::size_t>());
        tape_.read(at_, amounts.size() * sizeof(double), reinterpret_cast<char*>(amounts.data()));
        at_ += amounts.size() * sizeof(double);
        return amounts;
    }

private:
    const Tape& tape_;
    std::uint64_t at_;
};

}  // namespace

// `device` has been moved from by the time the sheet is made, so the measuring uses `device_`.
// That relies on `device_` being declared before `sheet_`. Cutting comes last, when the sheet and
// both tapes exist.
Pages::Pages(const Document& document, Device device)
    : document_{document},
      device_{std::move(device)},
      sheet_{document, widths_of(document, device_), device_},
      cuts_{document.rows.beside(), cuts_held},
      where_{document.rows.beside(), cuts_held} {
    cut();
}

void Pages::cut() {
    std::vector<double> running(document_.columns.size());
    BandWalk walk{document_, false};
    // The test is at the end so that a report without bands still gets one page.
    do {
        Cut cut{walk.place()};
        int y = sheet_.body_top;
        // The headers that `page` will repeat take room before the first band does.
        for (const Band& header : repeated_headers(walk)) y += height_of(header);
        for (; !walk.done(); walk.advance(), ++cut.bands) {
            const Band& band = walk.band();
            // A gap may run into the margin: it must not start a page.
            if (cut.bands > 0 && band.kind != gap && y + height_kept_together(walk) > sheet_.body_bottom) break;
            y += height_of(band);
            if (band.kind == detail) add_to(running, *walk.row(), document_.columns);
        }
        // Not reset between pages: rows of 10 and 20 on the first page and 5 on the second give 30
        // and then 35.
        cut.running = running;
        keep(cut);
    } while (!walk.done());
}

void Pages::keep(const Cut& cut) {
    Record record;
    record.put(cut.first.row.index);
    record.put(cut.first.row.at);
    record.put(cut.first.band);
    record.put(cut.first.sums.size());
    for (const std::vector<double>& sums : cut.first.sums) record.put(sums);
    record.put(cut.bands);
    record.put(cut.running);
    // The offset must be read before the record is added. Records differ in length but offsets do
    // not, so `cut_at` finds the offset of cut 3 at byte 24 of `where_`.
    const std::uint64_t at = cuts_.size();
    where_.append({reinterpret_cast<const char*>(&at), sizeof at});
    cuts_.append(record.bytes());
    ++count_;
}

Pages::Cut Pages::cut_at(std::size_t index) const {
    if (index >= count_) throw std::out_of_range{"Pages::page"};
    std::uint64_t at = 0;
    where_.read(index * sizeof at, sizeof at, reinterpret_cast<char*>(&at));
    Reading reading{cuts_, at};
    Cut cut;
    // The same order as in `keep`; a field added to one must be added to the other.
    cut.first.row.index = reading.take<std::size_t>();
    cut.first.row.at = reading.take<std::uint64_t>();
    cut.first.band = reading.take<std::size_t>();
    cut.first.sums.resize(reading.take<std::size_t>());
    for (std::vector<double>& sums : cut.first.sums) sums = reading.amounts();
    cut.bands = reading.take<std::size_t>();
    cut.running = reading.amounts();
    return cut;
}

/// A header stays with the line that follows it, and a group's last row with its totals. Neither reaches past the
/// bands of one row, nor past the summary.
int Pages::height_kept_together(const BandWalk& walk) const {
    // The walk must not be done, as the first band is read at once.
    const std::span<const Band> bands = walk.rest_of_row();
    int height = height_of(bands[0]);
    for (std::size_t next = 1; next < bands.size(); ++next) {
        const Band& band = bands[next];
        const bool starts_summary = bands[0].kind == summary_header && band.index < summary_lines_together;
        if (!is_header(bands[next - 1]) && band.kind != group_footer && !starts_summary) break;
        height += height_of(band);
    }
    return height;
}

/// The headers of what is still open at the top of a page.
std::vector<Band> Pages::repeated_headers(const BandWalk& walk) const {
    if (walk.done()) return {};
    const Band& band = walk.band();
    if (band.kind == summary_line) return {Band{summary_header}};
    if (!has_row(band)) return {};

    const std::vector<Group>& groups = groups_of(*walk.row());
    std::vector<Band> headers;
    // A page that starts with a detail repeats the headers of all its groups. One that starts with
    // a header or footer of level 1 repeats only level 0, since the walk goes on from level 1
    // itself. The bands point into the row's list of groups.
    for (std::size_t level = 0; level < (band.kind == detail ? groups.size() : band.level); ++level)
        if (!groups[level].header.empty()) headers.push_back({group_header, 0, level, {}, &groups[level]});
    return headers;
}

Letterhead Pages::letterhead_at(const BandWalk& walk) const {
    // Groups run from the outermost in, so the outermost letterhead wins.
    if (!walk.done() && has_row(walk.band()))
        for (const Group& group : groups_of(*walk.row()))
            if (group.letterhead) return *group.letterhead;
    return {.empresa = document_.empresa, .logo = device_.logo};
}

/// A page of totals or of the summary goes on with the last row printed before it.
Page Pages::page(std::size_t index) const {
    const Cut cut = cut_at(index);
    BandWalk walk{document_, cut.first};
    PageWriter writer{document_, sheet_, device_};
    writer.head(letterhead_at(walk), index + 1, count(), walk.row());
    const bool has_foot = document_.layout.total_on_every_page && !document_.layout.total_caption.empty();
    // The captions are left out where only the summary follows, but not on the first page, nor
    // where a foot puts amounts under the columns.
    const bool only_summary = index > 0 && !walk.done() && is_summary(walk.band());
    if (has_foot || !only_summary) writer.captions();
    for (const Band& header : repeated_headers(walk)) writer.band(header, walk.row(), true);
    // Exactly the bands that were counted for this page, so nothing is measured against the bottom
    // again.
    for (std::size_t i = 0; i < cut.bands; ++i, walk.advance()) writer.band(walk.band(), walk.row());
    if (has_foot) writer.foot(cut.running);
    return std::move(writer).finish();
}

}  // namespace vorta::listing
