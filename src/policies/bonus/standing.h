#pragma once

// Up to which day, and as what, an employee is consolidated.

#include "policies/bonus/settings.h"

namespace vorta::bonus {

struct Dates {
    Calendar tip_cld, tip_cld_prom;  ///< Of the bonus days, and of the average.
    Date f_consol;                   ///< The employee's consolidation date. The row bears the run's.
    Date f_finacu;                   ///< End of the pay that is averaged.
    Date f_inimes;                   ///< First day of the payroll's month.
};

enum class Retirado { active, terminated, pensioned };

struct Standing {
    Retirado retirado = Retirado::active;
    bool inretiro = false;  ///< The leaving date ends the count.

    // SPRGN only.
    bool retirado_antes = false;  ///< Left in an earlier period.
    bool retmes = false;          ///< Left in this month.
    bool seguirret = false;       ///< Was paid in this month, so nothing more is due.
    bool sin_pago = false;        ///< Is consolidated at 0 under "Pmc:CptSinPago".

    bool active() const { return retirado == Retirado::active; }
    bool terminated() const { return retirado == Retirado::terminated; }
    int number() const { return static_cast<int>(retirado); }
};

/// One employee's case under a bonus policy: set up and gated by the policy, and only read from then on.
struct Case {
    Employee& e;
    const Settings& pmc;
    Dates loc;
    Standing standing;

    bool left_this_month() const { return e.emp.f_retiro.year_month() == loc.f_consol.year_month(); }
};

/// The employee's dates. An employer substitution leaves the employee active, and so does a leaving that lies ahead
/// when the concept ignores those.
Dates set_dates(Employee& e, const Settings& pmc);

/// Forgets that the employee left.
void count_as_active(Emp& emp);

/// A pensioner is consolidated only in the month of the pension, and only if the concept says so.
bool admits_pensioner(const Emp& emp, const LeaverSettings& pmc, Date f_consol);

}  // namespace vorta::bonus
