#pragma once

#include <initializer_list>
#include <span>

#include "runtime/failure.h"
#include "suite/zedra/reference.h"

namespace vorta {

/// How a rule compares what a variable holds with the letters that it knows.
enum class Compared {
    upper,      ///< Upper-cased first, so that "s" is "S": most letters.
    as_stored,  ///< Exactly as stored, so that "s" is not "S": the few that stored settings rely on.
};

/// What a variable holds, which decides how it is read.
enum class Kind {
    text,      ///< A letter, a code, a list or a name; without trailing blanks and cut to its width.
    grouping,  ///< The name of a grouping of concepts, read under the qualifier "AG".
    number,    ///< A plain decimal number.
    count,     ///< A number that takes its default when it is not above 0.
    date,      ///< A day number of the years 1900 to 2199; 0 or below is no date.
    /// A date, or 99: the start of the run's half-year or year, which "Pmc:MnjFechasInf" puts in its place.
    moving_date,
};

/// A setting whose text does not read as the kind that its declaration gives it: a number that is not one, a day
/// number out of the calendar. Read as 0 or as no date it would change every employee's figures, so it refuses the
/// concept that reads it, before anything is written. A blank is never unreadable: it reads as the variable's default.
struct UnreadableSetting : Refused {
    UnreadableSetting(std::string_view variable, std::string_view value, Kind kind);
    /// The message, naming the concept that it refuses.
    std::string of_concept(std::string_view concepto) const;

    std::string variable, value;
    Kind kind;
};

/// `text`, not blank, read as a number of `kind`; throws `UnreadableSetting` naming `variable` when it does not read.
double setting_number(std::string_view variable, std::string_view text, Kind kind);

/// One concept variable as the rules know it. Each family declares its own in one table, spelt as operators see them
/// in `CVR`, and reads them only through it.
struct ConceptVariable {
    static constexpr std::size_t any_width = std::string_view::npos;

    std::string_view name;
    std::size_t width = any_width;  ///< Characters that count.
    Kind kind = Kind::text;
    Compared compared = Compared::upper;
    std::string_view otherwise;  ///< What a blank reads as; for a count, also what a value not above 0 reads as.
    std::string_view meaning;
    /// When not blank, the variable also heads a family: variables of the same kind, each named by this name followed
    /// by a code, which this says of what (as "the employee's division"). `Family` builds their names.
    std::string_view family;
};

class Declared;

/// The tables of concept variables: one for each family of rules, and one of those that every policy reads. Each is
/// declared once, beside its family's settings, and gives itself as `declared::Table` of its name here; the lookup
/// takes a table only by that name, and `variable_tables` (`launcher/variable_tables.h`) lists them all for the tests
/// that check each one. So a table that is not named here reaches no reader.
enum class VariableTable {
    severance_general,
    severance_older,
    vacation_simple,
    vacation_balance,
    bonus,
    other,
    posting,
    shared,  ///< Stays the last, which counts them.
};
inline constexpr std::size_t variable_table_count = static_cast<std::size_t>(VariableTable::shared) + 1;

namespace declared {

/// The table named `table`, which its family gives as the definition of `variables()`. Each is made here, beside the
/// list, so that no other file can make one of its own: a second `Table` of a name is a redefinition.
template <VariableTable table>
struct Table;
template <>
struct Table<VariableTable::severance_general> {
    static consteval std::span<const ConceptVariable> variables();
};
template <>
struct Table<VariableTable::severance_older> {
    static consteval std::span<const ConceptVariable> variables();
};
template <>
struct Table<VariableTable::vacation_simple> {
    static consteval std::span<const ConceptVariable> variables();
};
template <>
struct Table<VariableTable::vacation_balance> {
    static consteval std::span<const ConceptVariable> variables();
};
template <>
struct Table<VariableTable::bonus> {
    static consteval std::span<const ConceptVariable> variables();
};
template <>
struct Table<VariableTable::other> {
    static consteval std::span<const ConceptVariable> variables();
};
template <>
struct Table<VariableTable::posting> {
    static consteval std::span<const ConceptVariable> variables();
};
template <>
struct Table<VariableTable::shared> {
    static consteval std::span<const ConceptVariable> variables();
};

/// `table` is one that the list names.
constexpr bool listed(VariableTable table) {
    return static_cast<std::size_t>(table) < variable_table_count && static_cast<int>(table) >= 0;
}

template <VariableTable table, VariableTable... more>
consteval Declared find(std::string_view name);

}  // namespace declared

/// A concept variable as a rule reads it: a declaration that its table's lookup (`declared::find`) gave, as declared or
/// with a reading of its own for one call site, or a member of a declared family. It is made only while compiling and
/// only by that lookup, and its name cannot be changed afterwards, so that no name that a table does not declare
/// reaches a reader: not one built at run time, nor a `ConceptVariable` declared outside the tables, which would escape
/// the tests that check every table. `Family` alone completes a name, and only that of a variable that its table
/// declares as heading a family.
class Declared {
public:
    /// Not from a declaration that no lookup found: read the variable through its family's table, as `pmc(name)`.
    Declared(const ConceptVariable&) = delete;

    constexpr const ConceptVariable& declaration() const { return *declaration_; }
    /// What follows the declared name in the name of a member of a family; blank for any other variable.
    constexpr std::string_view completion() const { return completion_; }
    constexpr std::size_t width() const { return width_; }
    constexpr Kind kind() const { return kind_; }
    constexpr Compared compared() const { return compared_; }
    constexpr std::string_view otherwise() const { return otherwise_; }

    // Readings that differ from the declaration at one call site, which says why.

    /// Cut to another width.
    constexpr Declared cut_to(std::size_t width) const {
        Declared read = *this;
        read.width_ = width;
        return read;
    }
    /// Compared otherwise: as stored, so that "s" is not "S", or upper-cased.
    constexpr Declared compared(Compared how) const {
        Declared read = *this;
        read.compared_ = how;
        return read;
    }
    /// A count that reads `otherwise` when it is not above 0.
    constexpr Declared counting(std::string_view otherwise) const {
        Declared read = *this;
        read.kind_ = Kind::count;
        read.otherwise_ = otherwise;
        return read;
    }

private:
    friend class Family;
    template <VariableTable table, VariableTable... more>
    friend consteval Declared declared::find(std::string_view name);

    struct Found {};
    consteval Declared(Found, const ConceptVariable& declaration)
        : declaration_{&declaration},
          width_{declaration.width},
          kind_{declaration.kind},
          compared_{declaration.compared},
          otherwise_{declaration.otherwise} {}

    const ConceptVariable* declaration_;
    std::size_t width_;
    Kind kind_;
    Compared compared_;
    std::string_view otherwise_;
    std::string_view completion_;
};

/// A family of concept variables that a table declares, such as "Pmc:SalFijo" followed by a division's code. Its
/// members read as the variable that heads it.
class Family {
public:
    consteval explicit Family(Declared head) : head_{head} {
        if (head.declaration().family.empty()) throw "this concept variable heads no family";
    }

    /// The member named by the head's name followed by `code`, which must outlive the reading.
    Declared operator()(std::string_view code) const {
        Declared member = head_;
        member.completion_ = code;
        return member;
    }

private:
    Declared head_;
};

// The same readings, as a call site writes them: `cut_to(1, pmc("Pmc:TipoPag"))`.
constexpr Declared cut_to(std::size_t width, Declared variable) { return variable.cut_to(width); }
constexpr Declared as_stored(Declared variable) { return variable.compared(Compared::as_stored); }
constexpr Declared upper_cased(Declared variable) { return variable.compared(Compared::upper); }
constexpr Declared counting(std::string_view otherwise, Declared variable) { return variable.counting(otherwise); }

namespace declared {

constexpr bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

constexpr int count(std::string_view name, std::span<const ConceptVariable> table) {
    int found = 0;
    for (const ConceptVariable& variable : table) found += same_name(variable.name, name);
    return found;
}

/// The declaration of `name` in `tables`, or where `name` does not compile: no table declares it, two do, or it is
/// spelt otherwise than declared. (Found by position, not by pointer: the sanitizers make the address of a table
/// something that a constant expression may not compare.)
consteval const ConceptVariable& declaration_of(std::string_view name,
                                                std::initializer_list<std::span<const ConceptVariable>> tables) {
    int in_all = 0;
    for (const std::span<const ConceptVariable> table : tables) in_all += count(name, table);
    if (in_all == 0) throw "no table declares this concept variable";
    if (in_all > 1) throw "this concept variable is declared twice";
    for (const std::span<const ConceptVariable> table : tables)
        for (const ConceptVariable& variable : table) {
            if (!same_name(variable.name, name)) continue;
            if (variable.name != name) throw "this concept variable is spelt otherwise in its table";
            return variable;
        }
    throw "no table declares this concept variable";
}

/// `name` as a reader takes it from the tables named, the first first: the only maker of a `Declared`.
template <VariableTable table, VariableTable... more>
consteval Declared find(std::string_view name) {
    static_assert(listed(table) && (listed(more) && ...),
                  "the list of tables of concept variables names no such table");
    return {Declared::Found{}, declaration_of(name, {Table<table>::variables(), Table<more>::variables()...})};
}

}  // namespace declared

/// One concept's variables (`VARCPTGEN`, `O_VARCPT`). Names match whatever their case. A variable that is not defined
/// reads blank, which is 0 as a number and no date as a date; a number or a date that does not read throws
/// `UnreadableSetting`. Read them once per concept, into a settings struct.
class ConceptVariables {
public:
    static constexpr std::size_t any_width = std::string::npos;

    explicit ConceptVariables(std::shared_ptr<const std::vector<Cvr>> rows) : rows_{std::move(rows)} {}

    /// The same variables seen under a qualifier, such as "RS" and a union relation: a row with that qualifier and
    /// value comes before the plain one. The default is "No", "No".
    ConceptVariables qualified(std::string relacion, std::string argumento) const;

    /// The same variables but for those named, which then read blank: for a policy that does not know them.
    ConceptVariables without(const std::vector<std::string_view>& names) const;

    // A variable is read only through its declaration: its width, its comparison and its default are those of the
    // family's table, and a name that no table declares does not compile.

    /// As stored, as a row of the run log shows it; a grouping under the qualifier "AG".
    std::string text(const Declared& variable) const;
    /// As the concept holds it, cut to `width`, without the declared width or default: for a row of the run log that
    /// shows it so.
    std::string stored(const Declared& variable, std::size_t width = any_width) const {
        return text(name_of(variable), width);
    }
    /// As the rules compare it: upper-cased unless it is declared to keep its case.
    std::string code(const Declared& variable) const;
    /// Compared as declared; `value` is written as the rules know it, in capitals.
    bool is(const Declared& variable, std::string_view value) const;
    double number(const Declared& variable) const;
    int integer(const Declared& variable) const;
    Date date(const Declared& variable) const;

private:
    /// The name as `CVR` holds it: the declared one, completed for a member of a family.
    static std::string name_of(const Declared& variable);
    /// As stored, cut to `width` characters and without trailing blanks.
    std::string text(std::string_view name, std::size_t width = any_width) const;
    /// `text` under the qualifier "AG".
    std::string grouping(std::string_view name, std::size_t width = any_width) const;

    std::shared_ptr<const std::vector<Cvr>> rows_;
    std::string relacion_ = "No";
    std::string argumento_ = "No";
};

}  // namespace vorta
