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

/// What a concept says of each payroll.
struct PayrollSettings {
    explicit PayrollSettings(const ConceptVariables& v) : has_premium{v.text(pmc("snoprima")).empty()} {}

    bool has_premium;  ///< "snoprima" is blank.
};

/// How SVA02 and SVAWE tell apart the steps that they share.
struct AccruedDialect {
    Wording wording;
    Departure departure;  ///< A vacation whose departure is after the last payment does not come off earlier years.
    bool traces_steps;
};

constexpr AccruedDialect sva02_dialect{Wording::with_code, {&Vac::f_sal_r, "F_SAL_R", false}, false};
constexpr AccruedDialect svawe_dialect{Wording::bare, {&Vac::f_sal_p, "F_SAL_P", true}, true};

/// The departure of the last vacation taken. It is only shown, so one that cannot be read is shown empty.
Date ultima_salida(const Case& c) {
    Date last;
    for (const Vac& vac : c.e.rows(vacations_judged_by_reader))
        if (vac.estado == "3") last = vac.f_sal_r;
    return last;
}

/// The salary of a pay period. "sCPTVlr_1" counts pay periods here.
double promedio_salario(const Case& c) {
    const Tnm& tnm = c.payroll.tnm;
    const double basic = historia_salario(c);
    const Date start = Date::from_number(c.loc.f_consol.number() - c.pmc.vlr_1 * tnm.dias_p);
    const Period window{std::max(start, c.emp.f_antiguedad), c.loc.f_consol};
    if (c.loc.sal_p == SalaryKind::average)
        return daily_average(paid(c, c.pmc.agrup_cpt_ac, window), window) * tnm.dias_p;
    if (c.loc.sal_p == SalaryKind::average_by_hours)
        return std::max(basic, hourly_average(c, window) * c.payroll.hours_per_period());
    return basic;
}

/// The days of service that SVA02 counts, and the vacation days that they earn, in whole and in hundredths as the
/// page shows them.
struct Days {
    int dias_p;          ///< Since the anniversary.
    Rounded<0> counted;  ///< With those of earlier years.
    Rounded<2> dias_v;
};

/// Absences come only off the earlier years.
Days sva02_days(const Case& c, double d_ant) {
    const double dia_aus = ausencias_empleado(c, AbsenceEnd::cut_at_date);
    const double dia_ant = std::max(0.0, earlier_service(c, d_ant, dia_aus));
    const int dias_p = days_since_anniversary(c);
    const Rounded<0> counted = dias_p + dia_ant;
    return {dias_p, counted, vacation_days(c, counted)};
}

/// A year's premium is so many days of salary or a fixed value.
double yearly_premium(const Payroll& payroll, double daily_salary) {
    switch (payroll.premium) {
        case PremiumKind::days: return daily_salary * payroll.cnm.prim_vac;
        case PremiumKind::value: return payroll.cnm.prim_vac;
        case PremiumKind::none: break;
    }
    return 0;
}

/// A day's salary and what the days are worth at it, as the page shows them.
struct Value {
    Rounded<0> salario, vacacion, prima;
};

/// The premium counts the days since the anniversary only, and is for a payroll that has one and for other than the
/// integral salary.
Value sva02_value(const Case& c, double salary, const Days& days, bool has_premium) {
    const Rounded<0> salario = salary / c.payroll.tnm.dias_p;
    const bool earns = has_premium && c.emp.rel_laboral != c.e.run.vsy.rel_salin;
    return {.salario = salario,
            .vacacion = days.dias_v * salario,
            .prima = earns ? yearly_premium(c.payroll, salario) * days.dias_p / c.dia_ano : 0};
}

Line sva02_line(const Case& c, const Nom& nom, Date f_sal_p, Date f_sal_r, const Days& days, const Value& value) {
    Line line{c.emp, nom};
    line.f_sal_p = f_sal_p;
    line.f_sal_r = f_sal_r;
    line.f_antiguedad = c.emp.f_antiguedad;
    line.dias_p = days.counted;
    line.dias_v = days.dias_v;
    line.salario = value.salario;
    line.vacacion = value.vacacion;
    line.prima = value.prima;
    return line;
}

std::optional<Line> sva02_rule(Employee& e, const Settings& pmc, const Qualified<PayrollSettings>& by_payroll,
                               const Answers& loc) {
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    if (!in_service(e.emp, loc.f_consol)) return std::nullopt;
    const Case c{e, pmc, loc, sva02_dialect.wording, sva02_dialect.traces_steps};

    const Nom& nom = nom_of(e, sva02_dialect.wording);
    const Date f_sal_p = anniversary(c);
    const Date f_sal_r = ultima_salida(c);
    const double d_ant = loc.anos_ant ? dias_anos_anteriores(c, sva02_dialect.departure) : 0;

    const double salary = promedio_salario(c);
    if (salary <= 0) {
        // Not `BadData`: the corrections do not depend on the salary, and stand.
        e.error("empleado sin salario ", c.emp.apenmb());
        return std::nullopt;
    }
    const Days days = sva02_days(c, d_ant);
    const Value value = sva02_value(c, salary, days, by_payroll[c.emp.tipo_nom + c.emp.clase_nom].has_premium);
    return sva02_line(c, nom, f_sal_p, f_sal_r, days, value);
}

void trace_earlier(const Case& c, Date f_sal, int dias_p, double dias_r, double dia_ant) {
    c.trace("Dias año ", c.dia_ano, " dias_p$ ", dias_p, " dias_R$ ", dias_r, " Dias vacaciones ",
            c.payroll.cnm.dias_vac, " Dias anteriores ", dia_ant, " loc:f_consol ", c.loc.f_consol, " F_Sal$ ", f_sal);
}

void trace_dias_vr(const Case& c, int dias_p, double dia_ant, double dias_vr) {
    c.trace("rpt:dias_p ", dias_p + dia_ant, " dias_p$ ", dias_p, " Dia_Ant$ ", dia_ant, " rpt:dias_v ", dias_vr,
            " CNM:Dias_Vac ", c.payroll.cnm.dias_vac, " GLO:dias_vr ", dias_vr);
}

/// `GLO:DIAS_VR`, the vacation days that the employee has accrued; nothing for one who is not in service.
std::optional<double> dias_acumulados(Employee& e, const Settings& pmc, const Answers& loc) {
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    if (!in_service(e.emp, loc.f_consol)) return std::nullopt;
    const Case c{e, pmc, loc, svawe_dialect.wording, svawe_dialect.traces_steps};

    const Date f_sal = anniversary(c);
    c.trace("f. consol ", loc.f_consol, " f antiguedad ", f_sal);
    const double d_ant = loc.anos_ant ? dias_anos_anteriores(c, svawe_dialect.departure) : 0;
    if (loc.anos_ant) c.trace("busco periodos anteriores D_Ant$ ", d_ant);

    const int dias_p = days_since_anniversary(c);
    const double dias_r = ausencias_empleado(c, AbsenceEnd::cut_at_date);
    const double dia_ant = earlier_service(c, d_ant, dias_r);
    trace_earlier(c, f_sal, dias_p, dias_r, dia_ant);
    const double dias_vr = vacation_days(c, dias_p + dia_ant);
    trace_dias_vr(c, dias_p, dia_ant, dias_vr);
    return dias_vr;
}

struct SvaweSettings : Settings {
    explicit SvaweSettings(const ConceptVariables& v)
        : Settings{v, CalendarReader::accrued_vacation},
          rev_anos_ant{v.number(pmc("Tnc:RevAnosAnt")) == 1},
          debug{v.integer(pmc("Debug"))} {}

    bool rev_anos_ant;  ///< The days pending from earlier years count too.
    int debug;          ///< Its own switch of the trace, rather than "Pmc:Debug".
};

/// Neither keeps a balance, so they copy no date of the employee's row into one: they ask only whether he is in
/// service, by his state and pension date, and the Ley 50 date where "Pmc:EmpSenaLey50" counts seniority from it.
constexpr std::string_view unread_columns[] = {"F_RETIRO", "FCH_L50", "F_ULT_SALAR"};

bool is_for_one_employee(const PolicyRun& run) {
    return run.scope.range && run.ctx.db.integer("SELECT COUNT(*) FROM EMP" + sql::where(run.scope.condition())) == 1;
}

}  // namespace
}  // namespace vorta::vacation::simple

void vorta::sva02(PolicyRun& run) {
    using namespace vacation::simple;
    const Answers loc = ask(run, Asker::sva02);
    const Settings pmc{run.variables, CalendarReader::accrued_vacation};
    const Qualified<PayrollSettings> payrolls{run.variables, "Nm"};
    const Walk walk{.order = Order::of_letters("N"),
                    .trace = TraceSwitch::for_all(run.variables),
                    .unread_columns = unread_columns};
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
    run.consolidate(nothing_listed, {.trace = {settings.debug}, .unread_columns = unread_columns}, [&](Employee& e) {
        if (const std::optional<double> dias_vr = dias_acumulados(e, settings, loc)) {
            run.tally.note = concat("GLO:DIAS_VR ", *dias_vr);
            e.log("Empleado ", e.emp.empleado, " ", run.tally.note);
        }
        return std::optional<Listed>{};
    });
}
