/*
 * Checks at compile time that the calendar table can be indexed by its enum, and works out and
 * traces the days that a count ending in February gains.
 */
#include "policies/common/calendars.h"

#include "suite/drumo/catalog.h"

namespace vorta {
namespace {

// calendar_reading uses the enum's value as the index, so a misplaced row would give one family
// another's reading.
constexpr bool in_reader_order() {
    for (int i = 0; i < std::ssize(calendar_readings); ++i)
        if (static_cast<int>(calendar_readings[i].reader) != i) return false;
    return true;
}
static_assert(in_reader_order(), "calendar_readings holds one row a family, in the order of CalendarReader");

}  // namespace

int manejofebrero(const Trace& trace, const Calendar& calendar, Date end, std::string_view end_label) {
    if (!calendar.completes_february() || end.month() != 2) return 0;
    trace(" DayF$ ", o_lastday(end), " datefeb$ ", end.last_of_month(), end_label, end);
    const int complement = calendar.february_complement(end);
    if (complement > 0) trace(" sumdiafebrero# ", complement);
    return complement;
}

}  // namespace vorta
