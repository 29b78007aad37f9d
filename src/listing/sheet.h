#pragma once

#include "frame/screen.h"
#include "listing/grid.h"

namespace vorta::listing {

/// What all the pages of a report share: the paper, the type, where the columns stand and how tall each band is.
struct Sheet {
    static constexpr int margin = 400;
    static constexpr int header_line = 165;

    /// `widths` are what the columns need, as `ColumnWidths` finds them with the device's type.
    Sheet(const Document& document, const std::vector<int>& widths, const Device& device);

    int height_of(const Band& band, const Document& document) const;
    /// The room to the left of the first sum.
    Span totals_caption_room(const Document& document) const;
    /// A caption that does not fit there takes a line of its own above the sums.
    bool caption_fits(const std::string& caption, const Document& document) const;
    int totals_height(const std::string& caption, const Document& document) const;
    Type bold() const { return {type.size, true, type.narrow}; }

    Size paper;
    Span across;  ///< Between the margins.
    Type type;
    int line = 0;  ///< Height of a line of `type`.
    std::vector<Span> columns;
    std::vector<Span> summary_columns;  ///< Its amounts, then its values.
    int captions_top = 0, body_top = 0, body_bottom = 0;
};

}  // namespace vorta::listing
