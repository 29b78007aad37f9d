#pragma once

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
};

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

/// The declaration of `name` in `tables`. A name that no table declares, that two declare, or that is spelt otherwise
/// than declared does not compile. (Found by position, not by pointer: the sanitizers make the address of a table
/// something that a constant expression may not compare.)
template <std::size_t N, class... Rest>
consteval const ConceptVariable& find(std::string_view name, const ConceptVariable (&table)[N], const Rest&... rest) {
    const int in_all = count(name, table) + (count(name, rest) + ... + 0);
    if (in_all == 0) throw "no table declares this concept variable";
    if (in_all > 1) throw "this concept variable is declared twice";
    for (const ConceptVariable& variable : table) {
        if (!same_name(variable.name, name)) continue;
        if (variable.name != name) throw "this concept variable is spelt otherwise in its table";
        return variable;
    }
    if constexpr (sizeof...(Rest) > 0)
        return find(name, rest...);
    else
        throw "no table declares this concept variable";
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
    std::string text(const ConceptVariable& variable) const;
    /// As the concept holds it, cut to `width`, without the declared width or default: for a row of the run log that
    /// shows it so.
    std::string stored(const ConceptVariable& variable, std::size_t width = any_width) const {
        return text(variable.name, width);
    }
    /// As the rules compare it: upper-cased unless it is declared to keep its case.
    std::string code(const ConceptVariable& variable) const;
    /// Compared as declared; `value` is written as the rules know it, in capitals.
    bool is(const ConceptVariable& variable, std::string_view value) const;
    double number(const ConceptVariable& variable) const;
    int integer(const ConceptVariable& variable) const;
    Date date(const ConceptVariable& variable) const;

private:
    /// As stored, cut to `width` characters and without trailing blanks.
    std::string text(std::string_view name, std::size_t width = any_width) const;
    /// `text`, upper-cased.
    std::string code(std::string_view name, std::size_t width = any_width) const;
    /// `text` under the qualifier "AG".
    std::string grouping(std::string_view name, std::size_t width = any_width) const;

    std::shared_ptr<const std::vector<Cvr>> rows_;
    std::string relacion_ = "No";
    std::string argumento_ = "No";
};

}  // namespace vorta
