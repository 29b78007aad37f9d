#pragma once

#include <string>

namespace vorta {

class ConceptVariables;
class PolicyRun;

void scptg(PolicyRun& run);  ///< A percentage of a base.
void sprep(PolicyRun& run);  ///< Five-yearly and proportional special bonuses.
void sindm(PolicyRun& run);  ///< What a dismissal would cost.
void spgen(PolicyRun& run);  ///< The bonus on pending vacation periods.
void spran(PolicyRun& run);  ///< The seniority bonus, as a percentage of the average salary.
void sprv1(PolicyRun& run);  ///< The seniority bonus, in days a year.

/// The concept whose indemnity SINDM compares, "Pmc:CptoOtr" under "Pmc:Compara" "S", to which it writes the rows of
/// the employees for whom it is the greater; blank when none.
std::string sindm_also_writes(const ConceptVariables& v);

}  // namespace vorta
