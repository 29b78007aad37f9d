#pragma once

#include "policies/common/qualified.h"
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
    std::string emp_sena_ley50;
    std::string agrup_cpt_ba;  ///< The variable pay that is averaged.
    std::string agrup_cpt_bh;  ///< The concepts whose hours are absences.
    int vlr_1;                 ///< The most days counted under Ley 50.
    int vlr_2;                 ///< Days that the average looks back.
    std::string tip_cld;       ///< Calendar letter; blank for the payroll's.
    std::string cld_int;       ///< That of the interest; blank for the same.
    std::string int_ult_fec;   ///< "S": interest runs from the last paid row.
    std::string resta_aus;     ///< "N": absences do not shorten the average's divisor.
    std::string ult_per_cer;   ///< "S": the average ends with the last pay period that was processed.
    Qualified<ByUnion> by_union;

    // Pay is read for a batch of employees as the rule asks for it, so these only show in the timing rows.
    int debug_all;
    std::string carga_acu, tip_carga_acu;

    /// `periodos_nomina`: for each payroll type and class, the end of that last period.
    std::map<std::pair<std::string, std::string>, Date> last_periods;
};

/// Works out the employee's severance and writes the `CES` row.
Line sce05_rule(Employee& e, const Sce05Settings& pmc, const Parameters& parameters);

}  // namespace vorta::severance::older
