#pragma once

#include "listing/sheet.h"

namespace vorta::listing {

/// Fills one page from top to bottom.
class PageWriter {
public:
    PageWriter(const Document& document, const Sheet& sheet, const Device& device);

    /// `current` is the row whose break the header shows, if the layout asks for one; null for none.
    void head(const Letterhead& letterhead, std::size_t number, std::size_t count, const Row* current);
    void captions();
    /// `row` is the band's, for a detail. `continued` marks a header that is repeated because its group began on an
    /// earlier page.
    void band(const Band& band, const Row* row, bool continued = false);
    /// The running total, at the foot.
    void foot(const std::vector<double>& sums);

    Page finish() && { return std::move(page_); }

private:
    void detail(const Row& row);
    void totals(const std::string& caption, const std::vector<double>& sums);
    void summary_header();
    void summary_line(const Summary::Entry& entry);

    /// On the line that starts at `top`. A text too long for its room is set smaller.
    void put(std::string text, Span room, int top, Align align, Type type);
    void rule(Span span, int y) { page_.rules.push_back({span.left, span.right, y}); }

    const Document& document_;
    const Sheet& sheet_;
    Page page_;
    int y_;
};

}  // namespace vorta::listing
