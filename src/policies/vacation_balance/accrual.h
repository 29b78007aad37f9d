#pragma once

// Balances are kept in days of service: `dia_ano` of them earn one period of `dias_vac` vacation days, and a vacation
// gives back the service that earned it.

#include "policies/vacation_balance/salary.h"
#include "runtime/number.h"

namespace vorta::vacation_balance {

/// The days that a period lasts: the policy's own, or else the payroll's count, which is judged only where a walk
/// reads it, since most measure a period in the days of a year.
class PeriodDays {
public:
    PeriodDays(double own = 0) : own_{own} {}                                             // NOLINT
    PeriodDays(const BoundedCount& payroll) : own_{0}, payroll_{payroll} {}               // NOLINT
    operator double() const { return payroll_ ? static_cast<double>(*payroll_) : own_; }  // NOLINT
    double stored() const { return payroll_ ? payroll_->stored() : own_; }

private:
    double own_;
    std::optional<BoundedCount> payroll_;
};

struct Accrual {
    double dia_ano = 0;
    double dias_vac = 0;
    PeriodDays per_vac;
    double dias_servicio = 0;  ///< Service before the absences are taken off.
    double dia_aus = 0;
    double dia_ttl = 0;  ///< Service that earns vacation.
    double sld_ttl = 0;  ///< What is left of it after the vacations taken.

    double cancelados = 0;          ///< Periods taken.
    Rounded<2> listed_cancelados;   ///< The same, rounded at every addition.
    std::optional<Period> planned;  ///< First and last planned departure of the vacations counted.

    double periods() const { return dia_ttl / dia_ano; }
    double pending_periods() const { return sld_ttl / dia_ano; }
};

/// A zero balance, with the concept's lengths of a year and of a period or else the employee's.
Accrual empty_accrual(const Case& c, const Payroll& payroll);

/// `fallback`, or under the letter "E" an earlier leaving date.
Date service_end(const Case& c, Date fallback);
/// From the hire date, by the calendar of "Pmc:TipCldVac".
double calcular_dias_trabajados(const Case& c, Date ffinald);
/// "Pmc:caldiasT" "HT": the days that the hours worked amount to; `dia_ttl_org` without it, or without hours.
double dias_por_horas(const Case& c, const Payroll& payroll, Date ffinald, double dia_ttl_org);

/// Turns service into a balance with no vacation taken yet. False if it is too short to have one.
bool accrue(Accrual& accrual, const Case& c, double dias_servicio, const Absences& absences, const Salary& salary);

}  // namespace vorta::vacation_balance
