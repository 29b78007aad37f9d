#pragma once

// Reading what a listing shows: one statement for its rows and one for each figure that comes from other months.

#include <unordered_map>

#include "frame/scope.h"
#include "reports/group_header.h"

namespace vorta::reports {

/// A listing's own narrowing of the context's period, date, concept and company.
struct Selection {
    std::optional<Scope::Range> range;
    bool by_surname = false;
    bool honours_no_imprimir = false;  ///< Leaves out the concepts that have the variable "Ecs:NoImprimir".
};

/// A figure of other months, by employee and concept.
using Months = std::unordered_map<std::string, double>;

/// What `read_lines` sets from other months. A line that they lack keeps 0.
struct OtherMonths {
    std::optional<Months> saldo_inicial;  ///< From the newest date of December.
    std::optional<Months> pagos;          ///< Every date of every month up to the period's counts.
};

/// The months that the lines of `selection` may need, each if asked for.
OtherMonths read_other_months(const Context& ctx, const Selection& selection, bool saldo_inicial, bool pagos);

/// How many lines `read_lines` hands over, for its progress; or a few more, where `ECS` has rows of employees that
/// `EMP` lacks.
std::size_t count_lines(const Context& ctx, const Selection& selection);

/// Hands each line to `take`, in the listing's order, as it is read: so a listing holds one line at a time. The
/// criteria always form its groups, but limit and order it only by company.
void read_lines(const Context& ctx, const Selection& selection, Catalog& catalog, GroupHeaders& groups,
                const OtherMonths& months, const std::function<void(Line&)>& take);

}  // namespace vorta::reports
