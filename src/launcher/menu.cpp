#include "launcher/menu.h"

namespace vorta {
namespace {

bool selection_complete(const Context& ctx) {
    return !ctx.ano_a.empty() && !ctx.mes_m.empty() && !(ctx.por_concepto() && ctx.cpt_ecs.empty()) &&
           !(ctx.consol_cia && ctx.qcl.selected().empty());
}

void require_allowed(const Context& ctx) {
    ctx.require_write(menuconsol_proceso);
    if (!selection_complete(ctx)) throw Refused{"Indique Campos de la Pantalla"};
    require_in_period(ctx);
}

}  // namespace

void reset_menu(Context& ctx) {
    ctx.ano_a.clear();
    ctx.mes_m.clear();
    ctx.tipo_csl = "Global";
    ctx.cia_trc.clear();
    ctx.qcl = {};
    ctx.consol_cia = !trim(ctx.cia.indice_cia).empty();
}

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

MenuStatus menu_status(const Context& ctx) {
    MenuStatus status{MenuStatus::Choice::of(ctx)};
    status.unknown_concept =
        ctx.por_concepto() && !ctx.cpt_ecs.empty() &&
        ctx.db.integer(sql::Statement{"SELECT COUNT(*) FROM CPT WHERE CONCEPTO = ?", ctx.cpt_ecs}) == 0;
    if (selection_complete(ctx) && !status.unknown_concept) status.state = date_state(ctx);
    if (status.state == DateState::outside_period) status.outside_period = outside_period(ctx);
    return status;
}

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

bool company_chosen(const Context& ctx) {
    const Criterion* company = ctx.qcl.find_selected(ctx.cia.indice_cia);
    return company && !trim(company->desde).empty();
}

std::int64_t cierre(Context& ctx) {
    require_allowed(ctx);
    sql::Transaction transaction{ctx.db, sql::Lock::exclusive};
    const std::int64_t rows = ctx.db.execute("UPDATE ECS SET ESTADO = '2' WHERE " + menu_rows(ctx));
    // A Global close closes the date for every concept, those without rows on it too, and ECS cannot say so.
    if (!ctx.por_concepto()) {
        // SQLite needs a WHERE before ON CONFLICT, to tell it from a join's ON.
        ctx.db.execute(
            sql::Statement{"INSERT INTO CIERRE (F_CONS, EMPLEADO) SELECT ?, EMP.EMPLEADO FROM EMP WHERE ", ctx.f_d} +
            sql::all_of({"1 = 1", company(ctx).condition()}) + " ON CONFLICT DO NOTHING");
    }
    transaction.commit();
    return rows;
}

std::int64_t extraccion(Context& ctx) {
    require_allowed(ctx);
    sql::Transaction transaction{ctx.db, sql::Lock::exclusive};
    require_open(ctx, ctx.f_d, ctx.por_concepto() ? std::optional{ctx.cpt_ecs} : std::nullopt);
    const std::int64_t rows = ctx.db.execute("DELETE FROM ECS WHERE " + menu_rows(ctx));
    transaction.commit();
    return rows;
}

}  // namespace vorta
