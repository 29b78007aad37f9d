/*
 * Shared setup for benefit tests: a company whose single concept is configured from name and value
 * pairs, consolidated with at and then read back through row, both at the end of June 2025 unless
 * told otherwise.
 */
#pragma once

#include "support/company.h"

namespace vorta {

inline const Date may = 2025y / 5 / 31, june = 2025y / 6 / 30;
using Variables = std::vector<sample::Variable>;

/// A company with one concept, "BENE". Later variables replace earlier ones.
struct Benefit : Company {
    Benefit(const std::string& politica, const Variables& base, const Variables& more = {}) {
        define("BENE", politica);
        for (const Variables& variables : {base, more})
            for (const auto& [name, value] : variables) set("BENE", name, value);
    }

    Tally at(Date date = june) { return consolidate("BENE", date); }
    std::optional<Ecs> row(const std::string& empleado = "1", Date date = june) { return ecs(empleado, "BENE", date); }
};

inline std::string describe(const Variables& variables) {
    std::string text;
    for (const auto& [name, value] : variables) text += name + "=" + value + " ";
    return text;
}

// Variables carry text, so a date goes into them as its day number.
inline std::string day_number(Date date) { return std::to_string(date.number()); }

}  // namespace vorta
