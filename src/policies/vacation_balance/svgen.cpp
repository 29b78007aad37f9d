/*
 * Consolidates the vacation balance of each employee under the general rules and gives a listing
 * line for it. Settings, options and parameter rows are read once and shared by the whole run,
 * while every employee gets a Case of his own. set_up fixes its dates and leaving state, and
 * sigueemp then judges admission by them. For those to be liquidated, liquida builds salary,
 * service and accrual, deducts the vacations and hands the result to pagos. Those admitted for
 * payments alone go straight to pagos with an empty Liquidation.
 */
#include "policies/vacation_balance/svgen.h"

#include <algorithm>

#include "frame/currency.h"
#include "policies/common/system_variables.h"
#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/listings.h"
#include "policies/vacation_balance/policies.h"
#include "policies/vacation_balance/taken.h"

namespace vorta::vacation_balance::general {
namespace {

// Compared with the dialect of SPVGA this one takes "F" as a further payment letter and sets
// no_names_no_concept. svgen and svgen_also_writes share it, so they agree on the premium concept.
const Dialect dialect{
    .unknown_variables = {pmc("Pmc:BusConAnoAnt"), pmc("Pmc:CtrolAno")},
    .tipo_pag_letters = "MAF",
    .apropiacion_letters = "GHCP",
    .tp_prim_letters = "DVF",
    .no_names_no_concept = true,
};

/// "Pmc:ManejaSust" has no first day here: any leaving up to the date, of an earlier month too, is a substitution.
constexpr Date substitution_after{};

/// A variable in a field of `width`: its name, and what is stored cut to the width and filled with blanks.
std::string shown(const Settings& s, std::string_view label, const Declared& variable, std::size_t width) {
    // The width is used twice: to cut what is stored and to fill it up. A short value thus takes
    // as many places in the log as a long one.
    return concat(" ", label, " ", padded(s.stored(variable, width), width));
}
// Uses the declared name as the label. The form with its own label serves where the log spells the
// name differently, as with "pmc:RevAnoAntig".
std::string shown(const Settings& s, const Declared& variable, std::size_t width) {
    return shown(s, variable.declaration().name, variable, width);
}

/// The six rows that show the settings at the start of every employee. What they all share is put together once.
class ParameterRows {
public:
    // Everything that depends only on the run is joined here, because write is called for every
    // employee and the settings do not change between them. What belongs to an employee is added
    // in write.
    ParameterRows(const PolicyRun& run, const Settings& s, const Options& options)
        : filter_{concat(" FILTRADO EMP ", run.employee_statement())},
          payments_{concat(s[pmc("Pmc:BusPagAno")], shown(s, pmc("Pmc:Agrup_Cpt_VAC"), 4),
                           shown(s, pmc("Pmc:PagAnoACU"), 4), " Pmc:FiniAcu ", s.payments.fini_acu,
                           s[pmc("Pmc:DescDiaDef")], s[pmc("Pmc:ApropiaPosit")], " Pmc:FfinAcu ", s.salary.ffin_acu,
                           shown(s, pmc("Pmc:RevVacPar"), 5), shown(s, pmc("Pmc:ValPagoMes"), 5))},
          substitution_{concat(shown(s, pmc("Pmc:AntipoPrima"), 5), shown(s, pmc("Pmc:ManejaSust"), 5),
                               " LOC:F_INICONSOL ", substitution_after)},
          periods_{concat(" Pmc:NroPerAno ", s.service.nro_per_ano)},
          leavers_{concat(shown(s, pmc("Pmc:caldiasT"), 4), " Pmc:RevSalAnt ", padded(options.rev_sal_ant, 4),
                          shown(s, pmc("Pmc:CtrolRet"), 5), shown(s, pmc("Pmc:Revisa31"), 5),
                          s[pmc("Pmc:ConsolidadoMes")], shown(s, pmc("Pmc:Agrup_Cpt_Pag"), 20),
                          s[pmc("Pmc:MnjTablaImp")])},
          vacations_{concat(shown(s, pmc("Pmc:ExcVacExt"), 4), shown(s, pmc("Pmc:Validapagomes"), 4),
                            shown(s, pmc("Pmc:BuscarDiasReg"), 4), shown(s, pmc("Pmc:LiqFechaFinMes"), 5),
                            shown(s, pmc("Pmc:NewProcess"), 4), shown(s, "Pmc:RevAnoAntig", pmc("pmc:RevAnoAntig"), 5),
                            " Pmc:TIPOCONSOLIDADO ", options.tipo_consolidado,
                            shown(s, pmc("Pmc:Agrup_Cpt_PLiq"), 20))},
          leaver_days_{shown(s, pmc("Pmc:MostrarDiasRet"), 4)} {}

    // Writes straight to the log, not through c.trace. set_up calls it once the calendar has been
    // chosen, so the "Pmc:TipCld" shown is the one the case will use, but before the leaving is
    // judged.
    void write(const Case& c) const {
        RunLog& log = c.e.log;
        log(" IniciaCICLO Empleado ", c.emp.empleado, filter_);
        log(payments_);
        log(substitution_, " EMP:ESTADO ", c.emp.estado, " EMP:F_RETIRO ", c.emp.f_retiro, periods_);
        log(leavers_);
        log(vacations_);
        log(" Pmc:TipCld ", c.tip_cld, " NOM:CALENDARIO ", payroll_calendar(c), leaver_days_);
    }

private:
    std::string filter_, payments_, substitution_, periods_, leavers_, vacations_, leaver_days_;
};

// Moves the dates of the case to those of the payroll month when "Pmc:LiqFechaFinMes" asks for it.
// Under nothing the period stays blank, the dates are untouched and only the trace is written.
void run_to_period_end(Case& c) {
    Period period;
    if (c.pmc.liq_fecha_fin_mes != ToPeriodEnd::nothing) {
        // The month is looked up by the closing date. If it runs from 26 May to 25 June, f_inimes
        // becomes 26 May and f_finacu 25 June.
        period = payroll_month(c.e, c.f_cierre);
        c.f_inimes = period.from;
        c.f_finacu = period.to;
    }
    // Only this setting moves the calculation date too: in a payroll month that ends on 25 June,
    // f_consol and fch_fnl_cns both become 25 June.
    if (c.pmc.liq_fecha_fin_mes == ToPeriodEnd::everything) c.f_consol = c.fch_fnl_cns = period.to;
    trace_period_dates(c, period);
}

// Prepares the case for sigueemp. run_to_period_end must come before the two steps that judge the
// leaving, since it can move f_consol, and they should see the date that the computation will use.
void set_up(Case& c, const ParameterRows& parameter_rows) {
    const Emp& emp = c.emp;
    choose_union_section(c);
    choose_ley50_hire_date(c);
    default_to_payroll_calendar(c);
    parameter_rows.write(c);
    skip_hire_on_31st(c);
    run_to_period_end(c);
    apply_substitution(c, substitution_after);

    c.trace(" Validar Retiro posteriores Empleado ", emp.empleado, c.pmc[pmc("Pmc:CtrolRet")], " Fecha Consolidado ",
            c.f_consol, " EMP:ESTADO ", emp.estado, " EMP:F_RETIRO ", emp.f_retiro,
            " YEAR(EMP:F_RETIRO) & MONTH(EMP:F_RETIRO) ", emp.f_retiro.year_month(),
            " YEAR(LOC:F_CONSOL) & MONTH(LOC:F_CONSOL) ", c.f_consol.year_month());
    // The limit is the calculation date itself, not the end of its month: with f_consol on 15 June
    // a leaving on 16 June is already after it.
    ignore_leaving_after(c, c.f_consol);
    c.trace(" Despues de validar RetitoEmpleado ", emp.empleado, " Fecha Consolidado ", c.f_consol, " EMP:ESTADO ",
            emp.estado, " EMP:F_RETIRO ", emp.f_retiro);

    end_commercial_month(c);
    c.trace(" Inicia ANTES DE SIGUEEMP Empleado ", emp.empleado, " Fecha Consolidado ", c.f_cierre, " Fecha Calculos ",
            c.f_consol, " fecha cierre original ", c.f_cierre);
}

/// Pay is read for a batch at a time, when first asked for, so there is nothing here to take time.
void time_accumulated_pay(const Case& c, const Options& options) {
    if (!c.pmc.debug_all) return;
    // The clock is read once and serves as both start and end, so the time shown is zero.
    const Time now = c.e.run.now();
    c.e.log(" Inicia liq:CargaAcu ", options.carga_acu, " Antes    de Cargar ACU horaini$ ", now);
    c.e.log(" Despues liq:CargaAcu ", options.carga_acu, " Despues de Cargar ACU horaini$ ", now, " locHraFIN$ ", now,
            " tiempo = ", now - now);
    c.e.log(" GLO:ACUANOINI & GLO:ACUMESINI ", c.emp.f_antiguedad.year_month(), " emp:f_antiguedad ",
            c.emp.f_antiguedad);
}

// Gets the basic salary from the salary history as of f_consol.
double basic_of_salary_history(const Case& c) {
    const Hsl* hsl = c.e.drumo.o_cnshsl(c.emp, c.f_consol);
    // No history row counts as a salary of 0, and monthly_basic is still asked, so the employee's
    // own data can have a say before the check below.
    const double salario = hsl ? hsl->salario : 0;
    const double basic = c.e.drumo.monthly_basic(c.emp, salario);
    // An active employee must have a basic above zero; otherwise BadData names him and the salary
    // found. A leaver without one goes on with what there is.
    if (basic <= 0 && c.active())
        throw BadData{concat(" Revise ", c.emp.empleado, " ", c.emp.apellido, " Empleado sin Basico ", " HSL:SALARIO ",
                             salario, " GLO:HSLFCT ", 1)};
    c.trace(" Basico ", basic);
    return basic;
}

void trace_tax_table(const Case& c, double prom_mes, double salmin) {
    c.trace(" Buscar Tabla de Impuestos ", c.pmc.salary.tabla_imp, " Para salario ", prom_mes, " SALMIN$ ", salmin,
            " Vsy:SAL_MIN_LEGA ", c.e.run.vsy.sal_min_lega);
}

/// `tim` is the row found, if any.
void trace_tax_table_row(const Case& c, double prom_mes, double salmin, const Tim* tim) {
    const std::string& tabla = c.pmc.salary.tabla_imp;
    const double sal_min_lega = c.e.run.vsy.sal_min_lega;
    // With a row found, "Loc:PromMes" is the amount that will replace the average and "Salario$"
    // the average it was looked up with.
    if (tim)
        c.trace(" Loc:PromMes ", tim->var_imp_01, " TIM:Var_Imp_01 ", tim->var_imp_01, " Salario$ ", prom_mes,
                " FIJO# ", 1);
    else
        c.trace(" No liquidado por Valor de Tabla de Impuestos ", tabla, " no encontrado ", "Para salario ", prom_mes,
                " SALMIN$ ", salmin, " Vsy:SAL_MIN_LEGA ", sal_min_lega);
}

/// The salary that the tax table gives for an average of so many minimum salaries.
std::optional<double> tabla_impuestos(const Case& c, double prom_mes) {
    const std::string& tabla = c.pmc.salary.tabla_imp;
    // There are three ways to get nothing: the table is switched off, it has no name, or it has no
    // row for this salary. salary_of then keeps the average.
    if (!c.pmc.salary.mnj_tabla_imp) return std::nullopt;
    c.trace(" --POR TABLA IMPUESTO Pmc:TablaIMP ", tabla);
    if (tabla.empty()) return std::nullopt;

    // The table is searched by the number of minimum salaries, not by the amount: an average of
    // 3000 with a minimum of 1000 is looked up as 3.
    const double salmin = divide(prom_mes, c.e.run.vsy.sal_min_lega, "VSY:SAL_MIN_LEGA");
    trace_tax_table(c, prom_mes, salmin);
    const Tim* tim = c.e.drumo.o_tabimp(tabla, salmin);
    trace_tax_table_row(c, prom_mes, salmin, tim);
    if (!tim) return std::nullopt;
    // This is taken as a monthly salary as it stands and is not multiplied by the minimum again.
    return tim->var_imp_01;
}

void trace_daily_salary(const Case& c, const Payroll& payroll, const Salary& salary, bool fixed) {
    c.trace(" Promedio Dia ", salary.prom_dia, c.pmc[pmc("Pmc:DiasDivSlr")], " GLO:Dias_Vac ", payroll.dias_vac,
            " FIJO# ", fixed);
}

// Builds the salary in steps: basic, average, table, currency, then the daily figure. The table
// has to come before the currency, because it compares the average with the legal minimum salary.
Salary salary_of(const Case& c, const Payroll& payroll, const AverageWindow& window, const Absences& absences) {
    const SalarySettings& salary_settings = c.pmc.salary;
    Salary salary{.slr_bsc_mes = basic_of_salary_history(c)};
    if (salary_settings.sal_fijo <= 0) c.trace(" Glo:F_Cierre ", c.f_cierre, " dolares antes ");
    add_average(salary, c, window, absences);
    const std::optional<double> fijo = tabla_impuestos(c, salary.prom_mes);

    c.trace(" Glo:F_Cierre ", c.f_cierre, " dolares DESPUES ");
    // What is converted is the table's amount if there is one and otherwise the average. The
    // result replaces prom_mes, so the daily figure below is worked out from the converted salary.
    salary.prom_mes = cambiarmoneda(c.e.drumo, c.emp,
                                    {salary_settings.mnj_moneda, c.f_cierre, fijo.value_or(salary.prom_mes)}, c.trace);
    // A divisor above zero overrides the payroll's own rule: 3000 with a divisor of 30 gives 100 a
    // day. With zero or less, payroll.daily decides.
    salary.prom_dia = salary_settings.dias_div_slr > 0 ? salary.prom_mes / salary_settings.dias_div_slr
                                                       : payroll.daily(salary.prom_mes);
    trace_daily_salary(c, payroll, salary, fijo.has_value());
    return salary;
}

/// "Pmc:ExcVacExt" "U": each extralegal vacation granted stands for a year of service.
double dias_extralegales(const Case& c, double dia_ano) {
    // Additional rows are left out, since they would count the same grant twice, and the planned
    // departure must be after the hire date, not on it.
    const auto n_per = std::ranges::count_if(vacations_judged_by_the_walk(c), [&](const Vac& vac) {
        return is_extralegal(vac) && !is_additional(vac) && vac.planned_departure() > c.emp.f_antiguedad;
    });
    // Three such vacations with a dia_ano of 360 stand for 1080 days of service.
    const double dia_ttl = static_cast<double>(n_per) * dia_ano;
    c.trace("PorDiasExtralegales N_Per$ ", n_per);
    c.trace("Por Extralegales DiaTtl$ ", dia_ttl, " N_Per$ ", n_per, " DiaAno$ ", dia_ano);
    return dia_ttl;
}

// "LOC:FFINALD" appears three times in these rows: first as the calculation date, then after the
// leaving control, then as finally used.
void trace_service_end(const Case& c, Date controlled, Date ffinald) {
    c.trace(" LOC:FFINALD ", c.f_consol, " loc:f_consol ", c.f_consol, " EMP:F_RETIRO ", c.emp.f_retiro,
            c.pmc[pmc("Pmc:Retirados")], c.pmc[pmc("Pmc:CtrolRet")], " EMP:ESTADO ", c.emp.estado, " Pmc:TipCldVac ",
            c.tip_cld_vac, " Pmc:TipCld ", c.tip_cld, " FchIng$ ", c.emp.f_antiguedad);
    c.trace(c.pmc[pmc("Pmc:CtrolRet")], " LOC:FFINALD ", controlled);
    c.trace(" LOC:FFINALD ", ffinald, " EMP:F_RETIRO ", c.emp.f_retiro);
}

// Gives accrue the days of service. The end date is found in two steps, the leaving control first
// and service_end on its result, and the days by calendar are then passed on to dias_por_horas.
double service_days(const Case& c, const Payroll& payroll, double dia_ano) {
    const Date controlled = leaving_date_or(c, c.f_consol);
    const Date ffinald = service_end(c, controlled);
    trace_service_end(c, controlled, ffinald);

    const double by_calendar = calcular_dias_trabajados(c, ffinald);
    // Under this setting the vacations granted decide the service, so neither the calendar nor the
    // hours have any effect on the result.
    if (c.pmc.taken.exc_vac_ext == ExtralegalVacations::only) return dias_extralegales(c, dia_ano);
    return dias_por_horas(c, payroll, ffinald, by_calendar);
}

// Called before the running period is added, so "RPT:Dia_Sld_Emp" here is the balance without it.
void trace_days_by_period(const Case& c, const Accrual& accrual, const Listed& listed, const DaysByPeriod& by_period) {
    c.trace(" ");
    c.trace(" **Despues DiaVacR RPT:Dia_Sld_Emp ", listed.dia_sld_emp, " RPT:Dia_Ttl_Emp ", listed.dia_ttl_emp,
            " RPT:periodos ", listed.periodos, " Saldo$ ", by_period.saldo, " Pmc:Dias_Vac ", accrual.dias_vac,
            " DiaAno$ ", accrual.dia_ano);
}

void trace_running_period(const Case& c, const Accrual& accrual, const Listed& listed, const DaysByPeriod& by_period,
                          double running_period) {
    c.trace(" **SaldoDia$ ", running_period, " Saldo$ ", by_period.saldo, " DiaAno$ ", accrual.dia_ano,
            " Pmc:Dias_Vac ", accrual.dias_vac, " RPT:Dia_Sld_Emp ", listed.dia_sld_emp);
}

void trace_before_factor(const Case& c, const Liquidation& liq, const Listed& listed) {
    const Accrual& accrual = liq.accrual;
    c.trace(" xxxx Saldo antes del Pmc:FactPago ", c.pmc.service.fact_pago, "  RPT:Dia_Sld_Emp  ", listed.dia_sld_emp,
            " SldTtl$ ", accrual.sld_ttl, " DiaAno$ ", accrual.dia_ano, " Pmc:Dias_Vac ", accrual.dias_vac,
            c.pmc[pmc("Pmc:Redondeo")], " loc:PromDia ", liq.salary.prom_dia);
}

void trace_after_factor(const Case& c, const Listed& listed) {
    c.trace(" Despues de Pmc:FactPago ", c.pmc.service.fact_pago, "  RPT:Dia_Sld_Emp ", listed.dia_sld_emp);
    c.trace(" Saldo antes del redondeo  RPT:Dia_Sld_Emp  ", listed.dia_sld_emp);
}

/// The days of the line: each period's own under variable days, and the pending ones scaled by "Pmc:FactPago".
Listed pending_days(const Case& c, const Options& options, const Liquidation& liq, const DaysByPeriod& by_period) {
    const Accrual& accrual = liq.accrual;
    Listed listed = listed_days(c, accrual, 6);
    // Any type but 0 replaces both the total and the pending days with the sums that dia_vac_r
    // made period by period. With 0 the figures of listed_days stand.
    if (options.tipo_consolidado != 0) {
        listed.dia_ttl_emp = by_period.dia_ttl_emp;
        listed.dia_sld_emp = by_period.dia_sld_emp;
    }
    trace_days_by_period(c, accrual, listed, by_period);
    // Without a remainder above zero there is no running period to add, and the pending days stay
    // as they are.
    if (options.variable_days() && by_period.saldo > 0) {
        // The service that no vacation row accounts for is the period still running.
        const double running_period = by_period.saldo / accrual.dia_ano * accrual.dias_vac;
        // A remainder of 180 days in a year of 360, at 15 days of vacation a year, adds 7.5
        // pending days.
        listed.dia_sld_emp = round_to(listed.dia_sld_emp + running_period, 6);
        trace_running_period(c, accrual, listed, by_period, running_period);
    }
    trace_before_factor(c, liq, listed);
    // The factor comes after the running period, so that part is scaled too: 22.5 days with a
    // factor of 0.5 become 11.25. The total days are not scaled.
    listed.dia_sld_emp = round_to(listed.dia_sld_emp * c.pmc.service.fact_pago, 6);
    trace_after_factor(c, listed);
    return listed;
}

// Computes one employee and returns his line. Nothing is returned, and pagos is not reached, if
// the concept is not paid or accrue says no.
std::optional<Line> liquida(const Case& c, const Options& options) {
    const Payroll payroll = payroll_of(c);
    if (!concept_is_paid(c)) return std::nullopt;

    const AverageWindow window = average_window(c, WindowEnd::ffin_acu);
    time_accumulated_pay(c, options);
    const Absences absences = hallar_aus_enk(c, window, TotalAbsencesFrom::hire_date);

    // The accrual is made here, before accrue, because service_days needs its dia_ano for the call
    // below.
    Liquidation liq{.salary = salary_of(c, payroll, window, absences), .accrual = empty_accrual(c, payroll)};
    if (!accrue(liq.accrual, c, service_days(c, payroll, liq.accrual.dia_ano), absences, liq.salary))
        return std::nullopt;

    const Stopwatch stopwatch{c, "DiaVacR"};
    // Changes the accrual and also returns the days by period. pending_days needs both, so the
    // walk must be finished before the line is put together.
    const DaysByPeriod by_period = dia_vac_r(liq.accrual, c, options, payroll);
    // Stopped by hand, so the time covers the walk over the vacations and not the valuing and
    // writing that follow.
    stopwatch.stop();

    // The days are final before they are valued, so the value includes the running period and the
    // factor. The result is stored at once, since pag_prima on the next line reads it from liq.
    liq.listed = valued(c, liq, pending_days(c, options, liq, by_period), stored_value_decimals(c));
    liq.listed = liq.listed.with(pag_prima(c, liq, payroll));
    return pagos(liq, c, options);
}

// Called from begin after the settlements are loaded, so the time since run.started includes that
// loading.
void log_start(PolicyRun& run, const Settings& pmc, const Options& options) {
    const Time loaded = run.now();
    const std::string times =
        concat(" de Cargar locHraini$ ", run.started, " locHraFIN$ ", loaded, " tiempo = ", loaded - run.started);
    run.log(" Pmc:CargarCVRCpt ", padded(options.cargar_cvr_cpt, 4), " Descpues", times, " PMC:RevLiqAplaz ",
            padded(options.rev_liq_aplaz, 4));
    // The same times are written a second time, but only with debugging on.
    if (pmc.debug_all) run.log(" Despues", times);
    if (run.scope.qemp) run.log(" RECORDS(LOMB:QEMP) ", run.employee_count(), " Loc:FchFnlCns_O ", run.f_cierre);
}

}  // namespace

// Reads what this policy needs besides the family's settings. The variable read for cargar_cvr_cpt
// is "Pmc:CargarCVRCptVac", although log_start shows it under a shorter name.
Options::Options(PolicyRun& run)
    : new_process{run.variables.is(pmc("Pmc:NewProcess"), "S")},
      carga_acu{read_carga_acu(run)},
      cargar_cvr_cpt{run.drumo.leervsv(vsv("Pmc:CargarCVRCptVac"))},
      rev_liq_aplaz{read_rev_liq_aplaz(run)},
      rev_sal_ant{read_rev_sal_ant(run)},
      vac31{whole_int(run.drumo.number(vsv("VAC:DIA31")))},
      tipo_consolidado{whole_int(run.drumo.number(vsv("VAC:TIPOCONSOLIDADO")))} {}

}  // namespace vorta::vacation_balance::general

std::string vorta::svgen_also_writes(const ConceptVariables& v) {
    return vacation_balance::premium_concept(v, vacation_balance::general::dialect);
}

void vorta::svgen(PolicyRun& run) {
    using namespace vacation_balance;
    using namespace general;

    start_listing(run, "Svgen");
    const Settings pmc{run, dialect};
    Options options{run};
    // Built after the options, whose values it copies into its texts, and before the first
    // employee, for whom set_up already needs it.
    const ParameterRows parameter_rows{run, pmc, options};
    Listing<Line> listing = general_listing(run, "Ref - SvGEN");
    listing.layout.total_on_every_page = listing.layout.break_in_header = true;

    // A run limited to chosen employees follows the criteria's order; any other may fall back on
    // the order by concept.
    const Order order = run.scope.qemp ? run.criteria_order() : criteria_or_concept_order(run);
    // Left to consolidate to call. The settlements loaded here are part of the options given to
    // sigueemp, liquida and pagos, so no employee may be handled before it has run.
    const auto begin = [&] {
        options.settlements.load(run, options.rev_liq_aplaz, Trace{run.log, 0});
        log_start(run, pmc, options);
    };
    run.consolidate(listing, {order, TraceSwitch::for_all(run.variables), begin},
                    [&](Employee& e) -> std::optional<Line> {
                        // A new case for each employee: set_up changes its dates, and those
                        // changes must not reach the next one. The settings are shared and const.
                        Case c{e, pmc};
                        set_up(c, parameter_rows);
                        switch (sigueemp(c, options)) {
                            case Admission::liquidate: return liquida(c, options);
                            case Admission::payments_only: return pagos(Liquidation{}, c, options);
                            case Admission::skip: break;
                        }
                        // Reached when the employee is skipped, and gives the listing no line for
                        // him.
                        return std::nullopt;
                    });
    // Comes after consolidate has returned, so the total takes in every employee.
    log_total_time(run);
}
