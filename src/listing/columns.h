#pragma once

// A listing is a table of columns; its heading, its lines and its totals all follow from that.

#include <concepts>
#include <functional>
#include <variant>
#include <vector>

#include "runtime/number.h"
#include "runtime/picture.h"

namespace vorta::listing {

using Cell = std::variant<std::string, double, Date>;

struct Column {
    std::string caption;  ///< A "\n" puts it on two lines of the page.
    Picture picture;
    bool total = false;   ///< Group footers and the report's total add it up.
    std::string heading;  ///< A caption above the adjacent columns that share it.
};

/// A column and where a line holds its value.
template <class Line>
struct Field {
    Column column;
    std::function<Cell(const Line&)> value;
};

template <class Line>
using Columns = std::vector<Field<Line>>;

/// The amount as a page prints it. Every total adds its amounts so, the footers of a group, the general total and the
/// entries of "RESUMEN" alike, so that each adds up to what is printed above it and they agree with one another.
inline double as_printed(double amount, const Picture& picture) { return round_to(amount, picture.decimals); }

/// An amount of "RESUMEN", which adds it under each break value. It is made from the column that prints it on the
/// page (`ColumnOf::in_summary`), so that it adds what that column shows.
template <class Line>
struct SummaryField {
    Column column;  ///< Of the summary line.
    std::function<double(const Line&)> value;
};

template <class Getter>
struct SummaryOf {
    Column column;
    Getter getter;
    Picture printed;

    template <class Line>
    operator SummaryField<Line>() const {  // NOLINT
        return {column, [get = getter, printed = printed](const Line& line) {
                    return as_printed(std::invoke(get, line), printed);
                }};
    }
};

/// A column that has yet to be put in a list, which tells it its `Line`. `Getter` is a member of the line, or of
/// one of its bases, or a function of it.
template <class Value, class Getter>
struct ColumnOf {
    Column column;
    Getter getter;

    ColumnOf summed() const {
        ColumnOf summed = *this;
        summed.column.total = true;
        return summed;
    }
    ColumnOf under(std::string heading) const {
        ColumnOf under = *this;
        under.column.heading = std::move(heading);
        return under;
    }
    /// The same amount in "RESUMEN", under a caption and picture of its own, added as this column prints it.
    SummaryOf<Getter> in_summary(std::string caption, Picture picture) const requires std::same_as<Value, double> {
        return {{std::move(caption), picture}, getter, column.picture};
    }
    /// An amount that no page shows, added as the summary prints it.
    SummaryOf<Getter> in_summary() const requires std::same_as<Value, double> {
        return in_summary(column.caption, column.picture);
    }
    template <class Line>
    operator Field<Line>() const {  // NOLINT
        return {column, [get = getter](const Line& line) { return Cell{Value(std::invoke(get, line))}; }};
    }
};

template <class Getter>
ColumnOf<std::string, Getter> text(std::string caption, Getter getter, Picture picture = "s12") {
    return {{std::move(caption), picture}, std::move(getter)};
}

template <class Getter>
ColumnOf<double, Getter> amount(std::string caption, Getter getter, Picture picture) {
    return {{std::move(caption), picture}, std::move(getter)};
}

template <class Getter>
ColumnOf<Date, Getter> date(std::string caption, Getter getter, Picture picture = "d6.") {
    return {{std::move(caption), picture}, std::move(getter)};
}

/// Of a `Columns` or of the fields of a summary.
template <class Fields>
std::vector<Column> columns_of(const Fields& fields) {
    std::vector<Column> columns;
    for (const auto& field : fields) columns.push_back(field.column);
    return columns;
}

template <class Line>
std::vector<Cell> cells_of(const Columns<Line>& fields, const Line& line) {
    std::vector<Cell> cells;
    cells.reserve(fields.size());
    for (const Field<Line>& field : fields) cells.push_back(field.value(line));
    return cells;
}

}  // namespace vorta::listing
