#include "policies/vacation/simple_balance.h"

#include "policies/common/store.h"
#include "policies/vacation/simple_variables.h"
#include "policies/vacation_balance/taken.h"
#include "runtime/day_count.h"

namespace vorta::vacation::simple {
namespace {

void trace_case(const Case& c) {
    c.trace("EMP:EMPLEADO ", c.emp.empleado, " EMP:Jornada ", c.emp.jornada, " FctJrn$ ", c.payroll.fct_jrn, " F_Fin$ ",
            c.loc.f_consol, " DiaAno$ ", c.dia_ano);
}

void trace_basic(const Case& c, double salary, double hourly) {
    const Tnm& tnm = c.payroll.tnm;
    c.trace("FILTRO HSL ", c.e.last_statement());
    c.trace(" SlrBseLiq ", salary);
    c.trace("SlrBseLiq ", hourly, " SlrBscHra$ ", hourly * tnm.hrs_dia, " TNM:Dias_P ", tnm.dias_p, " TNM:Hrs_Dia ",
            tnm.hrs_dia);
}

/// `SlrBseLiq` as the salary history gives it: the basic salary per hour.
double basic_per_hour(const Case& c) {
    const double salary = historia_salario(c);
    const double hourly = salary / c.payroll.hours_per_period();
    trace_basic(c, salary, hourly);
    return hourly;
}

/// The window of the average: "sCPTVlr_1" days back from the date, but not before hiring.
Period average_window(const Case& c) {
    return {std::max(c.loc.f_consol - c.pmc.vlr_1, c.emp.f_antiguedad), c.loc.f_consol};
}

/// The pay of "sCPTAGRUP_CPT_AC" per hour of the window's days.
double over_days(const Case& c, double w_vlr, Period window) {
    return daily_average(w_vlr, window) / c.payroll.tnm.hrs_dia;
}

/// The average of kind "B", per hour.
struct Average {
    Period window;
    double w_vlr = 0;  ///< What "sCPTAGRUP_CPT_AC" paid in the window.
    double w_hrs = 0;  ///< The hours of "sCPTAGRUP_CPT_ah" in it.
    double per_hour = 0;
};

/// Per hour of "sCPTAGRUP_CPT_ah" when it has hours, else per hour of the window's days.
Average average_per_hour(const Case& c, Period window) {
    const double w_vlr = paid(c, c.pmc.agrup_cpt_ac, window);
    const double w_hrs = paid(c, c.pmc.agrup_cpt_ah, window, Measure::horas);
    return {window, w_vlr, w_hrs, w_hrs > 0 ? w_vlr / w_hrs : over_days(c, w_vlr, window)};
}

void trace_average(const Case& c, double basic, const Average& a) {
    c.trace("loc:sal_p B SlrBseLiq ", basic);
    c.trace("TIPO B scptAgrup_CPT_AC ", c.pmc.agrup_cpt_ac, " F_INI$ ", a.window.from, " F_FIN$ ", a.window.to,
            " w_Vlr$ ", a.w_vlr);
    c.trace("TIPO B scptAgrup_CPT_AH ", c.pmc.agrup_cpt_ah, " F_INI$ ", a.window.from, " F_FIN$ ", a.window.to,
            " w_Hrs$ ", a.w_hrs);
    c.trace("Dias_T_P$ ", average_days(a.window), " w_Vlr$ ", a.per_hour, " w_Hrs$ ", a.w_hrs, " SlrBseLiq ",
            basic + a.per_hour);
}

/// The salary base per hour, by the kind asked for: the basic salary plus the average, or an average alone.
double promedio_salario(const Case& c, double basic) {
    const Period window = average_window(c);
    if (c.loc.sal_p == SalaryKind::average_by_hours) return hourly_average(c, window);
    if (c.loc.sal_p == SalaryKind::average) return over_days(c, paid(c, c.pmc.agrup_cpt_ac, window), window);
    const Average average = average_per_hour(c, window);
    trace_average(c, basic, average);
    return basic + average.per_hour;
}

double absences(const Case& c) {
    const double dia_aus = ausencias_empleado(c, AbsenceEnd::its_own);
    c.trace("FILTRADO APE ", c.e.last_statement());
    c.trace("DiaAus$ ", dia_aus);
    return dia_aus;
}

void trace_service(const Case& c, int days, double dia_aus, double dia_ttl) {
    const Date to = c.loc.f_consol;
    c.trace("DiaVac# ", c.pmc.calendar.ends_on_30th() ? to.at_most_30th().day() : 0, " DiaTtl$ ", days,
            " loc:f_consol ", to, " FchIng$ ", c.emp.f_antiguedad, " DiaAus$ ", dia_aus);
    c.trace("DiaTtl$ MENOS AUSENCIAS ", dia_ttl, " DiaAus$ ", dia_aus, " SldTtl$ ", dia_ttl);
}

/// `DiaTtl$`: the days of service since hiring, less the absences.
double service_days(const Case& c, double dia_aus) {
    const Date hired = c.emp.f_antiguedad;
    const Date to = c.loc.f_consol;
    const int days = c.pmc.calendar.days(hired, to);
    const double dia_ttl = days - dia_aus;
    trace_service(c, days, dia_aus, dia_ttl);
    return dia_ttl;
}

/// From state "1" on, as a statement on `VAC.ESTADO >= '1'` selects them: by the code of the first character, so
/// that "1" to "3" and any letter take part and a blank or "0" does not.
bool from_state_1(const std::string& estado) {
    return !estado.empty() && static_cast<unsigned char>(estado.front()) >= '1';
}

bool takes_part(const Vac& vac, const BalanceDialect& dialect) {
    return dialect.only_this_employment ? from_state_1(vac.estado) : !vac.estado.empty();
}

/// Whether a vacation that takes part comes off the balance by the year of its departure: not before the first year
/// that counts, and not after the year of the date unless advances count.
bool in_counted_years(const Case& c, const BalanceDialect& dialect, const Advances& advances, const Vac& vac) {
    const int first_year = dialect.only_this_employment ? c.emp.f_antiguedad.year() : 0;
    const int year = vac.f_sal_r.year();
    return year >= first_year && (year <= c.loc.f_consol.year() || advances.later_years);
}

void trace_vacation(const Case& c, const Advances& advances, const Vac& vac, double sld_ttl) {
    c.trace(" ANO ", vac.ano, " ", pmc("Pmc:Anticipos").declaration().name, " ", advances.letter, " VAC:F_Sal_R ",
            vac.f_sal_r, " loc:f_consol ", c.loc.f_consol, " EMP:F_Antiguedad ", c.emp.f_antiguedad, " SldTtl$ ",
            sld_ttl);
}

void trace_taken(const Case& c, const Advances& advances, const Vac& vac, double sld_vac, double sld_ttl) {
    c.trace(" ANO ", vac.ano, " SldTtl$ ", sld_ttl, " VAC:Dias_T ", vac.dias_t, " VAC:Dias_Dinero ", vac.dias_dinero,
            " CNM:Dias_Vac ", c.payroll.cnm.dias_vac, " SldVac$ ", sld_vac, " DiaAno$ ", c.dia_ano, " VAC:F_Sal_R ",
            vac.f_sal_r, " loc:f_consol ", c.loc.f_consol, " ", pmc("Pmc:Anticipos").declaration().name, " ",
            advances.letter);
}

/// What the walk decides with in a row that takes part: the year of its departure. Where a row without a departure
/// would be left out, its days would be owed again.
void judge_departure(const BalanceDialect& dialect, const Vac& vac) {
    vac.flaws.judge("F_SAL_R");
    // SVA03 places a vacation by the year of its departure alone: days taken without one are owed again.
    if (dialect.only_this_employment) vacation_balance::require_placed(vac, vac.f_sal_r);
}

/// `SldTtl$`: the days of service that no vacation has used up. One vacation uses a year of them at most.
double vacaciones_tomadas(const Case& c, const BalanceDialect& dialect, const Advances& advances, double dia_ttl) {
    const std::span<const Vac> vacations = c.e.rows(vacations_judged_by_reader);
    c.trace("FILTRO VAC ", c.e.last_statement());
    double sld_ttl = dia_ttl;
    for (const Vac& vac : vacations) {
        if (!takes_part(vac, dialect)) continue;
        judge_departure(dialect, vac);
        trace_vacation(c, advances, vac, sld_ttl);
        if (!in_counted_years(c, dialect, advances, vac)) continue;
        for (const char* column : {"DIAS_T", "DIAS_DINERO"}) vac.flaws.judge(column);
        const double sld_vac = std::min((vac.taken_days() + vac.dias_dinero) / c.payroll.cnm.dias_vac, 1.0);
        sld_ttl -= sld_vac * c.dia_ano;
        trace_taken(c, advances, vac, sld_vac, sld_ttl);
    }
    c.trace("SldTtl$ FINAL ", sld_ttl);
    return sld_ttl;
}

void trace_pending(const Case& c, double dia_ttl, double sld_ttl, Rounded<0> slr_bse_liq, const Pending& p) {
    const Tnm& tnm = c.payroll.tnm;
    c.trace("RPT:Dia_Ttl_Emp ", p.dia_ttl_emp, " RPT:Dia_Sld_Emp ", p.dia_sld_emp, " RPT:Vlr_Sld_Emp ", p.vlr_sld_emp,
            " DiaTtl$ ", dia_ttl, " DiaAno$ ", c.dia_ano, " CNM:Dias_Vac ", c.payroll.cnm.dias_vac, " SldTtl$ ",
            sld_ttl, " RPT:Slr_Bse_Liq ", slr_bse_liq, " TNM:Hors_Por_Mes ", tnm.hors_por_mes, " TNM:Hrs_Dia ",
            tnm.hrs_dia);
}

/// The value is that of the pending days and of the base as the page shows them.
Pending value_balance(const Case& c, double dia_ttl, double sld_ttl, Rounded<0> slr_bse_liq) {
    const Tnm& tnm = c.payroll.tnm;
    const double dias_vac = c.payroll.cnm.dias_vac;
    const Rounded<2> dia_sld_emp = sld_ttl / c.dia_ano * dias_vac;
    const Pending pending{
        .dia_ttl_emp = dia_ttl / c.dia_ano * dias_vac,
        .dia_sld_emp = dia_sld_emp,
        .vlr_sld_emp = divide(dia_sld_emp * slr_bse_liq, tnm.hors_por_mes, "TNM:HORS_POR_MES") * tnm.hrs_dia,
    };
    trace_pending(c, dia_ttl, sld_ttl, slr_bse_liq, pending);
    return pending;
}

/// A year's premium is so many days of basic salary, worth what the days are as the page shows them, or a fixed
/// value. The integral salary earns none.
Premium premium_of(const Case& c, double sld_ttl, double daily_basic) {
    if (c.emp.rel_laboral == c.e.run.vsy.rel_salin) return {};
    const double accrued = sld_ttl / c.dia_ano * c.payroll.cnm.prim_vac;
    if (c.payroll.premium == PremiumKind::value) return {.vlr_prm_emp = accrued};
    if (c.payroll.premium != PremiumKind::days) return {};
    const Rounded<2> days = accrued;
    return {.dia_prm_emp = days, .vlr_prm_emp = days * daily_basic};
}

void trace_premium(const Case& c, double sld_ttl, double daily_basic, const Premium& p) {
    const Cnm& cnm = c.payroll.cnm;
    c.trace("CNM:Tp_Prim ", cnm.tp_prim, " RPT:Dia_Prm_Emp ", p.dia_prm_emp, " SldTtl$ ", sld_ttl, " DiaAno$ ",
            c.dia_ano, " CNM:Prim_Vac ", cnm.prim_vac, " RPT:Dia_Prm_Emp ", p.dia_prm_emp, " SlrBscHra$ ", daily_basic);
}

Premium value_premium(const Case& c, double sld_ttl, double daily_basic) {
    const Premium premium = premium_of(c, sld_ttl, daily_basic);
    trace_premium(c, sld_ttl, daily_basic, premium);
    return premium;
}

}  // namespace

bool left_in_earlier_year(const Emp& emp, Date f_consol) {
    if (!emp.estado.empty()) return emp.f_retiro.year() < f_consol.year();
    return emp.f_jubilado && emp.f_jubilado.year() < f_consol.year();
}

Accrual accrual_of(const Case& c, const BalanceDialect& dialect, const Advances& advances) {
    const Tnm& tnm = c.payroll.tnm;
    trace_case(c);
    const double basic = basic_per_hour(c);
    const double per_hour = promedio_salario(c, basic);
    if (per_hour <= 0) throw BadData{"empleado sin salario " + padded(c.emp.apenmb(), 30)};
    const Rounded<0> slr_bse_liq = per_hour * tnm.hors_por_mes * (dialect.factor_in_base ? c.payroll.fct_jrn : 1);

    const double dia_aus = absences(c);
    const double dia_ttl = service_days(c, dia_aus);
    const double sld_ttl = vacaciones_tomadas(c, dialect, advances, dia_ttl);
    const Pending pending = value_balance(c, dia_ttl, sld_ttl, slr_bse_liq);
    const Premium premium = value_premium(c, sld_ttl, basic * tnm.hrs_dia);

    // The final settlement pays off whoever leaves: only the days accrued stay.
    if (c.emp.f_retiro || c.emp.f_jubilado) return {slr_bse_liq, dia_aus, {.dia_ttl_emp = pending.dia_ttl_emp}, {}};
    return {slr_bse_liq, dia_aus, pending, premium};
}

BalanceLine balance_line(const Case& c, const Nom& nom, const Accrual& accrual, double vlr_pag_emp) {
    BalanceLine line{c.emp, nom};
    line.slr_bse_liq = accrual.slr_bse_liq;
    line.dia_ttl_emp = accrual.pending.dia_ttl_emp;
    line.dia_sld_emp = accrual.pending.dia_sld_emp;
    line.vlr_sld_emp = accrual.pending.vlr_sld_emp;
    line.dia_prm_emp = accrual.premium.dia_prm_emp;
    line.vlr_prm_emp = accrual.premium.vlr_prm_emp;
    line.vlr_pag_emp = vlr_pag_emp;
    return line;
}

}  // namespace vorta::vacation::simple
