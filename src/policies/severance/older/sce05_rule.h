#pragma once

#include "policies/common/calendars.h"
#include "policies/common/qualified.h"
#include "policies/common/routines.h"
#include "policies/severance/older/line.h"
#include "policies/severance/older/variables.h"

namespace vorta::severance::older {

/// Read on the severance concept.
struct Sce05Settings {
    struct ByUnion {
        explicit ByUnion(const ConceptVariables& v) : dias_minimos{v.number(pmc("Dias_Minimos"))} {}

        double dias_minimos;  ///< For how long after a change the basic salary is weighted.
    };

    Sce05Settings(PolicyRun& run, const ConceptVariables& v);

    bool npag;  ///< Nobody is consolidated.
    Ley50Seniority emp_sena_ley50;
    std::string agrup_cpt_ba;         ///< The variable pay that is averaged.
    std::string agrup_cpt_bh;         ///< The concepts whose hours are absences.
    int vlr_1;                        ///< The most days counted under Ley 50.
    int vlr_2;                        ///< Days that the average looks back.
    std::optional<Calendar> tip_cld;  ///< Nothing when the letter is blank: the payroll's calendar.
    /// "CldInt", of which only "J" tells: the interest counts real days. Nothing when it is blank: the calendar of
    /// the severance.
    std::optional<Calendar> cld_int;
    bool int_ult_fec;  ///< "S": interest runs from the day after the last paid row.
    bool resta_aus;    ///< The window's absences shorten the average's divisor, unless the letter is "N".
    Qualified<ByUnion> by_union;

    bool debug_all;  ///< The costly steps are timed in the run log.
    // Pay is read for a batch of employees as the rule asks for it, so these only show in the timing rows.
    std::string carga_acu;    ///< The suite's option "liq:CargaAcu", as the rows show it.
    bool pay_from_hire_date;  ///< "Liq:TipCargaAcu" "A".

    /// Under "Pmc:UltPerCer" "S", `periodos_nomina`: for each payroll type and class, the end of the last pay period
    /// that was processed.
    std::map<std::pair<std::string, std::string>, Date> last_periods;

    /// "liq:CargaAcu" is "S", in either case.
    bool loads_pay() const { return same(carga_acu, "S"); }
};

/// Works out the employee's severance and writes the `CES` row.
Line sce05_rule(Employee& e, const Sce05Settings& settings, const Parameters& parameters);

}  // namespace vorta::severance::older
