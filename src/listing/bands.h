#pragma once

#include <span>

#include "listing/document.h"

namespace vorta::listing {

/// What is printed one under the other between the head and the foot of the pages.
struct Band {
    enum class Kind { group_header, detail, group_footer, gap, total, summary_header, summary_line };

    Kind kind;
    std::size_t index = 0;         ///< Of a summary line, its entry.
    std::size_t level = 0;         ///< Of its group.
    std::vector<double> sums;      ///< By column, for a footer or the total.
    const Group* group = nullptr;  ///< Of a header or a footer.
};

/// The rows with the headers and footers of their groups, the general total and the summary, in order. They are
/// made a row at a time as they are walked, and a walk can start again from any place that one has been at.
class BandWalk {
public:
    /// A band, and what the walk needs to go on from it.
    struct Place {
        Rows::Mark row;        ///< Whose bands hold it; past the last row for the total and the summary.
        std::size_t band = 0;  ///< Among them.
        std::vector<std::vector<double>> sums;  ///< Of the report and of each open group, before that row.
    };

    /// `texts` false leaves the texts of the rows blank, for a walk that only measures and adds up.
    explicit BandWalk(const Document& document, bool texts = true) : BandWalk{document, Place{{0, 0}, 0, {}}, texts} {}
    BandWalk(const Document& document, Place from, bool texts = true);

    bool done() const { return after_rows_ && band_ == bands_.size(); }
    const Band& band() const { return bands_[band_]; }
    /// From the walk's band to the last of its row, or to the end of the report.
    std::span<const Band> rest_of_row() const { return std::span{bands_}.subspan(band_); }
    /// The row of the band; for the total and the summary, the last row, or null when there is none.
    const Row* row() const { return !after_rows_ ? &rows_.row() : last_row_ ? &*last_row_ : nullptr; }
    Place place() const { return {rows_.mark(), band_, sums_before_}; }
    void advance();

private:
    std::vector<double> zeros() const { return std::vector<double>(document_.columns.size()); }
    std::size_t open_levels() const { return sums_.size() - 1; }
    /// Makes the bands of the reader's row, or those after the last row.
    void make_bands();
    void close_groups(std::size_t levels_kept);

    const Document& document_;
    Rows::Reader rows_;
    bool after_rows_ = false;
    std::optional<Row> last_row_;
    std::vector<Band> bands_;
    std::size_t band_ = 0;
    std::vector<std::vector<double>> sums_, sums_before_;
};

const std::vector<Group>& groups_of(const Row& row);

/// Adds the row's amounts as they are printed, so that the lines of a page add up to its totals.
void add_to(std::vector<double>& sums, const Row& row, const std::vector<Column>& columns);

/// The value as a page shows it.
std::string on_page(const Cell& cell, const Picture& picture);

}  // namespace vorta::listing
