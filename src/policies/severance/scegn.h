#pragma once

namespace vorta {

class PolicyRun;

/// The general severance policy. For each employee it writes a `CES` row and, in a partial run, the `ECS` rows of
/// the severance concept and of its interest concept.
void scegn(PolicyRun& run);

}  // namespace vorta
