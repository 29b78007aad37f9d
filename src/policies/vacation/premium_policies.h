#pragma once

#include <string>

namespace vorta {

class ConceptVariables;
class PolicyRun;

/// A premium that accrues like vacation days, and that each vacation taken uses up.
void sprva(PolicyRun& run);
/// The same, with its rows rounded and scaled by "Pmc:PropDias".
void svprg(PolicyRun& run);
/// Extralegal vacations: only each year's second vacation row counts as taken.
void svext(PolicyRun& run);

/// The premium concept that the concept's variables name for each of them, whose rows a run writes beside its own;
/// blank when none.
std::string sprva_also_writes(const ConceptVariables& v);
std::string svprg_also_writes(const ConceptVariables& v);
std::string svext_also_writes(const ConceptVariables& v);

}  // namespace vorta
