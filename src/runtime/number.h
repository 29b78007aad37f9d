#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorta {

/// Rounds half away from zero, judging by the first 15 significant digits, so that 63202.5 computed as
/// 63202.49999999999 gives 63203. Negative `decimals` round to tens, hundreds...
double round_to(double value, int decimals = 0);

/// The whole part, toward zero, judging by the first 15 significant digits.
double whole(double value);

/// The whole part as an `int`, for day counts and codes. Values beyond a thousand million stop there.
int whole_int(double value);

/// `dividend / divisor`. A zero divisor throws `BadData` naming it, which costs the employee and no more.
double divide(double dividend, double divisor, std::string_view divisor_name);

inline double positive_or(double value, double fallback) { return value > 0 ? value : fallback; }

/// A plain decimal number with optional sign and surrounding blanks; nothing for any other text.
std::optional<double> parse_number(std::string_view text);

/// As the run log shows a number: up to 15 significant digits, no padding, no grouping.
std::string plain(double value);

/// A report field: it keeps only the decimals that its picture shows, so every assignment rounds, and later
/// arithmetic works with the printed figure.
template <int Decimals>
class Rounded {
public:
    constexpr Rounded() = default;
    Rounded(double value) : value_{round_to(value, Decimals)} {}  // NOLINT: assignment is the hand-over

    constexpr operator double() const { return value_; }  // NOLINT
    Rounded& operator+=(double other) { return *this = value_ + other; }
    Rounded& operator-=(double other) { return *this = value_ - other; }

private:
    double value_ = 0;
};

}  // namespace vorta
