/*
 * Turns one cell into text by its type: the picture formats numbers and dates, while words lose
 * trailing blanks and are kept on one line.
 */
#include "listing/text_line.h"

#include "runtime/text.h"

namespace vorta::listing {

void append_cell(std::string& line, const Cell& cell, const Picture& picture) {
    if (const auto* number = std::get_if<double>(&cell)) {
        picture.append(line, *number);
    } else if (const auto* day = std::get_if<Date>(&cell)) {
        line += picture.show(*day);
    } else {
        std::string words{trim_right(std::get<std::string>(cell))};
        keep_on_one_line(words);
        line += words;
    }
}

}  // namespace vorta::listing
