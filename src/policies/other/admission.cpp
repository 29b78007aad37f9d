/*
 * Decides whether an employee is consolidated and with what standing, and checks that the payroll
 * records a concept needs are there. The gate turns an employee away without an error row, while
 * the payroll checks write one and answer false or null.
 */
#include "policies/other/admission.h"

#include "policies/common/routines.h"

namespace vorta::other {

void Ley50Rule::apply(Employee& e) const { apply_emp_sena_ley50(e, setting_); }

std::optional<Standing> LeaverGate::admit(Employee& e, Date f_consol) const {
    const Emp& emp = e.emp;
    if (emp.estado.empty()) {
        if (!emp.f_jubilado) return Standing::active;
        if (jubilados && emp.f_jubilado.year_month() == f_consol.year_month()) return Standing::pensioner;
        return std::nullopt;
    }
    if (reach == Reach::none || emp.f_retiro.year() < f_consol.year()) return std::nullopt;
    // Under `year`, someone leaving on 30 September is still active for a June date; under
    // `month`, a later day of the same month already makes a leaver.
    if (reach == Reach::year && emp.f_retiro > f_consol) return Standing::active;

    const auto period = [&](Date date) { return reach == Reach::year ? date.year() : date.year_month(); };
    if (!trace_label.empty())
        e.trace(trace_label, emp.empleado, " loc:AnoMesC ", period(f_consol), " loc:AnoMesR ", period(emp.f_retiro));
    if (period(emp.f_retiro) != period(f_consol)) return std::nullopt;
    return Standing::leaver;
}

bool has_payroll_class(Employee& e) {
    if (e.drumo.cnm(e.emp)) return true;
    e.error("Clase de nomina no definida");
    return false;
}

bool has_payroll(Employee& e) {
    if (e.drumo.nom(e.emp)) return true;
    e.error("Nomina no definida" + e.drumo.undefined_type_named(e.emp));
    return false;
}

// The checks stop at the first failure, so an employee gets one error row, not several.
const Tnm* usable_payroll_type(Employee& e) {
    const Tnm* tnm = e.drumo.tnm(e.emp);
    if (!tnm) {
        e.error("tipo de nomina no definida" + named_tipo_nom(e.emp));
        return nullptr;
    }
    if (!has_payroll(e)) return nullptr;
    if (!tnm->dias_p.missing()) return tnm;
    e.error("tipo de nomina sin # de dias del periodo");
    return nullptr;
}

}  // namespace vorta::other
