#pragma once

#include "listing/document.h"

namespace vorta::listing {

/// What is printed one under the other between the head and the foot of the pages.
struct Band {
    enum class Kind { group_header, detail, group_footer, gap, total, summary_header, summary_line };

    Kind kind;
    std::size_t index = 0;     ///< Of its row or, for a summary line, its entry.
    std::size_t level = 0;     ///< Of its group.
    std::vector<double> sums;  ///< By column, for a footer or the total.
};

/// The rows with the headers and footers of their groups, the general total and the summary.
std::vector<Band> bands_of(const Document& document);

const std::vector<Group>& groups_of(const Row& row);

/// Adds the row's amounts as they are printed, so that the lines of a page add up to its totals.
void add_to(std::vector<double>& sums, const Row& row, const std::vector<Column>& columns);

/// The value as a page shows it.
std::string on_page(const Cell& cell, const Picture& picture);

}  // namespace vorta::listing
