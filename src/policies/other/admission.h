#pragma once

// Who is consolidated, and on which payroll.

#include "policies/common/calendars.h"
#include "policies/common/policy_run.h"
#include "policies/common/routines.h"
#include "policies/other/variables.h"
#include "runtime/day_count.h"
#include "runtime/text.h"

namespace vorta::other {

/// "Pmc:EmpSenaLey50": with "S", a Ley 50 date after the hire date takes its place.
class Ley50Rule {
public:
    explicit Ley50Rule(const ConceptVariables& v) : setting_{v.text(pmc("Pmc:EmpSenaLey50"))} {}
    void apply(Employee& e) const;

private:
    Ley50Seniority setting_;
};

enum class Standing { active, leaver, pensioner };

/// The percentage and the special bonuses take a leaver by his state and leaving date alone, and a pensioner as any
/// other employee: they never read the pension date.
inline constexpr std::string_view pension_date_unread[] = {"F_JUBILADO"};

/// Which leavers and pensioners a concept takes.
struct LeaverGate {
    enum class Reach {
        none,
        month,  ///< Those who leave in the calculation's month, on whichever day.
        year,   ///< Those who have left this year. One who leaves later is still active.
    };

    Reach reach = Reach::none;
    bool jubilados = false;        ///< Pensioners are taken in the month of their pension.
    std::string_view trace_label;  ///< Starts the row that shows the periods compared; blank for no row.

    /// Nothing for an employee who is not taken.
    std::optional<Standing> admit(Employee& e, Date f_consol) const;
};

/// These two write the error row when they answer no.
bool has_payroll_class(Employee& e);
bool has_payroll(Employee& e);

/// The employee's payroll type, if it and its payroll exist and its period has days. Otherwise null, and an error row.
const Tnm* usable_payroll_type(Employee& e);

}  // namespace vorta::other
