#pragma once

#include "frame/context.h"
#include "frame/scope.h"
#include "suite/zedra/reference.h"

namespace vorta {

/// `outside_period`: the date does not fall in the context's accounting period, so nothing is done with it there.
enum class DateState { none, open, closed, outside_period };

/// The employees whose dates the menu speaks of: by company, those of its criteria; otherwise all.
Scope company(const Context& ctx);

/// On `ECS`: the rows that the menu speaks of. They are those of the context's period and date, of `concepts` (under
/// "Por Concepto", those whose rows a run of its concept writes; empty for every concept), and of employees that exist
/// and, by company, belong to it.
sql::Statement menu_rows(const Context& ctx, const std::vector<std::string>& concepts);

/// The company's accounting period of that year and month, if `CPC` has it.
std::optional<Cpc> accounting_period(const Context& ctx, const std::string& ano, const std::string& mes);
/// That of the context's year and month.
std::optional<Cpc> accounting_period(const Context& ctx);

/// Why the context's date cannot be worked on in its period: the company has no such period, the date falls outside
/// it, or another period holds it too (`other_period_holding`). Empty when it can. Every row of a date is keyed by the
/// month that holds it, and a run reads the period's payments, so a date of another month would mix two months'
/// figures.
std::string outside_period(const Context& ctx);

/// Why `fecha` cannot be stored under the period `ano` `mes`, of which `period` is the company's, if it has one.
/// Empty when it can. Every writer of a row keyed by its own period asks this, so that the menu shows what is stored.
std::string outside_period(const Context& ctx, const std::optional<Cpc>& period, const std::string& ano,
                           const std::string& mes, Date fecha);

/// Why `fecha`, which `period` holds, cannot be worked on in it: another period of the company holds it too, and which
/// of them the date's rows and payments are of cannot be told. Empty when none does.
std::string other_period_holding(const Context& ctx, const Cpc& period, Date fecha);

/// Throws `Refused` with `outside_period`, if there is one.
void require_in_period(const Context& ctx);

/// Outside its period as `outside_period` says; else closed as `is_closed` says for any of `concepts` (for any concept
/// when empty), since a run of them, an extraction and every other writer then refuses the date; else open when there
/// are `menu_rows`.
DateState date_state(const Context& ctx, const std::vector<std::string>& concepts);

/// Whether `date` is closed in the context's company for that concept (for any, without one), under whichever period:
/// by a closed `ECS` row, or by a Global close, which closes it for every concept.
bool is_closed(const Context& ctx, Date date, const std::optional<std::string>& concepto);

/// Those of `concepts` for which `date` is closed in the context's company, in their order.
std::vector<std::string> closed_among(const Context& ctx, Date date, const std::vector<std::string>& concepts);

/// Throws `Refused` on a closed date. It is binding only inside a transaction.
void require_open(const Context& ctx, Date date, const std::optional<std::string>& concepto);
/// The same for each of `concepts`, in their order, asked at once.
void require_open(const Context& ctx, Date date, const std::vector<std::string>& concepts);

/// The concepts for which a date is closed in the company: every one after a Global close, or else those of its
/// closed `ECS` rows, in code order.
struct ClosedConcepts {
    bool every = false;
    std::vector<std::string> concepts;

    bool any() const { return every || !concepts.empty(); }
    bool has(const std::string& concepto) const;
};

/// As `is_closed` says for each concept, read at once.
ClosedConcepts closed_concepts(const Context& ctx, Date date);

/// Of the concepts `closed` on a date, those whose close closes its severance history (`CES`, and `PCE` for an annual
/// run). It is the severance concept's that `PCE` names. The general policy keeps that concept's balances in `ECS`, and
/// the history then closes with them; under an older policy, which writes only `CES`, there are none, and the history
/// is closed once any concept of the date is.
ClosedConcepts history_closers(const ClosedConcepts& closed, const Context& ctx);

/// Throws `Refused`, naming them, when `history_closers` has closed the severance history of `date`.
void require_history_open(const Context& ctx, Date date);

}  // namespace vorta
