// Whom the premium policies consolidate, and their balance.

#include "policies/vacation/premium.h"
#include "policies/vacation_balance/balance_row.h"
#include "policies/vacation_balance/taken.h"

namespace vorta::vacation_premium {
namespace {

// Returns whether the employee belongs to the run and leaves the details in the case: `inretiro`
// tells whether he counts as already gone, and `standing` becomes `leaver` only in that case. An
// employee admitted with `inretiro` false keeps the standing he came with.
bool admit_leaver(Case& c, const Variant& variant) {
    const Date left_on = c.emp.f_retiro;
    const Date fctrol_ret = c.pmc.leavers.fctrol_ret;
    c.trace(" EMP:F_Retiro ", left_on, " < Pmc:FctrolRet ", fctrol_ret, " Year(EMP:F_Retiro) ", left_on.year(),
            " Year(loc:f_consol) ", c.f_consol.year());
    const Retirados retirados = c.pmc.leavers.retirados;
    if (!left_recently(c) || !variant.leaver_letters.has(retirados)) return false;

    constexpr RetiradosLetters in_force_when_left{"PEN"};
    // With a cut-off of 30 June and a departure on 10 July, "P", "E" and "N" treat the employee as
    // still in force; under any other letter he is a leaver already.
    c.inretiro = !in_force_when_left.has(retirados) || left_on <= c.f_consol;
    c.trace(" Empleado ", c.emp.empleado, " Fecha Retiro ", left_on, " Fecha Calculos ", c.f_consol, " INRETIRO# ",
            c.inretiro);
    if (!c.inretiro) return true;

    // Under "P" and "N" a leaver belongs to the run for the rest of the year, under the others for the month.
    constexpr RetiradosLetters for_the_year{"PN"};
    // For a departure on 10 March and a cut-off of 30 June of the same year, "P" compares equal
    // years and matches, while "W" compares March with June and does not.
    const auto key = [&](Date date) { return for_the_year.has(retirados) ? date.year() : date.year_month(); };
    c.trace(" Empleado Retirado ", c.emp.empleado, " loc:AnoMesC ", key(c.f_consol), " loc:AnoMesR ", key(left_on));
    c.standing = Standing::leaver;
    // When "Pmc:FctrolRet" holds a date, the year or month need not match; `left_recently` has
    // already had its say above.
    return fctrol_ret || key(c.f_consol) == key(left_on);
}

/// `lies_ahead`, with the row's dates in the trace.
bool is_advance(const Case& c, const Vac& vac, Date departure) {
    c.trace(c.pmc[pmc("Pmc:ConsVacDinero")], " VACF_Sal_R  ", departure, " VAC:F_Sal_R ", vac.f_sal_r, " VAC:F_ID ",
            vac.f_id);
    c.trace(c.pmc[pmc("Pmc:Anticipos")], " Fecha de salida real  ", departure, " fecha de consolidación ", c.f_consol,
            " Vac:ano ", vac.ano, c.pmc[pmc("Pmc:ValFecSalRea")], " EMP:F_Antiguedad ", c.emp.f_antiguedad);
    return lies_ahead(c, departure);
}

/// Under "Pmc:SaldoPer" "P" any day taken uses up a whole period.
void take_ordinary(Accrual& accrual, const Case& c, const Vac& vac) {
    // Each field is judged just before it is first used, so a flaw in the days or dates of a row
    // that the next check passes over is not judged here.
    vac.flaws.judge("DIAS_P");
    if (!vac.indiad.empty() || vac.dias_p <= 0) return;
    judge_days_taken(c, vac);
    require_departure_or_payment(vac);
    c.trace(" ", VacationShown{vac});
    const Date departure = departure_or_payment(vac);
    if (is_advance(c, vac, departure) || departure < c.emp.f_antiguedad) return;
    const double days = days_taken(c, vac);
    // With periods of 15 days, a vacation of 8 days uses up 1 period under "P" and 8/15, about
    // 0.53, otherwise. Zero days use up nothing either way.
    if (c.pmc.taken.saldo_per)
        take(accrual, c, vac, days > 0 ? 1 : 0);
    else
        take(accrual, c, vac, days / accrual.dias_vac);
}

void take_second_of_year(Accrual& accrual, const Case& c, const Vac& vac) {
    vac.flaws.judge("CNS");
    if (vac.cns != 2) return;
    judge_days_taken(c, vac);
    require_departure_or_payment(vac);
    const bool dated_by_payment = c.pmc.taken.cons_vac_dinero == InMoney::dated;
    // The real departure is judged only when it alone decides the date; when money is dated by its
    // payment, `departure_or_payment` chooses.
    if (!dated_by_payment) vac.flaws.judge("F_SAL_R");
    const Date departure = dated_by_payment ? departure_or_payment(vac) : vac.f_sal_r;
    if (is_advance(c, vac, departure) || before_hiring(c, departure)) return;
    take(accrual, c, vac, days_taken(c, vac) / period_days(c, accrual));
}

// Takes the periods used up off `accrual`, which must already be accrued, because the rows' days
// are divided by its period length. The discount of `descontar_dias_definitiva` comes once, after
// all the rows.
void dia_vac_r(Accrual& accrual, const Case& c, const Payroll& payroll, RowsTaken rows) {
    // A row is judged only where the walk takes it: its planned date only names the periods in the listing.
    for (const Vac& vac : vacations_judged_by_the_walk(c))
        if (planned_or_paid(vac)) (rows == RowsTaken::ordinary ? take_ordinary : take_second_of_year)(accrual, c, vac);
    descontar_dias_definitiva(accrual, c, payroll);
}

void trace_year_cap(const Case& c, const Variant& variant, const YearCap& cap, const Accrual& accrual) {
    if (!long_trace(c, variant)) return;
    const int ano = c.f_cierre.year();
    c.trace(std::string(23, ' '));
    c.trace(" -Pmc:MnjTopeAno ", c.pmc.stored(pmc("Pmc:MnjTopeAno"), 5), c.pmc[pmc("Pmc:AnoTope")], " Pmc:DiasTope ",
            cap.dias_tope, " Pmc:Dias_Vac ", accrual.dias_vac, " LOC:ANO ", ano, " YEAR(GLO:F_CIERRE) ", ano);
}

void trace_cap_years(const Case& c, double new_years, double pending) {
    c.trace(" Años con el nuevos dias ", new_years, c.pmc[pmc("Pmc:AnoTope")], " Año vac ", c.f_cierre.year(),
            " Periodos Prima ", pending);
}

void trace_cap_periods(const Case& c, double pending, double complete, double older, double newer) {
    c.trace(" Periodo Prima ", pending, " entero ", complete, " Decimal ", pending - complete);
    c.trace(" Periodo Prima ant ", older, " periodo prima nuevo ", newer);
}

void trace_capped_days(const Case& c, const YearCap& cap, const Accrual& accrual, const Listed& listed, double older,
                       double newer) {
    c.trace(" RPT:Dia_Ttl_Emp ", listed.dia_ttl_emp, " DiaTtl$ ", accrual.dia_ttl, " DiaAno$ ", accrual.dia_ano,
            " Periodo Prima ant ", older, " Pmc:DiasTope ", cap.dias_tope, " periodo prima nuevo ", newer,
            " Pmc:Dias_Vac ", accrual.dias_vac);
    c.trace(" RPT:Dia_Sld_Emp ", listed.dia_sld_emp, " Periodo Prima ant ", older, " Pmc:DiasTope ", cap.dias_tope,
            " periodo prima nuevo ", newer, " Pmc:Dias_Vac ", accrual.dias_vac);
}

/// The days of the line when the periods before a year were worth fewer days than the concept's: the `older` of the
/// pending periods are worth "Pmc:DiasTope" days each, the `newer` the concept's.
Listed manejotopeano(const Case& c, const Variant& variant, const YearCap& cap, const Accrual& accrual, Listed listed) {
    trace_year_cap(c, variant, cap, accrual);
    // The line keeps its days when the cap is switched off, has no days, or equals the concept's
    // days, since both kinds of period would then be worth the same.
    if (!cap.mnj_tope_ano || cap.dias_tope <= 0 || cap.dias_tope == accrual.dias_vac) return listed;

    const double new_years = c.f_cierre.year() - cap.ano_tope;
    const double pending = accrual.pending_periods();
    trace_cap_years(c, new_years, pending);
    // Fewer pending periods than years under the new days means that all of them are new, and the
    // line already values them at the concept's days. Rounding keeps floating-point noise from
    // deciding a tie.
    if (new_years > round_to(pending, 9)) return listed;

    // Without the rounding, 2.9999999999 pending periods would count as 2 complete ones and one
    // older period would pass for a newer one.
    const double complete = whole(round_to(pending, 9));
    const double older = complete - new_years;
    // The fraction of a period goes to the newer ones. With a first new year of 2018, a closing
    // year of 2020 and 3.5 periods pending, `new_years` is 2, `complete` 3, `older` 1 and `newer`
    // 2.5.
    const double newer = pending - older;
    trace_cap_periods(c, pending, complete, older, newer);

    // Periods already used up are valued at the old days. Continuing with 6 periods in total, 20
    // new days and 15 old ones: the total is 2.5 * 20 + 3.5 * 15 = 102.5, the balance 2.5 * 20 + 1
    // * 15 = 65, and the cancelled days 37.5.
    listed.dia_ttl_emp = newer * accrual.dias_vac + (accrual.periods() - newer) * cap.dias_tope;
    listed.dia_sld_emp = round_to(newer * accrual.dias_vac + older * cap.dias_tope, 2);
    // Replaces the figure set by `liquida`, so that total, balance and cancelled days still agree
    // after the cap.
    listed.dias_cancel = listed.dia_ttl_emp - listed.dia_sld_emp;
    trace_capped_days(c, cap, accrual, listed, older, newer);
    return listed;
}

}  // namespace

// A blank year switches the cap off even with "S", because `manejotopeano` subtracts that year
// from the closing year.
YearCap::YearCap(const ConceptVariables& v)
    : mnj_tope_ano{v.is(pmc("Pmc:MnjTopeAno"), "S") && !v.text(pmc("Pmc:AnoTope")).empty()},
      ano_tope{v.number(pmc("Pmc:AnoTope"))},
      dias_tope{v.integer(pmc("Pmc:DiasTope"))} {}

Admission sigueemp(Case& c, const Variant& variant) {
    return admit(
        c, [&](Case& leaver) { return admit_leaver(leaver, variant); }, accumulation_end(c, variant),
        HiredOn31st::as_hired);
}

// Builds the result in stages that depend on each other: the salary, the periods accrued with it,
// the periods that vacations use up, the days of the line, and last their value. It returns
// nothing when the concept is not paid or when `accrue` refuses the employee.
std::optional<Liquidation> liquida(const Case& c, const Variant& variant, const YearCap& cap) {
    const Payroll payroll = payroll_of(c);
    if (!concept_is_paid(c)) return std::nullopt;

    const AverageWindow window = average_window(c, WindowEnd::f_consol);
    const Absences absences = hallar_aus_enk(c, window, TotalAbsencesFrom::average_window);

    Liquidation liq{.salary = basic_salary(c, window.fch_fin_acm)};
    add_average(liq.salary, c, window, absences);
    // Placed between the two averages, so that the daily average starts from the salary already
    // converted.
    if (variant.converts_currency) salario_otra_moneda(liq.salary, c);
    add_daily_average(liq.salary, c, payroll);

    Accrual& accrual = liq.accrual;
    accrual = empty_accrual(c, payroll);
    if (!accrue(accrual, c, calcular_dias_trabajados(c, service_end(c, c.f_consol)), absences, liq.salary))
        return std::nullopt;
    dia_vac_r(accrual, c, payroll, variant.rows_taken);

    Listed listed = listed_days(c, accrual, 2);
    listed.dias_cancel = listed.cancelados * accrual.dias_vac;  // From the periods as listed, not as counted.
    const Trace trace = long_trace(c, variant);
    trace(" Saldo despues ", accrual.sld_ttl, " DiaAno$ ", accrual.dia_ano, " Pmc:Dias_Vac ", accrual.dias_vac,
          " RPT:Dia_Sld_Emp ", listed.dia_sld_emp, " RPT:Dia_Ttl_Emp ", listed.dia_ttl_emp, " loc:PromDia ",
          liq.salary.prom_dia);
    // The cap is applied before `valued`, so the amounts follow the capped days.
    liq.listed = valued(c, liq, manejotopeano(c, variant, cap, accrual, listed));
    // A separate step, because `pag_prima` receives the whole `liq` and must find the valued line
    // in it.
    liq.listed = liq.listed.with(pag_prima(c, liq, payroll, variant.value_premium_days));
    return liq;
}

}  // namespace vorta::vacation_premium
