/*
 * Turns a report into the bands printed one under the other, holding those of a single row at a
 * time. `advance` steps through them and, when they run out, moves the reader on and has
 * `make_bands` start afresh. `sums_` is a stack with the report's amounts at the bottom and an
 * entry above for each open group. A row is added to the top entry alone, and `close_groups`
 * carries it down as groups end.
 */
#include "listing/bands.h"

#include <algorithm>

#include "listing/text_line.h"

namespace vorta::listing {
namespace {

using enum Band::Kind;

/// How many groups, from the outermost, two rows share.
std::size_t shared_levels(const Row& row, const std::vector<Group>* next) {
    const auto& groups = groups_of(row);
    if (!next) return 0;
    if (row.groups.get() == next) return groups.size();
    // The comparison stops at the first key that differs, so equal inner keys under different
    // outer ones do not count: A/1 followed by B/1 shares 0 levels.
    return std::ranges::mismatch(groups, *next, {}, &Group::key, &Group::key).in1 - groups.begin();
}

}  // namespace

BandWalk::BandWalk(const Document& document, Place from, bool texts)
    : document_{document}, rows_{document.rows.read(from.row, texts)}, sums_{std::move(from.sums)} {
    if (sums_.empty()) sums_.push_back(zeros());
    after_rows_ = rows_.done();
    if (after_rows_ && !document.rows.empty()) last_row_ = document.rows.read(document.rows.last()).row();
    make_bands();
    // This has to follow `make_bands`, which sets `band_` to 0.
    band_ = from.band;
}

void BandWalk::advance() {
    if (++band_ < bands_.size() || after_rows_) return;
    if (rows_.mark().index + 1 == document_.rows.size()) last_row_ = rows_.row();
    rows_.advance();
    after_rows_ = rows_.done();
    make_bands();
}

void BandWalk::make_bands() {
    bands_.clear();
    band_ = 0;
    // Copied before the row is added, because a walk restarted from `place()` makes this row again
    // and would otherwise count it twice.
    sums_before_ = sums_;
    if (after_rows_) {
        const Layout& layout = document_.layout;
        if (!layout.total_caption.empty() && !layout.total_on_every_page) bands_.push_back({total, 0, 0, sums_[0]});
        const std::size_t entries = document_.summary.entries.size();
        if (entries == 0 || document_.summary.columns.empty()) return;
        bands_.push_back({gap});
        bands_.push_back({summary_header});
        if (layout.summary_heading_only) return;
        for (std::size_t entry = 0; entry < entries; ++entry) bands_.push_back({summary_line, entry});
        return;
    }

    const Row& row = rows_.row();
    const auto& groups = groups_of(row);
    // Groups still open from the row before are skipped. Sums are pushed even where the header is
    // blank, which keeps `open_levels()` in step with the groups.
    for (std::size_t level = open_levels(); level < groups.size(); ++level) {
        if (!groups[level].header.empty()) bands_.push_back({group_header, 0, level, {}, &groups[level]});
        sums_.push_back(zeros());
    }
    bands_.push_back({detail});
    add_to(sums_.back(), row, document_.columns);
    close_groups(shared_levels(row, rows_.next_groups()));
}

void BandWalk::close_groups(std::size_t levels_kept) {
    const auto& groups = groups_of(rows_.row());
    while (open_levels() > levels_kept) {
        std::vector<double> sums = std::move(sums_.back());
        sums_.pop_back();
        std::ranges::transform(sums_.back(), sums, sums_.back().begin(), std::plus{});

        // The group's sums are already popped, so `open_levels()` is now its index: the report and
        // two groups make three entries, two after the pop, hence `groups[1]`.
        const Group& group = groups[open_levels()];
        if (!group.footer.empty()) bands_.push_back({group_footer, 0, open_levels(), std::move(sums), &group});
        if (group.gap_after) bands_.push_back({gap});
    }
}

const std::vector<Group>& groups_of(const Row& row) {
    static const std::vector<Group> none;
    return row.groups ? *row.groups : none;
}

void add_to(std::vector<double>& sums, const Row& row, const std::vector<Column>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (const auto* amount = std::get_if<double>(&row.cells[i]); amount && columns[i].total)
            sums[i] += as_printed(*amount, columns[i].picture);
}

std::string on_page(const Cell& cell, const Picture& picture) {
    if (const auto* amount = std::get_if<double>(&cell)) return picture.on_page(*amount);
    std::string text;
    append_cell(text, cell, picture);
    return text;
}

}  // namespace vorta::listing
