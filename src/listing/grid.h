#pragma once

// Columns are as wide as what they hold, totals included, and the type is as large as lets them all fit the paper.
// So nothing overlaps or is cut, however large the amounts.

#include "listing/bands.h"
#include "listing/page.h"

namespace vorta::listing {

/// The horizontal room of a column.
struct Span {
    int left = 0, right = 0;

    int width() const { return right - left; }
};

/// The adjacent columns `first` to `last` that share a caption above their own.
struct Heading {
    std::string text;
    std::size_t first = 0, last = 0;
    int lines_below = 0;  ///< Of the tallest of their captions.
};
std::vector<Heading> headings_of(const std::vector<Column>& columns);

/// The lines that the captions take, headings included.
int caption_lines(const std::vector<Column>& columns);

/// What each column needs, in thousandths of an em, of what is put in it.
class ColumnWidths {
public:
    ColumnWidths(const std::vector<Column>& columns, bool bold);

    void take(const Band& band, const Row* row);
    std::vector<int> widths() const;

    struct Extent {
        double least = 0, greatest = 0;
        int text = 0;

        void take(double amount);
        int width(const Column& column) const;
    };

private:
    const std::vector<Column>& columns_;
    bool bold_;
    std::vector<Extent> extents_;
    std::vector<double> running_;
};

std::vector<int> summary_widths(const Summary& summary);

/// The largest size, up to that of `wanted`, at which the columns fit in `room`.
Type fitting_type(const std::vector<int>& widths, int room, Type wanted);

/// Places the columns side by side, sharing out between them some of the room that is left over.
std::vector<Span> place_columns(const std::vector<int>& widths, Span room, const Type& type);

}  // namespace vorta::listing
