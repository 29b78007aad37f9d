#pragma once

#include <cstddef>
#include <string_view>

#include "suite/drumo/variables.h"

namespace vorta {

enum class VariableKind { alfanumerica, numerica };

/// One system variable (`VSV`) as the module reads it. Each part of the module declares those it reads in one table and
/// reads them only through it, so that a misspelt name does not compile. A missing variable is created with the
/// declared name, description and default, which are therefore kept exactly as stored rows and operators know them.
struct SystemVariable {
    static constexpr std::size_t any_width = std::string_view::npos;

    std::string_view name;
    std::string_view description;  ///< As stored in `VSV` when the variable is created.
    std::string_view otherwise;    ///< The default: stored, and read, when the variable is missing.
    VariableKind kind = VariableKind::alfanumerica;
    std::size_t width = any_width;  ///< Characters that count.
    /// How its readers compare its letters with those they know; `as_stored` when any reader keeps the case, and the
    /// meaning then says which readers upper-case it. A reader compares the text as `leervsv` gives it.
    Compared compared = Compared::upper;
    std::string_view meaning;

    /// The same variable as one reader spells it when it creates it, for the rows stored so rely on that spelling; for
    /// a reading kept apart from the table's, with a comment at the call site.
    consteval SystemVariable spelt(std::string_view as) const {
        if (!declared::same_name(name, as)) throw "a system variable may be spelt otherwise, not named otherwise";
        if (as == name) throw "this system variable is spelt so in its table";
        SystemVariable other = *this;
        other.name = as;
        return other;
    }
    /// The same variable with the default that one reader gives it, for what it stores to read the same; as `spelt`.
    consteval SystemVariable defaulting(std::string_view to) const {
        if (to == otherwise) throw "this system variable has that default in its table";
        SystemVariable other = *this;
        other.otherwise = to;
        return other;
    }
};

namespace declared {

/// The declaration of `name` in `table`. A name that the table does not declare, declares twice, or spells otherwise
/// does not compile.
template <std::size_t N>
consteval const SystemVariable& find(std::string_view name, const SystemVariable (&table)[N]) {
    std::size_t at = N;
    for (std::size_t i = 0; i < N; ++i) {
        if (!same_name(table[i].name, name)) continue;
        if (at != N) throw "this system variable is declared twice";
        at = i;
    }
    if (at == N) throw "no table declares this system variable";
    if (table[at].name != name) throw "this system variable is spelt otherwise in its table";
    return table[at];
}

}  // namespace declared

}  // namespace vorta
