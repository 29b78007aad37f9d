#pragma once

#include "policies/vacation_balance/liquidation.h"

namespace vorta::vacation_balance {

/// The output device, and on a headless host the row that names the listing's file.
const Device& start_listing(PolicyRun& run, std::string_view proceso);

/// The wide report of SVGEN and SPVGA, and their text listing.
Listing<Line> general_listing(const PolicyRun& run, std::string reference);
/// The upright report of SPRVG, and its text listing.
Listing<Line> older_listing(const PolicyRun& run);

// What the other listings of the family are made of.

listing::Layout wide_layout(const PolicyRun& run, std::string title, std::string reference);
/// The columns of the wide report but for those whose caption is in `left_out`.
Columns<Line> page_columns(std::initializer_list<std::string_view> left_out = {});
std::vector<listing::SummaryField<Line>> summary_columns();
/// From "EMPLEADO" to "FECHAS".
Columns<Line> detail_text_columns();
std::vector<std::string> summary_lines(const listing::Summary& summary, const std::string& separator);

inline std::string empleado(const Line& line) { return line.e->emp.empleado; }
inline std::string apenmb(const Line& line) { return line.e->emp.apenmb(); }
inline Date f_antiguedad(const Line& line) { return line.e->emp.f_antiguedad; }

/// That of "Pmc:Orden".
Order concept_order(const PolicyRun& run);
/// That of the run's criteria or, without any, that of "Pmc:Orden", even for a queue of employees.
Order criteria_or_concept_order(const PolicyRun& run);

}  // namespace vorta::vacation_balance
