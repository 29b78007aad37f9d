/*
 * Converts between Windows-1252 and UTF-8 through one table for the bytes 0x80 to 0x9F, read by
 * index in one direction and searched in the other. Neither direction reports a failure: each byte
 * has a character, and a character without a byte becomes "?".
 */
#include "runtime/windows_1252.h"

#include <algorithm>

#include "runtime/text.h"

namespace vorta {
namespace {

/// The characters of the bytes 0x80 to 0x9F. Every other byte is the Unicode character of its number.
constexpr std::u16string_view from_0x80 = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
// A byte's place in the table is its value less 0x80, so a character missing or added would shift
// those after it.
static_assert(from_0x80.size() == 0x20);

void append_utf8(std::string& text, unsigned char byte) {
    const char16_t code = byte >= 0x80 && byte < 0xA0 ? from_0x80[byte - 0x80] : byte;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        // 0xE9 becomes C3 A9.
        text += {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
    } else {
        text += {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
                 static_cast<char>(0x80 | (code & 0x3F))};
    }
}

char byte_of(std::string_view character) {
    if (character.size() == 1 && (character[0] & 0x80) == 0) return character[0];
    // Four-byte characters lie beyond U+FFFF, where the encoding has none.
    if (character.size() != 2 && character.size() != 3) return '?';
    // Drops the length marker of the lead: the mask is 0x1F for two bytes and 0x0F for three. E2
    // 82 AC thus gives 0x20AC, found at index 0 and returned as byte 0x80.
    char16_t code = character[0] & (0x7F >> character.size());
    for (const char c : character.substr(1)) code = static_cast<char16_t>(code << 6 | (c & 0x3F));
    if (code >= 0xA0 && code <= 0xFF) return static_cast<char>(code);
    const std::size_t index = from_0x80.find(code);
    return index == from_0x80.npos ? '?' : static_cast<char>(0x80 + index);
}

}  // namespace

std::string from_windows_1252(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) append_utf8(text, static_cast<unsigned char>(byte));
    return text;
}

std::string to_windows_1252(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        // ASCII is the same in both, and most of a listing is ASCII.
        const auto ascii = std::ranges::find_if(text, [](char c) { return (c & 0x80) != 0; }) - text.begin();
        bytes.append(text.substr(0, ascii));
        text.remove_prefix(ascii);
        if (text.empty()) break;
        const std::string_view character = left(text, 1);
        bytes += byte_of(character);
        // The view holds at least one byte of a text that is not empty, so each round moves on.
        text.remove_prefix(character.size());
    }
    return bytes;
}

}  // namespace vorta
