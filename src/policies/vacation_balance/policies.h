#pragma once

#include <string>

namespace vorta {

class ConceptVariables;
class PolicyRun;

/// Pending vacation days and their value, with the premium that goes with them.
void svgen(PolicyRun& run);
/// The same for a concept that always has a premium; it counts fractions of a day taken.
void spvga(PolicyRun& run);
/// The older rule, which writes no row for the premium.
void sprvg(PolicyRun& run);

/// The premium concept that the concept's variables name for SVGEN and SPVGA, whose rows a run writes beside its own;
/// blank when none.
std::string svgen_also_writes(const ConceptVariables& v);
std::string spvga_also_writes(const ConceptVariables& v);

}  // namespace vorta
