#include "policies/common/routines.h"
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
          real_days{v.is(pmc("Pm2Ps1"), "J")},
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

    int days(Date from, Date to) const { return real_days ? days_actual(from, to) : days_360_month_end(from, to); }
    int days_of_year() const { return real_days ? 365 : legal::year_days; }

    bool npag;  ///< Nobody is consolidated.
    std::string emp_sena_ley50;
    bool real_days;
    bool by_hours;  ///< The average is pay over hours, not over days.
    bool by_union;  ///< Only `rel_sindical` is consolidated, by `tipo_sal` and `por_exceso`.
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

/// The daily salaries that the rules choose from.
struct Salaries {
    Period window;  ///< Of the average.
    Money slr_prm_dia, slr_bsc_dia;
    Money hrs_prm;  ///< The hours of an average by hours.
    bool changed = false;
    bool has_extra_pay = false;
};

Salaries daily_salaries(Employee& e, const Settings& pmc, const Basis& basis) {
    const Date f_cierre = e.run.f_cierre;
    const Period recent{f_cierre - e.run.vsy.dias_cambio_sal, f_cierre};
    const Period window{std::max(f_cierre - e.run.vsy.dias_promedio, e.emp.f_antiguedad), f_cierre};
    const auto total = [&](const std::string& grouping, Period period, Measure measure = Measure::valor) {
        return e.drumo.o_salpro(e.emp, grouping, period.from, period.to, measure);
    };

    Salaries s{.window = window,
               .slr_bsc_dia = basis.slr_bsc_prd / basis.tnm.dias_p,
               .changed = recent.holds(basis.fch_ult_slr),
               .has_extra_pay = Money{total(pmc.agrup_cpt_ah, recent)} > 0};
    if (pmc.by_hours) {
        const Money pay = total(pmc.agrup_cpt_ba, window);
        s.hrs_prm = total(pmc.agrup_cpt_bh, window, Measure::horas);
        s.slr_prm_dia = (s.hrs_prm != 0 ? pay / s.hrs_prm * basis.tnm.hrs_dia : double{pay}) * basis.fct_jor;
    } else {
        const int days = std::min(pmc.days(window.from, window.to), pmc.days_of_year());
        s.slr_prm_dia = divide(Money{total(pmc.base_cst, window)}, days, "LOC:DIATRB");
    }
    return s;
}

/// A steady salary with no extra pay is its own base.
Money salario_liquidacion(const Salaries& s) { return s.changed || s.has_extra_pay ? s.slr_prm_dia : s.slr_bsc_dia; }

Money tipo_salario(Employee& e, const Settings& pmc, const Basis& basis, const Salaries& s) {
    switch (pmc.tipo_sal) {
        case SalaryChoice::larger: return std::max(s.slr_prm_dia, s.slr_bsc_dia);
        case SalaryChoice::usual: return salario_liquidacion(s);
        case SalaryChoice::average: return s.slr_prm_dia;
        case SalaryChoice::sum: break;
    }
    if (!s.changed) return s.slr_prm_dia + s.slr_bsc_dia;
    if (s.hrs_prm == 0) return s.slr_prm_dia;
    const double basic_pay = e.drumo.o_salpro(e.emp, pmc.agrup_cpt_bh, s.window.from, s.window.to);
    return basic_pay / s.hrs_prm * basis.tnm.hrs_dia + s.slr_prm_dia;
}

/// `LOC:VLRPRM`, with the transport allowance.
Money working_daily_salary(Employee& e, const Settings& pmc, const Basis& basis, const Salaries& s) {
    Money vlr_prm = pmc.by_union ? tipo_salario(e, pmc, basis, s) : salario_liquidacion(s);
    if (pmc.by_union && pmc.por_exceso > 0) vlr_prm = vlr_prm * pmc.por_exceso;
    if (vlr_prm <= 0) throw BadData{concat("Empleado sin Acumulado no salario ", e.emp.empleado, " ", e.emp.apellido)};
    if (has_transport_allowance(e, basis, pmc.n_var_sys)) vlr_prm += basis.daily(pmc.vlr_1);
    return vlr_prm;
}

int ausencias_empleado(Employee& e, const Basis& basis, const Pce& pce, Period average) {
    // Under Ley 50 this is the window of the average, so it reaches into last year. Stored balances rest on that.
    const Date ley50_start = e.emp.fch_l50 >= pce.f_ult_cons ? e.emp.fch_l50 : average.from;
    const Date from = basis.ley50 ? std::max(ley50_start, e.emp.f_antiguedad) : e.emp.f_antiguedad;
    const double hours = absence_hours(e, basis.tnm, {from, average.to});
    e.trace("FILTRADO APE ", e.last_statement());
    return whole_absence_days(hours, basis);
}

Line calcular_dias_trabajados(Employee& e, const Settings& pmc, const Basis& basis, const Parameters& parameters) {
    const Pce& pce = parameters.pce;
    const Date f_cierre = e.run.f_cierre;
    const Salaries salaries = daily_salaries(e, pmc, basis);
    const Money vlr_prm = working_daily_salary(e, pmc, basis, salaries);

    Line line{e, basis, ces_paga(e, basis, parameters, {})};
    line.sal_pro = Money{basis.monthly(vlr_prm) * basis.fct_jor};
    line.f_ini = basis.ley50 ? std::max({pce.f_ult_cons + 1, e.emp.fch_l50, e.emp.f_antiguedad}) : e.emp.f_antiguedad;
    line.f_ult_pag = line.fch_ctl_int;
    const int served = pmc.days(line.f_ini, f_cierre);
    line.dias_r = pmc.deducts_absences ? ausencias_empleado(e, basis, pce, salaries.window) : 0;
    line.dias_t_t = (basis.ley50 ? std::min(served, pmc.days_of_year()) : served) - line.dias_r;

    // A month's pay for each year of service: 30 days of salary for each 360.
    const Money vlr_cst_cns = line.dias_t_t * vlr_prm * basis.fct_jor / (legal::year_days / legal::month_days);
    const Date fch_pag_int = line.f_ini > line.fch_ctl_int ? line.f_ini : pce.f_ult_cons + 1;
    line.settle(vlr_cst_cns, months_of(days_360_month_end(fch_pag_int, f_cierre)), 2);
    line.cst_cau_ttl = Money{line.sal_pro / legal::year_days * line.dias_t_t};
    return line;
}

std::optional<Line> sigueemp(Employee& e, const Settings& pmc, const Parameters& parameters) {
    if (e.trace) e.trace(" FILTRO EMP ", e.run.employee_statement());
    if (pmc.npag) {
        e.trace(" Concepto no Liquidado  por S");
        return std::nullopt;
    }
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    if (!earns_severance(e)) return std::nullopt;
    const Basis basis = basis_in_cents(e, parameters, Spelling::plain);
    if (pmc.by_union && e.emp.rel_sindical != pmc.rel_sindical) return std::nullopt;

    Line line = calcular_dias_trabajados(e, pmc, basis, parameters);
    grab_ces(e, line);
    return line;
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
    const Trace trace{run.log, walk.trace.debug};
    trace(" Pmc:Pm2Ps1 ", run.variables.text(pmc("Pm2Ps1")), " Pmc:Pm2Ps2 ", run.variables.text(pmc("Pm2Ps2")),
          " tbc:Concepto ", run.concepto);
    trace(" FILTRO EMP ", run.employee_statement());

    Listing<Line> listing = report(run, parameters.pce, Spelling::plain);
    listing.text = sce01_text();
    run.consolidate(listing, walk, [&](Employee& e) { return sigueemp(e, settings, parameters); });
}
