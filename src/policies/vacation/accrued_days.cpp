/*
 * Works out vacation days at a cut-off date from two parts: the days since that year's anniversary
 * of hiring, and the days still pending from earlier years. For the second, it grants an
 * entitlement per year and then walks the vacation rows, subtracting what was taken up to the last
 * payment. Pending days are converted to days of service, so that callers can add both parts
 * before converting the sum back to vacation days.
 */
#include "policies/vacation/accrued_days.h"

#include "runtime/day_count.h"

namespace vorta::vacation::simple {
namespace {

/// Each first vacation of a year opens that year's entitlement; a year without one has it all the same.
int entitlements(std::span<const Vac> vacations, int first_year, int last_year) {
    int count = 0;
    for (int year = first_year; year <= last_year; ++year) {
        const auto opens_year = [&](const Vac& vac) { return vac.ano == year && vac.cns == 1; };
        // Duplicates count: two rows numbered 1 in the same year grant two entitlements, while a
        // year with no such row still grants one.
        count += std::max<int>(1, std::ranges::count_if(vacations, opens_year));
    }
    return count;
}

/// Of a vacation taken before the last payment, its days, and the departure that they need.
void judge_days_taken(const Vac& vac, const Departure& departure) {
    vac.flaws.judge("DIAS_T");
    // A row with zero days needs no date, as it takes nothing off.
    if (departure.needed && vac.dias_t != 0) sql::require_date(vac, vac.*departure.date, departure.column);
}

}  // namespace

bool in_service(const Emp& emp, Date f_consol) {
    return emp.estado.empty() && !emp.f_jubilado && emp.f_antiguedad < f_consol;
}

Date anniversary(const Case& c) {
    const Date hired = c.emp.f_antiguedad;
    if (!hired) throw BadData{"Sin fecha de antiguedad"};
    return {c.loc.f_consol.year(), hired.month(), hired.day()};
}

int days_since_anniversary(const Case& c) {
    const Date f_sal = anniversary(c);
    const Date f_consol = c.loc.f_consol;
    return c.pmc.calendar.days(f_sal, f_consol);
}

void trace_entitlements(const Case& c, double d_ant) {
    c.trace("EMPLEADO  ", c.emp.empleado, " D_Ant$ ", d_ant, " YEAR# ", c.loc.f_consol.year() + 1);
    c.trace("VAC 2  ", c.e.last_statement());
}

void trace_departs_later(const Case& c, const Vac& vac) {
    c.trace("EMPLEADO  ", c.emp.empleado, " VAC:ANO ", vac.ano, " VAC:Estado ", vac.estado, " VAC:Dias_t ", vac.dias_t,
            " VAC:F_Sal_P ", vac.f_sal_p, " loc:Fch_Ult_Pag ", c.loc.fch_ult_pag);
}

void trace_taken(const Case& c, const Vac& vac, double d_ant) {
    c.trace("EMPLEADO  ", c.emp.empleado, " VAC:ANO ", vac.ano, " VAC:Estado ", vac.estado, " VAC:Dias_t ", vac.dias_t,
            " D_Ant$ ", d_ant, " sig# 1");
}

double dias_anos_anteriores(const Case& c, const Departure& departure) {
    const double dias_vac = c.payroll.cnm.dias_vac;
    const int hire_year = c.emp.f_antiguedad.year();
    const int this_year = c.loc.f_consol.year();
    // Runs before the rows are fetched, over the same years that `entitlements` counts below.
    c.e.correct_vacations({hire_year + 1, this_year, dias_vac});

    const std::span<const Vac> vacations = c.e.rows(vacations_judged_by_reader);
    for (const Vac& vac : vacations) {
        vac.flaws.judge("ANO");
        if (hire_year + 1 <= vac.ano && vac.ano <= this_year) vac.flaws.judge("CNS");
    }
    double d_ant = entitlements(vacations, hire_year + 1, this_year) * dias_vac;
    trace_entitlements(c, d_ant);
    for (const Vac& vac : vacations) {
        // Rows of the year of hiring stay in the walk, although entitlements start a year later.
        if (vac.ano < hire_year) continue;
        const bool taken = one_of(vac.estado, {"2", "3"});
        if (taken) vac.flaws.judge(departure.column);
        if (vac.*departure.date > c.loc.fch_ult_pag) {
            trace_departs_later(c, vac);
        } else if (taken) {
            judge_days_taken(vac, departure);
            d_ant -= vac.taken_days();
            trace_taken(c, vac, d_ant);
        }
    }
    return d_ant;
}

// With 15 vacation days a year and a 360-day year, 20 pending days become 480 days of service. The
// result may be negative: SVA02 cuts it to zero, SVAWE lets it reduce this year's days.
double earlier_service(const Case& c, double d_ant, double dia_aus) {
    return d_ant / c.payroll.cnm.dias_vac * c.dia_ano - dia_aus;
}

double vacation_days(const Case& c, double service) { return service / c.dia_ano * c.payroll.cnm.dias_vac; }

}  // namespace vorta::vacation::simple
