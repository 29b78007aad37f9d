#pragma once

#include "listing/sheet.h"

namespace vorta::listing {

/// A report cut into pages. Cutting only finds where each page starts, and keeps that in a file as the rows are; a
/// page is laid out when it is asked for. So any one of thousands is there at once, and a report of a million pages
/// takes no more memory than one of a few. The document must outlive it.
class Pages {
public:
    Pages(const Document& document, Device device);
    Pages(Document&&, Device) = delete;

    /// At least one.
    std::size_t count() const { return count_; }
    Size paper() const { return sheet_.paper; }
    /// Counted from 0.
    Page page(std::size_t index) const;

private:
    struct Cut {
        BandWalk::Place first;
        std::size_t bands = 0;
        std::vector<double> running;  ///< The sums from the start of the report to its last row.
    };

    void cut();
    void keep(const Cut& cut);
    Cut cut_at(std::size_t index) const;
    int height_of(const Band& band) const { return sheet_.height_of(band, document_); }
    int height_kept_together(const BandWalk& walk) const;
    std::vector<Band> repeated_headers(const BandWalk& walk) const;
    Letterhead letterhead_at(const BandWalk& walk) const;

    const Document& document_;
    Device device_;
    Sheet sheet_;
    Tape cuts_;
    Tape where_;  ///< Where each cut starts in `cuts_`.
    std::size_t count_ = 0;
};

}  // namespace vorta::listing
