#pragma once

// The bonus that an employee has earned on the vacation periods still pending.

#include "policies/other/admission.h"
#include "policies/other/pay.h"
#include "runtime/number.h"

namespace vorta::other::vacation_bonus {

/// "Pmc:Tp_Prim": what a pending period earns.
enum class BonusKind {
    other,          ///< Any other letter: a fixed value, or else what the seniority class gives.
    pending_days,   ///< "D": its pending days.
    days_a_period,  ///< "V": "Pmc:Prim_Vac" days of salary.
};

struct Settings {
    Settings(PolicyRun& run, const ConceptVariables& v);

    Prs prs;  ///< Its calendar is the concept's, and may be blank.
    AbsenceSettings absences;
    bool last_year_absences;  ///< They, and not those subtracted, shorten the average's divisor.
    int dias_minimos;         ///< Least service, and least days of a period not yet due.
    bool anticipos;           ///< Periods planned for a later year count.
    bool porcion;             ///< Periods not yet due count.
    int topesaldo;            ///< A period's pending days must exceed it.
    bool average_to_leave;    ///< A period's average ends on its planned departure. Only a capital "A" says so.
    bool fixed_value;         ///< A period is worth `vlr_fijo`.
    double vlr_fijo;
    double dia_ano;  ///< Days of the year, if given.
    BonusKind tp_prim;
    double prim_vac;
    std::string tbl_antg;  ///< The seniority class that prices a period when no kind does.
    double dias_antg;      ///< Days of a year of seniority.
    /// With "Pmc:UltPerCer", the closed pay periods up to the date: the average ends with the payroll's last.
    std::map<const Nom*, std::vector<Date>> closed_period_ends;

    /// The letters as the trace rows show them: as stored, or upper-cased where the rules read them so.
    struct {
        std::string anticipos, porcion, tp_prim;
    } shown;
};

/// One employee's case under the policy: set up and gated by SPGEN, and only read from then on.
struct Case {
    Case(Employee& employee, const Settings& settings, const Tnm& type, Standing standing);

    Employee& e;
    const Settings& pmc;
    const Tnm& tnm;
    const Nom& nom;
    const bool active;
    const Date f_consol;
    Prs prs;            ///< With the employee's calendar.
    Calendar calendar;  ///< That calendar: "C" as stored counts months of 30, any other letter calendar days.
    double dia_ano;     ///< Days of the year.
};

/// Days and value are rounded after each period.
struct VacationBonus {
    Rounded<2> dia_prm_emp;
    Rounded<0> vlr_prm_emp;
    Rounded<0> slr_bse_liq;  ///< The salary of the last period that counted.
};

/// All zero for an employee short of the least service.
VacationBonus vacation_bonus_of(const Case& c);

}  // namespace vorta::other::vacation_bonus
