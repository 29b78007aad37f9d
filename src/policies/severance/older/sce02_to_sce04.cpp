// SCE02, SCE03 and SCE04 are one rule. `Variant` names all that tells them apart.

#include "policies/common/qualified.h"
#include "policies/common/routines.h"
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
    const ConceptVariable* f_1 = &pmc("Fecha_1");
    std::optional<Device::Font> font;  ///< Proposed for the report.
    MovesDate moves_date = MovesDate::no;
    bool lists_balances = false;        ///< The report shows balances instead of interest.
    bool settings_per_payroll = false;  ///< "cpn:Pm1Ps4" and "cpn:N_Var_Sys".
    bool own_basic_window = false;      ///< The basic salary is added up from "F_iniag" to "F_finag".
    bool rounds_absences = false;       ///< And multiplies them by the part-time factor, where the others divide.
    bool resets_grace = false;          ///< A first salary, with none before it, is not a recent change.
    bool c_is_commercial = false;       ///< "Pm1Ps3" "C" counts 30/360, as "P" does.
    bool factor_in_salary = false;      ///< The part-time factor scales the average salary, not the severance.
    bool any_membership = false;        ///< Belonging to the concept's group is enough, whatever the value.
    bool admits_by_hire_date = false;   ///< Before "Pmc:EmpSenaLey50" replaces it.
    bool traces_pay = false;            ///< Under the severance concept's own "Pmc:Debug".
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
    PayrollSettings(const ConceptVariables& v, const ConceptVariable& pm1ps4, const ConceptVariable& n_var_sys)
        : averages_only_extra{v.is(pm1ps4, "E")}, n_var_sys{v.integer(n_var_sys)} {}

    bool averages_only_extra;  ///< Under "P", the average applies only with extra pay or a recent change.
    int n_var_sys;             ///< The numbered system variable below which a salary has a transport allowance.
};

/// Read on the severance concept.
struct Settings {
    Settings(const ConceptVariables& v, const Variant& variant)
        : vlr_1{v.integer(pmc("Vlr_1"))},
          vlr_2{v.integer(pmc("Vlr_2"))},
          f_1{v.date(*variant.f_1)},
          agrup_cpt_ah{v.text(pmc("Agrup_Cpt_AH"))},
          agrup_cpt_ac{v.text(pmc("Agrup_Cpt_AC"))},
          agrup_cpt_ba{v.text(pmc("Agrup_Cpt_BA"))},
          agrup_cpt_bh{v.text(pmc("Agrup_Cpt_BH"))},
          basic_window{v.date(pmc("F_iniag")), v.date(pmc("F_finag"))},
          uses_previous_salary{v.is(pmc("Pm1Ps2"), "C")},
          basic_from_pay{v.is(pmc("Pm1Ps3"), "P")},
          commercial{basic_from_pay || (variant.c_is_commercial && v.is(pmc("Pm1Ps3"), "C"))},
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
    bool commercial;
    PayrollSettings all_payrolls;
    Qualified<PayrollSettings> by_payroll;
    Qualified<UnionSettings> by_union;
};

/// One employee's salary.
class SalaryRule {
public:
    SalaryRule(Employee& e, const Variant& variant, const Settings& pmc, const UnionSettings& crs, const Basis& basis,
               const Cpt& cpt)
        : e_{e},
          variant_{variant},
          pmc_{pmc},
          crs_{crs},
          cpn_{variant.settings_per_payroll ? pmc.by_payroll[e.emp.tipo_nom + e.emp.clase_nom] : pmc.all_payrolls},
          basis_{basis},
          cpt_{cpt},
          window_{std::max(e.run.f_cierre - pmc.vlr_1, e.emp.f_antiguedad), crs.f_top_acm},
          slr_bsc_mes_{basis.slr_bsc_mes + (has_transport_allowance(e, basis, cpn_.n_var_sys) ? pmc.vlr_2 : 0)} {}

    /// The daily basic salary that is stored, and that the surcharge is taken on.
    Money daily_basic() const {
        if (!pmc_.basic_from_pay) return basis_.daily(slr_bsc_mes_);
        return basis_.daily(Money{total(pmc_.agrup_cpt_bh, variant_.own_basic_window ? pmc_.basic_window : window_)});
    }

    Money daily_average() const {
        if (crs_.tipo_sal == UnionSalary::basic) return basis_.daily(slr_bsc_mes_);
        const Money hours = total(pmc_.agrup_cpt_ah, window_, Measure::horas);
        trace_total(" Horas Acumuladas ", hours);
        const Basic basic = cambio_salario();
        const bool at_least_basic = crs_.tipo_sal == UnionSalary::at_least_basic;

        if (!pmc_.basic_from_pay) {
            const Money pay = total(outside_group() ? pmc_.agrup_cpt_ba : pmc_.agrup_cpt_ac, window_);
            trace_total(" Valores Acumuladas ", pay);
            return at_least_basic ? std::max(a_day_of(pay, hours), basic.slr_bsc_dia) : a_day_of(pay, hours);
        }
        const bool recent = e_.run.f_cierre < basic.fch_ult_aum;
        if (cpn_.averages_only_extra && !recent && Money{total(pmc_.agrup_cpt_ba, window_)} <= 0)
            return basic.slr_bsc_dia;
        const Money average = a_day_of(total(pmc_.agrup_cpt_ac, window_), hours);
        return at_least_basic && !recent && !cpn_.averages_only_extra ? std::max(average, basic.slr_bsc_dia) : average;
    }

private:
    struct Basic {
        Money slr_bsc_dia;
        Date fch_ult_aum;  ///< Until this day the last change is recent.
    };

    Basic cambio_salario() const {
        const Basic current{basis_.daily(slr_bsc_mes_), basis_.fch_ult_slr + crs_.dias_chg_sal};
        return pmc_.uses_previous_salary && e_.run.f_cierre < current.fch_ult_aum ? salario_anterior(current) : current;
    }

    /// The salary before the last change. It comes without transport allowance or part-time factor.
    Basic salario_anterior(Basic basic) const {
        if (variant_.resets_grace) basic = {basis_.slr_bsc_prd / basis_.tnm.dias_p, Date{}};
        for (const Hsl& row : e_.rows<Hsl>())
            if (row.f_aumento < basis_.fch_ult_slr) basic = {row.salario / basis_.tnm.dias_p, row.f_aumento};
        return basic;
    }

    /// `grupo_promedio`.
    bool outside_group() const {
        return !cpt_.grupo.empty() && std::ranges::none_of(e_.rows<Ogr>(), [&](const Ogr& row) {
            return row.grupo == cpt_.grupo && (variant_.any_membership || row.valor == cpt_.valor_grupo);
        });
    }

    double total(const std::string& grouping, Period window, Measure measure = Measure::valor) const {
        return e_.drumo.o_salpro(e_.emp, grouping, window.from, window.to, measure);
    }

    Money a_day_of(Money pay, Money hours) const {
        return divide(pay, hours, "horas de Agrup_Cpt_AH") * basis_.tnm.hrs_dia;
    }

    void trace_total(const char* label, double value) const {
        if (variant_.traces_pay)
            e_.trace("Empleado ", e_.emp.empleado, label, value, " del Loc:FchIniCns ", window_.from,
                     " al Loc:FchFnlCns ", window_.to);
    }

    Employee& e_;
    const Variant& variant_;
    const Settings& pmc_;
    const UnionSettings& crs_;
    const PayrollSettings& cpn_;
    const Basis& basis_;
    const Cpt& cpt_;
    Period window_;
    Money slr_bsc_mes_;  ///< With the transport allowance.
};

void count_days(Employee& e, const Variant& variant, const Settings& pmc, const Basis& basis, const Pce& pce,
                Line& line) {
    const Date start = period_start(e.emp, basis, pce);
    const double hours = absence_hours(e, basis.tnm, {start, line.f_liq});
    line.dias_r = variant.rounds_absences ? round_to(hours / basis.tnm.hrs_dia * basis.fct_jor)
                                          : whole_absence_days(hours, basis);
    line.f_ini = std::max(start, pmc.f_1);
    const int days = pmc.commercial ? days_360_month_end(line.f_ini, line.f_liq) : days_actual(line.f_ini, line.f_liq);
    line.dias_t_t = days - line.dias_r;
}

/// `ces_ant_l50`, last year's severance under Ley 50, went to the fund: it counts as paid this year.
void intereses_cesantias(const Variant& variant, double vlr_cst_cns, Date fch_pag_int, double ces_ant_l50, Line& line) {
    line.ces_pag_act = Money{line.ces_pag_act + ces_ant_l50};
    line.settle(vlr_cst_cns, months_of(days_360_month_end(fch_pag_int, line.f_liq)), 2);
    if (!variant.lists_balances) {
        line.ces_con_cau = Money{line.ces_con_cau + ces_ant_l50};
        return;
    }
    line.ces_con_cau = line.ces_cau_act;
    line.ces_con_pag = Money{line.ces_con_pag - line.ces_pag_act};
    line.ces_pag_act = Money{line.ces_pag_act - ces_ant_l50};
}

Line calculo_cesantias(Employee& e, const Variant& variant, const Settings& pmc, const UnionSettings& crs,
                       const Basis& basis, const Parameters& parameters) {
    const Pce& pce = parameters.pce;
    Line line{e, basis, ces_paga(e, basis, parameters, {.shows_ley50_annual = true})};
    if (line.ces_con_ant >= 1) line.f_ult_pag = line.fch_ctl_int;
    count_days(e, variant, pmc, basis, pce, line);

    const SalaryRule salary{e, variant, pmc, crs, basis, parameters.cpt};
    Money slr_prm_dia = salary.daily_average();
    line.slr_bsc_mes = salary.daily_basic();
    if (crs.por_exceso > 0) slr_prm_dia += line.slr_bsc_mes / crs.por_exceso;
    line.sal_pro = Money{basis.monthly(slr_prm_dia) * (variant.factor_in_salary ? basis.fct_jor : 1)};

    const double accrued = divide(line.sal_pro * line.dias_t_t, pce.divisor, "PCE:DIVISOR");
    line.cst_cau_ttl = Money{accrued};
    const Money vlr_cst_cns = accrued * (variant.factor_in_salary ? 1 : basis.fct_jor);
    const Date fch_pag_int = pce.f_ult_cons < e.emp.f_antiguedad ? e.emp.f_antiguedad : line.fch_ctl_int + 1;
    intereses_cesantias(variant, vlr_cst_cns, fch_pag_int, basis.ley50 ? line.ces_con_ant : 0, line);
    return line;
}

bool admit(Employee& e, const Variant& variant, const std::string& emp_sena_ley50) {
    if (variant.admits_by_hire_date && !earns_severance(e)) return false;
    apply_emp_sena_ley50(e, emp_sena_ley50);
    return variant.admits_by_hire_date || earns_severance(e);
}

void consolidate(PolicyRun& run, const Variant& variant) {
    Parameters parameters{run, StartMessages::of(variant.spelling)};
    const Settings settings{parameters.variables, variant};
    if (settings.vlr_1 <= 0) throw Refused{concat("Falta definir los dias del Año en ", variant.vlr_1_name)};
    const std::string emp_sena_ley50 = run.variables.text(pmc("Pmc:EmpSenaLey50"));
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
        Line line = calculo_cesantias(e, variant, settings, crs, basis, parameters);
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
    .f_1 = &pmc("F_1"),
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
    .c_is_commercial = true,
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
