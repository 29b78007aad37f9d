#pragma once

#include "frame/run_log.h"
#include "suite/drumo/drumo.h"

namespace vorta {

/// The request to convert an average salary.
struct GrpMoneda {
    std::string mnj_moneda;  ///< The concept's "Pmc:MnjMoneda": only "F" converts.
    Date fecha_cons;         ///< The date of the salary in force and of the rate.
    double promedio = 0;
};

/// The average in pesos: converted when the employee is paid in another currency and the concept asks for it,
/// otherwise as it came. Throws `BadData` when there is no rate or the result is not above 0.
double cambiarmoneda(Drumo& drumo, const Emp& emp, const GrpMoneda& grp, const Trace& trace);

}  // namespace vorta
