#pragma once

// What the consolidation menu offers and does, without its window.

#include "frame/date_state.h"

namespace vorta {

inline constexpr std::string_view menuconsol_proceso = "VORTa:MenuConsol";

enum class MenuAction { generacion, saldos_iniciales, consulta, informes, contabilizacion, cierre, extraccion };

/// The context as the menu opens: no period, "Global", and by company wherever there is a company classification.
void reset_menu(Context& ctx);

/// What the menu says of its date and offers, worked out for its fields as they stood then. It speaks of those fields
/// only, so the menu works it out again whenever one of them changes.
struct MenuStatus {
    /// The fields that the state depends on.
    struct Choice {
        std::string ano_a, mes_m;
        Date f_d;
        bool por_concepto = false;
        std::string cpt_ecs;  ///< Only under "Por Concepto".
        bool consol_cia = false;
        Criteria qcl;  ///< Only by company.

        static Choice of(const Context& ctx);
        bool operator==(const Choice&) const = default;
    };

    Choice choice;
    /// Nothing until the period, and the concept or company where asked for, are chosen, nor for a concept that does
    /// not exist.
    std::optional<DateState> state;
    std::string outside_period;    ///< Why, when the date is outside the period.
    bool unknown_concept = false;  ///< Under "Por Concepto", `CPT` has no such concept.

    /// Whether the context still holds the fields that it was worked out for.
    bool current(const Context& ctx) const { return choice == Choice::of(ctx); }
    /// Nothing once the fields have changed, until it is worked out again.
    std::vector<MenuAction> offered(const Context& ctx) const;
};

/// Throws `Failure` when the state cannot be read.
MenuStatus menu_status(const Context& ctx);

std::vector<MenuAction> offered_actions(std::optional<DateState> state);
inline std::vector<MenuAction> offered_actions(const Context& ctx) { return menu_status(ctx).offered(ctx); }

/// Whether the criteria give the company classification a value.
bool company_chosen(const Context& ctx);

/// Closes the menu's rows, for good, and returns how many; a Global close closes the date for every concept of the
/// company, with rows or without. Throws `Failure`, and `Refused` on a date outside the period.
std::int64_t cierre(Context& ctx);

/// Deletes the menu's rows and returns how many. Throws `Failure`, and `Refused` on a closed date or one outside the
/// period.
std::int64_t extraccion(Context& ctx);

}  // namespace vorta
