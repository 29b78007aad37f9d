#pragma once

// A leaver's money counts once. Each family closes a leaver's row by its own letters, and each letter reads what was
// paid where it says: in the final settlement or in the payroll. From the month of leaving on, every family writes
// the row from one ledger, so that over the months the appropriations add up to what was paid, and to what is still
// owed, less the balance carried in, whichever month the payment comes and whenever the settlement was recorded. A
// re-hire's first rows of the new period keep the same ledger: what the earlier period still owed waits for its
// payment.

#include <array>
#include <span>

#include "policies/common/employee.h"

namespace vorta {

/// Where a leaver letter reads what was paid.
enum class PaidIn : std::uint8_t {
    settlement,  ///< The final settlement's lines on the concept's settlement grouping.
    payroll,     ///< What the payroll paid on the grouping that the letter reads.
    nothing,     ///< The letter keeps its own figures, and takes no payment into the ledger.
};

/// A grouping of the concept's settings, which a letter reads the payroll on.
enum class Grouping : std::uint8_t {
    none,
    shows_paid,      ///< The one that shows a leaver paid ("Pmc:Agrup_Cpt_PLiq", "Pmc:Agrup_Cpt_Pag").
    month_payments,  ///< The policy's payments of the month ("Pmc:AgrPagPrmAct", "Pmc:AgrPagVacAct", ...).
    year_payments,   ///< The policy's payments of the year ("Pmc:Agr_Pag_Prm").
    settlement,      ///< The final settlement's ("Pmc:AgrCptRetiro"; the interest's "Pmc:Agrup_Cpt_INT").
};

/// What mode "M" changes for a letter.
enum class ByMonth : std::uint8_t {
    not_applied,           ///< Nothing: the letter goes as it goes without it.
    payroll_pays,          ///< What the payroll pays, month by month.
    settlement_stands_in,  ///< What the payroll pays; while it has paid nothing, the recorded settlement.
};

/// Under mode "M", while no settlement is recorded, the balance that the payments come off.
enum class Unsettled : std::uint8_t {
    previous,  ///< The previous balance.
    kept,      ///< The one that the letter keeps the leaver, or the previous one where it keeps none.
};

/// What is owed to the leaver while nothing is known paid: the value that the letter gives him.
enum class Owed : std::uint8_t {
    letters,  ///< The letter's own balance, as the family made it.
    /// The value accrued to the leaving date ("the usual appropriation"), which the family hands as
    /// `LeaverSource::accrued`, also where a setting of the concept left the row's own balance at 0.
    accrual,
};

/// The leavers of an earlier period, by the letter's period: of an earlier month, or of an earlier year.
enum class Earlier : std::uint8_t { month, year };

/// What a letter of "Pmc:Retirados" of a policy means to the ledger; docs/saldos.md shows the same table. What every
/// letter shares is in `counted_once`.
struct LeaverLetter {
    std::string_view politica;
    std::string_view letters;  ///< Those that share the meaning, each followed by a space.
    PaidIn paid_in;
    /// The groupings on which the payroll is read, the first that the concept has: where a payroll letter reads its
    /// payments, and where any letter reads them under mode "M".
    std::array<Grouping, 4> payroll_on = {};
    ByMonth by_month = ByMonth::payroll_pays;
    Unsettled unsettled = Unsettled::previous;
    /// A documented setting under which, by month, a leaver of an earlier period (`earlier`) with no settlement
    /// recorded owes nothing ("Pmc:CptSinPago").
    std::string_view releases = {};
    /// A documented setting under which `releases` does not hold: the family then takes a leaver in only by his
    /// payment ("Pmc:NewProcess").
    std::string_view releases_unless = {};
    Earlier earlier = Earlier::month;
    /// A documented setting of the concept under which the row holds; the row without one holds otherwise.
    std::string_view setting = {};
    Owed owed = Owed::letters;
};

/// The ledger's letters: of each policy, every letter that consolidates a leaver.
std::span<const LeaverLetter> leaver_letters();
/// The meaning of `letter` of `politica`, under the settings of `set` (those named by `LeaverLetter::setting`); null
/// for a letter that the ledger does not follow.
const LeaverLetter* leaver_letter(std::string_view politica, std::string_view letter,
                                  std::span<const std::string_view> set = {});

/// What the family tells the ledger of a concept's leaver: what the concept's settings give. The letter's table says
/// what follows from them.
struct LeaverSource {
    std::string_view politica, letter;
    /// The documented settings of the concept that the table names and that are set ("Pmc:ValPagoMes" "S",
    /// "Pmc:CptSinPago" "S").
    std::span<const std::string_view> settings = {};
    /// The concept's groupings, blank where it has none. `settlement` is that of the final settlement's lines, and
    /// where it is blank a settlement tells the concept nothing, unless its main concept's, `main_settlement`, reads
    /// the settlement for it (a premium).
    std::string_view settlement, main_settlement, shows_paid, month_payments, year_payments;
    /// Month by month, the grouping through which a later month finds the leaver paid; blank if none does.
    std::string_view found_later;
    bool month_by_month = false;  ///< Mode "M" is set.
    /// The date whose month and year are the family's this month and this year; the run's if none.
    std::optional<Date> consolidated;
    /// The value that the letter gives the leaver before what was paid comes off, where the row's own balance already
    /// nets the letter's payments; otherwise the row's.
    std::optional<double> accrued;
    std::optional<int> decimals;  ///< How the concept rounds its balances, if it does.
};

/// The four figures of a row that the ledger decides: the family's own, which its letter has made.
struct LeaverRow {
    double &vlrsldant, &vlrapract, &vlrpagact, &vlrsldact;
};

/// From the month of leaving on, makes a leaver's `row` of a concept at the run's date what the ledger counts, and
/// says whether it did; anyone else's, and a letter that keeps its own figures, is left alone. What varies by letter
/// is the letter's row of `leaver_letters`; what every letter shares is this:
/// - The previous balance is the balance of the latest earlier row, however many months lie between.
/// - The rows since leaving are those from the month of leaving on, and the rows just before it that were written
///   while he stood as a leaver (a leaving date corrected later): what they showed paid is not counted again.
/// - Outside mode "M" (or where the letter's row says that it does not apply) the other source stands in while the
///   letter's own knows nothing, and a settlement letter counts what the payroll paid before the settlement; the
///   balance is 0 once anything is known paid. Otherwise the letter's own figures stand.
/// - Under "M" the payroll pays month by month, and the balance is what the recorded settlement still owes (not below
///   0); while none is recorded, what the row's `unsettled` says less the payments, or 0 under the setting that the
///   row's `releases` names for a leaver of an earlier period.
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

/// What the payroll paid `emp` on `grouping` in the month of his leaving date, up to the run's date, beside his final
/// settlement, of which `settled` is counted (`Drumo::paid_beside_settlement`).
double paid_beside_settlement(Employee& e, const Emp& emp, std::string_view grouping, double settled);

/// Says that the settlement of a re-hire's earlier period of employment, which ended in the run's month, pays the
/// concept's `grouping` and is not counted, because "Pmc:VerEMR" is not "S".
void note_earlier_settlement(Employee& e, const std::string& concepto, std::string_view grouping, bool ver_emr);

}  // namespace vorta
