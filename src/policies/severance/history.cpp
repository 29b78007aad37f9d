#include "policies/severance/history.h"

#include "frame/date_state.h"

namespace vorta::severance {

std::span<const PaidCes> paid_history(Employee& e) {
    static const BatchQuery<PaidCes> paid{"CES.ESTADO = '3'", "F_LIQ"};
    return e.rows(paid);
}

std::string report_title(const PolicyRun& run) {
    return run.scope.anual ? "Consolidacion Anual de Cesantias" : "Consolidacion Parcial de Cesantias";
}

std::optional<Pce> read_pce(PolicyRun& run) {
    std::vector<Pce> rows = sql::select<Pce>(run.ctx.db, " LIMIT 2");
    // Which of them a run would read is the engine's choice.
    if (rows.size() > 1) throw Refused{"PCE tiene mas de una fila: la compañía lleva una sola"};
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

void require_new_year(const PolicyRun& run, Date f_ult_cons, std::string_view origin) {
    // Every count runs from this date to the run's: from one ages away, or after the run, it would be a count of
    // thousands of years or of days below zero.
    if (!run.scope.anual && run.f_cierre < f_ult_cons)
        throw Refused{concat(origin, " ", f_ult_cons, " es posterior a la fecha de consolidacion ", run.f_cierre)};
    // A partial run on that date would rewrite what the annual run closed: a Ley 50 year would start again at 0.
    if (!run.scope.anual && run.f_cierre == f_ult_cons)
        throw Refused{concat(origin, " ", f_ult_cons, " es la fecha de consolidacion: la ultima anual ya la cerro")};
    if (run.scope.anual && run.f_cierre <= f_ult_cons)
        throw Refused{
            concat("La consolidacion anual del ", run.f_cierre, " no es posterior a la ultima, del ", f_ult_cons)};
    if (f_ult_cons.year() < 1900 || f_ult_cons.year() > 2199)
        throw Refused{concat("Fecha mal escrita en ", origin, " '", f_ult_cons.iso(), "'")};
}

void require_ley50_by_run(const Employee& e) {
    if (e.emp.fch_l50 > e.run.f_cierre)
        throw BadData{
            concat("Fecha de Ley 50 posterior a la consolidacion en EMP:FCH_L50 '", e.emp.fch_l50.iso(), "'")};
}

void record_annual_date(PolicyRun& run) {
    require_history_open(run.ctx, run.f_cierre);
    run.ctx.db.execute({"UPDATE PCE SET F_ULT_CONS = ?", run.f_cierre});
}

}  // namespace vorta::severance
