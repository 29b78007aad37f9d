#include "suite/drumo/variables.h"

#include "runtime/number.h"
#include "runtime/text.h"

namespace vorta {

ConceptVariables ConceptVariables::qualified(std::string relacion, std::string argumento) const {
    ConceptVariables view{rows_};
    view.relacion_ = std::move(relacion);
    view.argumento_ = std::move(argumento);
    return view;
}

ConceptVariables ConceptVariables::without(const std::vector<std::string_view>& names) const {
    auto kept = std::make_shared<std::vector<Cvr>>(*rows_);
    for (const std::string_view name : names)
        std::erase_if(*kept, [&](const Cvr& row) { return same(row.variable_, name); });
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
        if (!found && trim(row.relacion).empty()) found = &row;
    }
    return found ? std::string{trim_right(left(found->dato, width))} : "";
}

std::string ConceptVariables::code(std::string_view name, std::size_t width) const { return upper(text(name, width)); }

std::string ConceptVariables::grouping(std::string_view name, std::size_t width) const {
    return qualified("AG", "AG").text(name, width);
}

double ConceptVariables::number(std::string_view name) const { return parse_number(text(name)).value_or(0); }
int ConceptVariables::integer(std::string_view name) const { return whole_int(number(name)); }
Date ConceptVariables::date(std::string_view name) const { return Date::from_number(number(name)); }

std::string ConceptVariables::text(const ConceptVariable& variable) const {
    std::string value =
        variable.kind == Kind::grouping ? grouping(variable.name, variable.width) : text(variable.name, variable.width);
    if (value.empty()) value = variable.otherwise;
    return value;
}

std::string ConceptVariables::code(const ConceptVariable& variable) const {
    return variable.compared == Compared::upper ? upper(text(variable)) : text(variable);
}

bool ConceptVariables::is(const ConceptVariable& variable, std::string_view value) const {
    return code(variable) == value;
}

double ConceptVariables::number(const ConceptVariable& variable) const {
    const std::string value = text(variable.name, variable.width);
    const double otherwise = parse_number(variable.otherwise).value_or(0);
    if (trim(value).empty()) return otherwise;
    const double read = parse_number(value).value_or(0);
    return variable.kind == Kind::count && !(read > 0) ? otherwise : read;
}

int ConceptVariables::integer(const ConceptVariable& variable) const { return whole_int(number(variable)); }
Date ConceptVariables::date(const ConceptVariable& variable) const { return Date::from_number(number(variable)); }

}  // namespace vorta
