#pragma once

// A leaver's money counts once. Each family closes a leaver's row by its own letters: whether the balance stays open
// until the settlement is paid, whether the month of leaving shows the settlement or the previous balance as paid.
// Whatever they make of it, from the month of leaving on the row that is stored follows one ledger, so that over the
// months the appropriations add up to what was paid less the balance carried in, whichever month the payment comes
// and whenever the settlement was recorded.

#include "policies/common/employee.h"

namespace vorta {

/// Brings a leaver's row of the month of leaving or later, as the policy filled it, into the ledger:
/// - its previous balance is the balance of the latest earlier row of the concept, however many months lie between;
/// - its payments are what is known paid since the month of leaving, less what the rows since then already showed:
///   the final settlement on `grouping` or what the payroll paid on it from the month of leaving on (the same money,
///   so the larger of the two); without either, what the row of the month of leaving shows as paid, unless the
///   concept goes `month_by_month`;
/// - its balance is 0 once anything is known paid, or once a row since the month of leaving closed at 0; month by
///   month, a balance that the policy closed before any payment waits at the previous balance;
/// - its appropriation is the balance less the previous balance plus the payments.
/// Rows that begin to follow the leaver later than the month after leaving count only the payroll from their first
/// month on: what was paid before was booked elsewhere; a settlement recorded then closes the balance all the same.
/// The row of an employee who leaves after its month is left alone.
void count_leaver_once(Employee& e, Ecs& row, std::string_view grouping, bool month_by_month);

}  // namespace vorta
