#pragma once

namespace vorta {

class PolicyRun;

/// Pending vacation days and their value, with the premium that goes with them.
void svgen(PolicyRun& run);
/// The same for a concept that always has a premium; it counts fractions of a day taken.
void spvga(PolicyRun& run);
/// The older rule, which writes no row for the premium.
void sprvg(PolicyRun& run);

}  // namespace vorta
