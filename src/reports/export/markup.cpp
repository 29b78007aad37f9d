/*
 * Makes stored text fit for markup: well_formed trims it, keeps it on one line and settles its
 * encoding, and escaped then replaces the special characters.
 */
#include "reports/export/markup.h"

#include "runtime/text.h"
#include "runtime/windows_1252.h"

namespace vorta::reports {

std::string well_formed(std::string_view text) {
    std::string line{trim_right(text)};
    keep_on_one_line(line);
    return is_printable(line) ? line : from_windows_1252(line);
}

std::string escaped(std::string_view text) {
    std::string markup;
    for (const char c : well_formed(text)) {
        switch (c) {
            case '&': markup += "&amp;"; break;
            case '<': markup += "&lt;"; break;
            case '>': markup += "&gt;"; break;
            case '"': markup += "&quot;"; break;
            // The bytes of a multi-byte UTF-8 character are all above 0x7F, so they pass whole.
            default: markup += c;
        }
    }
    return markup;
}

}  // namespace vorta::reports
