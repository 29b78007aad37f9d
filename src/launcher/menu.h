#pragma once

// What the consolidation menu offers and does, without its window.

#include "frame/date_state.h"
#include "launcher/dispatcher.h"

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
    /// Under "Por Concepto", the concepts whose rows a run of it writes, its own first (`written_concepts`): the state
    /// is theirs, and the close and the extraction take them all. Empty under "Global", for every concept.
    std::vector<std::string> concepts;
    /// Nothing until the period, and the concept or company where asked for, are chosen, nor for a concept that does
    /// not exist.
    std::optional<DateState> state;
    std::string outside_period;    ///< Why, when the date is outside the period.
    bool unknown_concept = false;  ///< Under "Por Concepto", `CPT` has no such concept.
    /// Without rows, what a posting of the date left in the ledger (`posted_note`), which an extraction does not undo.
    std::string posted;
    /// Under "Global", on a closed date: the concepts that it is closed for, empty when a Global close closed it for
    /// every one; and the concepts with a policy whose run it does not refuse, which "Por Concepto" still offers.
    std::vector<std::string> closed_for, still_open;
    /// Under "Global", on a closed date, the concepts with a policy whose run another concept's close bars
    /// (`run_bar`); under "Por Concepto", on a date closed for others, its concept when the run is barred.
    std::vector<std::pair<std::string, RunBar>> barred;
    /// Under "Por Concepto", on an open date closed for other concepts: those, whose lines a posting of the date leaves
    /// as they are while it posts the rest.
    std::vector<std::string> posting_leaves;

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

/// "CESA y INTC", the concepts that the menu's actions take, or "todos los conceptos".
std::string concepts_named(const MenuStatus& status);

/// The voucher lines that postings of the context's period and date left in the ledger for those concepts (for every
/// one when empty) and the menu's company, as "La fecha está contabilizada: ..."; empty when there are none.
std::string posted_note(const Context& ctx, const std::vector<std::string>& concepts);

/// What to ask before an extraction: the date, the concepts whose rows it deletes, and the posting that it leaves.
std::string extraction_question(const Context& ctx);

/// What to ask before a close: what it takes, that it is for good, and, when the date has not been posted, that it
/// then cannot be.
std::string closing_question(const Context& ctx);

/// What a close of the menu's rows takes: "la fecha 30.06.2025 para los conceptos CESA y INTC", "... para el concepto
/// VACA" or "... para todos los conceptos".
std::string what_closes(const Context& ctx);

/// Closes the menu's rows, for good, and returns how many; a Global close closes the date for every concept of the
/// company, with rows or without. Throws `Failure`, and `Refused` on a date outside the period.
std::int64_t cierre(Context& ctx);

/// Deletes the menu's rows, of every concept that a run of its concept writes, and returns how many. Throws `Failure`,
/// and `Refused` on a date closed for any of them or outside the period.
std::int64_t extraccion(Context& ctx);

}  // namespace vorta
