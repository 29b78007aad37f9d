#pragma once

// What the five policies find out about an employee before their rules part ways.

#include "policies/severance/older/parameters.h"
#include "runtime/number.h"

namespace vorta::severance::older {

/// SCE01 to SCE04 work in cents, and round at every step.
using Money = Rounded<2>;

/// Active, already hired, and not on an integral salary.
bool earns_severance(const Employee& e);

/// An employee's payroll, regime and salary.
struct Basis {
    const Nom& nom;
    const Tnm& tnm;               ///< Its days and its hours a day are not 0.
    const std::string& relation;  ///< Description of the labour relation.
    bool ley50;
    double fct_jor;      ///< Working-time factor: below 1 for part time.
    double slr_bsc_prd;  ///< The salary in force, per pay period.
    double slr_bsc_mes;  ///< A month of it, times `fct_jor`.
    Date fch_ult_slr;    ///< Since when it is in force.

    /// A day of a monthly amount.
    double daily(double monthly) const { return divide(monthly, tnm.hors_por_mes, "TNM:HORS_POR_MES") * tnm.hrs_dia; }
    double monthly(double daily) const { return daily / tnm.hrs_dia * tnm.hors_por_mes; }
};

/// Throws `BadData` for an employee without payroll, payroll type or labour relation.
Basis basis_of(Employee& e, const Parameters& parameters, Spelling spelling);
/// The same, with the salaries in cents.
Basis basis_in_cents(Employee& e, const Parameters& parameters, Spelling spelling);

/// The basic salary is below the limit that the numbered system variable holds.
bool has_transport_allowance(Employee& e, const Basis& basis, int n_var_sys);

/// First day of the period that earns severance, for SCE02 to SCE05: the hire date under the old regime.
Date period_start(const Emp& emp, const Basis& basis, const Pce& pce);

/// `LOC:FCHPAGINT`: the interest runs from where the policy starts it, but never before `f_ini`, the first day that
/// earns severance, since it is earned on that severance.
inline Date interest_start(Date policy_start, Date f_ini) { return std::max(policy_start, f_ini); }

/// The whole hours of deductible absence that reach into the window.
double absence_hours(Employee& e, const Tnm& tnm, Period window);
/// Those hours as whole days of the employee's own working day.
int whole_absence_days(double hours, const Basis& basis);

/// What the employee's paid `CES` rows say.
struct Paid {
    double ces_con_ant = 0;  ///< Severance of the last annual consolidation.
    double ces_con_pag = 0;  ///< Severance paid.
    double ces_pag_act = 0;  ///< The part of it paid since the last annual consolidation.
    double int_con_pag = 0;  ///< Interest paid with partial withdrawals.
    Date fch_ctl_int;        ///< The day up to which interest is settled.
    Date fechaant;           ///< The last paid row.
};

struct HistoryRule {
    int decimals = 2;
    /// A Ley 50 employee's last annual row, whose money went to the fund, still shows as the previous consolidation.
    bool shows_ley50_annual = false;
};

Paid ces_paga(Employee& e, const Basis& basis, const Parameters& parameters, HistoryRule rule);

}  // namespace vorta::severance::older
