#include "policies/vacation/accrued_days.h"

#include "runtime/day_count.h"

namespace vorta::vacation::simple {
namespace {

/// Each first vacation of a year opens that year's entitlement; a year without one has it all the same.
int entitlements(std::span<const Vac> vacations, int first_year, int last_year) {
    int count = 0;
    for (int year = first_year; year <= last_year; ++year) {
        const auto opens_year = [&](const Vac& vac) { return vac.ano == year && vac.cns == 1; };
        count += std::max<int>(1, std::ranges::count_if(vacations, opens_year));
    }
    return count;
}

}  // namespace

bool in_service(const Emp& emp, Date f_consol) {
    return emp.estado.empty() && !emp.f_jubilado && emp.f_antiguedad < f_consol;
}

Date anniversary(const Emp& emp, Date f_consol) {
    if (!emp.f_antiguedad) throw BadData{"Sin fecha de antiguedad"};
    return {f_consol.year(), emp.f_antiguedad.month(), emp.f_antiguedad.day()};
}

int days_since_anniversary(const Emp& emp, const Settings& pmc, Date f_consol) {
    const Date f_sal = anniversary(emp, f_consol);
    return pmc.commercial ? days_360_uncapped(f_sal, f_consol) : days_actual(f_sal, f_consol);
}

double dias_anos_anteriores(Employee& e, const Cnm& cnm, const Answers& loc, Date Vac::*departure, const Trace& trace) {
    const std::string& empleado = e.emp.empleado;
    const int hire_year = e.emp.f_antiguedad.year();
    const int this_year = loc.f_consol.year();
    e.correct_vacations({hire_year + 1, this_year, cnm.dias_vac});

    const std::span<const Vac> vacations = e.rows<Vac>();
    double d_ant = entitlements(vacations, hire_year + 1, this_year) * cnm.dias_vac;
    trace("EMPLEADO  ", empleado, " D_Ant$ ", d_ant, " YEAR# ", this_year + 1);
    trace("VAC 2  ", e.last_statement());
    for (const Vac& vac : vacations) {
        if (vac.ano < hire_year) continue;
        if (vac.*departure > loc.fch_ult_pag) {
            trace("EMPLEADO  ", empleado, " VAC:ANO ", vac.ano, " VAC:Estado ", vac.estado, " VAC:Dias_t ", vac.dias_t,
                  " VAC:F_Sal_P ", vac.f_sal_p, " loc:Fch_Ult_Pag ", loc.fch_ult_pag);
        } else if (one_of(vac.estado, {"2", "3"})) {
            d_ant -= vac.dias_t;
            trace("EMPLEADO  ", empleado, " VAC:ANO ", vac.ano, " VAC:Estado ", vac.estado, " VAC:Dias_t ", vac.dias_t,
                  " D_Ant$ ", d_ant, " sig# 1");
        }
    }
    return d_ant;
}

}  // namespace vorta::vacation::simple
