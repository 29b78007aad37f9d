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

std::optional<Pce> read_pce(PolicyRun& run) { return sql::select_first<Pce>(run.ctx.db); }

void require_new_year(const PolicyRun& run, Date f_ult_cons, std::string_view origin) {
    // Every count runs from this date to the run's: from one ages away, or after the run, it would be a count of
    // thousands of years or of days below zero.
    if (!run.scope.anual && run.f_cierre < f_ult_cons)
        throw Refused{concat(origin, " ", f_ult_cons, " es posterior a la fecha de consolidacion ", run.f_cierre)};
    if (run.scope.anual && run.f_cierre <= f_ult_cons)
        throw Refused{
            concat("La consolidacion anual del ", run.f_cierre, " no es posterior a la ultima, del ", f_ult_cons)};
    if (f_ult_cons.year() < 1900 || f_ult_cons.year() > 2199)
        throw Refused{concat("Fecha mal escrita en ", origin, " '", f_ult_cons.iso(), "'")};
}

void record_annual_date(PolicyRun& run) {
    require_history_open(run.ctx, run.f_cierre);
    run.ctx.db.execute({"UPDATE PCE SET F_ULT_CONS = ?", run.f_cierre});
}

}  // namespace vorta::severance
