/*
 * Looks up one concept's variables among its `CVR` rows and turns the stored text into a letter,
 * number or date. A reader passes a declaration; its completed name picks a row, the text is cut
 * to the declared width, and a blank gives way to the declared default. Numbers and dates then go
 * through `setting_number`, which throws rather than return a value that does not fit the kind.
 * The views share one immutable row list and differ in the qualifier they look under.
 */
#include "suite/drumo/variables.h"

#include "runtime/number.h"
#include "runtime/text.h"

namespace vorta {
namespace {

std::string_view expected(Kind kind) {
    switch (kind) {
        case Kind::date: return "un numero de dia de los años 1900 a 2199";
        case Kind::moving_date: return "un numero de dia de los años 1900 a 2199 ni 99";
        default: return "un numero";
    }
}

/// The variable, its value and what it should have been.
std::string described(std::string_view variable, std::string_view value, Kind kind) {
    return std::string{variable} + " '" + std::string{value} + "' no es " + std::string{expected(kind)};
}

}  // namespace

// The name and text are copied because `number` passes views of its own locals, which are gone
// once the exception leaves it; `of_concept` needs them later.
UnreadableSetting::UnreadableSetting(std::string_view name, std::string_view text, Kind of)
    : Refused{"Variable mal escrita: " + described(name, text, of)}, variable{name}, value{text}, kind{of} {}

std::string UnreadableSetting::of_concept(std::string_view concepto) const {
    return "Variable mal escrita en el concepto " + std::string{concepto} + ": " + described(variable, value, kind);
}

double setting_number(std::string_view variable, std::string_view text, Kind kind) {
    const std::optional<double> read = parse_number(text);
    if (!read) throw UnreadableSetting{variable, text, kind};
    if (kind != Kind::date && kind != Kind::moving_date) return *read;
    // Below 1 is no date, as the rules read it; 99 is kept for what "Pmc:MnjFechasInf" makes of it.
    static const double first = Date{1900, 1, 1}.number(), last = Date{2199, 12, 31}.number();
    // `last + 1` is excluded, so a day number with a fraction still counts on the last day.
    const bool day_of_calendar = first <= *read && *read < last + 1;
    if (*read < 1 || day_of_calendar || (kind == Kind::moving_date && *read == 99)) return *read;
    throw UnreadableSetting{variable, text, kind};
}

ConceptVariables ConceptVariables::qualified(std::string relacion, std::string argumento) const {
    ConceptVariables view{rows_};
    view.relacion_ = std::move(relacion);
    view.argumento_ = std::move(argumento);
    return view;
}

ConceptVariables ConceptVariables::without(const std::vector<std::string_view>& names) const {
    // The rows are copied before erasing, since other views may hold the same list.
    auto kept = std::make_shared<std::vector<Cvr>>(*rows_);
    for (const std::string_view name : names)
        std::erase_if(*kept, [&](const Cvr& row) { return same(row.variable_, name); });
    // A new view starts at "No", "No", so the current qualifier is put back.
    return ConceptVariables{std::move(kept)}.qualified(relacion_, argumento_);
}

std::string ConceptVariables::text(std::string_view name, std::size_t width) const {
    const Cvr* found = nullptr;
    for (const Cvr& row : *rows_) {
        if (!same(row.variable_, name)) continue;
        if (same(row.relacion, relacion_) && same(row.argumento, argumento_)) {
            found = &row;
            break;
        }
        // The first row with a blank `relacion` is only a fallback: the search goes on, as an
        // exact match may come later. A row under another qualifier is never used.
        if (!found && trim(row.relacion).empty()) found = &row;
    }
    return found ? std::string{trim_right(left(found->dato, width))} : "";
}

std::string ConceptVariables::grouping(std::string_view name, std::size_t width) const {
    // Replaces the view's own qualifier: a view under "RS" still reads its groupings under "AG".
    return qualified("AG", "AG").text(name, width);
}

std::string ConceptVariables::name_of(const Declared& variable) {
    return std::string{variable.declaration().name} + std::string{variable.completion()};
}

std::string ConceptVariables::text(const Declared& variable) const {
    const std::string name = name_of(variable);
    std::string value =
        variable.kind() == Kind::grouping ? grouping(name, variable.width()) : text(name, variable.width());
    // The default is not cut to the width.
    if (value.empty()) value = variable.otherwise();
    return value;
}

std::string ConceptVariables::code(const Declared& variable) const {
    return variable.compared() == Compared::upper ? upper(text(variable)) : text(variable);
}

bool ConceptVariables::is(const Declared& variable, std::string_view value) const { return code(variable) == value; }

double ConceptVariables::number(const Declared& variable) const {
    const std::string name = name_of(variable);
    const std::string value = text(name, variable.width());
    const double otherwise = parse_number(variable.otherwise()).value_or(0);
    if (trim(value).empty()) return otherwise;
    const double read = setting_number(name, value, variable.kind());
    // With a default of "30", a count stored as "0" or "-5" reads 30, while "abc" has already
    // thrown above.
    return variable.kind() == Kind::count && !(read > 0) ? otherwise : read;
}

int ConceptVariables::integer(const Declared& variable) const { return whole_int(number(variable)); }
Date ConceptVariables::date(const Declared& variable) const { return Date::from_number(number(variable)); }

}  // namespace vorta
