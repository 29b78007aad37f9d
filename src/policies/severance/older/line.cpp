/*
 * Turns a policy's counts into money owed, then into a listing line and a stored row. The figures
 * pass from settle to line_of, and from the Line to cre_ces and grab_ces, so what is listed and
 * what is stored come from the same rounded values.
 */
#include "policies/severance/older/line.h"

#include "policies/severance/history.h"

namespace vorta::severance::older {
namespace {

/// The yearly interest on severance, a month at a time. At 12 % a year the months of interest are also its percentage.
constexpr double percent_a_month(Date f_cierre) {
    return 100 * legal::severance_interest.at(f_cierre) /
           (legal::commercial_year.only() / legal::commercial_month.only());
}

}  // namespace

// Each result is rounded before the next uses it. With a severance of 1,000, 300 paid in all, 100
// of it since the last consolidation of 500, and 6 months at 12 % a year: 700 is owed now, 500
// accrued since that consolidation, 300 accrued this year, and the interest owed is 42.
Settlement settle(const Paid& paid, double vlr_cst_cns, double prc_int, int decimals, Date f_cierre) {
    const double ces_con_act = round_to(vlr_cst_cns - paid.ces_con_pag, decimals);
    const double int_con_act = round_to(ces_con_act * (prc_int * percent_a_month(f_cierre)) / 100, decimals);
    return {.ces_con_act = ces_con_act,
            .ces_con_cau = round_to(ces_con_act + paid.ces_con_pag - paid.ces_con_ant, decimals),
            .ces_cau_act = round_to(ces_con_act + paid.ces_pag_act - paid.ces_con_ant, decimals),
            .int_con_act = int_con_act,
            .int_con_cau = round_to(int_con_act + paid.int_con_pag, decimals)};
}

// The Line keeps pointers to the payroll and to the relation's description, not copies, so the
// payroll data and Parameters::relations must stay in place until the listing is written.
Line line_of(const Employee& e, const Basis& basis, const Paid& paid, const Counted& counted, const Settlement& owed) {
    return {.empleado = e.emp.empleado,
            .apenmb = e.emp.apenmb(),
            .rel_laboral = e.emp.rel_laboral,
            .nom = &basis.nom,
            .relation = &basis.relation,
            .ces_con_ant = paid.ces_con_ant,
            .cst_cau_ttl = counted.cst_cau_ttl,
            .ces_con_cau = owed.ces_con_cau,
            .ces_con_pag = paid.ces_con_pag,
            .ces_con_act = owed.ces_con_act,
            .ces_cau_act = owed.ces_cau_act,
            .ces_pag_act = paid.ces_pag_act,
            .int_con_cau = owed.int_con_cau,
            .int_con_pag = paid.int_con_pag,
            .int_con_act = owed.int_con_act,
            .dias_t_t = counted.dias_t_t,
            .dias_r = counted.dias_r,
            .sal_pro = counted.sal_pro,
            .slr_bsc_mes = counted.slr_bsc_mes,
            .f_liq = e.run.f_cierre,
            .f_ini = counted.f_ini,
            .fch_l50 = e.emp.fch_l50,
            .f_ult_pag = counted.f_ult_pag};
}

// A partial run leaves a settled row alone, while an annual run goes on and replaces its figures.
std::optional<Ces> cre_ces(Employee& e, const Line& line) {
    const bool annual = e.run.scope.anual;
    const Ces* stored = e.stored_ces(line.f_liq);
    if (stored && !annual && stored->settled()) return std::nullopt;

    // Starting from the stored row keeps the columns that are not set here.
    Ces row = stored ? *stored : Ces{};
    row.tipo = tip_cns(e.run);
    row.estado = annual ? "2" : "1";
    row.dias = line.dias_t_t;
    row.sal_pro_ces = line.sal_pro;
    row.sal_bas = line.slr_bsc_mes;
    row.ces_con = line.ces_con_act;
    row.int_con = line.int_con_act;
    // The row is what the suite would pay; it counts as paid only once the suite sets its state to "3".
    row.ces_pag = annual ? 0 : line.ces_con_act;
    row.int_pag = line.int_con_act;
    return row;
}

void grab_ces(Employee& e, const Line& line) {
    std::optional<Ces> row = cre_ces(e, line);
    if (!row) return;
    // An annual run leaves this column as cre_ces returned it: the stored value, or the default in
    // a new row.
    if (!e.run.scope.anual) row->ces_pag_ant = line.ces_con_pag;
    e.write_ces(line.f_liq, *std::move(row));
}

}  // namespace vorta::severance::older
