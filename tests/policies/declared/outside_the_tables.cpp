// Must not compile: a rule that reads a concept variable declared outside every family's table, which the tests that
// look at each table would never see: not described, not set at random. CTest builds it once for each reader, and once
// with the table's own variable in its place, which must compile, so that what the compiler refuses is the variable.

#include "policies/bonus/variables.h"

#ifdef FROM_THE_TABLE
constexpr vorta::Declared variable = vorta::bonus::pmc("Pmc:SalFijo");
#else
constexpr vorta::ConceptVariable variable{.name = "Pmc:SalFijo", .kind = vorta::Kind::number, .family = "a division"};
#endif

int main() {
    const vorta::ConceptVariables v{std::make_shared<const std::vector<vorta::Cvr>>()};
    double read = 0;
#if defined(FROM_THE_TABLE) || defined(READ_TEXT)
    read += static_cast<double>(v.text(variable).size());
#endif
#if defined(FROM_THE_TABLE) || defined(READ_STORED)
    read += static_cast<double>(v.stored(variable).size());
#endif
#if defined(FROM_THE_TABLE) || defined(READ_CODE)
    read += static_cast<double>(v.code(variable).size());
#endif
#if defined(FROM_THE_TABLE) || defined(READ_IS)
    read += v.is(variable, "S");
#endif
#if defined(FROM_THE_TABLE) || defined(READ_NUMBER)
    read += v.number(variable);
#endif
#if defined(FROM_THE_TABLE) || defined(READ_INTEGER)
    read += v.integer(variable);
#endif
#if defined(FROM_THE_TABLE) || defined(READ_DATE)
    read += v.date(variable).number();
#endif
#if defined(FROM_THE_TABLE) || defined(READ_FAMILY)
    constexpr vorta::Family by_division{variable};
    read += v.number(by_division("01"));
#endif
    return static_cast<int>(read);
}
