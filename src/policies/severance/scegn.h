#pragma once

#include <string>

namespace vorta {

class ConceptVariables;
class PolicyRun;

/// The general severance policy. For each employee it writes a `CES` row and, in a partial run, the `ECS` rows of
/// the severance concept and of its interest concept.
void scegn(PolicyRun& run);
/// The interest concept that the severance concept's variables name, blank when none.
std::string scegn_also_writes(const ConceptVariables& v);

}  // namespace vorta
