// Must not compile: a file that sees the list of tables but no family's makes a family's table of its own, with a
// variable that the family's table does not declare. Two tables of one name would each be the family's where it is
// seen, and the lookup would give the variable to a reader that no test of the tables sees.

#include "suite/drumo/variables.h"

inline constexpr vorta::ConceptVariable of_its_own[] = {{.name = "Pmc:Propia", .kind = vorta::Kind::number}};

template <>
struct vorta::declared::Table<vorta::VariableTable::other> {
    static constexpr std::span<const ConceptVariable> variables = of_its_own;
};

constexpr vorta::Declared variable = vorta::declared::find<vorta::VariableTable::other>("Pmc:Propia");

int main() {
    const vorta::ConceptVariables v{std::make_shared<const std::vector<vorta::Cvr>>()};
    return static_cast<int>(v.number(variable));
}
