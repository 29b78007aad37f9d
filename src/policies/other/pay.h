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

/// "Pmc:APlicaAu": which count of absences is taken off.
enum class AbsenceCount {
    none,
    last_year,  ///< "A": those of the year before the calculation date.
    total,      ///< "T": those of the concept's own window.
};

struct AbsenceSettings {
    explicit AbsenceSettings(const ConceptVariables& v);

    /// Absence days in the concept's own window, whose missing ends are those of `fallback`. It never starts before
    /// the hire date.
    double days(Employee& e, Period fallback) const;
    /// The policies that do not tell the two counts apart take the one they have.
    bool applied() const { return aplica_au != AbsenceCount::none; }

    bool counted;  ///< "Pmc:TipAu" is given.
    Date fi_au, ff_au;
    std::string agrup_cpt_au;
    AbsenceCount aplica_au;
    std::string shown_aplica_au;  ///< Upper-cased, for the trace rows.
};

}  // namespace vorta::other
