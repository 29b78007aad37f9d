/*
 * Formats numbers, dates and amounts by the width and decimals of a `Picture`. A number to be
 * shown is rounded first, so that the tests for zero and sign see the printed figure, and
 * `digits_of` writes its magnitude. `append` then pads it for a listing, while `on_page` groups
 * its thousands unless the picture fills with zeros.
 */
#include "runtime/picture.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "runtime/number.h"

namespace vorta {
namespace {

/// The digits of an already rounded, positive value.
std::string digits_of(double value, int decimals) {
    double scaled = value;
    for (int i = 0; i < decimals; ++i) scaled *= 10;
    if (!(scaled < 1e15)) return fmt::format("{:.{}f}", value, decimals);

    std::string digits = fmt::format_int{static_cast<std::int64_t>(scaled + 0.5)}.str();
    if (decimals > 0) {
        // With two decimals, 0.05 has the digits "5", padded to "005" so that the point gives
        // "0.05".
        if (std::ssize(digits) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.end() - decimals, '.');
    }
    return digits;
}

}  // namespace

void Picture::append(std::string& line, double value) const {
    value = round_to(value, decimals);
    const std::string digits = value == 0 && blank_zero ? "" : digits_of(std::abs(value), decimals);
    const auto padding = std::max<std::ptrdiff_t>(0, width - std::ssize(digits) - (value < 0));
    const bool zeros = zero_fill && !digits.empty();
    // The minus goes after blanks but before zeros: -7 in a width of 5 with zero fill gives
    // "-0007".
    if (!zeros) line.append(padding, ' ');
    if (value < 0) line += '-';
    if (zeros) line.append(padding, '0');
    line += digits;
}

std::string Picture::in_text(double value) const {
    std::string text;
    append(text, value);
    return text;
}

std::string Picture::on_page(double value) const {
    value = round_to(value, decimals);
    if (value == 0 && blank_zero) return {};
    if (zero_fill) return in_text(value);
    std::string text = digits_of(std::abs(value), decimals);
    // Works from the right so that the positions still to come stay valid: 1234567.89 takes commas
    // at 4, then 1.
    for (auto comma = std::ssize(text) - (decimals > 0 ? decimals + 1 : 0) - 3; comma > 0; comma -= 3)
        text.insert(text.begin() + comma, ',');
    return value < 0 ? '-' + text : text;
}

bool Picture::holds(double value) const {
    double bound = 1;
    for (int i = 0, digits = integer_digits(); i < digits; ++i) bound *= 10;
    // Rounding moves a figure by half a unit at most, so one well inside the bound needs no rounding to tell.
    if (std::abs(value) < bound - 1) return true;
    // Near the bound rounding decides: with room for 7 digits and two decimals, 9999999.996
    // becomes 10000000 and does not fit.
    return std::abs(round_to(value, decimals)) < bound;
}

std::string Picture::show(Date date) const {
    if (width != 8 || !date) return date.d6();
    return fmt::format("{:02}/{:02}/{:02}", date.day(), date.month(), date.year() % 100);
}

std::string amount(double value) {
    // Rounded before the choice of picture, so 1234.999 shows as 1,235 without cents.
    const double cents = round_to(value, 2);
    return (cents == whole(cents) ? Picture{"n-30"} : Picture{"n-30.2"}).on_page(cents);
}

}  // namespace vorta
