#pragma once

// An employee's balance in days and in money, as it is listed and as the balance rows take it.

#include "policies/vacation_balance/accrual.h"

namespace vorta::vacation_balance {

/// A line of the listing. The rows are stored from these figures, so their rounding is part of the result.
struct Line {
    Employee* e = nullptr;
    Rounded<0> slr_bse_liq;  ///< Average salary.
    Rounded<0> vlr_pag_emp;  ///< Payments of the year.
    double dia_sld_emp = 0;  ///< Pending days, to as many decimals as the policy keeps.
    Rounded<2> vlr_sld_emp;  ///< Their value.
    Rounded<2> dia_prm_emp;  ///< Premium days.
    Rounded<0> vlr_prm_emp;  ///< Their value.
    Rounded<2> dia_ttl_emp;  ///< Days earned.
    Rounded<2> dias_cancel;  ///< Days taken.
    Rounded<2> dias_ausen;
    Rounded<2> periodos, cancelados;  ///< Periods earned, and taken.
    Rounded<0> dias_ant;              ///< Days of service.
    Rounded<2> dias_pryv;             ///< Vacation days a year.
    Rounded<0> dias_pryp;             ///< Premium a year.
    std::optional<Period> fechas;     ///< The span of the vacations taken.
    double vlr_sal_act_ant = 0;       ///< Previous balance of the last row written.
    Date fch_retiro;

    void clear_values() {
        vlr_sld_emp = 0;
        vlr_prm_emp = 0;
        dias_ausen = 0;
    }
    void clear_days() { dia_sld_emp = dia_prm_emp = 0; }
    void clear_premium() {
        vlr_prm_emp = 0;
        dia_prm_emp = 0;
    }
};

/// All zero for an employee who is written only for their payments.
struct Liquidation {
    explicit Liquidation(const Case& c) : rpt{.e = &c.e, .fch_retiro = c.fch_retiro} {}

    Salary salary;
    Accrual accrual;
    Line rpt;
    bool withheld = false;  ///< No more rows are written for the employee, though the line is still listed.
};

/// False, with its trace rows, when "Pmc:Npag" says that nobody is consolidated.
bool concept_is_paid(const Case& c);

/// Lists the salary, the service and the days; the pending ones to `decimals`.
void list_days(Liquidation& liq, const Case& c, int decimals);
/// The decimals of a stored value: none, or hundreds under "Pmc:Redondeo" "T".
inline int stored_value_decimals(const Case& c) { return c.pmc.redondeo == Rounding::hundreds ? -2 : 0; }
void value_pending_days(Liquidation& liq, const Case& c, int decimals = 0);
/// "Pmc:PropDias" of the year's vacation days: 1 when the concept pays them all.
double prop_dias(const Liquidation& liq, const Case& c);

/// What the premium's days hold when the premium is a yearly value.
enum class ValuePremiumDays { money, years };

/// Lists the premium that the pending periods earn.
void premium_by_kind(Liquidation& liq, const Case& c, const Payroll& payroll, ValuePremiumDays days);
/// Adds to it what the seniority table grants. False if the table has no row for the employee.
bool prima_antiguedad(Liquidation& liq, const Case& c, const Payroll& payroll);
/// Both, unless the concept has no premium.
void pag_prima(Liquidation& liq, const Case& c, const Payroll& payroll,
               ValuePremiumDays days = ValuePremiumDays::money);

}  // namespace vorta::vacation_balance
