#pragma once

// Steps that several families take in the same way.

#include <set>

#include "policies/common/calendars.h"
#include "policies/common/policy_run.h"
#include "runtime/day_count.h"

namespace vorta {

/// The average-salary request with the settings that most concepts hold under these names: "Pmc:Tipo_Sal",
/// "Pmc:Agrup_Cpt_BA", "Pmc:DiaSlrPrm", "Pmc:TipCld", "Pmc:Var_topSub", "Pmc:VlrSub", "Pmc:ClaseSal", and those that
/// are not applied. The rule adds the window's end and the absences.
Prs average_salary_settings(const ConceptVariables& v);

/// The concept's calendar letter or, when it is blank, the first of the payroll's. Upper-cased.
std::string calendar_letter(const std::string& tip_cld, const Nom& nom);

/// "Pmc:EmpSenaLey50": a Ley 50 date after the hire date takes its place. Throws `BadData` for one that cannot be
/// read, which a policy that never reads it otherwise leaves unjudged.
void count_seniority_from_ley50(Employee& e);

/// That variable as the concept holds it, and its meaning, taken once per run: "S", in either case and blanks aside.
struct Ley50Seniority {
    explicit Ley50Seniority(std::string stored) : shown{std::move(stored)} {}

    std::string shown;  ///< As stored, for the trace row.

    bool applies() const { return same(trim(shown), "S"); }
};

/// Traces that variable and applies it.
void apply_emp_sena_ley50(Employee& e, const Ley50Seniority& setting);

/// `BUSCAR_QFFIN`: the employee's payroll period in the month of `f_cierre`. A payroll without one runs from the
/// first of the month to `f_cierre`.
Period payroll_month(Employee& e, Date f_cierre);

/// The whole month before that of `date`.
inline Period month_before(Date date) {
    const Date last = date.first_of_month() - 1;
    return {last.first_of_month(), last};
}

/// The balance of the employee's last stored row of the concept dated in the window, if any.
std::optional<double> last_balance(Employee& e, const std::string& concepto, Period window);

/// An earlier period of employment, without its classification.
struct EarlierPeriod {
    std::string empleado;
    Date f_retiro;
    VORTA_RECORD("EMR", empleado, f_retiro)
    static constexpr auto order = Emr::order;
};

/// `VerEMR`: what the grouping paid in the final settlements of earlier periods of employment that ended in the
/// month of `end`, up to `end`. Under a commercial calendar a 31st counts as the 30th.
double earlier_settlements(Employee& e, std::string_view agrupacion, Date end, const Calendar& calendar);

/// `EMVVARIABLE`: replaces the employee's section by the first of their union sections that the concept knows, or by
/// "NA". It does nothing unless both settings are given.
struct UnionSections {
    /// Which of the two texts must contain the other for a section to be known.
    enum class Match { section_in_list, list_in_section };

    std::string emv_variable;  ///< The employee variable that holds the sections, separated by commas.
    std::string emv_seccion;   ///< The sections that the concept knows.
    Match match = Match::section_in_list;

    void apply(Employee& e) const;
};

/// `CARGAR_LQE_APLAZ`: who has a postponed final settlement, and who was re-settled in the run's period.
class PostponedSettlements {
public:
    /// `rev_liq_aplaz` is the system variable. "S" in either case starts the load, but only the capital fills it.
    void load(PolicyRun& run, const std::string& rev_liq_aplaz, const Trace& trace);

    bool postponed(const Emp& emp) const { return qlqea_.contains(emp.empleado); }
    bool resettled(const Emp& emp) const { return qlqer_.contains(emp.empleado); }

private:
    std::set<std::string> qlqea_, qlqer_;
};

/// "Pmc:limiteRetiro": for how many days after leaving an employee is still consolidated.
int limite_retiro(Catalog& catalog);

/// The row that closes a policy's log with the time it took.
void log_total_time(PolicyRun& run);

}  // namespace vorta
