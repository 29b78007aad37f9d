#pragma once

#include <map>

#include "suite/drumo/variables.h"

namespace vorta {

/// Settings that a concept may give per union relation or per payroll, read once for each that is met.
template <class Settings>
class Qualified {
public:
    Qualified(ConceptVariables variables, std::string relacion)
        : variables_{std::move(variables)}, relacion_{std::move(relacion)} {}

    const Settings& operator[](const std::string& argumento) const {
        auto found = read_.find(argumento);
        if (found == read_.end()) found = read_.emplace(argumento, variables_.qualified(relacion_, argumento)).first;
        return found->second;
    }

private:
    ConceptVariables variables_;
    std::string relacion_;
    mutable std::map<std::string, Settings> read_;
};

}  // namespace vorta
