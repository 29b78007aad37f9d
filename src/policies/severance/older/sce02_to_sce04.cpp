// SCE02, SCE03 and SCE04 are one rule. `Variant` names all that tells them apart.

#include "policies/common/qualified.h"
#include "policies/common/routines.h"
#include "policies/severance/history.h"
#include "policies/severance/older/line.h"
#include "policies/severance/older/policies.h"
#include "policies/severance/older/variables.h"
#include "runtime/day_count.h"

namespace vorta::severance::older {
namespace {

struct Variant {
    const char* proceso;
    Spelling spelling;
    const char* vlr_1_name = "Valor_1";  ///< As its message calls it.
    Declared f_1 = pmc("Fecha_1");       ///< No day before it is counted.
    std::optional<Device::Font> font;    ///< Proposed for the report.
    MovesDate moves_date = MovesDate::no;
    bool lists_balances = false;        ///< The report shows balances instead of interest.
    bool settings_per_payroll = false;  ///< "cpn:Pm1Ps4" and "cpn:N_Var_Sys".
    bool own_basic_window = false;      ///< The basic salary is added up from "F_iniag" to "F_finag".
    bool rounds_absences = false;       ///< And multiplies them by the part-time factor, where the others divide.
    bool resets_grace = false;          ///< A first salary, with none before it, is not a recent change.
    CalendarReader pm1ps3 = CalendarReader::sce02_sce03;  ///< How "Pm1Ps3" names the count of the days.
    bool factor_in_salary = false;     ///< The part-time factor scales the average salary, not the severance.
    bool any_membership = false;       ///< Belonging to the concept's group is enough, whatever the value.
    bool admits_by_hire_date = false;  ///< Before "Pmc:EmpSenaLey50" replaces it.
    bool traces_pay = false;           ///< Under the severance concept's own "Pmc:Debug".
};

/// "Tipo_Sal": the daily salary that SCE02 to SCE04 take.
enum class UnionSalary {
    average,         ///< Any letter but these.
    basic,           ///< "B"
    at_least_basic,  ///< "M": the average, or the basic salary when that is more.
};

struct UnionSettings {
    explicit UnionSettings(const ConceptVariables& v)
        : rel_sindical{v.text(pmc("Rel_Sindical"))},
          tipo_sal{meaning(v.code(pmc("Tipo_Sal")), {{"B", UnionSalary::basic}, {"M", UnionSalary::at_least_basic}},
                           UnionSalary::average)},
          f_top_acm{v.date(pmc("F_Top_Acm"))},
          por_exceso{v.number(pmc("Por_Exceso")) / 100},
          dias_chg_sal{v.integer(pmc("Dias_Chg_Sal"))} {}

    std::string rel_sindical;  ///< A union relation is consolidated only if this names it.
    UnionSalary tipo_sal;
    Date f_top_acm;     ///< Last day of the average.
    double por_exceso;  ///< When above 0, the basic salary divided by it is added.
    int dias_chg_sal;   ///< For how long a salary change is recent.
};

/// SCE03 reads them per payroll, as the "cpn:" variables under the qualifier "NM"; the others, plain.
struct PayrollSettings {
    explicit PayrollSettings(const ConceptVariables& v) : PayrollSettings{v, pmc("cpn:Pm1Ps4"), pmc("cpn:N_Var_Sys")} {}
    PayrollSettings(const ConceptVariables& v, const Declared& pm1ps4, const Declared& n_var_sys)
        : averages_only_extra{v.is(pm1ps4, "E")}, n_var_sys{v.integer(n_var_sys)} {}

    bool averages_only_extra;  ///< Under "P", the average applies only with extra pay or a recent change.
    int n_var_sys;             ///< The numbered system variable below which a salary has a transport allowance.
};

/// Read on the severance concept.
struct Settings {
    Settings(const ConceptVariables& v, const Variant& variant)
        : vlr_1{v.integer(pmc("Vlr_1"))},
          vlr_2{v.integer(pmc("Vlr_2"))},
          f_1{v.date(variant.f_1)},
          agrup_cpt_ah{v.text(pmc("Agrup_Cpt_AH"))},
          agrup_cpt_ac{v.text(pmc("Agrup_Cpt_AC"))},
          agrup_cpt_ba{v.text(pmc("Agrup_Cpt_BA"))},
          agrup_cpt_bh{v.text(pmc("Agrup_Cpt_BH"))},
          basic_window{v.date(pmc("F_iniag")), v.date(pmc("F_finag"))},
          uses_previous_salary{v.is(pmc("Pm1Ps2"), "C")},
          basic_from_pay{v.is(pmc("Pm1Ps3"), "P")},
          calendar{read_calendar(variant.pm1ps3, v.code(pmc("Pm1Ps3")))},
          all_payrolls{v, pmc("Pm1Ps4"), pmc("N_Var_Sys")},
          by_payroll{v, "NM"},
          by_union{v, "RS"} {}

    int vlr_1;                 ///< Days that the average looks back.
    int vlr_2;                 ///< The transport allowance, a month.
    Date f_1;                  ///< No day before it is counted.
    std::string agrup_cpt_ah;  ///< The hours that divide the pay.
    std::string agrup_cpt_ac;  ///< The pay that is averaged.
    std::string agrup_cpt_ba;  ///< That of employees outside the concept's group; under "P", the extra pay.
    std::string agrup_cpt_bh;  ///< Under "P", the pay that stands for the basic salary.
    Period basic_window;
    bool uses_previous_salary;  ///< After a recent change.
    bool basic_from_pay;        ///< "Pm1Ps3" is "P".
    Calendar calendar;          ///< Of the days: months of 30 under "P", or in SCE04 "C" too.
    PayrollSettings all_payrolls;
    Qualified<PayrollSettings> by_payroll;
    Qualified<UnionSettings> by_union;
};

/// One employee's case under SCE02, SCE03 or SCE04: set up and gated by `consolidate`, and only read from then on.
struct Case {
    Case(Employee& e, const Variant& variant, const Settings& pmc, const UnionSettings& crs,
         const Parameters& parameters, const Basis& basis)
        : e{e},
          variant{variant},
          pmc{pmc},
          crs{crs},
          cpn{variant.settings_per_payroll ? pmc.by_payroll[e.emp.tipo_nom + e.emp.clase_nom] : pmc.all_payrolls},
          parameters{parameters},
          basis{basis},
          f_cierre{e.run.f_cierre},
          window{std::max(f_cierre - pmc.vlr_1, e.emp.f_antiguedad), crs.f_top_acm} {}

    Employee& e;
    const Variant& variant;
    const Settings& pmc;
    const UnionSettings& crs;    ///< Of the employee's union relation.
    const PayrollSettings& cpn;  ///< Of the employee's payroll, or the concept's own.
    const Parameters& parameters;
    const Basis basis;
    const Date f_cierre;
    const Period window;  ///< Of the average.

    double total(const std::string& grouping, Period period, Measure measure = Measure::valor) const {
        return e.drumo.o_salpro(e.emp, grouping, period.from, period.to, measure);
    }
};

/// The days that earn severance.
struct Days {
    Date f_ini;           ///< The first of them.
    double dias_r = 0;    ///< Of absence, taken off.
    double dias_t_t = 0;  ///< Counted.
};

Days count_days(const Case& c) {
    const Basis& basis = c.basis;
    const Date start = period_start(c.e.emp, basis, c.parameters.pce);
    const double hours = absence_hours(c.e, basis.tnm, {start, c.f_cierre});
    const double dias_r = c.variant.rounds_absences ? round_to(hours / basis.tnm.hrs_dia * basis.fct_jor)
                                                    : whole_absence_days(hours, basis);
    const Date f_ini = std::max(start, c.pmc.f_1);
    const int days = c.pmc.calendar.days(f_ini, c.f_cierre);
    return {f_ini, dias_r, days - dias_r};
}

/// The daily basic salary, and until when its last change is recent.
struct Basic {
    Money slr_bsc_dia;
    Date fch_ult_aum;  ///< Until this day the last change is recent.
};

/// The salary before the last change. It comes without transport allowance or part-time factor.
Basic salario_anterior(const Case& c, Basic basic) {
    const Basis& basis = c.basis;
    if (c.variant.resets_grace) basic = {basis.slr_bsc_prd / basis.tnm.dias_p, Date{}};
    const std::span<const Hsl> rows = c.e.rows<Hsl>();
    const Hsl* before = nullptr;
    for (const Hsl& row : rows)
        if (row.f_aumento < basis.fch_ult_slr) before = &row;
    if (!before) return basic;
    require_one_salary(rows, *before);
    return {before->salario / basis.tnm.dias_p, before->f_aumento};
}

Basic cambio_salario(const Case& c, Money slr_bsc_mes) {
    const Basic current{c.basis.daily(slr_bsc_mes), c.basis.fch_ult_slr + c.crs.dias_chg_sal};
    if (c.pmc.uses_previous_salary && c.f_cierre < current.fch_ult_aum) return salario_anterior(c, current);
    return current;
}

/// `grupo_promedio`.
bool outside_group(const Case& c) {
    const Cpt& cpt = c.parameters.cpt;
    return !cpt.grupo.empty() && std::ranges::none_of(c.e.rows<Ogr>(), [&](const Ogr& row) {
        return row.grupo == cpt.grupo && (c.variant.any_membership || row.valor == cpt.valor_grupo);
    });
}

Money a_day_of(const Case& c, Money pay, Money hours) {
    return divide(pay, hours, "horas de Agrup_Cpt_AH") * c.basis.tnm.hrs_dia;
}

void trace_total(const Case& c, const char* label, double value) {
    if (c.variant.traces_pay)
        c.e.trace("Empleado ", c.e.emp.empleado, label, value, " del Loc:FchIniCns ", c.window.from,
                  " al Loc:FchFnlCns ", c.window.to);
}

/// `slr_bsc_mes` is the basic salary a month, with the transport allowance.
Money daily_average(const Case& c, Money slr_bsc_mes) {
    const Settings& pmc = c.pmc;
    if (c.crs.tipo_sal == UnionSalary::basic) return c.basis.daily(slr_bsc_mes);
    c.e.drumo.require_hours_paid_alike(c.e.emp, pmc.agrup_cpt_ah, c.window.from, c.window.to);
    const Money hours = c.total(pmc.agrup_cpt_ah, c.window, Measure::horas);
    trace_total(c, " Horas Acumuladas ", hours);
    const Basic basic = cambio_salario(c, slr_bsc_mes);
    const bool at_least_basic = c.crs.tipo_sal == UnionSalary::at_least_basic;

    if (!pmc.basic_from_pay) {
        const Money pay = c.total(outside_group(c) ? pmc.agrup_cpt_ba : pmc.agrup_cpt_ac, c.window);
        trace_total(c, " Valores Acumuladas ", pay);
        const Money average = a_day_of(c, pay, hours);
        return at_least_basic ? std::max(average, basic.slr_bsc_dia) : average;
    }
    const bool recent = c.f_cierre < basic.fch_ult_aum;
    if (c.cpn.averages_only_extra && !recent && Money{c.total(pmc.agrup_cpt_ba, c.window)} <= 0)
        return basic.slr_bsc_dia;
    const Money average = a_day_of(c, c.total(pmc.agrup_cpt_ac, c.window), hours);
    const bool raised_to_basic = at_least_basic && !recent && !c.cpn.averages_only_extra;
    return raised_to_basic ? std::max(average, basic.slr_bsc_dia) : average;
}

/// The daily basic salary that is stored, and that the surcharge is taken on.
Money daily_basic(const Case& c, Money slr_bsc_mes) {
    const Settings& pmc = c.pmc;
    if (!pmc.basic_from_pay) return c.basis.daily(slr_bsc_mes);
    return c.basis.daily(Money{c.total(pmc.agrup_cpt_bh, c.variant.own_basic_window ? pmc.basic_window : c.window)});
}

/// The salaries of the employee, as stored.
struct Salary {
    Money slr_bsc_dia;  ///< The basic salary, a day's, as stored.
    Money slr_prm_dia;  ///< The average, a day's, with the surcharge.
    Money sal_pro;      ///< The average, a month's.
};

Salary salary_of(const Case& c) {
    const Basis& basis = c.basis;
    const bool allowance = has_transport_allowance(c.e, basis, c.cpn.n_var_sys);
    const Money slr_bsc_mes = basis.slr_bsc_mes + (allowance ? c.pmc.vlr_2 : 0);
    const Money average = daily_average(c, slr_bsc_mes);
    const Money slr_bsc_dia = daily_basic(c, slr_bsc_mes);
    const Money slr_prm_dia = c.crs.por_exceso > 0 ? Money{average + slr_bsc_dia / c.crs.por_exceso} : average;
    return {slr_bsc_dia, slr_prm_dia, basis.monthly(slr_prm_dia) * (c.variant.factor_in_salary ? basis.fct_jor : 1)};
}

/// The history as listed, and what is owed.
struct Listed {
    Paid paid;
    Settlement owed;
};

/// SCE03 and SCE04 count the fund as accrued too.
Listed with_interest(const Paid& paid, Settlement owed, double ces_ant_l50) {
    owed.ces_con_cau = Money{owed.ces_con_cau + ces_ant_l50};
    return {paid, owed};
}

/// SCE02 lists the payments of earlier years apart from those of this one, which leave out the fund.
Listed as_balances(const Paid& paid, Settlement owed, double ces_ant_l50) {
    owed.ces_con_cau = owed.ces_cau_act;
    Paid listed = paid;
    listed.ces_con_pag = Money{paid.ces_con_pag - paid.ces_pag_act};
    listed.ces_pag_act = Money{paid.ces_pag_act - ces_ant_l50};
    return {listed, owed};
}

/// `ces_ant_l50`, last year's severance under Ley 50, went to the fund: it counts as paid this year.
Listed intereses_cesantias(const Case& c, const Paid& paid, double vlr_cst_cns, Date fch_pag_int) {
    const double ces_ant_l50 = c.basis.ley50 ? paid.ces_con_ant : 0;
    Paid with_fund = paid;
    with_fund.ces_pag_act = Money{paid.ces_pag_act + ces_ant_l50};
    const Settlement owed =
        settle(with_fund, vlr_cst_cns, months_of(interest_days.days(fch_pag_int, c.f_cierre)), 2, c.f_cierre);
    return c.variant.lists_balances ? as_balances(with_fund, owed, ces_ant_l50)
                                    : with_interest(with_fund, owed, ces_ant_l50);
}

Line calculo_cesantias(const Case& c) {
    const Pce& pce = c.parameters.pce;
    const Paid paid = ces_paga(c.e, c.basis, c.parameters, {.shows_ley50_annual = true});
    const Days days = count_days(c);
    const Salary salary = salary_of(c);

    const double accrued = divide(salary.sal_pro * days.dias_t_t, pce.divisor, "PCE:DIVISOR");
    const Money vlr_cst_cns = accrued * (c.variant.factor_in_salary ? 1 : c.basis.fct_jor);
    const Date fch_pag_int =
        interest_start(pce.f_ult_cons < c.e.emp.f_antiguedad ? c.e.emp.f_antiguedad : paid.fch_ctl_int + 1, days.f_ini);
    const Listed listed = intereses_cesantias(c, paid, vlr_cst_cns, fch_pag_int);

    return line_of(c.e, c.basis, listed.paid,
                   {.f_ini = days.f_ini,
                    .dias_t_t = days.dias_t_t,
                    .dias_r = days.dias_r,
                    .sal_pro = salary.sal_pro,
                    .slr_bsc_mes = salary.slr_bsc_dia,
                    .cst_cau_ttl = Money{accrued},
                    .f_ult_pag = paid.ces_con_ant >= 1 ? paid.fch_ctl_int : Date{}},
                   listed.owed);
}

bool admit(Employee& e, const Variant& variant, const Ley50Seniority& emp_sena_ley50) {
    require_ley50_by_run(e);
    if (variant.admits_by_hire_date && !earns_severance(e)) return false;
    apply_emp_sena_ley50(e, emp_sena_ley50);
    return variant.admits_by_hire_date || earns_severance(e);
}

void consolidate(PolicyRun& run, const Variant& variant) {
    Parameters parameters{run, StartMessages::of(variant.spelling)};
    const Settings settings{parameters.variables, variant};
    if (settings.vlr_1 <= 0) throw Refused{concat("Falta definir los dias del Año en ", variant.vlr_1_name)};
    const Ley50Seniority emp_sena_ley50{run.variables.text(pmc("Pmc:EmpSenaLey50"))};
    run.o_getdev(variant.proceso, variant.font);

    Walk walk = parameters.walk(run, variant.moves_date);
    walk.order = Order::of_letters("N,L");
    walk.trace = TraceSwitch::for_all(variant.traces_pay ? parameters.variables : run.variables);
    const Listing<Line> listing =
        variant.lists_balances ? balance_report(run, parameters.pce) : report(run, parameters.pce, variant.spelling);

    run.consolidate(listing, walk, [&](Employee& e) -> std::optional<Line> {
        if (!admit(e, variant, emp_sena_ley50)) return std::nullopt;
        const Basis basis = basis_in_cents(e, parameters, variant.spelling);
        const UnionSettings& crs = settings.by_union[e.emp.rel_sindical];
        if (crs.rel_sindical != e.emp.rel_sindical) return std::nullopt;
        const Line line = calculo_cesantias(Case{e, variant, settings, crs, parameters, basis});
        grab_ces(e, line);
        return line;
    });
}

const Variant second{
    .proceso = "Sce02",
    .spelling = Spelling::plain,
    .moves_date = MovesDate::yes,
    .lists_balances = true,
};

const Variant third{
    .proceso = "Sc03",
    .spelling = Spelling::damaged,
    .f_1 = pmc("F_1"),
    .font = Device::Font{"MS Serif", 7},
    .settings_per_payroll = true,
    .own_basic_window = true,
    .rounds_absences = true,
    .resets_grace = true,
};

const Variant fourth{
    .proceso = "Sce04",
    .spelling = Spelling::accented,
    .vlr_1_name = "Vlr_1",
    .resets_grace = true,
    .pm1ps3 = CalendarReader::sce04,
    .factor_in_salary = true,
    .any_membership = true,
    .admits_by_hire_date = true,
    .traces_pay = true,
};

}  // namespace
}  // namespace vorta::severance::older

void vorta::sce02(PolicyRun& run) { severance::older::consolidate(run, severance::older::second); }
void vorta::sce03(PolicyRun& run) { severance::older::consolidate(run, severance::older::third); }
void vorta::sce04(PolicyRun& run) { severance::older::consolidate(run, severance::older::fourth); }
