#include "policies/other/variables.h"

#include "runtime/number.h"

namespace vorta::other {

int whole_count(const ConceptVariables& v, const Declared& variable) {
    // Read as a count without a default, so that any value not above 0 reads 0.
    const int read = v.integer(counting("", variable));
    return read > 0 ? read : whole_int(parse_number(variable.otherwise()).value_or(0));
}

}  // namespace vorta::other
