// SPVGA: whom it consolidates, and their balance.

#include "policies/vacation_balance/spvga.h"

#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/listings.h"
#include "policies/vacation_balance/policies.h"
#include "policies/vacation_balance/taken.h"
#include "runtime/legal.h"

namespace vorta::vacation_balance::with_premium {
namespace {

// Settings in the run and premium_concept in spvga_also_writes are both given this one dialect, so
// the two read the concept's variables by the same letters.
const Dialect dialect{
    .unknown_variables = {pmc("DebugAll"), pmc("Pmc:LiqFechaFinMes"), pmc("Pmc:Validapagomes")},
    .tipo_pag_letters = "MA",
    .apropiacion_letters = "GHCP",
    .tp_prim_letters = "DVF",
};

// set_up calls this before apply_substitution and ignore_leaving_after, so the EMP:ESTADO and
// EMP:F_RETIRO shown here are the ones those two steps start from.
void trace_settings(const Case& c, const Options& options) {
    const Settings& s = c.pmc;
    c.trace(s[pmc("Pmc:BusPagAno")], s[pmc("Pmc:Agrup_Cpt_VAC")], s[pmc("Pmc:PagAnoACU")], " Pmc:FiniAcu ",
            s.payments.fini_acu, s[pmc("Pmc:DescDiaDef")], s[pmc("Pmc:ApropiaPosit")], " Pmc:FfinAcu ",
            s.salary.ffin_acu, s[pmc("Pmc:RevVacPar")]);
    c.trace(s[pmc("Pmc:AntipoPrima")], s[pmc("Pmc:ManejaSust")], " LOC:F_INICONSOL ", c.f_inimes, " EMP:ESTADO ",
            c.emp.estado, " EMP:F_RETIRO ", c.emp.f_retiro, " Pmc:NroPerAno ", s.service.nro_per_ano);
    // The declared name begins with a small "pmc:", but the trace row wants a capital, so this one
    // goes through spelt with its label given apart.
    c.trace(s[pmc("Pmc:caldiasT")], " Pmc:RevSalAnt ", options.rev_sal_ant, s[pmc("Pmc:CtrolRet")],
            s[pmc("Pmc:Revisa31")], s.spelt("Pmc:RevAnoAntig", pmc("pmc:RevAnoAntig")), s[pmc("Pmc:CtrolAno")],
            s[pmc("Pmc:RevVacPar")], s[pmc("Pmc:RevPagoRet")], s[pmc("Pmc:MostrarDiasRet")]);
    c.trace(s[pmc("Pmc:CtrolAno")], " EMP:SECCION ", c.emp.seccion);
}

// Puts the dates and the leaving state in order before sigueemp judges the case. The steps build
// on each other: the hire date and calendar are settled first, then the leaving is judged against
// the dates, and the traces around each step show what it changed.
void set_up(Case& c, const Options& options) {
    // This is a reference, so the traces further down show the employee as the steps above them
    // have left him, not as he was on entry.
    const Emp& emp = c.emp;
    choose_union_section(c);
    choose_ley50_hire_date(c);
    skip_hire_on_31st(c);
    default_to_payroll_calendar(c);
    trace_settings(c, options);
    // Only a leaving from the 2nd of the month is a substitution here.
    apply_substitution(c, c.f_cierre.first_of_month());

    c.trace(" Validar Retiro posteriores Empleado ", emp.empleado, c.pmc[pmc("Pmc:CtrolRet")], " Fecha Consolidado ",
            c.f_consol, " EMP:ESTADO ", emp.estado, " EMP:F_RETIRO ", emp.f_retiro,
            " YEAR(EMP:F_RETIRO) & MONTH(FORMAT(EMP:F_RETIRO,@N02)) ", emp.f_retiro.year_month(),
            " YEAR(loc:f_consol) & MONTH(FORMAT(LOC:F_CONSOL,@N02)) ", c.f_consol.year_month());
    // The limit is the end of the month, not the calculation date. With f_consol on 15 June a
    // leaving on 28 June is within it, while one on 1 July is beyond it.
    ignore_leaving_after(c, c.f_consol.last_of_month());
    c.trace(" Despues de validar Retiro Empleado ", emp.empleado, " Fecha Consolidado ", c.f_consol, " EMP:ESTADO ",
            emp.estado, " EMP:F_RETIRO ", emp.f_retiro);

    // This comes last, so the leaving limits above are worked out from the dates as they stood
    // before the commercial month end is applied.
    end_commercial_month(c);
    c.trace(" Inicia Empleado ", emp.empleado, " Fecha Consolidado ", c.f_cierre, " Fecha Calculos ", c.f_consol,
            " fecha cierre original ", c.f_cierre);
}

/// Under monthly rules. Nothing for someone to pass over.
std::optional<Standing> monthly_standing(Case& c, const Options& options) {
    const Emp& emp = c.emp;
    c.trace("  **1.1. Empleado Retirado ", emp.empleado, " loc:AnoMesR ", emp.f_retiro.year_month());
    // A leaving outside the month has to earn its place. A payment found by valida_pagos makes the
    // employee a leaver at once, and a postponed settlement lets him go on to the test after this
    // block. A leaving within the month goes straight to that test.
    if (!c.in_month(emp.f_retiro)) {
        c.trace("   el Empleado ", emp.empleado, " Loc:retiradoAntes  ", 1);
        // This is asked first, so someone already resettled is passed over without his payments
        // being looked at.
        if (resettled(c, options.settlements)) return std::nullopt;
        const bool paid = valida_pagos(c);
        if (paid) c.trace(" FIN VALIDA_PAGOS seguirRet# ", paid);
        c.trace(" **1. seguirRet# ", paid);
        if (paid) return Standing::leaver;
        const bool postponed = settlement_postponed(c, options.settlements);
        c.trace(" **2. seguirRet# ", postponed);
        // Even with a postponed settlement the leaving may not be after f_consol; a leaving on
        // that very day still goes on.
        if (!postponed || emp.f_retiro > c.f_consol) return std::nullopt;
    }
    // This takes the case itself and may change it. Its answer decides the standing: reinstated
    // means the employee is treated as active, otherwise he stays a leaver. The retired# in the
    // trace is therefore its opposite.
    const bool reinstated = reinstate_if_unpaid(c);
    c.trace("   DESPUES PAGO_MES EXIT# ", reinstated);
    c.trace("  **1.2. Empleado Retirado ", emp.empleado, " retirado# ", !reinstated);
    return reinstated ? Standing::active : Standing::leaver;
}

/// Only the letter "A" lets leavers in.
bool admit_leaver(Case& c, const Options& options) {
    const LeaverSettings& leavers = c.pmc.leavers;
    const Date left_on = c.emp.f_retiro;
    c.trace(" EMP:F_Retiro ", left_on, " < Pmc:FctrolRet ", leavers.fctrol_ret, " Year(EMP:F_Retiro) ", left_on.year(),
            " Year(loc:f_consol) ", c.f_consol.year(), " LOC:F_INIMES ", c.f_inimes, " loc:f_consol ", c.f_consol,
            " MONTH(EMP:F_RETIRO) ", left_on.month(), c.pmc[pmc("Pmc:Retirados")]);
    // left_recently is told whether the letter is settlement_for_the_year, but its answer alone
    // does not admit anyone. The letter is tested once more below, after a trace, so a recent
    // leaver under another letter shows up in the log before he is refused.
    if (!left_recently(c, leavers.retirados == Retirados::settlement_for_the_year)) return false;
    c.trace(" EMP:F_Retiro ", left_on, c.pmc[pmc("Pmc:Retirados")], " loc:f_consol ", c.f_consol);
    if (leavers.retirados != Retirados::settlement_for_the_year) return false;

    // The leaving is noted on the case before monthly_standing runs, so its helpers already find
    // it there.
    c.fch_retiro = left_on;
    c.inretiro = true;
    c.trace(" Empleado ", c.emp.empleado, " EMP:F_Retiro ", left_on, " Fecha Calculos ", c.f_consol, " INRETIRO# ", 1,
            c.pmc[pmc("Pmc:Retirados")]);
    c.trace(" Empleado Retirado ", c.emp.empleado, " loc:AnoMesC ", c.f_consol.year_month(), " loc:AnoMesR ",
            left_on.year_month(), c.pmc[pmc("Pmc:ConsolidadoMes")]);
    // The monthly rules apply when consolidado_mes is on and no fctrol_ret is given. In the other
    // cases whoever came this far is a leaver without a look at payments or postponed settlements.
    const std::optional<Standing> standing =
        leavers.consolidado_mes && !leavers.fctrol_ret ? monthly_standing(c, options) : Standing::leaver;
    // A refused employee leaves c.standing as it was, because it is written only when there is a
    // value.
    if (standing) c.standing = *standing;
    return standing.has_value();
}

// Hands admit the rule for leavers and the end of the accumulation. The lambda is there to bind
// options, since the rule is called with the case alone. The answer drives the switch in spvga.
Admission sigueemp(Case& c, const Options& options) {
    // On the commercial calendar the computation counts service from a hire date on a 31st as from the 30th.
    return admit(
        c, [&](Case& leaver) { return admit_leaver(leaver, options); }, accumulation_end(c),
        HiredOn31st::as_30th_if_commercial);
}

/// Year and month of the payroll that paid the vacation; blank if none has.
std::string_view paying_payroll(const Vac& vac) { return trim_right(left(vac.nro_rel, 6)); }

// The comparison is between texts, which works because the year stands before the month: "202407"
// sorts after "202406". A blank sorts before any month, so a vacation without a payroll is not in
// a later one.
bool in_later_payroll(const Case& c, const Vac& vac) { return paying_payroll(vac) > year_and_month_text(c.f_consol); }

// Without a control year this is false and the row's ANO is not judged. With a control year of
// 2015 a row of 2014 is before it and one of 2015 is not.
bool before_control_year(const Case& c, const Vac& vac) {
    return c.pmc.taken.ctrol_ano && judged(vac, vac.ano, "ANO") < *c.pmc.taken.ctrol_ano;
}

// Decides whether an additional row counts. Under the two "Pmc:RevVacPar" settings tested first,
// review_additional settles it alone. Otherwise the part must have been paid, or the setting for
// advances must accept its payroll, and a row without a payroll number passes that second test.
bool additional_counts(const Case& c, const Vac& vac) {
    const TakenSettings& taken = c.pmc.taken;
    if (taken.rev_vac_par == PartPaid::by_period_mark || taken.rev_vac_par == PartPaid::by_payment_month)
        return review_additional(c, vac) != Additional::left_out;
    c.trace("    **VALIDACION INDADIC PMC:RevVacPar BLANCO O N VAC:TIPO_PAG EN N VAC:TIPO_PAG ", vac.tipo_pag,
            " VAC:ESTADO ", vac.estado, c.pmc[pmc("Pmc:Anticipos")], " VAC:NRO_REL ", vac.nro_rel);
    return part_was_paid(vac) || (taken.anticipos == Advances::if_in_paid_payroll && !in_later_payroll(c, vac));
}

// Tells dia_vac_r whether a vacation is to be deducted. The tests run in a fixed order: additional
// rows, then what lies ahead, then a missing date, then the hiring, and the last two use the
// departure as the earlier lines have left it.
bool counts(const Case& c, const Vac& vac) {
    const TakenSettings& taken = c.pmc.taken;
    if (is_additional(vac) && !additional_counts(c, vac)) return false;

    Date departure = taken.cons_vac_dinero == InMoney::dated ? judged_departure_or_payment(vac)
                                                             : judged(vac, vac.f_sal_r, "F_SAL_R");
    c.trace("   ", c.pmc[pmc("Pmc:Anticipos")], " VACF_Sal_R  ", departure, " LOC:PERPAGO ", paying_payroll(vac));
    // One test or the other is made, not both. When advances count by payroll, a departure in
    // August paid in the payroll of "202406" counts for a consolidation of June 2024. Under the
    // other settings the departure date itself must not lie ahead.
    if (taken.anticipos == Advances::if_in_paid_payroll ? in_later_payroll(c, vac) : lies_ahead(c, departure))
        return false;

    c.trace("   ", c.pmc[pmc("Pmc:ValFecSalRea")], " VACF_Sal_R  ", departure, " EMP:F_Antiguedad ",
            c.emp.f_antiguedad);
    // An old row without a departure is given a date one calendar year after the hiring. This has
    // to happen before require_placed, and it puts the row after the hire date for the last test.
    if (!departure && !taken.val_fec_sal_rea && before_control_year(c, vac))
        departure = c.emp.f_antiguedad + legal::calendar_year.at(c.emp.f_antiguedad);
    require_placed(vac, departure);
    return !before_hiring(c, departure);
}

/// Unlike the other policies' days, these keep their fractions.
double counted_days(const Case& c, const Vac& vac, const Accrual& accrual) {
    // A row from before the control year with any days above zero stands for a whole period, so
    // per_vac is returned for it below whatever DIAS_P says.
    const bool a_period = before_control_year(c, vac) && judged(vac, vac.dias_p, "DIAS_P") > 0;
    // State 1 means planned, and so does a blank state with a payroll number. For such a row
    // DIAS_VAC is returned in place of the days taken.
    const bool only_planned = estado(vac) == 1 || (vac.estado.empty() && !vac.nro_rel.empty());
    // days_taken is called for each row that gets here. Where another figure will be returned it
    // is told Days::shown, and its own result goes no further.
    const double taken = days_taken(c, vac, a_period || only_planned ? Days::shown : Days::counted);
    c.trace("    VAC:ESTADO ", vac.estado, " VAC:NRO_REL ", vac.nro_rel, " VAC:DIAS_VAC ", vac.dias_vac);
    if (a_period) return accrual.per_vac;
    return only_planned ? judged(vac, vac.dias_vac, "DIAS_VAC") : taken;
}

// Walks the vacations and takes from the accrual the share of a period that each one uses up. It
// needs an accrual that accrue has already filled, and changes it in place.
void dia_vac_r(Accrual& accrual, const Case& c, const Payroll& payroll) {
    const Date earliest = earliest_planned(c);
    for (const Vac& vac : vacations_judged_by_the_walk(c)) {
        c.trace(" ******", VacationShown{vac}, c.pmc[pmc("Pmc:ConsVacDinero")]);
        c.trace(c.pmc.spelt("Pmc:RevAnoAntig", pmc("pmc:RevAnoAntig")), " VAC:F_SAL_P ", vac.f_sal_p,
                " EMPF_Antiguedad ", earliest);
        // A vacation planned for the earliest day itself is still taken; one before it is left out
        // without asking counts.
        if (vac.planned_departure() < earliest || !counts(c, vac)) continue;
        const double days = counted_days(c, vac, accrual);
        c.trace("    **1.", c.pmc[pmc("Pmc:SaldoPer")], " VACDIAS_T ", days);
        // Days become a share of a period here: 7.5 days out of a period of 15 give 0.5.
        const double sld_vac = days / period_days(c, accrual);
        take(accrual, c, vac, sld_vac);
        // The trace shows at most one period, while take has been given the share uncapped.
        c.trace("    **2.", c.pmc[pmc("Pmc:SaldoPer")], " VACDIAS_T ", days, " SldVac$ ", std::min(sld_vac, 1.0));
        c.trace("    SldTtl$ ", accrual.sld_ttl, " DiaAno$ ", accrual.dia_ano);
    }
    // The days of the final settlement come off last, from what the vacations have left.
    descontar_dias_definitiva(accrual, c, payroll);
}

// Finds the date up to which service counts. With ctrol_ret on, leaving_date_or decides. Otherwise
// the leaving date is used if the option is on, the state is "R" and the leaving is before
// f_consol: someone who left on 10 June counts to 10 June in a consolidation of 30 June, and to
// the 30th without the option.
Date last_day_of_service(const Case& c, const Options& options) {
    if (c.pmc.leavers.ctrol_ret) return leaving_date_or(c, c.f_consol);
    if (!options.counts_days_to_leaving || c.emp.estado != "R" || c.emp.f_retiro >= c.f_consol) return c.f_consol;
    c.trace(" NUEVA LOC:FFINALD ", c.emp.f_retiro);
    return c.emp.f_retiro;
}

// Computes salary, service and accrual, deducts the vacations and has pagos write the rows. Two
// cases give no line and write nothing: the concept is not paid, or accrue finds nothing to
// accrue.
std::optional<Line> liquida(const Case& c, const Options& options) {
    const Payroll payroll = payroll_of(c);
    if (!concept_is_paid(c)) return std::nullopt;
    c.trace(" Pmc:Prim_Vac ", c.pmc.premium.prim_vac);

    const AverageWindow window = average_window(c, WindowEnd::ffin_acu);
    const Absences absences = hallar_aus_enk(c, window, TotalAbsencesFrom::hire_date);

    Liquidation liq{.salary = basic_salary(c, window.fch_fin_acm, window.dia_slr_prm)};
    // Each step works on what the one before has left in liq.salary. The daily average comes last,
    // after the currency step.
    add_average(liq.salary, c, window, absences);
    salario_otra_moneda(liq.salary, c);
    add_daily_average(liq.salary, c, payroll);

    const Date ffinald = last_day_of_service(c, options);
    const double dias_servicio = dias_por_horas(c, payroll, ffinald, calcular_dias_trabajados(c, ffinald));
    liq.accrual = empty_accrual(c, payroll);
    if (!accrue(liq.accrual, c, dias_servicio, absences, liq.salary)) return std::nullopt;
    dia_vac_r(liq.accrual, c, payroll);

    // The valued figures must be stored in liq before the next statement, because pag_prima is
    // given liq and its result is then merged into the same listed figures.
    liq.listed = valued(c, liq, listed_days(c, liq.accrual, 2));
    liq.listed = liq.listed.with(pag_prima(c, liq, payroll));
    return pagos(liq, c, options);
}

}  // namespace

Options::Options(PolicyRun& run)
    : rev_liq_aplaz{read_rev_liq_aplaz(run)},
      rev_sal_ant{read_rev_sal_ant(run)},
      // Here it must be a capital, though the leavers' rules take a lower-case "s" too.
      counts_days_to_leaving{run.variables.is(as_stored(pmc("Pmc:MostrarDiasRet")), "S")} {
    read_carga_acu(run);
}

}  // namespace vorta::vacation_balance::with_premium

std::string vorta::spvga_also_writes(const ConceptVariables& v) {
    return vacation_balance::premium_concept(v, vacation_balance::with_premium::dialect);
}

void vorta::spvga(PolicyRun& run) {
    using namespace vacation_balance;
    using namespace with_premium;

    start_listing(run, "SPVGA");
    const Settings pmc{run, dialect};
    // A premium figure is demanded only where npag is off, and before any employee is looked at.
    if (!pmc.npag) require_above_zero(run, vacation_balance::pmc("Pmc:Prim_Vac"), pmc.premium.prim_vac);
    // The options are not const, because begin still has to load the settlements into them.
    // monthly_standing reads these, so the load must come before the first employee.
    Options options{run};

    const auto begin = [&] {
        options.settlements.load(run, options.rev_liq_aplaz, Trace{run.log, 0});
        if (run.scope.qemp) run.log(" RECORDS(LOMB:QEMP) ", run.employee_count(), " GLO:F_CIERRE ", run.f_cierre);
    };
    run.consolidate(general_listing(run, "Ref - SPVGA"),
                    {criteria_or_concept_order(run), TraceSwitch::for_all(run.variables), begin},
                    [&](Employee& e) -> std::optional<Line> {
                        Case c{e, pmc};
                        set_up(c, options);
                        switch (sigueemp(c, options)) {
                            case Admission::liquidate: return liquida(c, options);
                            // Nothing was computed for this employee, so pagos gets an empty
                            // Liquidation and the rows carry what it finds in payments and
                            // previous balances.
                            case Admission::payments_only: return pagos(Liquidation{}, c, options);
                            case Admission::skip: break;
                        }
                        return std::nullopt;
                    });
}
