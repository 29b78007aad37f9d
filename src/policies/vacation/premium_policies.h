#pragma once

namespace vorta {

class PolicyRun;

/// A premium that accrues like vacation days, and that each vacation taken uses up.
void sprva(PolicyRun& run);
/// The same, with its rows rounded and scaled by "Pmc:PropDias".
void svprg(PolicyRun& run);
/// Extralegal vacations: only each year's second vacation row counts as taken.
void svext(PolicyRun& run);

}  // namespace vorta
