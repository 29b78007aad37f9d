/*
 * Turns an employee's salary row and a concept's variables into the figures that the rules build
 * on. The result of basic_salary feeds salary_row, which shows its amounts beside the payroll
 * type's hours. AbsenceSettings keeps what the concept says and is then asked for the days of an
 * employee.
 */
#include "policies/other/pay.h"

#include "policies/other/variables.h"
#include "runtime/number.h"

namespace vorta::other {

BasicSalary basic_salary(Employee& e) {
    const Hsl* hsl = e.drumo.o_cnshsl(e.emp, e.run.f_cierre);
    // With no row the salary is 0 and hsl stays null, which is how callers can tell the case.
    const double salario = hsl ? hsl->salario : 0;
    return {hsl, salario, e.drumo.monthly_basic(e.emp, salario)};
}

double daily(double monthly, const Tnm& tnm) {
    // With 8 hours a day and 240 a month, a salary of 2,400,000 gives 80,000 a day.
    return divide(monthly * tnm.hrs_dia, tnm.hors_por_mes, "TNM:HORS_POR_MES");
}

std::string salary_row(Employee& e, const BasicSalary& basic, const Tnm& tnm) {
    return concat(" Loc:SlrBscMes ", basic.monthly, " HSL:SALARIO ", basic.salario, " TNM:Dias_P ", tnm.dias_p,
                  " TNM:Hrs_Dia ", tnm.hrs_dia, " TNM:HORS_POR_MES ", tnm.hors_por_mes, " GLO:HSLFCT ", 1,
                  " EMP:F_Ult_Salar ", e.emp.f_ult_salar, " JORNADA ", e.drumo.o_factor(e.emp));
}

void report_no_basic_salary(Employee& e) {
    e.error(" Revise ", e.emp.empleado, " ", e.emp.apellido, " Empleado sin Basico ");
}

void report_no_average_salary(Employee& e) {
    e.error("Empleado sin Salario Calculado Revise ", e.emp.empleado, " ", e.emp.apellido);
}

AbsenceSettings::AbsenceSettings(const ConceptVariables& v)
    : counted{!v.text(pmc("Pmc:TipAu")).empty()},
      fi_au{v.date(pmc("Pmc:Fi_Au"))},
      ff_au{v.date(pmc("Pmc:Ff_Au"))},
      agrup_cpt_au{v.text(pmc("Pmc:Agrup_Cpt_AU"))},
      aplica_au{meaning(v.code(pmc("Pmc:APlicaAu")), {{"A", AbsenceCount::last_year}, {"T", AbsenceCount::total}},
                        AbsenceCount::none)},
      shown_aplica_au{v.code(pmc("Pmc:APlicaAu"))} {}

double AbsenceSettings::days(Employee& e, Period fallback) const {
    if (!counted) return 0;
    // A blank start is filled in first, so the hire date also limits the fallback's.
    const Date from = std::max(date_or(fi_au, fallback.from), e.emp.f_antiguedad);
    return e.drumo.o_revape(e.emp, from, date_or(ff_au, fallback.to), agrup_cpt_au);
}

}  // namespace vorta::other
