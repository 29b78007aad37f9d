// Must not compile: a rule that completes the name of a variable that its table does not declare as heading a family.
// CTest builds it and expects the compiler to say so.

#include "policies/bonus/variables.h"

int main() {
    constexpr vorta::Family by_division{vorta::bonus::pmc("Pmc:Dias_Pag")};
    const vorta::ConceptVariables variables{std::make_shared<const std::vector<vorta::Cvr>>()};
    return static_cast<int>(variables.number(by_division("01")));
}
