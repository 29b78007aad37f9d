#pragma once

// A leaver's money counts once. Each family closes a leaver's row by its own letters, and each letter reads what was
// paid where it says: in the final settlement or in the payroll. From the month of leaving on, every family writes
// the row from one ledger, so that over the months the appropriations add up to what was paid, and to what is still
// owed, less the balance carried in, whichever month the payment comes and whenever the settlement was recorded. A
// re-hire's first rows of the new period keep the same ledger: what the earlier period still owed waits for its
// payment.

#include <span>

#include "policies/common/employee.h"

namespace vorta {

/// Where a leaver letter reads what was paid.
enum class PaidIn : std::uint8_t {
    settlement,  ///< The final settlement's lines on the concept's settlement grouping.
    payroll,     ///< What the payroll paid on the grouping that the letter names.
    nothing,     ///< The letter keeps its own figures, and takes no payment into the ledger.
};

/// What a letter of "Pmc:Retirados" of a policy means to the ledger; docs/saldos.md shows the same table.
struct LeaverLetter {
    std::string_view politica;
    std::string_view letters;  ///< Those that share the meaning, each followed by a space.
    PaidIn paid_in;
    /// Under mode "M", while the payroll has paid nothing since the month of leaving, the recorded settlement stands
    /// in for it. Outside that mode every letter that takes a payment takes the other source while its own knows
    /// nothing.
    bool settlement_stands_in_by_month = false;
    bool by_month = true;  ///< Mode "M" applies to it.
    /// Under mode "M", while no settlement is recorded, the leaver keeps the balance that the letter gives him, less
    /// what was paid; under the other letters the previous balance waits.
    bool keeps_balance_by_month = false;
    /// A setting of the concept under which the row holds; the row without one holds otherwise.
    std::string_view setting = {};
};

/// The ledger's letters: of each policy, every letter that consolidates a leaver.
std::span<const LeaverLetter> leaver_letters();
/// The meaning of `letter` of `politica`, under the settings of `set` (those named by `LeaverLetter::setting`); null
/// for a letter that the ledger does not follow.
const LeaverLetter* leaver_letter(std::string_view politica, std::string_view letter,
                                  std::span<const std::string_view> set = {});

/// What the family tells the ledger of a concept's leaver: its policy, letter and the groupings the letter reads.
struct LeaverSource {
    std::string_view politica, letter;
    /// The documented settings of the concept that change a letter's meaning and are set ("Pmc:ValPagoMes").
    std::span<const std::string_view> settings = {};
    /// The grouping on which the payroll pays the leaver: a payroll letter's own, and for a settlement letter the one
    /// that shows a leaver paid ("Pmc:Agrup_Cpt_PLiq", "Pmc:Agrup_Cpt_Pag") or else the settlement's.
    std::string_view payroll;
    /// The grouping of the final settlement's lines; blank where the concept reads none, and then a settlement tells
    /// the concept nothing, unless `reads_settlement`.
    std::string_view settlement;
    /// The concept reads the settlement without a grouping of its own: a premium, by its main concept's. A paid
    /// settlement then owes it nothing.
    bool reads_settlement = false;
    /// Month by month, the grouping through which a later month finds the leaver paid; blank if none does.
    std::string_view found_later;
    bool month_by_month = false;  ///< Mode "M".
    /// A documented setting empties the balance of a leaver whom nothing was paid ("Pmc:CptSinPago" "S").
    bool released = false;
    /// The balance that the letter keeps for the leaver before what was paid comes off, where the row's own balance
    /// already nets the letter's payments; otherwise the row's.
    std::optional<double> kept_balance;
    std::optional<int> decimals;  ///< How the concept rounds its balances, if it does.
};

/// The four figures of a row that the ledger decides: the family's own, which its letter has made.
struct LeaverRow {
    double &vlrsldant, &vlrapract, &vlrpagact, &vlrsldact;
};

/// From the month of leaving on, makes a leaver's `row` of a concept at the run's date what the ledger counts, and
/// says whether it did; anyone else's, and a letter that keeps its own figures, is left alone.
/// - The previous balance is the balance of the latest earlier row, however many months lie between.
/// - The rows since leaving are those from the month of leaving on, and the rows just before it that were written
///   while he stood as a leaver (a leaving date corrected later): what they showed paid is not counted again.
/// - What is known paid comes from the letter's source (`leaver_letters`). Outside mode "M" the other source stands in
///   while the letter's own knows nothing, and a settlement letter counts what the payroll paid beyond the
///   settlement; the balance is 0 once anything is known paid. Otherwise the letter's own figures stand.
/// - Under "M" the payroll pays month by month, and the balance is what the recorded settlement still owes (not below
///   0); while none is recorded, under a letter that keeps the leaver's balance that balance less the payments, and
///   otherwise the previous balance less the payments. A documented release empties it.
/// - A paid settlement without a line for a concept that reads its lines owes that concept nothing.
/// - Payments are what was paid; the balance rounds as the concept does, and the appropriation is the balance less the
///   previous balance plus the payments, so every row adds up and the posting books it.
bool counted_once(Employee& e, const std::string& concepto, const LeaverSource& source, LeaverRow row);

/// A re-hire's row of the new period, made by the family as an active employee's: takes as previous balance the
/// latest earlier row, however old, and, where that row is the earlier period's under mode "M" still waiting for its
/// payment, keeps what it waits for until the payroll pays it, and shows that payment where the active's own figures
/// do not. The appropriation is the balance less the previous balance plus what the row shows paid, so that the row
/// adds up and an earlier period's settlement that reached the payroll counts once.
void rehire_counted_once(Employee& e, const std::string& concepto, const LeaverSource& source, LeaverRow row);

/// What the payroll paid `emp` on `grouping` in the month of his leaving date, in the pay periods that ended before he
/// left. A pay period is dated by its first day, and a final settlement's lines reach the payroll in the pay period
/// that holds the leaving date or in a later one: these payments are not the settlement's.
double paid_before_leaving(Employee& e, const Emp& emp, std::string_view grouping);

/// Says that the settlement of a re-hire's earlier period of employment, which ended in the run's month, pays the
/// concept's `grouping` and is not counted, because "Pmc:VerEMR" is not "S".
void note_earlier_settlement(Employee& e, const std::string& concepto, std::string_view grouping, bool ver_emr);

}  // namespace vorta
