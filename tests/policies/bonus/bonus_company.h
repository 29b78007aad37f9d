/*
 * Gives the bonus tests a company with the concept PRIM already defined, and reduces a stored row
 * to the three figures they compare. A test names a policy and its variables, hires and pays
 * people, consolidates and then asks for figures.
 */
#pragma once

#include "support/company.h"

namespace vorta {

inline const Date may = 2025y / 5 / 31, june = 2025y / 6 / 30, long_ago = 2019y / 3 / 1;

using Variables = std::vector<sample::Variable>;

// Variables hold text, so a date goes into them as its day number.
inline std::string day_number(Date date) { return std::to_string(date.number()); }

/// What an accountant checks in a row.
struct Expected {
    double balance, appropriation, paid;
    friend bool operator==(const Expected&, const Expected&) = default;
    friend void PrintTo(const Expected& e, std::ostream* out) {
        *out << concat("balance ", e.balance, ", appropriation ", e.appropriation, ", paid ", e.paid);
    }
};

/// The concept "PRIM", paid under "0110". At 2,400,000 a month, 15 days a half-year accrue 200,000 a month.
class BonusCompany : public Company {
public:
    BonusCompany(const std::string& politica, const Variables& usual, const Variables& changed,
                 sql::Engine engine = sql::Engine::sqlite)
        : Company{engine} {
        group("PPRI", {"0110"});
        group("VARI", {"0010"});
        define("PRIM", politica);
        // The changed variables are set last, so they override the usual ones of the same name.
        for (const Variables* variables : {&usual, &changed})
            for (const auto& [name, value] : *variables) set("PRIM", name, value);
    }

    // An employee without a row gives nullopt, which tests expect of those left out.
    std::optional<Expected> figures(const std::string& empleado, Date date) {
        const std::optional<Ecs> row = ecs(empleado, "PRIM", date);
        if (!row) return std::nullopt;
        return Expected{row->vlrsldact, row->vlrapract, row->vlrpagact};
    }
};

inline std::string describe(const Variables& variables) {
    std::string text;
    for (const auto& [name, value] : variables) text += name + '=' + value + ' ';
    return text;
}

}  // namespace vorta
