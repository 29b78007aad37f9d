#include "listing/bands.h"

#include <algorithm>

#include "listing/text_line.h"

namespace vorta::listing {
namespace {

using enum Band::Kind;

/// How many groups, from the outermost, two rows share.
std::size_t shared_levels(const Row& a, const Row& b) {
    const auto& groups = groups_of(a);
    if (a.groups == b.groups) return groups.size();
    return std::ranges::mismatch(groups, groups_of(b), {}, &Group::key, &Group::key).in1 - groups.begin();
}

class BandWriter {
public:
    explicit BandWriter(const Document& document) : document_{document}, sums_(1, zeros()) {}

    std::vector<Band> write() && {
        const std::vector<Row>& rows = document_.rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            open_groups(row);
            bands_.push_back({detail, row});
            add_to(sums_.back(), rows[row], document_.columns);
            close_groups(row, row + 1 < rows.size() ? shared_levels(rows[row], rows[row + 1]) : 0);
        }
        const Layout& layout = document_.layout;
        if (!layout.total_caption.empty() && !layout.total_on_every_page) bands_.push_back({total, 0, 0, sums_[0]});
        write_summary();
        return std::move(bands_);
    }

private:
    std::vector<double> zeros() const { return std::vector<double>(document_.columns.size()); }
    std::size_t open_levels() const { return sums_.size() - 1; }

    void open_groups(std::size_t row) {
        const auto& groups = groups_of(document_.rows[row]);
        for (std::size_t level = open_levels(); level < groups.size(); ++level) {
            if (!groups[level].header.empty()) bands_.push_back({group_header, row, level});
            sums_.push_back(zeros());
        }
    }

    void close_groups(std::size_t row, std::size_t levels_kept) {
        while (open_levels() > levels_kept) {
            std::vector<double> sums = std::move(sums_.back());
            sums_.pop_back();
            std::ranges::transform(sums_.back(), sums, sums_.back().begin(), std::plus{});

            const Group& group = groups_of(document_.rows[row])[open_levels()];
            if (!group.footer.empty()) bands_.push_back({group_footer, row, open_levels(), std::move(sums)});
            if (group.gap_after) bands_.push_back({gap});
        }
    }

    void write_summary() {
        const std::size_t entries = document_.summary.entries.size();
        if (entries == 0 || document_.summary.columns.empty()) return;
        bands_.push_back({gap});
        bands_.push_back({summary_header});
        if (document_.layout.summary_heading_only) return;
        for (std::size_t entry = 0; entry < entries; ++entry) bands_.push_back({summary_line, entry});
    }

    const Document& document_;
    std::vector<Band> bands_;
    std::vector<std::vector<double>> sums_;  ///< Of the report, then of each open group.
};

}  // namespace

std::vector<Band> bands_of(const Document& document) { return BandWriter{document}.write(); }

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
