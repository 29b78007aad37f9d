#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorta {

class Catalog;
struct Cpt;
class ConceptVariables;
class PolicyRun;

struct Policy {
    std::string_view code;
    std::string_view description;
    void (*procedure)(PolicyRun&);
    bool annual = false;  ///< It also has an annual consolidation.
    /// The other concept, if any, whose rows a run writes beside the concept's own, as the concept's variables name
    /// it: the policy reads it with the same function. Blank for none.
    std::string (*also_writes)(const ConceptVariables&) = nullptr;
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

}  // namespace vorta
