/*
 * Turns an average salary into pesos, with two early exits that hand the figure back untouched:
 * the employee's salary names no other currency, or the concept does not convert. Past both, a
 * missing conversion or a result of zero or less throws `BadData`.
 */
#include "frame/currency.h"

#include "runtime/text.h"

namespace vorta {

double cambiarmoneda(Drumo& drumo, const Emp& emp, const GrpMoneda& grp, const Trace& trace) {
    constexpr std::string_view tipo_tasa = "U";

    const Hsl* salary = drumo.o_cnshsl(emp, grp.fecha_cons);
    const bool otra_moneda = salary && salary->otra_moneda != 0;
    trace(" INICIA por PMc:Debug OTRAMND# ", otra_moneda, " SALARIO PROMEDIO ", grp.promedio);
    if (!otra_moneda) return grp.promedio;

    trace(" GLO:NOMTIPOTASA ", tipo_tasa, " GrpMoneda:fecha_cons ", grp.fecha_cons, " Pmc:MnjMoneda ",
          grp.mnj_moneda.shown);
    if (!grp.mnj_moneda.converts()) return grp.promedio;

    trace("Salario en moneda origen (HSL) ", grp.promedio);
    // `salary` is not null here: `otra_moneda` is true only when a row was found, so the first
    // return must stay ahead of this.
    const auto pesos = drumo.polsalariomnd(grp.promedio, salary->moneda, tipo_tasa, grp.fecha_cons);
    if (!pesos)
        throw BadData{"Para empleado " + emp.empleado + " Salario por otra moneda CON INCOVENIENTES revise el debug "};
    if (*pesos <= 0) throw BadData{"Para empleado " + emp.empleado + " Salario por otra moneda en Cero "};
    trace(" GrpMoneda:promedio NUEVO SALARIO ", *pesos);
    return *pesos;
}

}  // namespace vorta
