#pragma once

// The severance policies that came before SCEGN. They keep the severance history, `CES`, and write no `ECS` row.

namespace vorta {

class PolicyRun;

void sce01(PolicyRun& run);  ///< The basic or the average salary, by the concept's switches.
void sce02(PolicyRun& run);  ///< An average by hours, set up per union relation.
void sce03(PolicyRun& run);  ///< SCE02 with settings per payroll.
void sce04(PolicyRun& run);  ///< SCE02 with the part-time factor in the salary.
void sce05(PolicyRun& run);  ///< A day-weighted basic salary plus the average of variable pay.

}  // namespace vorta
