#pragma once

// A listing is a table of columns; its heading, its lines and its totals all follow from that.

#include <functional>
#include <variant>
#include <vector>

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

/// A column that has yet to be put in a list, which tells it its `Line`. `Getter` is a member of the line, or of
/// one of its bases, or a function of it.
template <class Value, class Getter>
struct ColumnOf {
    Column column;
    Getter getter;

    ColumnOf summed() && {
        column.total = true;
        return std::move(*this);
    }
    ColumnOf under(std::string heading) && {
        column.heading = std::move(heading);
        return std::move(*this);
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

template <class Line>
std::vector<Column> columns_of(const Columns<Line>& fields) {
    std::vector<Column> columns;
    for (const Field<Line>& field : fields) columns.push_back(field.column);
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
