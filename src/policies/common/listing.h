#pragma once

#include "listing/document.h"
#include "listing/text_file.h"
#include "listing/text_line.h"

namespace vorta {

using listing::amount;
using listing::Columns;
using listing::date;
using listing::text;

/// A policy's text listing, written when the device is "Archivo". Its name is the device's file and `extension`.
template <class Line>
struct TextListing {
    Columns<Line> columns;  ///< Empty for a policy that writes none.
    std::string separator = "|";
    /// The first line, when it is not the columns' captions; blank for none.
    std::optional<std::string> header;
    /// On a headless host the device's file, which ends in ".txt", is the listing itself unless this is set.
    bool syt_headless = false;
    /// The lines that follow the last employee's, when the summary has entries.
    std::function<std::vector<std::string>(const listing::Summary&)> summary;
    std::string extension = ".syt";
    bool closing_separator = true;  ///< The last field of a line is followed by the separator too.

    /// Takes the closing separator off a line, if it is not to have one.
    void close(std::string& line) const {
        if (!closing_separator) line.resize(line.size() - separator.size());
    }
};

/// All that a policy lists, as data. `Line` is what its rule returns for an employee.
template <class Line>
struct Listing {
    listing::Layout layout;
    Columns<Line> columns;                             ///< Of the page.
    std::vector<listing::SummaryField<Line>> summary;  ///< The amounts of "RESUMEN"; empty for a policy without one.
    TextListing<Line> text;
    /// For a report with fixed groups of its own. Without it, the report breaks on the levels of the run's order.
    std::function<std::vector<listing::Group>(const Line&)> groups;
};

/// A policy's line, reduced to what the outputs need.
struct RenderedLine {
    std::string text;  ///< As the text listing holds it, line end included.
    listing::Row row;
    std::vector<double> amounts;
};

/// The part of a `Listing` that does not depend on its `Line`.
struct ListingShape {
    listing::Layout layout;
    std::vector<listing::Column> columns, summary;
    bool has_text = false;
    std::string text_header;
    bool syt_headless = false;
    std::function<std::vector<std::string>(const listing::Summary&)> text_summary;
    std::string text_extension;
};

template <class Line>
ListingShape shape_of(const Listing<Line>& described) {
    const TextListing<Line>& text = described.text;
    std::string captions = listing::caption_line(text.columns, text.separator);
    text.close(captions);
    return {described.layout,
            listing::columns_of(described.columns),
            listing::columns_of(described.summary),
            !text.columns.empty(),
            text.header.value_or(captions),
            text.syt_headless,
            text.summary,
            text.extension};
}

template <class Line>
RenderedLine render(const Listing<Line>& described, const Line& line, bool as_text, bool on_page) {
    RenderedLine rendered;
    if (as_text) {
        std::string text;
        text.reserve(described.text.columns.size() * 16);
        listing::append_fields(text, described.text.columns, line, described.text.separator);
        described.text.close(text);
        listing::append_line(rendered.text, text);
    }
    if (on_page) {
        rendered.row.cells = listing::cells_of(described.columns, line);
        if (described.groups)
            rendered.row.groups = std::make_shared<std::vector<listing::Group>>(described.groups(line));
    }
    for (const auto& field : described.summary) rendered.amounts.push_back(field.value(line));
    return rendered;
}

}  // namespace vorta
