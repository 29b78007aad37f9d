#pragma once

// An employee's balance in days and in money, as it is listed and as the balance rows take it.

#include "policies/vacation_balance/accrual.h"

namespace vorta::vacation_balance {

/// The premium that the pending periods earn.
struct Premium {
    Rounded<2> dia_prm_emp;  ///< Its days.
    Rounded<0> vlr_prm_emp;  ///< Its value.
};

/// What the liquidation works out for the line. The rows are stored from these figures, so their rounding is part of
/// the result; a leaver's rules may clear some of them before they are listed.
struct Listed {
    double dia_sld_emp = 0;           ///< Pending days, to as many decimals as the policy keeps.
    Rounded<2> vlr_sld_emp;           ///< Their value.
    Rounded<2> dia_prm_emp;           ///< Premium days.
    Rounded<0> vlr_prm_emp;           ///< Their value.
    Rounded<2> dia_ttl_emp;           ///< Days earned.
    Rounded<2> dias_cancel;           ///< Days taken.
    Rounded<2> dias_ausen;            ///< Days of absence.
    Rounded<2> periodos, cancelados;  ///< Periods earned, and taken.
    Rounded<0> dias_ant;              ///< Days of service.
    Rounded<2> dias_pryv;             ///< Vacation days a year.
    Rounded<0> dias_pryp;             ///< Premium a year.
    std::optional<Period> fechas;     ///< The span of the vacations taken.

    Listed with(const Premium& premium) const;
    /// A leaver's line shows neither the value of the balance nor that of the premium, nor the absences.
    Listed without_values() const;
    /// Nor, most often, their days.
    Listed without_days() const;
    Listed without_premium() const;
    /// The balance in days and in money, once a leaver's row has closed it.
    Listed without_balance() const;
};

/// A line of the listing: the liquidation's figures as the rows left them, and what the last row written found.
struct Line : Listed {
    Employee* e = nullptr;
    Rounded<0> slr_bse_liq;      ///< Average salary.
    Rounded<0> vlr_pag_emp;      ///< Payments of the year.
    double vlr_sal_act_ant = 0;  ///< Previous balance.
    Date fch_retiro;
};

/// All zero for an employee who is written only for their payments.
struct Liquidation {
    Salary salary;
    Accrual accrual;
    Listed listed;
};

/// False, with its trace rows, when "Pmc:Npag" says that nobody is consolidated.
bool concept_is_paid(const Case& c);

/// The service and the days, with the pending ones to `decimals`.
Listed listed_days(const Case& c, const Accrual& accrual, int decimals);
/// The decimals of a stored value: none, or hundreds under "Pmc:Redondeo" "T".
inline int stored_value_decimals(const Case& c) { return c.pmc.redondeo == Rounding::hundreds ? -2 : 0; }
/// The value of the pending days, which "Pmc:Redondeo" "U" first rounds to whole days.
Listed valued(const Case& c, const Liquidation& liq, Listed listed, int decimals = 0);
/// "Pmc:PropDias" of the year's vacation days: 1 when the concept pays them all. `shown` is the balance that it
/// scales, for the trace.
double prop_dias(const Case& c, const Accrual& accrual, const Listed& shown);

/// What the premium's days hold when the premium is a yearly value.
enum class ValuePremiumDays { money, years };

/// The premium that the pending periods earn.
Premium premium_by_kind(const Case& c, const Liquidation& liq, const Payroll& payroll, ValuePremiumDays days);
/// The premium with what the seniority table adds to it; nothing if the table has no row for the employee.
std::optional<Premium> prima_antiguedad(const Case& c, const Liquidation& liq, const Payroll& payroll, Premium premium);
/// Both, unless the concept has no premium.
Premium pag_prima(const Case& c, const Liquidation& liq, const Payroll& payroll,
                  ValuePremiumDays days = ValuePremiumDays::money);

}  // namespace vorta::vacation_balance
