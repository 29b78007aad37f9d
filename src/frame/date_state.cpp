/*
 * Answers whether a date can be worked on in the context's company, from three tables: `CPC` for
 * the accounting period, `ECS` for rows closed by concept and `CIERRE` for Global closes.
 * Functions that return a text give the reason against a date, empty when there is none, and the
 * `require_` functions throw `Refused`. `closed_for` is the shared test for given concepts, while
 * `closed_concepts` reads the whole list, which `history_closers` then narrows to what closes the
 * severance history.
 */
#include "frame/date_state.h"

#include <algorithm>
#include <iterator>

#include "suite/zedra/balances.h"

namespace vorta {

Scope company(const Context& ctx) { return Scope{.criteria = ctx.consol_cia ? ctx.qcl : Criteria{}}; }

sql::Statement menu_rows(const Context& ctx, const std::vector<std::string>& concepts) {
    return sql::all_of({Slice{ctx.ano_a, ctx.mes_m, ctx.f_d}.condition(),
                        concepts.empty() ? sql::Statement{} : sql::Statement{"ECS.CONCEPTO IN (?)", concepts},
                        company(ctx).includes("ECS.EMPLEADO")});
}

std::optional<Cpc> accounting_period(const Context& ctx, const std::string& ano, const std::string& mes) {
    return sql::select_first<Cpc>(
        ctx.db, {" WHERE COMPANIA = ? AND ANO = ? AND MES = ? ORDER BY FECHAINI", ctx.cia.compania, ano, mes});
}

std::optional<Cpc> accounting_period(const Context& ctx) { return accounting_period(ctx, ctx.ano_a, ctx.mes_m); }

std::string outside_period(const Context& ctx, const std::optional<Cpc>& period, const std::string& ano,
                           const std::string& mes, Date fecha) {
    if (!period) return concat("No existe el periodo contable ", ano, " ", mes, " de la compañía ", ctx.cia.compania);
    // Both ends belong to the period: with one from 1 to 30 June, 30 June passes and 1 July is
    // refused.
    if (fecha < period->fechaini || period->fechafin < fecha)
        return concat("La fecha ", fecha, " no cae en el periodo contable ", ano, " ", mes, ", del ", period->fechaini,
                      " al ", period->fechafin);
    return {};
}

// The query leaves out only rows equal to `period` in year, month and both dates, so a second row
// for the same month with other dates still counts as another period. The reason names just the
// first one found, in year and month order.
std::string other_period_holding(const Context& ctx, const Cpc& period, Date fecha) {
    // A period stored twice alike is one period.
    const std::vector<std::string> others =
        ctx.db.texts({"SELECT ANO || ' ' || MES FROM CPC WHERE COMPANIA = ? AND FECHAINI <= ? AND FECHAFIN >= ? AND "
                      "NOT (ANO = ? AND "
                      "MES = ? AND FECHAINI = ? AND FECHAFIN = ?) ORDER BY ANO, MES",
                      ctx.cia.compania, fecha, fecha, period.ano, period.mes, period.fechaini, period.fechafin});
    if (others.empty()) return {};
    return concat("La fecha ", fecha, " cae en el periodo contable ", period.ano, " ", period.mes,
                  " y en el periodo contable ", others.front(), " de la compañía ", ctx.cia.compania);
}

std::string outside_period(const Context& ctx) {
    const std::optional<Cpc> period = accounting_period(ctx);
    std::string why = outside_period(ctx, period, ctx.ano_a, ctx.mes_m, ctx.f_d);
    // An empty reason means that the period was found, so it can be dereferenced. The search for a
    // second period runs only then, and only when the context has a date.
    return why.empty() && ctx.f_d ? other_period_holding(ctx, *period, ctx.f_d) : why;
}

void require_in_period(const Context& ctx) {
    if (std::string why = outside_period(ctx); !why.empty()) throw Refused{std::move(why)};
}

DateState date_state(const Context& ctx, const std::vector<std::string>& concepts) {
    // The period is judged first, so a date that is both closed and outside it reports
    // `outside_period`. A context without a date skips this check.
    if (ctx.f_d && !outside_period(ctx).empty()) return DateState::outside_period;
    // `any_of` over no concepts would be false, so an empty list asks once for any concept
    // instead.
    const bool closed = concepts.empty() ? is_closed(ctx, ctx.f_d, std::nullopt)
                                         : std::ranges::any_of(concepts, [&](const std::string& concepto) {
                                               return is_closed(ctx, ctx.f_d, concepto);
                                           });
    if (closed) return DateState::closed;
    return ctx.db.exists("SELECT 1 FROM ECS WHERE " + menu_rows(ctx, concepts)) ? DateState::open : DateState::none;
}

namespace {

/// On `ECS`: the closed rows of `date` in the company.
sql::Statement closed_rows(const Context& ctx, Date date) {
    return sql::all_of({"ECS.ESTADO = '2' AND " + ctx.db.on_day("ECS", "ECS.F_CONS", date, "ECS.ESTADO = '2'"),
                        company(ctx).includes("ECS.EMPLEADO")});
}

/// Whether a Global close has closed `date` in the company.
sql::Statement global_close(const Context& ctx, Date date) {
    return "SELECT 1 FROM CIERRE WHERE " +
           sql::all_of({ctx.db.on_day("CIERRE", "CIERRE.F_CONS", date), company(ctx).includes("CIERRE.EMPLEADO")});
}

/// Whether `date` is closed in the company for any concept that `of_concept` takes (for any, when empty).
bool closed_for(const Context& ctx, Date date, const sql::Statement& of_concept) {
    // `of_concept` narrows only the `ECS` half: a Global close counts whatever the concept.
    const sql::Statement by_row = "SELECT 1 FROM ECS WHERE " + sql::all_of({closed_rows(ctx, date), of_concept});
    // Both ways of closing in one round trip: every run asks it for each of its concepts.
    return ctx.db.exists("SELECT 1 WHERE EXISTS (" + by_row + ") OR EXISTS (" + global_close(ctx, date) + ")");
}

}  // namespace

bool is_closed(const Context& ctx, Date date, const std::optional<std::string>& concepto) {
    return closed_for(ctx, date, concepto ? sql::Statement{"ECS.CONCEPTO = ?", *concepto} : sql::Statement{});
}

std::vector<std::string> closed_among(const Context& ctx, Date date, const std::vector<std::string>& concepts) {
    std::vector<std::string> closed;
    // One query settles the case where nothing is closed; the concepts are asked one by one only
    // after it finds something.
    if (concepts.empty() || !closed_for(ctx, date, {"ECS.CONCEPTO IN (?)", concepts})) return closed;
    std::ranges::copy_if(concepts, std::back_inserter(closed),
                         [&](const std::string& concepto) { return is_closed(ctx, date, concepto); });
    return closed;
}

void require_open(const Context& ctx, Date date, const std::optional<std::string>& concepto) {
    if (is_closed(ctx, date, concepto))
        throw Refused{concat("La consolidacion del ", date, " esta cerrada", concepto ? " para el concepto " : "",
                             concepto.value_or(""))};
}

void require_open(const Context& ctx, Date date, const std::vector<std::string>& concepts) {
    if (concepts.empty() || !closed_for(ctx, date, {"ECS.CONCEPTO IN (?)", concepts})) return;
    // The joint query does not tell which concept is closed, so they are asked again in order:
    // with A open and B closed, A passes and B is the one named.
    for (const std::string& concepto : concepts) require_open(ctx, date, concepto);
}

bool ClosedConcepts::has(const std::string& concepto) const {
    return every || std::ranges::find(concepts, concepto) != concepts.end();
}

ClosedConcepts closed_concepts(const Context& ctx, Date date) {
    // The list stays empty here, so callers must go through `has` and `any`, which look at `every`
    // first.
    if (ctx.db.exists(global_close(ctx, date))) return {.every = true};
    return {.concepts = ctx.db.texts("SELECT DISTINCT ECS.CONCEPTO FROM ECS WHERE " + closed_rows(ctx, date) +
                                     " ORDER BY ECS.CONCEPTO")};
}

ClosedConcepts history_closers(const ClosedConcepts& closed, const Context& ctx) {
    if (!closed.any()) return {};
    const std::optional<Pce> pce = sql::select_first<Pce>(ctx.db);
    const std::string severance = pce ? pce->cpto_ces_par : "";
    const std::optional<Cpt> cpt = sql::select_first<Cpt>(ctx.db, {" WHERE CONCEPTO = ?", severance});
    // Only the policy SCEGN narrows the answer to the severance concept. If that is CESA and the
    // closed ones are CESA and PRIMA, the result is CESA alone; with only PRIMA closed it is
    // empty. Under another policy, or when the concept is not in `CPT`, the closed concepts come
    // back unchanged.
    if (!cpt || !same(cpt->pol_consol, "SCEGN")) return closed;
    if (closed.every) return closed;
    return closed.has(severance) ? ClosedConcepts{.concepts = {severance}} : ClosedConcepts{};
}

void require_history_open(const Context& ctx, Date date) {
    const ClosedConcepts closers = history_closers(closed_concepts(ctx, date), ctx);
    if (!closers.any()) return;
    // `any` was true, so without `every` the list holds at least one concept and `front` is valid.
    throw Refused{concat("La consolidacion del ", date, " esta cerrada",
                         closers.every                  ? ""
                         : closers.concepts.size() == 1 ? " para el concepto " + closers.concepts.front()
                                                        : " para los conceptos " + enumerated(closers.concepts),
                         closers.every ? "" : ", y con su cierre el historial de cesantías")};
}

}  // namespace vorta
