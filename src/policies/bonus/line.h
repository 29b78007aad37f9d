#pragma once

// What the three policies list, and the rows with which they open the run log.

#include "policies/bonus/interest.h"

namespace vorta::bonus {

/// Whom a line is about.
struct Who {
    explicit Who(Employee& e);

    const Break* group;
    std::string nomina, empleado, apenmb;
    Date f_antiguedad;
};

struct Line : Who {
    double prom_mes = 0, slr_bsc_mes = 0;
    double vlr_sld_emp = 0;  ///< The bonus accrued, before payments.
    double dia_ttl_emp = 0, dia_ause = 0, dias_pag = 0, dias_semestre = 0;
    Interest interest;
};

/// The line of an employee whose bonus accrued so.
Line line_of(const Case& c, const Accrual& accrual, const Interest& interest);

listing::Layout report_layout(const PolicyRun& run, std::string title);
Listing<Line> bonus_listing(const PolicyRun& run);

/// A text line: whom it is about, then `amounts`, then the hire date.
template <class AnyLine>
Columns<AnyLine> text_columns(const Columns<AnyLine>& amounts) {
    Columns<AnyLine> columns = {
        text("Estructura", [](const Who& who) { return who.group->camrpmto; }),
        text("", [](const Who& who) { return who.group->rpmto; }),
        text("", [](const Who& who) { return who.group->descpmto; }),
        text("Nomina", &Who::nomina),
        text(" Empleado", &Who::empleado),
        text(" Apellidos Nombres", &Who::apenmb),
    };
    columns.insert(columns.end(), amounts.begin(), amounts.end());
    columns.push_back(date(" Antiguedad", &Who::f_antiguedad));
    return columns;
}

/// Asks for the device, creates the system variables of the run and logs its start, for SPRGN and SDIFE.
void open_run(PolicyRun& run, std::string_view proceso);
/// The row that shows the run's criteria and range.
void log_condition(PolicyRun& run);

}  // namespace vorta::bonus
