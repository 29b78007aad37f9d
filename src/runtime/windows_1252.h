#pragma once

// Windows-1252, one byte per character: the encoding of text listings, of import files and of the texts inside a
// metafile.

#include <string>
#include <string_view>

namespace vorta {

/// As UTF-8. The five bytes that the encoding leaves unassigned become the control characters of their number.
std::string from_windows_1252(std::string_view bytes);

/// From UTF-8. A character that the encoding lacks becomes "?".
std::string to_windows_1252(std::string_view text);

}  // namespace vorta
