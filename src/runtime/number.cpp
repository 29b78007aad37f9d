/*
 * Rounds, cuts, divides, parses and prints figures held in doubles. `round_to` and `whole` work on
 * the magnitude in plain arithmetic and turn to the slower `by_digits` only where binary noise
 * could tip the result, or, in `round_to`, where the scaled value is very large. `with_sign_of`
 * then gives the sign back, so negatives mirror positives.
 */
#include "runtime/number.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "runtime/failure.h"
#include "runtime/text.h"

namespace vorta {
namespace {

constexpr int significant_digits = 15;

constexpr std::int64_t power_of_ten(int exponent) {
    std::int64_t power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

double shift(double value, int places) {
    const auto factor = static_cast<double>(power_of_ten(std::abs(places)));
    return places >= 0 ? value * factor : value / factor;
}

/// Whether binary noise could have put `value` on the wrong side of `boundary`.
bool too_close(double value, double boundary) { return std::abs(value - boundary) <= value * 1e-14; }

/// Rounds or cuts a positive value on its decimal digits; the slow way, for values that sit on a boundary.
double by_digits(double value, int decimals, bool half_up) {
    char text[32];
    const char* end = std::to_chars(text, std::end(text), value, std::chars_format::scientific, 14).ptr;
    std::int64_t digits = 0;
    const char* next = text;
    for (; *next != 'e'; ++next)
        if (*next != '.') digits = digits * 10 + (*next - '0');
    int exponent = 0;
    std::from_chars(next + (next[1] == '+' ? 2 : 1), end, exponent);

    // For 63202.49999999999 at 0 decimals the digits are 632025000000000 and the exponent 4, so 10
    // digits drop; adding half the unit of 10^10 and dividing gives 63203.
    const int dropped = significant_digits - 1 - exponent - decimals;
    if (dropped < 0) return value;
    // The value is under a tenth of the last place kept, so it cannot round up; leaving here also
    // keeps `power_of_ten` within 64 bits.
    if (dropped > significant_digits) return 0;
    const std::int64_t unit = power_of_ten(dropped);
    return shift(static_cast<double>((digits + (half_up ? unit / 2 : 0)) / unit), -decimals);
}

// A zero result stays unsigned, so -0.3 rounded gives 0 and not -0.
double with_sign_of(double value, double magnitude) { return value < 0 && magnitude != 0 ? -magnitude : magnitude; }

}  // namespace

double round_to(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scaled = shift(std::abs(value), decimals);
    const double below = std::floor(scaled);
    if (scaled > 1e14 || too_close(scaled, below + 0.5))
        return with_sign_of(value, by_digits(std::abs(value), decimals, true));
    return with_sign_of(value, shift(scaled - below < 0.5 ? below : below + 1, -decimals));
}

double whole(double value) {
    if (!std::isfinite(value)) return value;
    const double size = std::abs(value);
    const double below = std::floor(size);
    return with_sign_of(value, size != below && too_close(size, below + 1) ? by_digits(size, 0, false) : below);
}

// Casting NaN to `int` is undefined, hence the 0; infinities pass through `whole` and stop at the
// clamp.
int whole_int(double value) { return std::isnan(value) ? 0 : static_cast<int>(std::clamp(whole(value), -1e9, 1e9)); }

double divide(double dividend, double divisor, std::string_view divisor_name) {
    if (divisor == 0) throw BadData{fmt::format("Division por cero: {} vale 0", divisor_name)};
    return dividend / divisor;
}

std::optional<double> parse_number(std::string_view text) {
    text = trim(text);
    // `from_chars` takes a minus but no plus; "+-5" keeps its plus and so is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value, std::chars_format::fixed);
    // Refuses text left over, as the "e5" of "1e5", and the "inf" and "nan" that `from_chars`
    // accepts.
    if (error != std::errc{} || end != text.end() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string plain(double value) {
    if (std::abs(value) < 1e15 && value == std::floor(value)) return fmt::to_string(static_cast<std::int64_t>(value));
    return fmt::format("{:.15g}", value);
}

}  // namespace vorta
