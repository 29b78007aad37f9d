#pragma once

// What all severance policies share: the paid history in `CES`, and the date of the last annual consolidation.

#include "policies/common/policy_run.h"

namespace vorta::severance {

/// A `CES` row that the suite has paid.
struct PaidCes {
    std::string empleado;
    Date f_liq;
    double ces_con = 0, int_con = 0, ces_pag = 0, int_pag = 0;
    std::string tipo;
    VORTA_RECORD("CES", empleado, f_liq, ces_con, int_con, ces_pag, int_pag, tipo)

    bool annual() const { return tipo == "C"; }
};

/// The employee's paid rows, in date order.
std::span<const PaidCes> paid_history(Employee& e);

/// `LOC:TIPCNS`: "C" for an annual run, "P" for a partial one.
inline std::string tip_cns(const PolicyRun& run) { return run.scope.anual ? "C" : "P"; }
/// `LOC:TITINF`.
std::string report_title(const PolicyRun& run);

/// Read it again in `Walk::begin`: an annual run that this one waited for may have moved its date. Throws `Refused`
/// when the table has more than one row.
std::optional<Pce> read_pce(PolicyRun& run);

/// Throws `Refused` for an annual run that is not after the last one: it would overwrite the year's severance with 0;
/// for a partial run before it or on its date; and for a date outside the years 1900 to 2199. `origin` names where the
/// date is set.
void require_new_year(const PolicyRun& run, Date f_ult_cons, std::string_view origin = "PCE:F_ULT_CONS");

/// Throws `BadData` for a Ley 50 date after the run's: every count of days from it would run backwards.
void require_ley50_by_run(const Employee& e);

/// Makes the run's date that of the last annual consolidation. For `Walk::finish` of an annual run. Throws
/// `Refused` if the severance history of the date is closed.
void record_annual_date(PolicyRun& run);

}  // namespace vorta::severance
