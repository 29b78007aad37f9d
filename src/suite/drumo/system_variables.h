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
    /// When not blank, the variable is only the head of a family: each member is named by this name followed by a
    /// code, which this says of what (as "the voucher filter"). `SystemFamily` builds their names.
    std::string_view family;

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

/// A system variable as a reader takes it: made only while compiling, from a declaration or one of its readings
/// (`spelt`, `defaulting`), so that no name built at run time reaches `Catalog::leervsv`. A variable that heads a
/// family is read only through `SystemFamily`.
class DeclaredSystemVariable {
public:
    consteval DeclaredSystemVariable(const SystemVariable& declaration)  // NOLINT: every declaration reads as one
        : variable_{declaration} {
        if (!declaration.family.empty()) throw "this system variable heads a family: read one of its members";
    }

    const SystemVariable& declaration() const { return variable_; }
    /// What follows the declared name in the name of a member of a family; blank for any other variable.
    std::string_view completion() const { return completion_; }

private:
    friend class SystemFamily;
    constexpr DeclaredSystemVariable(const SystemVariable& head, std::string_view code)
        : variable_{head}, completion_{code} {}

    SystemVariable variable_;
    std::string_view completion_;
};

/// A family of system variables that a table declares, such as "Ecs:ConsSldFin" followed by the voucher filter. A
/// missing member is created with the head's description and default.
class SystemFamily {
public:
    consteval explicit SystemFamily(const SystemVariable& head) : head_{head} {
        if (head.family.empty()) throw "this system variable heads no family";
    }

    /// The member named by the head's name followed by `code`, which must outlive the reading.
    DeclaredSystemVariable operator()(std::string_view code) const { return {head_, code}; }

private:
    SystemVariable head_;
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
