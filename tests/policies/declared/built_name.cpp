// Must not compile: a rule that reads a concept variable under a name that it builds while it runs, as "Pmc:SalFijo"
// followed by a division's code once was. A name is completed only by a family that its table declares. CTest builds
// it and expects the compiler to refuse the copy, which no table's lookup gave.

#include <string>

#include "policies/bonus/variables.h"

int main(int, char** arguments) {
    vorta::ConceptVariable of_division = vorta::bonus::pmc("Pmc:SalFijo").declaration();
    const std::string name = std::string{of_division.name} + arguments[0];
    of_division.name = name;
    const vorta::ConceptVariables variables{std::make_shared<const std::vector<vorta::Cvr>>()};
    return static_cast<int>(variables.number(of_division));
}
