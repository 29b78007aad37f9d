/*
 * Measures text without a font: the widths of its characters, read as UTF-8, are summed from fixed
 * tables, and the sum is then scaled to a type. The sum does not depend on the size, so a caller
 * can measure a text once and scale it for several sizes.
 */
#include "listing/metrics.h"

#include <cstdint>

namespace vorta::listing {
namespace {

// From the blank to "~".
constexpr short regular_widths[95] = {278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
                                      556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
                                      1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
                                      667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
                                      333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
                                      556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr short bold_widths[95] = {278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
                                   556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
                                   975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
                                   667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
                                   333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
                                   611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

/// For each character from "À" to "ÿ", a plain one that is as wide.
constexpr std::string_view as_wide_as = "AAAAAA@CEEEEIIIIDNOOOOO+OUUUUYPFaaaaaa%ceeeeIIIIonooooo+Fuuuuypy";
// The index is the low six bits of a byte, 0 to 63. Accented small i's borrow from "I", 278 wide,
// because a plain regular "i" has only 222.
static_assert(as_wide_as.size() == 64);

}  // namespace

int em_width(std::string_view text, bool bold) {
    const short* widths = bold ? bold_widths : regular_widths;
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // "ñ" is 0xC3 0xB1: 0xB1 & 0x3F is 49, which gives "n", 556 wide in regular. Any other
        // character counts as a whole em at its first byte, and its continuation bytes add
        // nothing.
        if (byte >= ' ' && byte <= '~')
            width += widths[byte - ' '];
        else if (byte == 0xC3 && i + 1 < text.size())
            width += widths[as_wide_as[text[++i] & 0x3F] - ' '];
        else if ((byte & 0xC0) != 0x80)
            width += em;
    }
    return width;
}

int scaled(int em_thousandths, const Type& type) {
    constexpr int whole = em * 100;
    // 64 bits, as the product soon outgrows an int. For 556 at size 111 it is 6,171,600, which
    // rounds up to 62.
    const std::int64_t width = std::int64_t{em_thousandths} * type.size * (type.narrow ? narrow_percent : 100);
    return static_cast<int>((width + whole - 1) / whole);
}

}  // namespace vorta::listing
