/*
 * Gathers what a severance policy needs to know of an employee: whether they earn severance, their
 * payroll, regime and salary, their deductible absences and the payments already made. The
 * resulting Basis holds references into the payroll data and into Parameters::relations, so both
 * must outlive it. The later functions take that Basis, or its payroll type, and read the
 * employee's own rows against it.
 */
#include "policies/severance/older/basis.h"

#include "policies/severance/history.h"
#include "runtime/day_count.h"

namespace vorta::severance::older {

// Someone hired on the closing date itself still earns severance. A leaving date rules the
// employee out even when it falls after the closing date.
bool earns_severance(const Employee& e) {
    const Emp& emp = e.emp;
    return !emp.f_jubilado && !emp.f_retiro && emp.f_antiguedad <= e.run.f_cierre && emp.estado.empty() &&
           emp.rel_laboral != e.run.vsy.rel_salin;
}

// Looks up the payroll, its type and the labour relation in that order, so an employee who lacks
// several is reported for the first one only.
Basis basis_of(Employee& e, const Parameters& parameters, Spelling spelling) {
    const Emp& emp = e.emp;
    const auto lacks = [&](const char* what) { return BadData{concat(what, emp.empleado, " ", emp.apellido)}; };
    const Nom* nom = e.drumo.nom(emp);
    if (!nom) throw BadData{std::string{lacks("Nomina no definida ").what()} + e.drumo.undefined_type_named(emp)};
    const Tnm* tnm = e.drumo.tnm(emp);
    if (!tnm)
        throw BadData{
            std::string{lacks(spelt(spelling, "Empleado sin Tipo Nomina Definida ",
                                    "Empleado sin Tipo N_mina Definida ", "Empleado sin Tipo Nómina Definida "))
                            .what()} +
            named_tipo_nom(emp)};
    const auto relation = parameters.relations.find(emp.rel_laboral);
    if (relation == parameters.relations.end()) throw lacks("Empleado sin Relacion Laboral Definida ");

    // With no salary row found, both amounts are worked out from 0 and the date comes from the
    // employee's own record.
    const Hsl* salary = e.drumo.o_cnshsl(emp, e.run.f_cierre);
    const double per_period = salary ? salary->salario : 0;
    return {.nom = *nom,
            .tnm = *tnm,
            .relation = relation->second,
            .ley50 = emp.rel_laboral == e.run.vsy.rel_ley50,
            .fct_jor = e.drumo.o_factor(emp),
            .slr_bsc_prd = per_period,
            .slr_bsc_mes = e.drumo.monthly_basic(emp, per_period),
            .fch_ult_slr = salary ? salary->f_aumento : emp.f_ult_salar};
}

// The month is worked out again from the per-period salary already in cents, then rounded itself.
// Rounding only the month that basis_of returned could give a different cent.
Basis basis_in_cents(Employee& e, const Parameters& parameters, Spelling spelling) {
    Basis basis = basis_of(e, parameters, spelling);
    basis.slr_bsc_prd = Money{basis.slr_bsc_prd};
    basis.slr_bsc_mes = Money{e.drumo.monthly_basic(e.emp, basis.slr_bsc_prd)};
    return basis;
}

bool has_transport_allowance(Employee& e, const Basis& basis, int n_var_sys) {
    const double limit = n_var_sys > 0 ? e.drumo.leervrbsys(n_var_sys) : 0;
    return limit > 0 && basis.slr_bsc_mes < limit;
}

// Under Ley 50, with the last annual consolidation on 31 December and an older Ley 50 date, a
// long-standing employee starts on 1 January, and one hired on 15 March starts on 15 March.
Date period_start(const Emp& emp, const Basis& basis, const Pce& pce) {
    if (!basis.ley50) return emp.f_antiguedad;
    return std::max(emp.f_antiguedad, emp.fch_l50 >= pce.f_ult_cons ? emp.fch_l50 : pce.f_ult_cons + 1);
}

double absence_hours(Employee& e, const Tnm& tnm, Period window) {
    double total = 0;
    for (const Ape& absence : e.rows<Ape>()) {
        const Apt* type = e.drumo.apt(absence.ausencia);
        if (!type || type->descuenta != "S") continue;
        absence.judge();
        // Turns the hours into a stretch of days cut at the window's end, so that the overlap can
        // be tested next.
        const Date end = std::min(absence.f_ini + whole_int(absence.horas / tnm.hrs_dia), window.to);
        if (absence.f_ini > window.to || end < window.from) continue;
        // An absence begun before the window counts only its days from the window's start. Either
        // way horas_desc caps the hours.
        const double hours = absence.f_ini < window.from ? days_actual(window.from, end) * tnm.hrs_dia : absence.horas;
        total = whole(total + std::min(hours, absence.horas_desc));
    }
    return total;
}

// For example, 24 hours at 8 hours a day and a factor of 0.5 make a working day of 4 hours, hence
// 6 days.
int whole_absence_days(double hours, const Basis& basis) {
    return whole_int(divide(hours, basis.tnm.hrs_dia * basis.fct_jor, "EMP:HRS_CONTRATO"));
}

// Relies on paid_history's date order: the plain assignments in the loop keep the value of the
// latest row that reaches them.
Paid ces_paga(Employee& e, const Basis& basis, const Parameters& parameters, HistoryRule rule) {
    const Pce& pce = parameters.pce;
    const Date last_annual = pce.f_ult_cons;
    const auto add = [&](double& total, double amount) { total = round_to(total + amount, rule.decimals); };

    Paid paid{.fch_ctl_int = std::max(last_annual, e.emp.fch_l50 - 1)};
    for (const PaidCes& row : paid_history(e)) {
        if (row.f_liq < e.emp.f_antiguedad) continue;
        paid.fechaant = row.f_liq;
        // Must come before the Ley 50 skip below, which drops this same row from the sums.
        if (row.annual() && row.f_liq == last_annual && (!basis.ley50 || rule.shows_ley50_annual))
            paid.ces_con_ant = round_to(row.ces_con, rule.decimals);
        // Under Ley 50 each year starts afresh.
        if (basis.ley50 && (row.f_liq <= last_annual || row.f_liq < e.emp.fch_l50)) continue;

        add(paid.ces_con_pag, row.ces_pag);
        // The equal date matters only under the old regime, since the skip above has already
        // dropped such rows under Ley 50.
        if (row.f_liq >= last_annual) add(paid.ces_pag_act, row.ces_pag);
        if (!row.annual()) add(paid.int_con_pag, row.int_pag);
        if (parameters.payments_restart_interest && row.f_liq > last_annual && row.ces_pag > 0)
            paid.fch_ctl_int = row.f_liq;
    }
    return paid;
}

}  // namespace vorta::severance::older
