#include "policies/common/calendars.h"

#include "runtime/text.h"
#include "suite/drumo/catalog.h"

namespace vorta {
namespace {

constexpr bool in_reader_order() {
    for (int i = 0; i < std::ssize(calendar_readings); ++i)
        if (static_cast<int>(calendar_readings[i].reader) != i) return false;
    return true;
}
static_assert(in_reader_order(), "calendar_readings holds one row a reader, in the order of CalendarReader");

}  // namespace

bool CalendarLetter::names(std::string_view read) const {
    if (letter.empty()) return false;
    return compared == LetterCase::any ? same(read, letter) : read == letter;
}

DayCount CalendarReading::convention(std::string_view letter) const {
    const DayCount::Basis basis = first.names(letter) ? first.basis : second.names(letter) ? second.basis : otherwise;
    return {basis, month_end};
}

Calendar read_calendar(CalendarReader reader, std::string letter) {
    const DayCount convention = calendar_reading(reader).convention(letter);
    return {std::move(letter), convention};
}

bool commercial_in_any_case(const Calendar& calendar) { return calendar_table::C_in_any_case.names(calendar.letter()); }
bool real_in_any_case(const Calendar& calendar) { return calendar_table::J_in_any_case.names(calendar.letter()); }

int manejofebrero(const Trace& trace, bool completes, Date end, std::string_view end_label) {
    if (!completes || end.month() != 2) return 0;
    trace(" DayF$ ", o_lastday(end), " datefeb$ ", end.last_of_month(), end_label, end);
    const int complement = manejofebrero(completes, end);
    if (complement > 0) trace(" sumdiafebrero# ", complement);
    return complement;
}

}  // namespace vorta
