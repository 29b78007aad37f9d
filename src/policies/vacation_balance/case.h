#pragma once

// One employee under a vacation policy: the dates of the calculation, and whether they are still with the company.

#include "policies/common/calendars.h"
#include "policies/vacation_balance/settings.h"

namespace vorta::vacation_balance {

/// The run log shows these as 0, 1 and 2.
enum class Standing { active, leaver, pensioner };

/// What a policy's gates decide.
enum class Admission { skip, liquidate, payments_only };

/// One employee's case under the policy: the employee, their dates and whether they are still with the company. The
/// policy sets it up and gates it, each in its own way; from then on the steps only read it.
struct Case {
    Case(Employee& employee, const Settings& settings);

    Employee& e;
    Emp& emp;
    const Trace& trace;
    const Settings& pmc;
    const Date f_cierre;  ///< The run's date, which the rows carry.

    Calendar tip_cld;      ///< Of the average salary.
    Calendar tip_cld_vac;  ///< Of the service count.
    Date f_consol;         ///< The date that the employee is computed at.
    Date f_inimes;         ///< First day of the month's payments.
    Date fch_fnl_cns;      ///< Their last day, for telling whether a leaver was paid.
    Date f_finacu;         ///< End of the pay period, when the concept runs to it.

    Standing standing = Standing::active;
    bool inretiro = false;     ///< The leaving is in force at the date.
    bool substituted = false;  ///< Passed to another employer: active up to the leaving date, in every month.
    Date fch_retiro;           ///< The leaving date to list.

    bool active() const { return standing == Standing::active; }
    int retirado() const { return static_cast<int>(standing); }
    bool in_month(Date date) const { return date.year_month() == f_consol.year_month(); }
    bool hired_later() const { return emp.f_antiguedad > f_consol; }
    bool left_this_month() const { return standing == Standing::pensioner || in_month(emp.f_retiro); }
};

// Steps of the set-up.

/// The first letter of the calendar of the employee's payroll, or blank.
std::string payroll_calendar(const Case& c);
/// For a concept without "Pmc:TipCld".
void default_to_payroll_calendar(Case& c);
void choose_union_section(Case& c);
void choose_ley50_hire_date(Case& c);
/// `period` is the pay period that "Pmc:LiqFechaFinMes" found, if it asked for one.
void trace_period_dates(const Case& c, Period period);
/// "Pmc:NoPag31Ing".
void skip_hire_on_31st(Case& c);
/// "Pmc:ManejaSust": who left after `after` and by the date is computed as active up to the leaving date.
void apply_substitution(Case& c, Date after);
/// "Pmc:CtrolRet": who leaves after `last_day` is still active.
void ignore_leaving_after(Case& c, Date last_day);
/// Under a commercial calendar, a run on a 31st computes at the 30th, whatever date was chosen before; but a
/// substitution keeps its leaving date.
void end_commercial_month(Case& c);

// Steps of the gates.

/// Whether the leaving is on or after "Pmc:FctrolRet" or, without that, not in an earlier year. `december_too` lets
/// in those who left in any December.
bool left_recently(const Case& c, bool december_too = false);
/// For the policies that pass over a pensioner except in the month of the pension, and with "Pmc:Jubilados".
bool admit_pensioner(Case& c);
/// `BuscaPagoMes`: whether the grouping paid or took back anything in the month.
bool paid_in_month(const Case& c, const std::string& agrupa);
/// `BUSCAR_QLQEA` and `BUSCAR_QLQER`.
bool settlement_postponed(const Case& c, const PostponedSettlements& settlements);
bool resettled(const Case& c, const PostponedSettlements& settlements);
/// `VALIDA_PAGOS` under monthly rules.
bool valida_pagos(const Case& c);
/// "Pmc:RevPagoRet" "C": makes an unpaid leaver active again, and says whether it did.
bool reinstate_if_unpaid(Case& c);

struct Payroll {
    const Tnm& tnm;
    double dias_vac;  ///< Vacation days a year, by payroll class or by vacation code.

    double daily(double monthly) const;
};

/// Throws `BadData` when the class, the type, the payroll or their days are missing.
Payroll payroll_of(const Case& c);
const Tva* vacation_code(Catalog& catalog, const std::string& cod_vac);
/// The payroll's pay periods, in order.
std::span<const Cpr> pay_periods(const Case& c);

/// Under "DebugAll", logs how long a step took.
class Stopwatch {
public:
    Stopwatch(const Case& c, std::string_view step);
    void stop() const;

private:
    const Case& c_;
    std::string_view step_;
    Time start_;
};

}  // namespace vorta::vacation_balance
