#pragma once

// Salaries and absences, as this family reads them.

#include "policies/common/policy_run.h"

namespace vorta::other {

struct BasicSalary {
    const Hsl* hsl = nullptr;  ///< The row in force on the consolidation date.
    double salario = 0;        ///< Per pay period.
    double monthly = 0;        ///< For the hours that the employee works.
};

BasicSalary basic_salary(Employee& e);

/// A day of a monthly salary.
double daily(double monthly, const Tnm& tnm);

/// The trace row that shows how the monthly salary came about, without its policy's ending.
std::string salary_row(Employee& e, const BasicSalary& basic, const Tnm& tnm);

void report_no_basic_salary(Employee& e);
void report_no_average_salary(Employee& e);

struct AbsenceSettings {
    explicit AbsenceSettings(const ConceptVariables& v);

    /// Absence days in the concept's own window, whose missing ends are those of `fallback`. It never starts before
    /// the hire date.
    double days(Employee& e, Period fallback) const;
    bool applied() const { return aplica_au == "A" || aplica_au == "T"; }

    bool counted;  ///< "Pmc:TipAu" is given.
    Date fi_au, ff_au;
    std::string agrup_cpt_au;
    std::string aplica_au;
};

}  // namespace vorta::other
