#pragma once

#include <string>
#include <string_view>

#include "runtime/date.h"

namespace vorta {

/// How the suite shows a value, parsed from its picture:
///
///     "s12"      text of 12 characters
///     "n-13.2"   number of 13 positions with two decimals; "n015" fills with zeros; "n7.2b" is blank when zero
///     "d6."      30.06.2025, and "d5" 30/06/25
///
/// A picture rounds, but never drops a digit or a sign: its width is only the least that a value takes.
struct Picture {
    enum class Kind { text, number, date };

    constexpr Picture() = default;
    constexpr Picture(const char* picture) {  // NOLINT: pictures are written as literals
        const char letter = static_cast<char>(*picture++ | 0x20);
        kind = letter == 'n' ? Kind::number : letter == 'd' ? Kind::date : Kind::text;
        sign = *picture == '-';
        if (sign) ++picture;
        zero_fill = *picture == '0';
        for (; *picture >= '0' && *picture <= '9'; ++picture) width = width * 10 + (*picture - '0');
        if (kind == Kind::date) width = width == 5 ? 8 : 10;
        if (*picture == '.')
            while (*++picture >= '0' && *picture <= '9') decimals = decimals * 10 + (*picture - '0');
        blank_zero = (*picture | 0x20) == 'b';
    }

    /// Appends the number as a text listing holds it: right-aligned in the width, thousands not grouped.
    void append(std::string& line, double value) const;
    std::string in_text(double value) const;
    /// The number as a page shows it: thousands grouped with ",", no blanks around it.
    std::string on_page(double value) const;
    std::string show(Date date) const;

    /// How many digits the picture holds before its decimal point: its width less the sign, the point and its
    /// decimals, and, where a page groups them, the commas between thousands.
    constexpr int integer_digits() const {
        const int room = width - sign - (decimals > 0 ? decimals + 1 : 0);
        if (zero_fill) return room;
        int digits = 0;
        while (digits + 1 + digits / 3 <= room) ++digits;
        return digits;
    }
    /// Whether the number, rounded to the decimals, needs no more digits before the point than the picture holds.
    /// Its sign is not counted: a picture never drops one.
    bool holds(double value) const;

    Kind kind = Kind::text;
    int width = 0;
    int decimals = 0;
    bool sign = false;  ///< It leaves a place for a minus.
    bool zero_fill = false;
    bool blank_zero = false;
};

/// An amount as a summary tells it, as a page would: thousands grouped with ",", and cents only where there are any.
std::string amount(double value);

}  // namespace vorta
