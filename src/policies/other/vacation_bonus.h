#pragma once

// The bonus that an employee has earned on the vacation periods still pending.

#include "policies/other/admission.h"
#include "policies/other/pay.h"
#include "runtime/number.h"

namespace vorta::other {

struct VacationBonusSettings {
    VacationBonusSettings(PolicyRun& run, const ConceptVariables& v);

    Prs prs;  ///< Its calendar is the concept's, and may be blank.
    AbsenceSettings absences;
    bool last_year_absences;  ///< They, and not those subtracted, shorten the average's divisor.
    int dias_minimos;         ///< Least service, and least days of a period not yet due.
    std::string anticipos;    ///< "S", whatever its case: periods planned for a later year count.
    std::string porcion;      ///< "S", whatever its case: periods not yet due count.
    int topesaldo;            ///< A period's pending days must exceed it.
    bool average_to_leave;    ///< A period's average ends on its planned departure. Only a capital "A" says so.
    bool fixed_value;         ///< A period is worth `vlr_fijo`.
    double vlr_fijo;
    double dia_ano;       ///< Days of the year, if given.
    std::string tp_prim;  ///< "D" pays the pending days, "V" pays `prim_vac` days a period.
    double prim_vac;
    std::string tbl_antg;  ///< The seniority class that prices a period when no kind does.
    double dias_antg;      ///< Days of a year of seniority.
    /// With "Pmc:UltPerCer", the closed pay periods up to the date: the average ends with the payroll's last.
    std::map<const Nom*, std::vector<Date>> closed_period_ends;
};

/// Days and value are rounded after each period.
struct VacationBonus {
    Rounded<2> dia_prm_emp;
    Rounded<0> vlr_prm_emp;
    Rounded<0> slr_bse_liq;  ///< The salary of the last period that counted.
};

/// All zero for an employee short of the least service.
VacationBonus vacation_bonus_of(Employee& e, const VacationBonusSettings& pmc, const Tnm& tnm, Standing standing);

}  // namespace vorta::other
