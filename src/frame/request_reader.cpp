/*
 * Cuts a fixed-width request into typed fields, with `position_` as the only state, so the calls
 * must follow the order and widths of the layout. The typed readers all take their characters
 * through `text` and then check them.
 */
#include "frame/request_reader.h"

#include "runtime/failure.h"
#include "runtime/text.h"

namespace vorta {
namespace {

void require(bool well_formed, const std::string& what) {
    if (!well_formed) throw Refused{"campos vienen mal diligenciados: " + what};
}

bool all_digits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

RequestReader::RequestReader(std::string_view request) : request_{request} {}

std::string RequestReader::text(std::size_t width) {
    const std::string_view field = mid(request_, position_, width);
    // It advances by the full width even when the request ends earlier, so later fields keep their
    // positions.
    position_ += width;
    require(is_printable(field), "la solicitud tiene caracteres no validos");
    return std::string{trim_right(field)};
}

std::string RequestReader::year() {
    const std::string field = text(4);
    require(field.empty() || (field.size() == 4 && all_digits(field)), "año " + field);
    return field;
}

std::string RequestReader::month() {
    const std::string field = text(2);
    // With two digits assured, text order is number order, so the comparison with "01" and "12"
    // holds.
    require(field.empty() || (field.size() == 2 && all_digits(field) && field >= "01" && field <= "12"),
            "mes " + field);
    return field;
}

Date RequestReader::day_number() {
    const std::string field{trim(text(8))};
    require(all_digits(field), "fecha " + field);
    // At most eight digits reach `stoi`, which fit an `int`. Blank becomes 0, which the range
    // check lets through.
    const int number = field.empty() ? 0 : std::stoi(field);
    require(number == 0 || (number >= Date{1, 1, 1}.number() && number <= Date{9999, 12, 31}.number()),
            "fecha " + field);
    return Date::from_number(number);
}

bool RequestReader::flag() {
    const std::string field = text(1);
    require(one_of(field, {"", "0", "1"}), "indicador " + field);
    return field == "1";
}

}  // namespace vorta
