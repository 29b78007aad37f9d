/*
 * Works out which actions the consolidation menu offers for the context's fields, words its
 * confirmation questions, and carries out the close and the extraction on ECS. The status and
 * question functions read the database, while `cierre` and `extraccion` write to it, each in one
 * exclusive transaction after the same entry check. They all take their concepts from one helper,
 * so the list a question names is built in the same way as the list its action uses. An empty list
 * means every concept, not none.
 */
#include "launcher/menu.h"

#include <algorithm>

#include "launcher/dispatcher.h"
#include "posting/posting.h"
#include "suite/drumo/catalog.h"

namespace vorta {
namespace {

// A concept is needed only under "Por Concepto" and a selected criterion only by company, so a
// Global run without company needs just the year and the month. The date is not looked at here.
bool selection_complete(const Context& ctx) {
    return !ctx.ano_a.empty() && !ctx.mes_m.empty() && !(ctx.por_concepto() && ctx.cpt_ecs.empty()) &&
           !(ctx.consol_cia && ctx.qcl.selected().empty());
}

// Both writing actions call this before they open a transaction, so a user without permission, a
// blank field or a date outside the period stops them before they take the lock.
void require_allowed(const Context& ctx) {
    ctx.require_write(menuconsol_proceso);
    if (!selection_complete(ctx)) throw Refused{"Indique Campos de la Pantalla"};
    require_in_period(ctx);
}

// Under "Global" the list is empty even if `cpt_ecs` still holds a concept, and callers read that
// as no restriction by concept.
std::vector<std::string> menu_concepts(const Context& ctx) {
    if (!ctx.por_concepto()) return {};
    Catalog catalog{ctx.db};
    return written_concepts(catalog, ctx.cpt_ecs);
}

/// A date may be closed for some concepts alone, and "Por Concepto" still runs those whose run it does not refuse.
void tell_closed_and_open(const Context& ctx, MenuStatus& status) {
    const ClosedConcepts closed = closed_concepts(ctx, ctx.f_d);
    // A date closed for every concept leaves `closed_for`, `still_open` and `barred` empty, and
    // the empty `closed_for` is what tells the reader so.
    if (closed.every) return;
    // The empty concept list makes this look at every concept's rows; '2' is the state that
    // `cierre` writes.
    status.closed_for = ctx.db.texts("SELECT DISTINCT ECS.CONCEPTO FROM ECS WHERE " + menu_rows(ctx, {}) +
                                     " AND ECS.ESTADO = '2' ORDER BY ECS.CONCEPTO");
    // Worked out once, before the loop, because it depends on the date's closed concepts and not
    // on the concept being tested.
    const ClosedConcepts history = history_closers(closed, ctx);
    Catalog catalog{ctx.db};
    for (const Cpt& cpt : catalog.all<Cpt>()) {
        // A concept with a blank policy appears neither as still open nor as barred.
        if (trim(cpt.pol_consol).empty()) continue;
        const RunBar bar = run_bar(catalog, cpt, closed, history);
        // `Why::closed` goes into neither list, and any other reason is kept with its concept so
        // that it can be told.
        if (bar.why == RunBar::Why::none)
            status.still_open.push_back(cpt.concepto);
        else if (bar.why != RunBar::Why::closed)
            status.barred.emplace_back(cpt.concepto, bar);
    }
}

/// Under "Por Concepto", on a date closed for other concepts: what the concept's run meets, and the closed concepts
/// whose lines a posting of the date leaves as they are.
void tell_others_closed(const Context& ctx, MenuStatus& status) {
    const ClosedConcepts closed = closed_concepts(ctx, ctx.f_d);
    if (!closed.any()) return;
    Catalog catalog{ctx.db};
    if (const Cpt* cpt = catalog.cpt(ctx.cpt_ecs)) {
        const RunBar bar = run_bar(catalog, *cpt, closed, history_closers(closed, ctx));
        if (bar.why != RunBar::Why::none) status.barred.emplace_back(cpt->concepto, bar);
    }
    // Only an open date offers a posting, so with no rows there is nothing to say about what one
    // would leave.
    if (status.state == DateState::open) status.posting_leaves = closed.concepts;
}

}  // namespace

// The date and `cpt_ecs` are left as they stand. The criteria are emptied, so when this switches
// the menu to by company, `selection_complete` fails until one is selected.
void reset_menu(Context& ctx) {
    ctx.ano_a.clear();
    ctx.mes_m.clear();
    ctx.tipo_csl = "Global";
    ctx.cia_trc.clear();
    ctx.qcl = {};
    ctx.consol_cia = !trim(ctx.cia.indice_cia).empty();
}

// Fields that do not count in the current mode are blanked, so that changing them does not make a
// status stale. Under "Global", for example, going from CESA to VACA in `cpt_ecs` gives an equal
// choice; under "Por Concepto" it does not.
MenuStatus::Choice MenuStatus::Choice::of(const Context& ctx) {
    return {.ano_a = ctx.ano_a,
            .mes_m = ctx.mes_m,
            .f_d = ctx.f_d,
            .por_concepto = ctx.por_concepto(),
            .cpt_ecs = ctx.por_concepto() ? ctx.cpt_ecs : "",
            .consol_cia = ctx.consol_cia,
            .qcl = ctx.consol_cia ? ctx.qcl : Criteria{}};
}

std::vector<MenuAction> MenuStatus::offered(const Context& ctx) const {
    return current(ctx) ? offered_actions(state) : std::vector<MenuAction>{};
}

// The choice is recorded first, so even a status returned early can be compared with the context.
// An early return leaves `state` without a value, and `offered_actions` turns that into no
// actions.
MenuStatus menu_status(const Context& ctx) {
    MenuStatus status{.choice = MenuStatus::Choice::of(ctx)};
    // A blank concept is not reported as unknown; `selection_complete` treats it as a field still
    // to be filled in.
    status.unknown_concept =
        ctx.por_concepto() && !ctx.cpt_ecs.empty() &&
        ctx.db.integer(sql::Statement{"SELECT COUNT(*) FROM CPT WHERE CONCEPTO = ?", ctx.cpt_ecs}) == 0;
    if (!selection_complete(ctx) || status.unknown_concept) return status;
    status.concepts = menu_concepts(ctx);
    status.state = date_state(ctx, status.concepts);
    if (status.state == DateState::outside_period) status.outside_period = outside_period(ctx);
    if (status.state == DateState::none) status.posted = posted_note(ctx, status.concepts);
    if (status.state == DateState::closed && !ctx.por_concepto()) tell_closed_and_open(ctx, status);
    const bool open_or_none = status.state == DateState::open || status.state == DateState::none;
    if (open_or_none && ctx.por_concepto() && ctx.f_d) tell_others_closed(ctx, status);
    return status;
}

std::string concepts_named(const MenuStatus& status) {
    return status.concepts.empty() ? "todos los conceptos" : enumerated(status.concepts);
}

std::string posted_note(const Context& ctx, const std::vector<std::string>& concepts) {
    const sql::Statement lines =
        sql::all_of({posted_lines(ctx, company(ctx)),
                     concepts.empty() ? sql::Statement{} : sql::Statement{"MCN.CONCEPTO IN (?)", concepts}});
    std::vector<std::string> counts;
    std::int64_t total = 0;
    ctx.db.query(
        "SELECT MCN.CONCEPTO, COUNT(*) FROM MCN" + sql::where(lines) + " GROUP BY MCN.CONCEPTO ORDER BY MCN.CONCEPTO",
        [&](const sql::Row& row) {
            const std::int64_t count = row.integer(1);
            // Only the first count carries the noun, so 3 lines of CESA and 2 of INTC read "3
            // líneas de CESA y 2 de INTC".
            counts.push_back(concat(counts.empty() ? counted(count, "línea", "líneas") : std::to_string(count), " de ",
                                    row.text(0)));
            total += count;
        });
    if (counts.empty()) return {};
    // The grouping yields no zero counts, so a total of 1 means a single entry such as "1 línea de
    // CESA". Dropping its first two characters, the digit and the space, gives "su línea de CESA
    // sigue".
    if (total == 1) return "La fecha está contabilizada: su " + counts.front().substr(2) + " sigue en la contabilidad";
    return "La fecha está contabilizada: sus " + enumerated(counts) + " siguen en la contabilidad";
}

std::string extraction_question(const Context& ctx) {
    // Only the choice and the concepts are filled in, which is enough for `concepts_named` and
    // avoids working out the date's state.
    MenuStatus status{.choice = MenuStatus::Choice::of(ctx), .concepts = menu_concepts(ctx)};
    const std::string posted = posted_note(ctx, status.concepts);
    return concat("Borra Consolidacion para ", ctx.f_d, " de ", concepts_named(status), "  - Continua?",
                  posted.empty() ? "" : "\n\n" + posted + "; la extracción no toca el comprobante.");
}

// An open date leaves the switch and gets the full list. There is no default case, so a new
// `DateState` without a case of its own would get the full list too.
std::vector<MenuAction> offered_actions(std::optional<DateState> state) {
    using enum MenuAction;
    if (!state) return {};
    switch (*state) {
        case DateState::none: return {generacion, saldos_iniciales};
        case DateState::closed: return {informes};
        case DateState::outside_period: return {};
        case DateState::open: break;
    }
    return {generacion, saldos_iniciales, consulta, informes, contabilizacion, cierre, extraccion};
}

// Being selected is not enough: the criterion on the company classification must also have a
// starting value that is not blank.
bool company_chosen(const Context& ctx) {
    const Criterion* company = ctx.qcl.find_selected(ctx.cia.indice_cia);
    return company && !trim(company->desde).empty();
}

std::string what_closes(const Context& ctx) {
    const std::vector<std::string> concepts = menu_concepts(ctx);
    return concat("la fecha ", ctx.f_d,
                  concepts.empty()       ? " para todos los conceptos"
                  : concepts.size() == 1 ? " para el concepto " + concepts.front()
                                         : " para los conceptos " + enumerated(concepts));
}

std::string closing_question(const Context& ctx) {
    const std::vector<std::string> concepts = menu_concepts(ctx);
    // An empty note stands for "not posted", so the warning below uses the same ledger lines and
    // company as the extraction's question.
    const bool posted = !posted_note(ctx, concepts).empty();
    // A posting leaves a closed concept's lines as they are, and posts the others.
    const std::string not_posted =
        concepts.empty() ? "La fecha no está contabilizada, y después del cierre ya no se podrá contabilizar."
                         : "La fecha no está contabilizada para " + enumerated(concepts) +
                               ", y después del cierre ya no se podrán contabilizar sus líneas.";
    return concat("¿Cierra ", what_closes(ctx), "? Este módulo no puede reabrirla: solo le quedarán los informes.",
                  posted ? "" : "\n\n" + not_posted);
}

// The count returned is of the ECS rows updated and leaves out the CIERRE rows. Those are one per
// employee of the menu's company, and the conflict clause lets a Global close be repeated over
// rows already there. The "1 = 1" keeps the WHERE in place when there is no company condition.
std::int64_t cierre(Context& ctx) {
    require_allowed(ctx);
    sql::Transaction transaction{ctx.db, sql::Lock::exclusive};
    const std::int64_t rows = ctx.db.execute("UPDATE ECS SET ESTADO = '2' WHERE " + menu_rows(ctx, menu_concepts(ctx)));
    // A Global close closes the date for every concept, those without rows on it too, and ECS cannot say so.
    if (!ctx.por_concepto()) {
        // SQLite needs a WHERE before ON CONFLICT, to tell it from a join's ON.
        ctx.db.execute(
            sql::Statement{"INSERT INTO CIERRE (F_CONS, EMPLEADO) SELECT ?, EMP.EMPLEADO FROM EMP WHERE ", ctx.f_d} +
            sql::all_of({"1 = 1", company(ctx).condition()}) + " ON CONFLICT DO NOTHING");
    }
    // One commit covers both statements, so a Global close is not stored with its ECS rows closed
    // but its CIERRE rows missing.
    transaction.commit();
    return rows;
}

std::int64_t extraccion(Context& ctx) {
    require_allowed(ctx);
    // The lock is taken before the date is checked, so no other connection can close it between
    // `require_open` and the DELETE.
    sql::Transaction transaction{ctx.db, sql::Lock::exclusive};
    const std::vector<std::string> concepts = menu_concepts(ctx);
    if (concepts.empty()) require_open(ctx, ctx.f_d, std::nullopt);
    require_open(ctx, ctx.f_d, concepts);
    // Only ECS rows go; the voucher lines in MCN stay, as `extraction_question` warns.
    const std::int64_t rows = ctx.db.execute("DELETE FROM ECS WHERE " + menu_rows(ctx, concepts));
    transaction.commit();
    return rows;
}

}  // namespace vorta
