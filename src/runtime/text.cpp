/*
 * Measures, cuts, compares, checks and joins UTF-8 text. Counting and cutting rest on one test,
 * that a byte of the form 10xxxxxx continues a character, and do not check that the text is well
 * formed; a single strict decoder serves both validity checks. Trimming and cutting return views
 * into the caller's text, which must outlive them.
 */
#include "runtime/text.h"

#include <algorithm>
#include <span>

namespace vorta {
namespace {

char upper_letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool continues_character(char c) { return (c & 0xC0) == 0x80; }
bool is_control(char c) { return static_cast<unsigned char>(c) < ' '; }

/// The byte at which the text continues `count` characters after the byte `from`.
std::size_t advance(std::string_view text, std::size_t from, std::size_t count) {
    // A character takes at least one byte, so a count that reaches the number of bytes left ends
    // at the end of the text without a scan.
    if (count >= text.size() - from) return text.size();
    for (; from < text.size() && count > 0; --count)
        while (++from < text.size() && continues_character(text[from])) {
        }
    return from;
}

/// Well-formed UTF-8, and without control characters unless `controls`.
bool well_formed(std::string_view text, bool controls) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        // Leads from 0x80 to 0xBF are stray continuation bytes, 0xC0 and 0xC1 could only begin
        // overlong forms, and those above 0xF4 would pass U+10FFFF.
        if (((lead < ' ' || lead == 0x7F) && !controls) || (lead > 0x7F && lead < 0xC2) || lead > 0xF4) return false;
        const int following = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // Keeps the lead's own bits of the code: 5, 4 or 3 of them for 1, 2 or 3 following bytes.
        char32_t code = lead & (0x3F >> following);
        for (int n = 0; n < following; ++n, ++i) {
            if (i == text.size() || !continues_character(text[i])) return false;
            code = code << 6 | (text[i] & 0x3F);
        }
        // E0 80 AF decodes to 0x2F, which fits in one byte, so it is refused as overlong. Two-byte
        // forms need no test here, as the check of the lead has caught them.
        const bool overlong = (following == 2 && code < 0x800) || (following == 3 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    }
    return true;
}

}  // namespace

// For a text of blanks alone the search gives npos, and adding 1 wraps it to 0, which leaves an
// empty view.
std::string_view trim_right(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

std::string_view trim(std::string_view text) {
    return trim_right(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

std::string upper(std::string_view text) {
    std::string result{text};
    for (char& c : result) c = upper_letter(c);
    return result;
}

bool same(std::string_view a, std::string_view b) {
    return std::ranges::equal(trim_right(a), trim_right(b), {}, upper_letter, upper_letter);
}

bool one_of(std::string_view text, std::initializer_list<std::string_view> choices) {
    return std::ranges::find(choices, text) != choices.end();
}

std::size_t length(std::string_view text) { return text.size() - std::ranges::count_if(text, continues_character); }

std::string_view mid(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t begin = advance(text, 0, start);
    return text.substr(begin, advance(text, begin, count) - begin);
}

std::string padded(std::string_view text, std::size_t width) {
    // The min keeps the unsigned subtraction from wrapping when the text is already wider, so a
    // long text comes back uncut.
    return std::string{text}.append(width - std::min(width, length(text)), ' ');
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    // Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part.
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        parts.emplace_back(text.substr(0, end));
    parts.emplace_back(text);
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    // The first part is told by its address, not its content, so an empty first part is still
    // followed by a separator.
    for (const std::string& part : parts) text.append(&part == parts.data() ? "" : separator).append(part);
    return text;
}

std::string enumerated(const std::vector<std::string>& parts) {
    if (parts.size() < 2) return join(parts, "");
    return join({parts.begin(), parts.end() - 1}, ", ") + " y " + parts.back();
}

std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + ' ' + std::string{count == 1 ? one : many};
}

bool is_printable(std::string_view text) { return well_formed(text, false); }

bool is_utf8(std::string_view text) { return well_formed(text, true); }

void keep_on_one_line(std::string& text) {
    // Through a span, so that the compiler need not fear for the string's own size and can take many at a time.
    for (char& c : std::span{text}) c = is_control(c) ? ' ' : c;
}

std::string file_name_part(std::string_view text) {
    std::string name{text};
    for (char& c : name) {
        const char letter = upper_letter(c);
        // Bytes above 0x7F stay, so a character of several bytes is kept whole.
        const bool safe = (letter >= 'A' && letter <= 'Z') || (c >= '0' && c <= '9') || (c & 0x80) != 0 ||
                          std::string_view{"-_.@"}.find(c) != std::string_view::npos;
        if (!safe) c = '_';
    }
    return name;
}

}  // namespace vorta
