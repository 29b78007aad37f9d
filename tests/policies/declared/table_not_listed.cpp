// Must not compile: a table under a name that the list of tables does not hold, handed to the lookup by that name.
// Its variable would reach a reader that no test of the tables sees: not described, not set at random.

#include "policies/other/variables.h"

inline constexpr vorta::ConceptVariable of_its_own[] = {{.name = "Pmc:Propia", .kind = vorta::Kind::number}};
constexpr auto unlisted = static_cast<vorta::VariableTable>(99);

template <>
struct vorta::declared::Table<unlisted> {
    static constexpr std::span<const ConceptVariable> variables = of_its_own;
};

constexpr vorta::Declared variable = vorta::declared::find<unlisted>("Pmc:Propia");

int main() {
    const vorta::ConceptVariables v{std::make_shared<const std::vector<vorta::Cvr>>()};
    return static_cast<int>(v.number(variable));
}
