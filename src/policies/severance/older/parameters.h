#pragma once

#include <map>

#include "policies/common/policy_run.h"

namespace vorta::severance::older {

/// How a policy spells the words that carry accents. Operators search logs and listings for them as they are.
enum class Spelling { plain, damaged, accented };

const char* spelt(Spelling spelling, const char* plain, const char* damaged, const char* accented);

/// Why a policy cannot start, in its own words.
struct StartMessages {
    std::string no_history;  ///< Blank for a policy that can start on an empty `CES`.
    std::string no_vsy;      ///< Blank for one that only warns.
    std::string no_date, no_concept;
    std::string caption;  ///< Blank when the texts end in their own.

    static StartMessages of(Spelling spelling);
};

/// A variable as a trace row shows it: its declared name and what is stored, looked up only if the row is written.
struct Shown {
    const ConceptVariables& variables;
    Declared variable;
};
void append_value(std::string& row, const Shown& shown);

/// Whether an annual run becomes the last annual consolidation.
enum class MovesDate { no, yes };

/// What a run takes from the severance row and the concept that it names.
struct Parameters {
    /// Throws `Refused` when the policy cannot start.
    Parameters(PolicyRun& run, const StartMessages& messages);

    /// A walk that brings `pce` up to date once it holds the lock, and refuses a year that is already consolidated.
    Walk walk(PolicyRun& run, MovesDate moves_date);

    Pce pce;
    /// `PCE:PAG_INT` is not "N": a payment after the last annual consolidation restarts the interest.
    bool payments_restart_interest;
    Cpt cpt;  ///< The severance concept, whichever concept was dispatched.
    ConceptVariables variables;
    std::map<std::string, std::string> relations;  ///< The labour relations, and their descriptions.
};

}  // namespace vorta::severance::older
