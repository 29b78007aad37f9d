#pragma once

// What the consolidation menu offers and does, without its window.

#include "frame/date_state.h"

namespace vorta {

inline constexpr std::string_view menuconsol_proceso = "VORTa:MenuConsol";

enum class MenuAction { generacion, saldos_iniciales, consulta, informes, contabilizacion, cierre, extraccion };

/// The context as the menu opens: no period, "Global", and by company wherever there is a company classification.
void reset_menu(Context& ctx);

/// Nothing until the period, and the concept or company where asked for, are chosen; then the state of the date.
std::optional<DateState> menu_state(const Context& ctx);

std::vector<MenuAction> offered_actions(std::optional<DateState> state);
inline std::vector<MenuAction> offered_actions(const Context& ctx) { return offered_actions(menu_state(ctx)); }

/// Whether the criteria give the company classification a value.
bool company_chosen(const Context& ctx);

/// Closes the menu's rows, for good, and returns how many. Throws `Failure`.
std::int64_t cierre(Context& ctx);

/// Deletes the menu's rows and returns how many. Throws `Failure`, and `Refused` on a closed date.
std::int64_t extraccion(Context& ctx);

}  // namespace vorta
