#include "listing/pages.h"

#include "listing/page_writer.h"

namespace vorta::listing {
namespace {

using enum Band::Kind;

/// How many of its lines the summary must have room for to start on a page.
constexpr std::size_t summary_lines_together = 12;

bool is_summary(const Band& band) { return band.kind == summary_header || band.kind == summary_line; }
bool is_header(const Band& band) { return band.kind == group_header || band.kind == summary_header; }
bool has_row(const Band& band) { return band.kind == group_header || band.kind == detail || band.kind == group_footer; }

}  // namespace

Pages::Pages(const Document& document, Device device)
    : document_{document}, device_{std::move(device)}, bands_{bands_of(document)}, sheet_{document, bands_, device_} {
    cut();
}

void Pages::cut() {
    std::vector<double> running(document_.columns.size());
    std::size_t next = 0;
    do {
        const std::size_t first = next;
        int y = sheet_.body_top;
        for (const Band& header : repeated_headers(first)) y += height_of(header);
        for (; next < bands_.size(); ++next) {
            const Band& band = bands_[next];
            // A gap may run into the margin: it must not start a page.
            if (next > first && band.kind != gap && y + height_kept_together(next) > sheet_.body_bottom) break;
            y += height_of(band);
            if (band.kind == detail) add_to(running, document_.rows[band.index], document_.columns);
        }
        cuts_.push_back({first, next, running});
    } while (next < bands_.size());
}

/// A header stays with the line that follows it, and a group's last row with its totals.
int Pages::height_kept_together(std::size_t first) const {
    int height = height_of(bands_[first]);
    for (std::size_t next = first + 1; next < bands_.size(); ++next) {
        const Band& band = bands_[next];
        const bool starts_summary = bands_[first].kind == summary_header && band.index < summary_lines_together;
        if (!is_header(bands_[next - 1]) && band.kind != group_footer && !starts_summary) break;
        height += height_of(band);
    }
    return height;
}

/// The headers of what is still open at the top of a page.
std::vector<Band> Pages::repeated_headers(std::size_t first) const {
    if (first == bands_.size()) return {};
    const Band& band = bands_[first];
    if (band.kind == summary_line) return {Band{summary_header}};
    if (!has_row(band)) return {};

    const std::vector<Group>& groups = groups_of(document_.rows[band.index]);
    std::vector<Band> headers;
    for (std::size_t level = 0; level < (band.kind == detail ? groups.size() : band.level); ++level)
        if (!groups[level].header.empty()) headers.push_back({group_header, band.index, level});
    return headers;
}

Letterhead Pages::letterhead_at(std::size_t first) const {
    if (first < bands_.size() && has_row(bands_[first]))
        for (const Group& group : groups_of(document_.rows[bands_[first].index]))
            if (group.letterhead) return *group.letterhead;
    return {.empresa = document_.empresa, .logo = device_.logo};
}

/// A page of totals or of the summary goes on with the last row printed before it.
const Row* Pages::current_row(std::size_t first) const {
    for (std::size_t i = std::min(first + 1, bands_.size()); i-- > 0;)
        if (has_row(bands_[i])) return &document_.rows[bands_[i].index];
    return nullptr;
}

Page Pages::page(std::size_t index) const {
    const Cut& cut = cuts_.at(index);
    PageWriter writer{document_, sheet_, device_};
    writer.head(letterhead_at(cut.first), index + 1, count(), current_row(cut.first));
    const bool has_foot = document_.layout.total_on_every_page && !document_.layout.total_caption.empty();
    const bool only_summary = index > 0 && is_summary(bands_[cut.first]);
    if (has_foot || !only_summary) writer.captions();
    for (const Band& header : repeated_headers(cut.first)) writer.band(header, true);
    for (std::size_t i = cut.first; i < cut.end; ++i) writer.band(bands_[i]);
    if (has_foot) writer.foot(cut.running);
    return std::move(writer).finish();
}

}  // namespace vorta::listing
