#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/date_state.h"

namespace vorta {

class Catalog;
struct Cpt;
class ConceptVariables;
class PolicyRun;

/// What a run writes that belongs to no concept of its own, and closes with the date.
enum class Shared {
    nothing,
    history,    ///< The severance history (`CES`, `PCE`).
    vacations,  ///< It may correct the days of vacations (`VAC`).
};

struct Policy {
    std::string_view code;
    std::string_view description;
    void (*procedure)(PolicyRun&);
    bool annual = false;  ///< It also has an annual consolidation.
    /// The other concept, if any, whose rows a run writes beside the concept's own, as the concept's variables name
    /// it: the policy reads it with the same function. Blank for none.
    std::string (*also_writes)(const ConceptVariables&) = nullptr;
    Shared shared = Shared::nothing;
};

std::span<const Policy> policies();

/// The policy of that code, whatever its case; or null.
const Policy* find_policy(std::string_view code);

/// The concepts whose rows a run of the concept writes: its own first, then the one that its policy writes beside it.
/// A concept without a known policy writes only its own. Every action on "the rows of a concept" takes them all: the
/// state of the date, the question before a run replaces them, the extraction, the close and the run's summary.
std::vector<std::string> written_concepts(Catalog& catalog, const std::string& concepto);
/// The same for the concept's own row.
std::vector<std::string> written_concepts(Catalog& catalog, const Cpt& cpt);

/// What a run of a concept meets on a date closed for some concepts. The menu's card says it of each concept, and a
/// run is refused by it before it asks or deletes anything; the checks inside its transaction hold it to the same.
struct RunBar {
    enum class Why {
        none,       ///< It runs.
        closed,     ///< The date is closed for the concept itself.
        writes,     ///< ... for another concept whose rows its run writes too.
        history,    ///< ... for the concepts whose close closed the severance history that its run writes.
        vacations,  ///< ... for some concept: its run is refused if it corrects vacation days, which are no concept's.
    };
    Why why = Why::none;
    /// The concepts whose close bars it, in code order; empty after a Global close.
    std::vector<std::string> by;

    /// Whether the run is refused whatever it finds.
    bool refuses() const { return why == Why::closed || why == Why::writes || why == Why::history; }
};

RunBar run_bar(Catalog& catalog, const Cpt& cpt, const ClosedConcepts& closed, const ClosedConcepts& history);

/// Throws `Refused` when `run_bar`, on the context's date, refuses the run whatever it finds. Outside a transaction it
/// only spares the user a question and a deletion that would be undone.
void require_runnable(const Context& ctx, Catalog& catalog, const Cpt& cpt);

}  // namespace vorta
