#pragma once

// A leaver's money counts once. Each family closes a leaver's row by its own letters, and each letter reads what was
// paid where it says: in the final settlement or in the payroll. From the month of leaving on, every family writes
// the row from one ledger, so that over the months the appropriations add up to what was paid, and to what is still
// owed, less the balance carried in, whichever month the payment comes and whenever the settlement was recorded.

#include "policies/common/employee.h"

namespace vorta {

/// Where a leaver letter reads what was paid, and how its concept goes.
struct LeaverSource {
    /// The letter reads what the payroll paid on `payroll`. Otherwise it reads the final settlement, which month by
    /// month is paid as the payroll pays it on `payroll`.
    bool by_payroll = false;
    std::string_view payroll;     ///< The grouping on which the payroll pays the leaver.
    std::string_view settlement;  ///< The grouping of the final settlement's lines.
    /// Month by month, the grouping through which a later month finds the leaver paid; blank if none does.
    std::string_view found_later;
    bool other_stands_in = false;  ///< While its own source knows nothing, the letter takes the other one.
    bool month_by_month = false;   ///< Mode "M".
    std::optional<int> decimals;   ///< How the concept rounds its amounts, if it does.
};

/// The four figures of a leaver's row that the ledger decides: the family's own, which its letter has made.
struct LeaverRow {
    double &vlrsldant, &vlrapract, &vlrpagact, &vlrsldact;
};

/// From the month of leaving on, makes a leaver's `row` of a concept at the run's date what the ledger counts, and
/// says whether it did; anyone else's is left alone. The balance and the payment that the letter left in it stand
/// outside the monthly mode while the source knows nothing, the payment only in the month of leaving (most letters
/// then show the previous balance paid).
/// - The previous balance is the balance of the latest earlier row, however many months lie between.
/// - The payments are what the letter's source knows paid since the month of leaving, less what the rows since then
///   already showed.
/// - Month by month the balance is what the final settlement still owes (not below 0) or, while none is recorded,
///   what the balance before leaves once the payments come off; otherwise it is 0 once anything is paid or a
///   settlement recorded. A paid settlement without a line for the concept owes nothing.
/// - The appropriation is the balance less the previous balance plus the payments, so every row adds up and the
///   posting books it.
/// Rows that begin to follow the leaver later than the month after leaving count only the payroll from their first
/// month on: what was paid before was booked elsewhere, and a settlement recorded then closes the balance.
bool counted_once(Employee& e, const std::string& concepto, const LeaverSource& source, LeaverRow row);

/// Says that the settlement of a re-hire's earlier period of employment, which ended in the run's month, pays the
/// concept's `grouping` and is not counted, because "Pmc:VerEMR" is not "S".
void note_earlier_settlement(Employee& e, const std::string& concepto, std::string_view grouping, bool ver_emr);

}  // namespace vorta
