#pragma once

// The rule of SVA01 and SVA03: all the days of service, less absences and vacations taken, at the salary base.

#include "policies/vacation/simple_routines.h"

namespace vorta::vacation::simple {

/// What tells the two policies apart.
struct BalanceVariant {
    bool factor_in_base = false;  ///< The monthly base is scaled by the working-day factor.
    /// A vacation counts from state "1" on, and not if it was taken before the year of hiring. Otherwise any that has
    /// a state does.
    bool only_this_employment = false;
    bool anticipos = false;  ///< Vacations taken in later years count too.
    bool traces_steps = false;
    std::string anticipos_letter;  ///< "Pmc:Anticipos", for the trace.
};

struct BalanceLine : Listed {
    using Listed::Listed;

    Rounded<0> slr_bse_liq;  ///< Monthly salary base.
    Rounded<2> dia_ttl_emp;  ///< Vacation days accrued since hiring.
    Rounded<2> dia_sld_emp;  ///< Those still pending.
    Rounded<0> vlr_sld_emp;  ///< Their value.
    Rounded<2> dia_prm_emp;  ///< The premium on them, in days.
    Rounded<0> vlr_prm_emp;  ///< The premium's value.
    Rounded<0> vlr_pag_emp;  ///< Payments of the year; the policy fills it.
    double dia_aus = 0;      ///< Absence days.
};

/// Left, or was pensioned, in a year before that of `f_consol`.
bool left_in_earlier_year(const Emp& emp, Date f_consol);

/// Throws `BadData` for an employee without payroll or salary.
BalanceLine balance_of(const Case& c, const BalanceVariant& variant);

}  // namespace vorta::vacation::simple
