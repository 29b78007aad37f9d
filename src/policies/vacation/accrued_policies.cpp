// SVA02 and SVAWE.

#include "policies/common/qualified.h"
#include "policies/common/routines.h"
#include "policies/vacation/accrued_days.h"
#include "policies/vacation/simple_policies.h"
#include "policies/vacation/simple_variables.h"

namespace vorta::vacation::simple {
namespace {

struct Line : Listed {
    using Listed::Listed;

    Date f_sal_p;  ///< This year's anniversary.
    Date f_sal_r;  ///< The last vacation taken.
    Date f_antiguedad;
    Rounded<0> dias_p;   ///< Days of service counted.
    Rounded<2> dias_v;   ///< The vacation days that they earn.
    Rounded<0> salario;  ///< A day's.
    Rounded<0> vacacion, prima;
};

Listing<Line> sva02_listing(Date f_consol) {
    Listing<Line> listing{.layout = layout("Ref - SVA02", f_consol,
                                           "#REPORT,AT(354,2292,8031,8198),PAPER(256,8500,11000)#DETAIL,AT(,,,146)"),
                          .columns =
                              {
                                  text("Empleado", &Line::empleado),
                                  text("Apellidos         Nombre", &Line::apenmb, "s30"),
                                  date("Programada", &Line::f_sal_p).under("Salida"),
                                  date("Real", &Line::f_sal_r).under("Salida"),
                                  amount("Prop", &Line::dias_p, "n-5").under("Dias"),
                                  amount("Vac", &Line::dias_v, "n-7.2").under("Dias"),
                                  amount("Salario\nBase", &Line::salario, "n-12"),
                                  amount("Vacacion", &Line::vacacion, "n-12").summed().under("Valor"),
                                  amount("Prima", &Line::prima, "n-10b").summed().under("Valor"),
                                  date("Fecha\nAntiguedad", &Line::f_antiguedad),
                              },
                          .groups = by_payroll};
    listing.layout.total_caption = "";
    return listing;
}

struct PayrollSettings {
    explicit PayrollSettings(const ConceptVariables& v) : has_premium{v.text(pmc("snoprima")).empty()} {}

    bool has_premium;
};

Date ultima_salida(Employee& e) {
    Date last;
    for (const Vac& vac : e.rows<Vac>())
        if (vac.estado == "3") last = vac.f_sal_r;
    return last;
}

/// The salary of a pay period.
double promedio_salario(Employee& e, const Settings& pmc, const Answers& loc, const Payroll& payroll) {
    const double basic = historia_salario(e, loc.f_consol);
    const Date start = Date::from_number(loc.f_consol.number() - pmc.vlr_1 * payroll.tnm.dias_p);
    const Period window{std::max(start, e.emp.f_antiguedad), loc.f_consol};
    if (loc.sal_p == SalaryKind::average)
        return daily_average(paid(e, pmc.agrup_cpt_ac, window), window) * payroll.tnm.dias_p;
    if (loc.sal_p == SalaryKind::average_by_hours)
        return std::max(basic, hourly_average(e, pmc, window) * payroll.hours_per_period());
    return basic;
}

/// A year's premium is so many days of salary ("D") or a fixed value ("V").
double yearly_premium(const Payroll& payroll, double daily_salary) {
    switch (payroll.premium) {
        case PremiumKind::days: return daily_salary * payroll.cnm.prim_vac;
        case PremiumKind::value: return payroll.cnm.prim_vac;
        case PremiumKind::none: break;
    }
    return 0;
}

std::optional<Line> sva02_rule(Employee& e, const Settings& pmc, const Qualified<PayrollSettings>& by_payroll,
                               const Answers& loc) {
    const Emp& emp = e.emp;
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    if (!in_service(emp, loc.f_consol)) return std::nullopt;
    const Payroll payroll = payroll_of(e, Wording::with_code);
    const Cnm& cnm = payroll.cnm;

    Line rpt{emp, nom_of(e, Wording::with_code)};
    rpt.f_antiguedad = emp.f_antiguedad;
    rpt.f_sal_p = anniversary(emp, loc.f_consol);
    rpt.f_sal_r = ultima_salida(e);
    const double d_ant = loc.anos_ant ? dias_anos_anteriores(e, cnm, loc, &Vac::f_sal_r, Trace{e.log, 0}) : 0;

    const double salary = promedio_salario(e, pmc, loc, payroll);
    if (salary <= 0) {
        // Not `BadData`: the corrections do not depend on the salary, and stand.
        e.error("empleado sin salario ", rpt.apenmb);
        return std::nullopt;
    }
    rpt.salario = salary / payroll.tnm.dias_p;

    // Absences come only off the earlier years.
    const double dia_ano = pmc.days_of_year(loc.f_consol);
    const double dia_aus = ausencias_empleado(e, payroll, loc.f_consol, AbsenceEnd::cut_at_date);
    const double dia_ant = std::max(0.0, d_ant / cnm.dias_vac * dia_ano - dia_aus);
    const int dias_p = days_since_anniversary(emp, pmc, loc.f_consol);
    rpt.dias_p = dias_p + dia_ant;
    rpt.dias_v = rpt.dias_p / dia_ano * cnm.dias_vac;
    rpt.vacacion = rpt.dias_v * rpt.salario;
    if (by_payroll[emp.tipo_nom + emp.clase_nom].has_premium && emp.rel_laboral != e.run.vsy.rel_salin)
        rpt.prima = yearly_premium(payroll, rpt.salario) * dias_p / dia_ano;
    return rpt;
}

/// `GLO:DIAS_VR`, the vacation days that the employee has accrued; nothing for one who is not in service.
std::optional<double> dias_acumulados(Employee& e, const Settings& pmc, const Answers& loc) {
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    if (!in_service(e.emp, loc.f_consol)) return std::nullopt;
    const Payroll payroll = payroll_of(e, Wording::bare);
    const double dias_vac = payroll.cnm.dias_vac;

    const Date f_sal = anniversary(e.emp, loc.f_consol);
    e.trace("f. consol ", loc.f_consol, " f antiguedad ", f_sal);
    const double d_ant = loc.anos_ant ? dias_anos_anteriores(e, payroll.cnm, loc, &Vac::f_sal_p, e.trace) : 0;
    if (loc.anos_ant) e.trace("busco periodos anteriores D_Ant$ ", d_ant);

    const double dia_ano = pmc.days_of_year(loc.f_consol);
    const int dias_p = days_since_anniversary(e.emp, pmc, loc.f_consol);
    const double dias_r = ausencias_empleado(e, payroll, loc.f_consol, AbsenceEnd::cut_at_date);
    const double dia_ant = d_ant / dias_vac * dia_ano - dias_r;
    e.trace("Dias año ", dia_ano, " dias_p$ ", dias_p, " dias_R$ ", dias_r, " Dias vacaciones ", dias_vac,
            " Dias anteriores ", dia_ant, " loc:f_consol ", loc.f_consol, " F_Sal$ ", f_sal);

    const double dias_vr = (dias_p + dia_ant) / dia_ano * dias_vac;
    e.trace("rpt:dias_p ", dias_p + dia_ant, " dias_p$ ", dias_p, " Dia_Ant$ ", dia_ant, " rpt:dias_v ", dias_vr,
            " CNM:Dias_Vac ", dias_vac, " GLO:dias_vr ", dias_vr);
    return dias_vr;
}

struct SvaweSettings : Settings {
    explicit SvaweSettings(const ConceptVariables& v)
        : Settings{v}, rev_anos_ant{v.number(pmc("Tnc:RevAnosAnt")) == 1}, debug{v.integer(pmc("Debug"))} {}

    bool rev_anos_ant;  ///< The days pending from earlier years count too.
    int debug;          ///< Its own switch of the trace, rather than "Pmc:Debug".
};

bool is_for_one_employee(const PolicyRun& run) {
    return run.scope.range && run.ctx.db.integer("SELECT COUNT(*) FROM EMP" + sql::where(run.scope.condition())) == 1;
}

}  // namespace
}  // namespace vorta::vacation::simple

void vorta::sva02(PolicyRun& run) {
    using namespace vacation::simple;
    const Answers loc = ask(run, Asker::sva02);
    const Settings pmc{run.variables};
    const Qualified<PayrollSettings> payrolls{run.variables, "Nm"};
    const Walk walk{Order::of_letters("N"), TraceSwitch::for_all(run.variables)};
    run.consolidate(sva02_listing(loc.f_consol), walk, [&](Employee& e) { return sva02_rule(e, pmc, payrolls, loc); });
}

void vorta::svawe(PolicyRun& run) {
    using namespace vacation::simple;
    if (!is_for_one_employee(run)) {
        run.tally.note = "SVAWE calcula los dias de un solo empleado: indique un rango de uno. No se cambio nada";
        return run.log(run.tally.note);
    }
    const SvaweSettings settings{run.variables};
    Answers loc = as_of_today(run);
    loc.anos_ant = settings.rev_anos_ant;

    const Listing<Listed> nothing_listed{.layout = {.title = "Consolidacion de Vacaciones"}};
    run.consolidate(nothing_listed, {.trace = {settings.debug}}, [&](Employee& e) {
        if (const std::optional<double> dias_vr = dias_acumulados(e, settings, loc)) {
            run.tally.note = concat("GLO:DIAS_VR ", *dias_vr);
            e.log("Empleado ", e.emp.empleado, " ", run.tally.note);
        }
        return std::optional<Listed>{};
    });
}
