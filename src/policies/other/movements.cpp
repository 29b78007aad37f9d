/*
 * Works out the amounts that move an employee's balance in a consolidation and copies them into
 * the stored row. Earlier balances and settlements are looked up first, a leaver's closing then
 * turns them into a payment and an appropriation, and `store_in` writes the result. The trace
 * functions come last, since they read the finished row.
 */
#include "policies/other/movements.h"

#include "policies/common/routines.h"

namespace vorta::other {
namespace {

// Without a positive settlement the previous balance itself counts as paid, which leaves nothing
// to appropriate. With a balance of 1000, a settlement of 1200 appropriates 200, one of 800 gives
// -200, and none pays 1000 and appropriates 0.
Movements paid_off(double settled, Movements m) {
    m.vlr_pag_act = settled > 0 ? settled : m.vlr_sal_act_ant;
    m.apropiacion = m.vlr_pag_act - m.vlr_sal_act_ant;
    return m;
}

}  // namespace

void Movements::store_in(Ecs& row) const {
    row.vlrsldant = vlr_sal_act_ant;
    row.vlrapract = apropiacion;
    row.vlrpagact = vlr_pag_act;
    row.vlrpagacu = vlr_pag_acu;
    // `vlrsldact` is not touched here; the caller sets it.
    row.vlrcontt = row.vlrpagant = 0;
}

double previous_balance(Employee& e, const std::string& concepto, Date f_consol) {
    return last_balance(e, concepto, month_before(f_consol)).value_or(0);
}

double half_year_balance(Employee& e, const std::string& concepto, Date f_consol) {
    if (!starts_half_year(f_consol)) return 0;
    const double balance = previous_balance(e, concepto, f_consol);
    e.trace(" Empleado ", e.emp.empleado, " VlrPagAcU$ ", balance, " loc:f_consol ", f_consol, " loc:cpt_cns ",
            concepto);
    return balance;
}

double Settlements::of_earlier_periods(Employee& e, Date f_consol) const {
    if (!ver_emr || agr_cpt_retiro.empty()) return 0;
    // The period stops at the calculation date, not at the month's end: for 15 June, a retirement
    // on 20 June is left out.
    const Period month{f_consol.first_of_month(), f_consol};
    double total = 0;
    for (const Emr& period : e.rows<Emr>()) {
        e.trace(" VerEMR Finimes$ ", month.from, " EMR:F_Retiro ", period.f_retiro, " loc:f_consol ", f_consol,
                label("Pmc:AgrCptRetiro"), agr_cpt_retiro);
        if (!month.holds(period.f_retiro)) continue;
        total += e.drumo.o_baseld(e.emp, period.f_retiro, agr_cpt_retiro);
        e.trace(" Encontro VerEMR Finimes$ ", month.from, " EMR:F_Retiro ", period.f_retiro, " loc:f_consol ", f_consol,
                label("Pmc:AgrCptRetiro"), agr_cpt_retiro, " VlrPagmESlQD$ ", total);
    }
    return total;
}

// Looks only at the employee's current retirement date, not at the `Emr` rows. A result of 0 makes
// `paid_off` fall back on the previous balance.
double Settlements::on_leaving(Employee& e) const {
    if (agr_cpt_retiro.empty()) return 0;
    const double paid = e.drumo.o_baseld(e.emp, e.emp.f_retiro, agr_cpt_retiro);
    e.trace(" Empleado DEFINITIVA ", e.emp.empleado, label("Pmc:AgrCptRetiro"), agr_cpt_retiro, " VlrPagAct$ ", paid);
    return paid;
}

// Makes no check of the retirement month and lets the appropriation go negative.
Movements Settlements::close(Employee& e, Movements m) const { return paid_off(on_leaving(e), m); }

Movements Settlements::close_in_its_month(Employee& e, Date f_consol, bool keep_accumulated, Movements m) const {
    const int left = e.emp.f_retiro.year_month(), now = f_consol.year_month();
    e.trace("Inicia Busqueda DEFINITIVAS  Empleado ", e.emp.empleado, " Ano Mes Retiro ", left,
            " Ano Mes Consolidadado ", now);
    const double settled = left == now ? on_leaving(e) : 0;
    // Must take the settlement itself, before `paid_off` can put the previous balance in its
    // place.
    if (!keep_accumulated) m.vlr_pag_acu = settled;
    m = paid_off(settled, m);
    // A settlement below the previous balance appropriates 0 here, while the payment keeps the
    // settled amount.
    m.apropiacion = std::max(m.apropiacion, 0.0);
    return m;
}

// `dias_cons` is only traced, never stored in the row.
void trace_move_ecs(const Employee& e, const Ecs& row, double dias_cons) {
    e.trace(" --FIN move_ecs Empleado ", row.empleado, " SALDO ANTERIOR ecs:vlrsldant ", row.vlrsldant,
            " SALDO ACTUAL ecs:vlrsldact vlr_cons$ ", row.vlrsldact, " APROPIACION ecs:VlrAprAct ", row.vlrapract,
            " PAGOS ecs:VlrPagAcu ", row.vlrpagacu, " dias_cons$ ", dias_cons, " ECS:CNSTARV ", row.cnstarv);
}

void trace_graba_ecs(const Employee& e, const Ecs& row, double dias_cons) {
    e.trace(" Empleado ", row.empleado, " GLO:F_CIERRE ", " format(GLO:F_CIERRE,@d6.)  ", " loc:cpt_cns ",
            row.concepto);
    trace_move_ecs(e, row, dias_cons);
    // The run began by deleting the concept's rows, so this one is always new.
    e.trace(" Agregando ECS Empleado ", row.empleado, " GLO:F_CIERRE ", row.f_cons, " loc:cpt_cns ", row.concepto,
            " ecs:vlrsldact ", row.vlrsldact, " ecs:VlrAprAct ", row.vlrapract);
}

}  // namespace vorta::other
