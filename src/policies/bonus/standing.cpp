/*
 * Fixes the day up to which one employee is consolidated and the day on which the averaged pay
 * ends. `set_dates` starts from the run's closing date and the concept's calendar settings, then
 * weighs the employee's leaving, and moves 31sts last. On the way it may change the employee's
 * record itself, clearing the state or also the leaving date, so whatever tests for leavers has to
 * run after it.
 */
#include "policies/bonus/standing.h"

#include "runtime/legal.h"

namespace vorta::bonus {
namespace {

/// The concept's calendar letter, or the first letter of the payroll's.
std::string calendar_letter(Employee& e, const std::string& tip_cld) {
    if (!tip_cld.empty()) return tip_cld;
    const Nom* nom = e.drumo.nom(e.emp);
    return nom ? std::string{trim_right(left(nom->calendario, 1))} : "";
}

Dates month_dates(Employee& e, const CalendarSettings& pmc) {
    const Date f_cierre = e.run.f_cierre;
    const std::string tip_cld = calendar_letter(e, pmc.tip_cld);
    Dates loc{read_calendar(CalendarReader::bonus, tip_cld),
              read_calendar(CalendarReader::bonus, pmc.tip_cld_prom.empty() ? tip_cld : pmc.tip_cld_prom), f_cierre,
              f_cierre, f_cierre.first_of_month()};

    if (pmc.by_payroll_month()) {
        const Period month = payroll_month(e, f_cierre);
        loc.f_inimes = month.from;
        loc.f_finacu = month.to;
        if (pmc.revdias_cpr.is(PeriodBound::consolidate_at_end)) loc.f_consol = month.to;
    }
    e.trace(" 2-.", name_of("Pmc:RevdiasCPR"), " ", pmc.revdias_cpr_shown, " LOC:F_INIMES ", loc.f_inimes,
            " LOC:F_FINMES ", loc.f_finacu);
    // `ffin_acu` wins over `f_fin_acu`, and either wins over the end of the month found above.
    loc.f_finacu = date_or(pmc.ffin_acu, date_or(pmc.f_fin_acu, loc.f_finacu));
    return loc;
}

/// A commercial month ends on its 30th.
Dates end_on_day_30(Dates loc, const CalendarSettings& pmc, Date f_cierre) {
    const bool run_on_31st = f_cierre.day() == 31;
    if (loc.tip_cld.ends_on_30th() && run_on_31st) {
        loc.f_consol = f_cierre.with_day(legal::commercial_month.only());
        loc.f_finacu = loc.f_finacu.with_day(legal::commercial_month.only());
    }
    if (!loc.tip_cld_prom.ends_on_30th()) return loc;
    if (run_on_31st) loc.f_finacu = f_cierre.with_day(legal::commercial_month.only());
    // Has to follow the line above, which has just put the run's month in place: with a run on 31
    // August and `f_fin_acu` on 31 July, the average ends on 30 July and not on 30 August.
    if (pmc.f_fin_acu.day() == 31) loc.f_finacu = pmc.f_fin_acu.with_day(legal::commercial_month.only());
    return loc;
}

/// After a substitution both dates are the leaving date, which moves only if it is itself a 31st.
Dates read_31st_as_30th(Dates loc) {
    loc.f_consol = loc.tip_cld.closing(loc.f_consol);
    if (loc.tip_cld.ends_on_30th() || loc.tip_cld_prom.ends_on_30th()) loc.f_finacu = loc.f_finacu.at_most_30th();
    return loc;
}

}  // namespace

Dates set_dates(Employee& e, const Settings& pmc) {
    Emp& emp = e.emp;
    Dates loc = month_dates(e, pmc.calendar);
    e.trace(" Inicia Empleado ", emp.empleado, " Fecha Consolidado ", loc.f_consol, " LOC:F_FINACU ", loc.f_finacu,
            named("Pmc:ManejaSust"), pmc.leavers.maneja_sust, " EMP:ESTADO ", emp.estado, " EMP:F_RETIRO ",
            emp.f_retiro);

    // Leaving on the 1st of the month is not taken as a substitution, but leaving on the
    // consolidation date itself is.
    const bool substituted = pmc.leavers.maneja_sust && emp.estado == "R" &&
                             emp.f_retiro > loc.f_consol.first_of_month() && emp.f_retiro <= loc.f_consol;
    if (substituted) {
        loc.f_consol = loc.f_finacu = emp.f_retiro;
        // Only the state is cleared; the leaving date stays on the record. With the state empty,
        // the `ctrol_ret` test below no longer applies.
        emp.estado.clear();
        e.trace(" Empleado ", emp.empleado, " Fecha Consolidado ", loc.f_consol, " Fecha Cierre ", e.run.f_cierre);
    }

    e.trace(" Validar Retiro posteriores Empleado ", emp.empleado, named("Pmc:CtrolRet"), pmc.leavers.ctrol_ret);
    if (pmc.leavers.ctrol_ret && emp.estado == "R" && pmc.dialect.leaves_later(emp.f_retiro, loc.f_consol))
        count_as_active(emp);
    e.trace(" EMP:F_Retiro ", emp.f_retiro, named("Pmc:Retirados"), pmc.leavers.shown.retirados, " RETMES# 0");
    e.trace(" Despues de validar RetiroEmpleado ", emp.empleado, " EMP:ESTADO ", emp.estado);

    // When the payroll's periods bound the month, no day moves.
    if (!pmc.calendar.by_payroll_month()) {
        // A substituted employee must not go through `end_on_day_30`, which on a 31st would put
        // the run's 30th in place of the leaving date.
        loc = substituted ? read_31st_as_30th(loc) : end_on_day_30(loc, pmc.calendar, e.run.f_cierre);
    }
    e.trace(" ****Inicia Empleado ", emp.empleado, " loc:f_consol ", loc.f_consol, " LOC:F_FINACU ", loc.f_finacu,
            named("Pmc:TipCld"), loc.tip_cld.letter(), named("Pmc:TipCldProm"), loc.tip_cld_prom.letter());
    return loc;
}

void count_as_active(Emp& emp) {
    emp.estado.clear();
    emp.f_retiro = {};
}

bool admits_pensioner(const Emp& emp, const LeaverSettings& pmc, Date f_consol) {
    // Compares year and month, so the day of the pension within the month does not matter.
    return pmc.jubilados && emp.f_jubilado.year_month() == f_consol.year_month();
}

}  // namespace vorta::bonus
