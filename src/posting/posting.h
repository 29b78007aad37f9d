#pragma once

// The accounting posting: every rule of a concept turns each of its balances into voucher lines.
//
//     posting.cpp     checks, asks, and replaces the earlier posting in one transaction
//     rule_walk.cpp   one rule over the balances: which account and value, and who splits it
//     distributions.h the five ways to split a value, each of which only yields shares
//     line.cpp        one share as a voucher line

#include <map>

#include "frame/context.h"
#include "frame/scope.h"

namespace vorta {

inline constexpr std::string_view wiccontecs_proceso = "VORTa:WicContECS";

namespace posting {
struct Settings;
}

/// What the posting window asks for; the periods, the date and the criteria are the context's.
struct PostingOptions {
    bool clasifica = false;          ///< The context's criteria apply. By company they always do.
    bool dll_ext = false;            ///< The ledger's own window posts instead.
    std::string comprobante_filtro;  ///< Only this voucher type is deleted and posted.
    /// On the desktop, lets the user choose the criteria. False if they cancel.
    std::function<bool()> ask_criteria;
    /// Hears what the run is doing, for the window's status line.
    std::function<void(const std::string& nmbtrb)> status;
};

struct Posted {
    struct Account {
        std::int64_t lines = 0;
        double debits = 0, credits = 0;
    };

    std::string prd;  ///< The payroll period on its lines; blank when the ledger's own window posted.
    std::int64_t lines = 0, ecse_rows = 0;
    double debits = 0, credits = 0;
    std::map<std::string, Account> accounts;  ///< The voucher lines by account.
    std::int64_t employees_in_error = 0;
    /// What it found nothing to post for: the concepts with rules that have no rows on the date, and by concept the
    /// employees whom the date's consolidation refused, who have no row of it there.
    std::vector<std::string> without_rows;
    std::map<std::string, std::vector<std::string>> refused;
    /// The concepts for which the date is closed, which it left as they were: their lines stay, and it wrote none.
    std::vector<std::string> left;
    /// The answer to its commit was lost: it may stand or not, and the user has been told how to find out. The
    /// figures are then blank.
    bool unknown = false;

    /// Debits less credits, to the cent: 0 when they balance.
    double difference() const;
};

/// The payroll period that a posting of the context writes on its lines: the one last given, or else the month.
std::string payroll_period(const Context& ctx);

/// What became of a posting: its payroll period, its lines, debits and credits, the same by account, whether they
/// balance, and whose lines it lacks. `tarv` prints it, and the desktop shows it once the posting is over.
std::vector<std::string> summary(const std::optional<Posted>& posted);

/// On `MCN`: the lines that postings of the context's period and date wrote, of the employees in `scope`; of every
/// employee, those who no longer exist too, when it has no condition.
sql::Statement posted_lines(const Context& ctx, const Scope& scope);

/// Posts the context's period and date. Nothing when it was refused, declined or failed: the user has been told, and
/// the earlier posting stands.
std::optional<Posted> contabilizar(Context& ctx, const posting::Settings& settings, const PostingOptions& options);

}  // namespace vorta
