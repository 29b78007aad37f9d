#pragma once

// Text is UTF-8 and widths count characters. Case is ignored only in ASCII letters, which is all that codes use.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vorta {

std::string_view trim(std::string_view text);        ///< Without blanks at either end.
std::string_view trim_right(std::string_view text);  ///< Without trailing blanks.
std::string upper(std::string_view text);

/// Equal but for case and trailing blanks.
bool same(std::string_view a, std::string_view b);
/// Exactly one of `choices`.
bool one_of(std::string_view text, std::initializer_list<std::string_view> choices);

std::size_t length(std::string_view text);
/// Up to `count` characters from the character at `start`, counted from 0.
std::string_view mid(std::string_view text, std::size_t start, std::size_t count);
inline std::string_view left(std::string_view text, std::size_t count) { return mid(text, 0, count); }
/// Filled with blanks to at least `width` characters.
std::string padded(std::string_view text, std::size_t width);

std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
/// "A", "A y B", "A, B y C": as a sentence lists them.
std::string enumerated(const std::vector<std::string>& parts);
/// "1 fila", "2 filas": the count and what it counts, in the singular for one.
std::string counted(std::int64_t count, std::string_view one, std::string_view many);

/// Well-formed UTF-8 without control characters: what may be accepted as a code, a name or a request.
bool is_printable(std::string_view text);
/// Well-formed UTF-8, control characters and all.
bool is_utf8(std::string_view text);
/// Turns control characters into blanks, so that a value cannot break the line that shows it.
void keep_on_one_line(std::string& text);
/// Every ASCII character but letters, digits, "-", "_", "." and "@" as "_", so that it can be part of a file name.
std::string file_name_part(std::string_view text);

}  // namespace vorta
