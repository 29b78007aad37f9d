#pragma once

#include "listing/sheet.h"

namespace vorta::listing {

/// A report cut into pages. Cutting only finds where each page starts; a page is laid out when it is asked for, so
/// any one of thousands is there at once. The document must outlive it.
class Pages {
public:
    Pages(const Document& document, Device device);
    Pages(Document&&, Device) = delete;

    /// At least one.
    std::size_t count() const { return cuts_.size(); }
    Size paper() const { return sheet_.paper; }
    /// Counted from 0.
    Page page(std::size_t index) const;

private:
    struct Cut {
        std::size_t first = 0, end = 0;  ///< Its bands.
        std::vector<double> running;     ///< The sums from the start of the report to its last row.
    };

    void cut();
    int height_of(const Band& band) const { return sheet_.height_of(band, document_); }
    int height_kept_together(std::size_t first) const;
    std::vector<Band> repeated_headers(std::size_t first) const;
    Letterhead letterhead_at(std::size_t first) const;
    const Row* current_row(std::size_t first) const;

    const Document& document_;
    Device device_;
    std::vector<Band> bands_;
    Sheet sheet_;
    std::vector<Cut> cuts_;
};

}  // namespace vorta::listing
