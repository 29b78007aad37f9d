// Must not compile: a table of its own, with one variable that no family's table declares, handed to the lookup. Its
// variable would reach a reader that no test of the tables sees: not described, not set at random.

#include "policies/other/variables.h"

inline constexpr vorta::ConceptVariable of_its_own[] = {{.name = "Pmc:Propia", .kind = vorta::Kind::number}};

constexpr vorta::Declared variable = vorta::declared::find("Pmc:Propia", of_its_own);

int main() {
    const vorta::ConceptVariables v{std::make_shared<const std::vector<vorta::Cvr>>()};
    return static_cast<int>(v.number(variable));
}
