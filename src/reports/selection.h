#pragma once

// Reading what a listing shows: one statement for its rows and one for each figure that comes from other months.

#include "frame/scope.h"
#include "reports/group_header.h"

namespace vorta::reports {

/// A listing's own narrowing of the context's period, date, concept and company.
struct Selection {
    std::optional<Scope::Range> range;
    bool by_surname = false;
    bool honours_no_imprimir = false;  ///< Leaves out the concepts that have the variable "Ecs:NoImprimir".
};

/// In the listing's order. The criteria always form its groups, but limit and order it only by company.
std::vector<Line> read_lines(const Context& ctx, const Selection& selection, Catalog& catalog, GroupHeaders& groups);

/// Sets each line's `saldo_inicial`, from the newest date of December.
void read_opening_balances(const Context& ctx, const Selection& selection, std::vector<Line>& lines);

/// Sets each line's `pagos`. Every date of every month up to the period's counts.
void read_payments(const Context& ctx, const Selection& selection, std::vector<Line>& lines);

}  // namespace vorta::reports
