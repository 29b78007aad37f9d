#include "policies/other/variables.h"

#include "runtime/number.h"

namespace vorta::other {

int whole_count(const ConceptVariables& v, const ConceptVariable& variable) {
    ConceptVariable plain = variable;
    plain.kind = Kind::number;
    plain.otherwise = {};
    const int read = v.integer(plain);
    return read > 0 ? read : whole_int(parse_number(variable.otherwise).value_or(0));
}

}  // namespace vorta::other
