#pragma once

// The rule of SVA01 and SVA03: all the days of service, less absences and vacations taken, at the salary base.

#include "policies/vacation/simple_routines.h"

namespace vorta::vacation::simple {

/// How SVA01 and SVA03 tell their balances apart.
struct BalanceDialect {
    bool factor_in_base = false;  ///< The monthly base is scaled by the working-day factor.
    /// A vacation counts from state "1" on, and not if it was taken before the year of hiring. Otherwise any that has
    /// a state does.
    bool only_this_employment = false;
    bool traces_steps = false;
};

/// "Pmc:Anticipos", which only SVA03 reads.
struct Advances {
    bool later_years = false;  ///< Vacations taken in later years count too.
    std::string letter;        ///< As stored, for the trace.
};

/// The vacation days, accrued and pending, and the value of the pending ones, as the page shows them.
struct Pending {
    Rounded<2> dia_ttl_emp;  ///< Vacation days accrued since hiring.
    Rounded<2> dia_sld_emp;  ///< Those still pending.
    Rounded<0> vlr_sld_emp;  ///< Their value.
};

/// The premium on the pending days, as the page shows it.
struct Premium {
    Rounded<2> dia_prm_emp;  ///< In days.
    Rounded<0> vlr_prm_emp;  ///< Its value.
};

/// What SVA01 and SVA03 work out for an employee.
struct Accrual {
    Rounded<0> slr_bse_liq;  ///< Monthly salary base.
    double dia_aus = 0;      ///< Absence days.
    Pending pending;
    Premium premium;
};

/// Left, or was pensioned, in a year before that of `f_consol`.
bool left_in_earlier_year(const Emp& emp, Date f_consol);

/// Throws `BadData` for an employee without salary.
Accrual accrual_of(const Case& c, const BalanceDialect& dialect, const Advances& advances);

struct BalanceLine : Listed {
    using Listed::Listed;

    Rounded<0> slr_bse_liq;
    Rounded<2> dia_ttl_emp, dia_sld_emp;
    Rounded<0> vlr_sld_emp;
    Rounded<2> dia_prm_emp;
    Rounded<0> vlr_prm_emp;
    Rounded<0> vlr_pag_emp;  ///< Payments of the year.
};

BalanceLine balance_line(const Case& c, const Nom& nom, const Accrual& accrual, double vlr_pag_emp);

}  // namespace vorta::vacation::simple
