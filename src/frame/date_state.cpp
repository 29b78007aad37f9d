#include "frame/date_state.h"

#include "frame/scope.h"
#include "suite/zedra/balances.h"
#include "suite/zedra/reference.h"

namespace vorta {
namespace {

sql::Statement of_company(const Context& ctx) {
    return Scope{.criteria = ctx.consol_cia ? ctx.qcl : Criteria{}}.includes("ECS.EMPLEADO");
}

}  // namespace

sql::Statement menu_rows(const Context& ctx) {
    const Slice slice{ctx.ano_a, ctx.mes_m, ctx.f_d};
    return sql::all_of({ctx.por_concepto() ? slice.condition(ctx.cpt_ecs) : slice.condition(), of_company(ctx)});
}

DateState date_state(const Context& ctx) {
    // Under another period too: a date closed in one period is not to be offered for a run in the next.
    if (is_closed(ctx, ctx.f_d, ctx.por_concepto() ? std::optional{ctx.cpt_ecs} : std::nullopt))
        return DateState::closed;
    return ctx.db.exists("SELECT 1 FROM ECS WHERE " + menu_rows(ctx)) ? DateState::open : DateState::none;
}

bool is_closed(const Context& ctx, Date date, const std::optional<std::string>& concepto) {
    const sql::Statement of_concept = concepto ? sql::Statement{"ECS.CONCEPTO = ?", *concepto} : sql::Statement{};
    return ctx.db.exists("SELECT 1 FROM ECS WHERE " +
                         sql::all_of({{"ECS.ESTADO = '2' AND ECS.F_CONS = ?", date}, of_concept, of_company(ctx)}));
}

void require_open(const Context& ctx, Date date, const std::optional<std::string>& concepto) {
    if (is_closed(ctx, date, concepto))
        throw Refused{concat("La consolidacion del ", date, " esta cerrada", concepto ? " para el concepto " : "",
                             concepto.value_or(""))};
}

void require_history_open(const Context& ctx, Date date) {
    const std::optional<Pce> pce = sql::select_first<Pce>(ctx.db);
    const std::string severance = pce ? pce->cpto_ces_par : "";
    const std::optional<Cpt> cpt = sql::select_first<Cpt>(ctx.db, {" WHERE CONCEPTO = ?", severance});
    const bool keeps_balances = cpt && same(cpt->pol_consol, "SCEGN");
    require_open(ctx, date, keeps_balances ? std::optional{severance} : std::nullopt);
}

}  // namespace vorta
