#pragma once

#include "frame/criteria.h"

namespace vorta {

/// The employees of a run. Its deletion and its policy both take them from here, so they cannot differ.
struct Scope {
    struct Range {
        std::string e_d, e_h;  ///< First and last code.
    };

    std::optional<Range> range;
    Criteria criteria;
    /// The selection of "Pmc:PruebaConsol", `LOMB:QEMP`: it has no default order and no default breaks.
    bool qemp = false;
    /// Leaves out the employees retired before that day, or with no date.
    Date retired_since;
    /// Where `EMP` holds no leaving date, or one that the employee's row cannot mean: it is no day to compare, so a
    /// leaver with such a row stays in and his row tells of it, instead of being left out unseen.
    std::string unmeant_leaving;
    /// The annual severance consolidation.
    bool anual = false;

    /// On `EMP`; empty for everybody.
    sql::Statement condition() const;
    /// On a table that has the column `empleado`: its employee exists and is in scope.
    sql::Statement includes(const std::string& empleado) const;
    /// Whether every employee between two in scope is in scope too.
    bool contiguous() const { return !retired_since && criteria.selected().empty(); }
    /// `QTX:Line` as the run log shows it: "Anual", "Global" or the last code of the range.
    std::string qtx_line() const { return anual ? "Anual" : range ? range->e_h : "Global"; }
};

}  // namespace vorta
