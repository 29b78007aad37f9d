#pragma once

// What the four simple vacation policies share.

#include "policies/common/calendars.h"
#include "policies/common/policy_run.h"
#include "policies/common/routines.h"
#include "policies/vacation/simple_questions.h"
#include "runtime/day_count.h"
#include "runtime/number.h"

namespace vorta::vacation::simple {

/// The concept variables that they have in common.
struct Settings {
    /// `reader` is the policy's reading of "sCPTCampo_1".
    Settings(const ConceptVariables& v, CalendarReader reader);

    /// "sCPTCampo_1": "C" as stored counts months of 30 days, any other letter calendar days.
    Calendar calendar;
    int vlr_1;                 ///< How far the average looks back: days, but pay periods in SVA02.
    std::string agrup_cpt_ac;  ///< The pay that is averaged.
    std::string agrup_cpt_ah;  ///< Its hours, when it is added to the basic salary.
    std::string agrup_cpt_ba;  ///< The pay of the average by hours.
    std::string agrup_cpt_bh;  ///< Its hours.
    Ley50Seniority emp_sena_ley50;
};

/// The answers that the windows start from, and that SVA03 and SVAWE take without asking.
Answers as_of_today(const PolicyRun& run);
/// Asks for the device and then for the parameters. Throws `Refused` where nobody can answer, and `Cancelled`.
Answers ask(PolicyRun& run, Asker asker);

/// `CNM:TP_PRIM`, as stored: a year's premium is so many days of salary ("D") or a fixed value ("V").
enum class PremiumKind { none, days, value };

/// The employee's payroll class and type, with days of vacation, days per period and hours per day.
struct Payroll {
    const Cnm& cnm;
    const Tnm& tnm;
    double fct_jrn;  ///< Working-day factor: below 1 for part time.
    PremiumKind premium;

    double hours_per_period() const { return tnm.dias_p * tnm.hrs_dia; }
};

/// SVA02 words its messages around the employee's code; the frame adds it to the others'.
enum class Wording { bare, with_code };

/// One employee's case under a simple vacation policy: the answers, the payroll and the length of a vacation year
/// that every step reads. The policy sets it up and gates the employee; from then on it is only read.
struct Case {
    /// Throws `BadData` for a payroll class or type that is missing or has no days. `traced`: the steps write their
    /// trace rows, which some policies never do.
    Case(Employee& e, const Settings& pmc, const Answers& loc, Wording wording, bool traced);

    Employee& e;
    const Emp& emp;
    const Settings& pmc;
    const Answers& loc;
    const Trace trace;
    const Payroll payroll;
    const double dia_ano;  ///< `DiaAno$`: days of service in a vacation year.
};

/// Throws `BadData` for what is missing.
const Nom& nom_of(Employee& e, Wording wording);

/// The salary per pay period in force on the date of the case, or 0.
double historia_salario(const Case& c);

/// What a grouping paid in a window.
double paid(const Case& c, const std::string& grouping, Period window, Measure measure = Measure::valor);
/// `Dias_T_P$`: the window's days on months of 30, one of its ends left out.
int average_days(Period window);
/// 0 for a window without days.
double daily_average(double pay, Period window);
/// The pay of the average by hours over its hours; 0 without hours.
double hourly_average(const Case& c, Period window);

/// Where an absence that began before the hire date ends. Any other counts in full, even beyond the date.
enum class AbsenceEnd { its_own, cut_at_date };

/// Deductible absence since hiring, in the employee's own working days.
double ausencias_empleado(const Case& c, AbsenceEnd rule);

/// What every line of their reports starts with.
struct Listed {
    Listed(const Emp& emp, const Nom& payroll) : empleado{emp.empleado}, apenmb{emp.apenmb()}, nom{&payroll} {}

    std::string empleado, apenmb;
    const Nom* nom;
};

listing::Layout layout(const std::string& reference, Date f_consol, const char* geometry);
std::vector<listing::Group> by_payroll(const Listed& line);

}  // namespace vorta::vacation::simple
