#pragma once

#include "frame/context.h"

namespace vorta {

enum class DateState { none, open, closed };

/// On `ECS`: the rows that the menu speaks of. They are those of the context's period and date, of its concept under
/// "Por Concepto", and of employees that exist and, by company, belong to it.
sql::Statement menu_rows(const Context& ctx);

/// Closed as `is_closed` says, for the concept under "Por Concepto", since every writer then refuses the date; else
/// open when there are `menu_rows`.
DateState date_state(const Context& ctx);

/// Whether `date` is closed in the context's company for that concept (for any, without one), under whichever period.
bool is_closed(const Context& ctx, Date date, const std::optional<std::string>& concepto);

/// Throws `Refused` on a closed date. It is binding only inside a transaction.
void require_open(const Context& ctx, Date date, const std::optional<std::string>& concepto);

/// Throws `Refused` when the severance history of `date` (`CES`, and `PCE` for an annual run) is closed. It is the
/// severance concept's that `PCE` names. The general policy keeps that concept's balances in `ECS`, and the history
/// then closes with them; under an older policy, which writes only `CES`, there are none, and the history is closed
/// once any concept of the date is.
void require_history_open(const Context& ctx, Date date);

}  // namespace vorta
