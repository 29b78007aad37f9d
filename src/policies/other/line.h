#pragma once

// What the family's listings have in common.

#include "policies/common/policy_run.h"
#include "runtime/number.h"

namespace vorta::other {

/// Whom a line is about.
struct EmployeeLine {
    explicit EmployeeLine(Employee& e)
        : empleado{e.emp.empleado},
          apenmb{left(e.emp.apenmb(), 30)},
          f_antiguedad{e.emp.f_antiguedad},
          group{&e.rompimiento()} {}

    const std::string& camrpmto() const { return group->camrpmto; }
    const std::string& rpmto() const { return group->rpmto; }
    const std::string& descpmto() const { return group->descpmto; }

    std::string empleado, apenmb;
    Date f_antiguedad;
    const Break* group;
};

/// The page header, with the concept's description and the date under the title.
listing::Layout page_layout(const PolicyRun& run, std::string title, std::string reference);

/// Asks for the device. On a headless host it logs `opening` and the listing's file.
void start_listing(PolicyRun& run, std::string_view proceso, std::string_view opening);

/// The line of SCPTG and SPREP.
struct ValueLine : EmployeeLine {
    double slr_bsc_mes = 0;
    Rounded<0> slr_bse_liq;  ///< The base.
    Rounded<0> vlr_sld_emp;
    double rate = 0;  ///< The percentage, or the days to pay.
};

Listing<ValueLine> value_listing(listing::Layout layout);

}  // namespace vorta::other
