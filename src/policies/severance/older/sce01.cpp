// SCE01: the severance of the basic or of the average salary, by the concept's switches.

#include "policies/common/routines.h"
#include "policies/severance/history.h"
#include "policies/severance/older/line.h"
#include "policies/severance/older/policies.h"
#include "policies/severance/older/variables.h"
#include "runtime/day_count.h"

namespace vorta::severance::older {
namespace {

/// "Tipo_Sal" under "Pm2Ps3" "R": the daily salary that SCE01 takes.
enum class SalaryChoice {
    average,  ///< Any letter but these.
    larger,   ///< "M": the average or the basic salary, whichever is more.
    usual,    ///< "B": as without "R", the basic salary unless it changed or there was extra pay.
    sum,      ///< "U": the basic salary and the average added.
};

/// Read on the dispatched concept. The switches count only as capitals.
struct Settings {
    explicit Settings(const ConceptVariables& v)
        : npag{v.is(pmc("Pmc:Npag"), "S")},
          emp_sena_ley50{v.text(pmc("Pmc:EmpSenaLey50"))},
          calendar{read_calendar(CalendarReader::sce01, v.text(pmc("Pm2Ps1")))},
          by_hours{v.is(pmc("Pm2Ps2"), "H")},
          by_union{v.is(pmc("Pm2Ps3"), "R")},
          deducts_absences{v.is(pmc("Pm2Ps4"), "A")},
          base_cst{v.text(pmc("BaseCST"))},
          agrup_cpt_ah{v.text(pmc("Agrup_Cpt_AH"))},
          agrup_cpt_ba{v.text(pmc("Agrup_Cpt_BA"))},
          agrup_cpt_bh{v.text(pmc("Agrup_Cpt_BH"))},
          n_var_sys{v.integer(pmc("N_Var_Sys"))},
          vlr_1{v.integer(pmc("Vlr_1"))},
          rel_sindical{v.text(pmc("Rel_Sindical"))},
          tipo_sal{meaning(v.code(pmc("Tipo_Sal")),
                           {{"M", SalaryChoice::larger}, {"B", SalaryChoice::usual}, {"U", SalaryChoice::sum}},
                           SalaryChoice::average)},
          por_exceso{v.number(pmc("Por_Exceso")) / 100} {}

    bool npag;  ///< Nobody is consolidated.
    Ley50Seniority emp_sena_ley50;
    Calendar calendar;  ///< "Pm2Ps1" "J" counts calendar days, any other letter months of 30.
    bool by_hours;      ///< The average is pay over hours, not over days.
    bool by_union;      ///< Only `rel_sindical` is consolidated, by `tipo_sal` and `por_exceso`.
    bool deducts_absences;
    std::string base_cst;      ///< The pay averaged over days.
    std::string agrup_cpt_ah;  ///< Extra pay: having any of late makes the average apply.
    std::string agrup_cpt_ba;  ///< The pay averaged over hours.
    std::string agrup_cpt_bh;  ///< Those hours.
    int n_var_sys;             ///< The numbered system variable below which a salary has a transport allowance.
    int vlr_1;                 ///< That allowance, a month.
    std::string rel_sindical;
    SalaryChoice tipo_sal;
    double por_exceso;  ///< Multiplies the salary when above 0.
};

/// One employee's case under SCE01: set up and gated by `sigueemp`, and only read from then on.
struct Case {
    Employee& e;
    const Settings& pmc;
    const Parameters& parameters;
    const Basis basis;
    const Date f_cierre;

    double total(const std::string& grouping, Period period, Measure measure = Measure::valor) const {
        return e.drumo.o_salpro(e.emp, grouping, period.from, period.to, measure);
    }
};

/// The daily salaries that the rules choose from.
struct Salaries {
    Period window;  ///< Of the average.
    Money slr_prm_dia, slr_bsc_dia;
    Money hrs_prm;  ///< The hours of an average by hours.
    bool changed = false;
    bool has_extra_pay = false;
};

/// The pay over its hours, as a day of them; without hours, the pay itself.
Money hourly_average(const Case& c, Money pay, Money hours) {
    const double per_hours = hours != 0 ? pay / hours * c.basis.tnm.hrs_dia : double{pay};
    return per_hours * c.basis.fct_jor;
}

Salaries daily_salaries(const Case& c) {
    const Vsy& vsy = c.e.run.vsy;
    const Period recent{c.f_cierre - vsy.dias_cambio_sal, c.f_cierre};
    const Period window{std::max(c.f_cierre - vsy.dias_promedio, c.e.emp.f_antiguedad), c.f_cierre};
    const Money slr_bsc_dia = c.basis.slr_bsc_prd / c.basis.tnm.dias_p;
    const bool changed = recent.holds(c.basis.fch_ult_slr);
    const bool has_extra_pay = Money{c.total(c.pmc.agrup_cpt_ah, recent)} > 0;
    if (c.pmc.by_hours) {
        const Money pay = c.total(c.pmc.agrup_cpt_ba, window);
        const Money hours = c.total(c.pmc.agrup_cpt_bh, window, Measure::horas);
        return {.window = window,
                .slr_prm_dia = hourly_average(c, pay, hours),
                .slr_bsc_dia = slr_bsc_dia,
                .hrs_prm = hours,
                .changed = changed,
                .has_extra_pay = has_extra_pay};
    }
    const int days = std::min(c.pmc.calendar.days(window.from, window.to), c.pmc.calendar.year_days(c.f_cierre));
    return {.window = window,
            .slr_prm_dia = divide(Money{c.total(c.pmc.base_cst, window)}, days, "LOC:DIATRB"),
            .slr_bsc_dia = slr_bsc_dia,
            .changed = changed,
            .has_extra_pay = has_extra_pay};
}

/// A steady salary with no extra pay is its own base.
Money salario_liquidacion(const Salaries& s) {
    if (s.changed || s.has_extra_pay) return s.slr_prm_dia;
    return s.slr_bsc_dia;
}

/// "U": the basic salary and the average. After a change, the pay of "Agrup_Cpt_BH" over the hours of the average
/// stands for the basic salary, and without hours the average stands alone.
Money sum_of_salaries(const Case& c, const Salaries& s) {
    if (!s.changed) return s.slr_prm_dia + s.slr_bsc_dia;
    if (s.hrs_prm == 0) return s.slr_prm_dia;
    const double basic_pay = c.total(c.pmc.agrup_cpt_bh, s.window);
    return basic_pay / s.hrs_prm * c.basis.tnm.hrs_dia + s.slr_prm_dia;
}

Money tipo_salario(const Case& c, const Salaries& s) {
    switch (c.pmc.tipo_sal) {
        case SalaryChoice::larger: return std::max(s.slr_prm_dia, s.slr_bsc_dia);
        case SalaryChoice::usual: return salario_liquidacion(s);
        case SalaryChoice::sum: return sum_of_salaries(c, s);
        case SalaryChoice::average: break;
    }
    return s.slr_prm_dia;
}

/// `LOC:VLRPRM`, with the transport allowance.
Money working_daily_salary(const Case& c, const Salaries& s) {
    const Settings& pmc = c.pmc;
    Money vlr_prm = pmc.by_union ? tipo_salario(c, s) : salario_liquidacion(s);
    if (pmc.by_union && pmc.por_exceso > 0) vlr_prm = vlr_prm * pmc.por_exceso;
    if (vlr_prm <= 0)
        throw BadData{concat("Empleado sin Acumulado no salario ", c.e.emp.empleado, " ", c.e.emp.apellido)};
    if (has_transport_allowance(c.e, c.basis, pmc.n_var_sys)) vlr_prm += c.basis.daily(pmc.vlr_1);
    return vlr_prm;
}

void trace_absences(const Case& c) { c.e.trace("FILTRADO APE ", c.e.last_statement()); }

int ausencias_empleado(const Case& c, Period average) {
    const Emp& emp = c.e.emp;
    // Under Ley 50 this is the window of the average, so it reaches into last year. Stored balances rest on that.
    const Date ley50_start = emp.fch_l50 >= c.parameters.pce.f_ult_cons ? emp.fch_l50 : average.from;
    const Date from = c.basis.ley50 ? std::max(ley50_start, emp.f_antiguedad) : emp.f_antiguedad;
    const double hours = absence_hours(c.e, c.basis.tnm, {from, average.to});
    trace_absences(c);
    return whole_absence_days(hours, c.basis);
}

/// The days that earn severance.
struct Days {
    Date f_ini;        ///< The first of them.
    int dias_r = 0;    ///< Of absence, taken off.
    int dias_t_t = 0;  ///< Counted.
};

/// Under Ley 50 each year starts afresh, and counts a year at most.
Days count_days(const Case& c, Period average) {
    const Emp& emp = c.e.emp;
    const Date f_ini =
        c.basis.ley50 ? std::max({c.parameters.pce.f_ult_cons + 1, emp.fch_l50, emp.f_antiguedad}) : emp.f_antiguedad;
    const int served = c.pmc.calendar.days(f_ini, c.f_cierre);
    const int dias_r = c.pmc.deducts_absences ? ausencias_empleado(c, average) : 0;
    const int counted = c.basis.ley50 ? std::min(served, c.pmc.calendar.year_days(c.f_cierre)) : served;
    return {f_ini, dias_r, counted - dias_r};
}

Line calcular_dias_trabajados(const Case& c) {
    const Salaries salaries = daily_salaries(c);
    const Money vlr_prm = working_daily_salary(c, salaries);
    const Paid paid = ces_paga(c.e, c.basis, c.parameters, {});
    const Days days = count_days(c, salaries.window);

    // A month's pay for each year of service: 30 days of salary for each 360.
    const Money vlr_cst_cns =
        days.dias_t_t * vlr_prm * c.basis.fct_jor / (legal::commercial_year.only() / legal::commercial_month.only());
    // A payment does not move it.
    const Date fch_pag_int = interest_start(c.parameters.pce.f_ult_cons + 1, days.f_ini);
    const Settlement owed =
        settle(paid, vlr_cst_cns, months_of(interest_days.days(fch_pag_int, c.f_cierre)), 2, c.f_cierre);

    const Money sal_pro = c.basis.monthly(vlr_prm) * c.basis.fct_jor;
    return line_of(c.e, c.basis, paid,
                   {.f_ini = days.f_ini,
                    .dias_t_t = static_cast<double>(days.dias_t_t),
                    .dias_r = static_cast<double>(days.dias_r),
                    .sal_pro = sal_pro,
                    .slr_bsc_mes = c.basis.slr_bsc_mes,
                    .cst_cau_ttl = Money{sal_pro / legal::commercial_year.only() * days.dias_t_t},
                    .f_ult_pag = paid.fch_ctl_int},
                   owed);
}

void trace_employee(Employee& e) {
    if (e.trace) e.trace(" FILTRO EMP ", e.run.employee_statement());
}

std::optional<Line> sigueemp(Employee& e, const Settings& pmc, const Parameters& parameters) {
    trace_employee(e);
    if (pmc.npag) {
        e.trace(" Concepto no Liquidado  por S");
        return std::nullopt;
    }
    require_ley50_by_run(e);
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    if (!earns_severance(e)) return std::nullopt;
    const Case c{e, pmc, parameters, basis_in_cents(e, parameters, Spelling::plain), e.run.f_cierre};
    if (pmc.by_union && e.emp.rel_sindical != pmc.rel_sindical) return std::nullopt;

    const Line line = calcular_dias_trabajados(c);
    grab_ces(e, line);
    return line;
}

void trace_start(const PolicyRun& run, const Trace& trace) {
    trace(" Pmc:Pm2Ps1 ", run.variables.text(pmc("Pm2Ps1")), " Pmc:Pm2Ps2 ", run.variables.text(pmc("Pm2Ps2")),
          " tbc:Concepto ", run.concepto);
    trace(" FILTRO EMP ", run.employee_statement());
}

}  // namespace
}  // namespace vorta::severance::older

void vorta::sce01(PolicyRun& run) {
    using namespace severance::older;
    run.o_getdev("Scesa");
    StartMessages messages = StartMessages::of(Spelling::plain);
    messages.no_history = messages.no_vsy = "";
    Parameters parameters{run, messages};
    const Settings settings{run.variables};

    Walk walk = parameters.walk(run, MovesDate::yes);
    walk.order = run.orden_clasificacion();
    walk.trace = TraceSwitch::for_all(run.variables);
    trace_start(run, Trace{run.log, walk.trace.debug});

    Listing<Line> listing = report(run, parameters.pce, Spelling::plain);
    listing.text = sce01_text();
    run.consolidate(listing, walk, [&](Employee& e) { return sigueemp(e, settings, parameters); });
}
