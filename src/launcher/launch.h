#pragma once

#include "policies/common/policy_run.h"

namespace vorta {

inline constexpr std::string_view winconsol_proceso = "VORTa:WinConsol";

struct ConceptOutcome {
    /// Why a concept was not consolidated, once the user has been told. `cancelled`: they dismissed a dialog, stopped
    /// the run or would not have its earlier rows deleted. `unknown`: the answer to its commit was lost, and the user
    /// has been told how to find out whether it was stored.
    enum class Status { done, cancelled, refused, failed, unknown };

    std::string concepto, politica;
    Status status = Status::failed;
    Tally tally;
};

/// What became of a concept: a line for its own rows and total, its employees in error and its rows of other tables,
/// then one for each other concept whose rows its run wrote, with their rows and total; or one line that says why it
/// was not consolidated. `tarv` prints them as each concept ends, and the desktop shows every concept's at the end of
/// the run.
std::vector<std::string> summary(const ConceptOutcome& outcome);

/// What the launch window asks for; the period, the date and the criteria are the context's.
struct Launch {
    std::optional<std::string> concepto;  ///< Nothing for a General run.
    std::optional<Scope::Range> range;
    bool clasifica = false;  ///< The context's criteria apply.
    bool anual = false;
    /// On the desktop, lets the user choose the criteria once the rest is found valid. False if they cancel.
    std::function<bool()> ask_criteria;
    /// Hears what the run is doing, for the launch window's status line.
    std::function<void(const std::string&)> status;
    /// Hears of each concept as soon as it is over, so that a host can tell of it before the next one starts.
    std::function<void(const ConceptOutcome&)> finished;
};

/// The user has already been told of whatever went wrong.
struct RunOutcome {
    bool refused = false;  ///< It stopped before its first concept.
    std::vector<ConceptOutcome> concepts;

    /// Whether it was refused, or a concept was not consolidated or may not have been stored.
    bool failed() const;
    bool has_employee_errors() const;
};

/// Whether the concept, an end of the range, the period or the date is blank.
bool inputs_missing(const Context& ctx, const Launch& launch);

/// Validates the launch and consolidates its concepts in code order, each in a transaction of its own.
RunOutcome consolidar(Context& ctx, const Launch& launch);

}  // namespace vorta
