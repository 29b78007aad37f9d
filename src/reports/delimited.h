#pragma once

#include <string>
#include <string_view>

namespace vorta::reports {

/// Appends a field of a delimited line. One that holds the separator or a quote is quoted, so that no column shifts.
inline void append_delimited(std::string& line, std::string_view field, char separator) {
    if (field.find(separator) == field.npos && field.find('"') == field.npos) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) line.append(c == '"' ? 2 : 1, c);
    line += '"';
}

}  // namespace vorta::reports
