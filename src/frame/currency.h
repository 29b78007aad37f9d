#pragma once

#include "frame/run_log.h"
#include "runtime/text.h"
#include "suite/drumo/drumo.h"

namespace vorta {

/// A concept's "Pmc:MnjMoneda", taken once per run: only "F", in either case and trailing blanks aside, converts.
struct CurrencyHandling {
    CurrencyHandling() = default;
    explicit CurrencyHandling(std::string stored) : shown{std::move(stored)} {}
    /// For a rule that converts whatever the concept says; the trace row shows it as "F".
    static CurrencyHandling always() { return CurrencyHandling{"F"}; }

    std::string shown;  ///< As stored, for the trace row.

    bool converts() const { return same(shown, "F"); }
};

/// The request to convert an average salary.
struct GrpMoneda {
    CurrencyHandling mnj_moneda;
    Date fecha_cons;  ///< The date of the salary in force and of the rate.
    double promedio = 0;
};

/// The average in pesos: converted when the employee is paid in another currency and the concept asks for it,
/// otherwise as it came. Throws `BadData` when there is no rate or the result is not above 0.
double cambiarmoneda(Drumo& drumo, const Emp& emp, const GrpMoneda& grp, const Trace& trace);

}  // namespace vorta
