#pragma once

#include "listing/columns.h"

namespace vorta::listing {

/// Appends the value as a text listing holds it. A text is never cut to its picture, nor can it break the line.
void append_cell(std::string& line, const Cell& cell, const Picture& picture);

/// Appends the line's fields, each followed by the separator.
template <class Line>
void append_fields(std::string& text, const Columns<Line>& fields, const Line& line, std::string_view separator) {
    for (const Field<Line>& field : fields) {
        append_cell(text, field.value(line), field.column.picture);
        text += separator;
    }
}

/// The captions, each followed by the separator.
template <class Line>
std::string caption_line(const Columns<Line>& fields, std::string_view separator) {
    std::string text;
    for (const Field<Line>& field : fields) text.append(field.column.caption).append(separator);
    return text;
}

}  // namespace vorta::listing
