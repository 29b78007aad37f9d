// SPVGA: whom it consolidates, and their balance.

#include "policies/vacation_balance/spvga.h"

#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/listings.h"
#include "policies/vacation_balance/policies.h"
#include "policies/vacation_balance/taken.h"

namespace vorta::vacation_balance::with_premium {
namespace {

const Dialect dialect{
    .unknown_variables = {"DebugAll", "Pmc:LiqFechaFinMes", "Pmc:Validapagomes"},
    .tipo_pag_letters = "MA",
    .apropiacion_letters = "GHCP",
    .tp_prim_letters = "DVF",
};

void trace_settings(const Turn& t, const Options& options) {
    const Settings& pmc = t.pmc;
    t.trace(pmc["Pmc:BusPagAno"], pmc["Pmc:Agrup_Cpt_VAC"], pmc["Pmc:PagAnoACU"], " Pmc:FiniAcu ",
            pmc.payments.fini_acu, pmc["Pmc:DescDiaDef"], pmc["Pmc:ApropiaPosit"], " Pmc:FfinAcu ", pmc.salary.ffin_acu,
            pmc["Pmc:RevVacPar"]);
    t.trace(pmc["Pmc:AntipoPrima"], pmc["Pmc:ManejaSust"], " LOC:F_INICONSOL ", t.f_inimes, " EMP:ESTADO ",
            t.emp.estado, " EMP:F_RETIRO ", t.emp.f_retiro, " Pmc:NroPerAno ", pmc.service.nro_per_ano);
    t.trace(pmc["Pmc:caldiasT"], " Pmc:RevSalAnt ", options.rev_sal_ant, pmc["Pmc:CtrolRet"], pmc["Pmc:Revisa31"],
            pmc["Pmc:RevAnoAntig"], pmc["Pmc:CtrolAno"], pmc["Pmc:RevVacPar"], pmc["Pmc:RevPagoRet"],
            pmc["Pmc:MostrarDiasRet"]);
    t.trace(pmc["Pmc:CtrolAno"], " EMP:SECCION ", t.emp.seccion);
}

void set_up(Turn& t, const Options& options) {
    const Emp& emp = t.emp;
    choose_union_section(t);
    choose_ley50_hire_date(t);
    skip_hire_on_31st(t);
    default_to_payroll_calendar(t);
    trace_settings(t, options);
    // Only a leaving from the 2nd of the month is a substitution here.
    apply_substitution(t, t.f_cierre.first_of_month());

    t.trace(" Validar Retiro posteriores Empleado ", emp.empleado, t.pmc["Pmc:CtrolRet"], " Fecha Consolidado ",
            t.f_consol, " EMP:ESTADO ", emp.estado, " EMP:F_RETIRO ", emp.f_retiro,
            " YEAR(EMP:F_RETIRO) & MONTH(FORMAT(EMP:F_RETIRO,@N02)) ", emp.f_retiro.year_month(),
            " YEAR(loc:f_consol) & MONTH(FORMAT(LOC:F_CONSOL,@N02)) ", t.f_consol.year_month());
    ignore_leaving_after(t, t.f_consol.last_of_month());
    t.trace(" Despues de validar Retiro Empleado ", emp.empleado, " Fecha Consolidado ", t.f_consol, " EMP:ESTADO ",
            emp.estado, " EMP:F_RETIRO ", emp.f_retiro);

    end_commercial_month(t);
    t.trace(" Inicia Empleado ", emp.empleado, " Fecha Consolidado ", t.f_cierre, " Fecha Calculos ", t.f_consol,
            " fecha cierre original ", t.f_cierre);
}

/// Under monthly rules. Nothing for someone to pass over.
std::optional<Standing> monthly_standing(Turn& t, const Options& options) {
    const Emp& emp = t.emp;
    t.trace("  **1.1. Empleado Retirado ", emp.empleado, " loc:AnoMesR ", emp.f_retiro.year_month());
    if (!t.in_month(emp.f_retiro)) {
        t.trace("   el Empleado ", emp.empleado, " Loc:retiradoAntes  ", 1);
        if (resettled(t, options.settlements)) return std::nullopt;
        const bool paid = valida_pagos(t);
        if (paid) t.trace(" FIN VALIDA_PAGOS seguirRet# ", paid);
        t.trace(" **1. seguirRet# ", paid);
        if (paid) return Standing::leaver;
        const bool postponed = settlement_postponed(t, options.settlements);
        t.trace(" **2. seguirRet# ", postponed);
        if (!postponed || emp.f_retiro > t.f_consol) return std::nullopt;
    }
    const bool reinstated = reinstate_if_unpaid(t);
    t.trace("   DESPUES PAGO_MES EXIT# ", reinstated);
    t.trace("  **1.2. Empleado Retirado ", emp.empleado, " retirado# ", !reinstated);
    return reinstated ? Standing::active : Standing::leaver;
}

/// Only the letter "A" lets leavers in.
bool admit_leaver(Turn& t, const Options& options) {
    const LeaverSettings& pmc = t.pmc.leavers;
    const Date left_on = t.emp.f_retiro;
    t.trace(" EMP:F_Retiro ", left_on, " < Pmc:FctrolRet ", pmc.fctrol_ret, " Year(EMP:F_Retiro) ", left_on.year(),
            " Year(loc:f_consol) ", t.f_consol.year(), " LOC:F_INIMES ", t.f_inimes, " loc:f_consol ", t.f_consol,
            " MONTH(EMP:F_RETIRO) ", left_on.month(), t.pmc["Pmc:Retirados"]);
    if (!left_recently(t, pmc.retirados == Retirados::A)) return false;
    t.trace(" EMP:F_Retiro ", left_on, t.pmc["Pmc:Retirados"], " loc:f_consol ", t.f_consol);
    if (pmc.retirados != Retirados::A) return false;

    t.fch_retiro = left_on;
    t.inretiro = true;
    t.trace(" Empleado ", t.emp.empleado, " EMP:F_Retiro ", left_on, " Fecha Calculos ", t.f_consol, " INRETIRO# ", 1,
            t.pmc["Pmc:Retirados"]);
    t.trace(" Empleado Retirado ", t.emp.empleado, " loc:AnoMesC ", t.f_consol.year_month(), " loc:AnoMesR ",
            left_on.year_month(), t.pmc["Pmc:ConsolidadoMes"]);
    const std::optional<Standing> standing =
        pmc.consolidado_mes && !pmc.fctrol_ret ? monthly_standing(t, options) : Standing::leaver;
    if (standing) t.standing = *standing;
    return standing.has_value();
}

Admission sigueemp(Turn& t, const Options& options) {
    const Emp& emp = t.emp;
    t.trace(" EMP:F_Retiro ", emp.f_retiro, " EMP:Estado ", emp.estado);
    if (!emp.estado.empty()) {
        if (!admit_leaver(t, options)) return Admission::skip;
    } else if (emp.f_jubilado && !admit_pensioner(t)) {
        return Admission::skip;
    }
    return admit_by_hire_date(t, accumulation_end(t));
}

/// Year and month of the payroll that paid the vacation; blank if none has.
std::string_view paying_payroll(const Vac& vac) { return trim_right(left(vac.nro_rel, 6)); }

bool in_later_payroll(const Turn& t, const Vac& vac) { return paying_payroll(vac) > year_and_month_text(t.f_consol); }

bool before_control_year(const Turn& t, const Vac& vac) {
    return t.pmc.taken.ctrol_ano && vac.ano < *t.pmc.taken.ctrol_ano;
}

bool additional_counts(const Turn& t, const Vac& vac) {
    const TakenSettings& pmc = t.pmc.taken;
    if (pmc.rev_vac_par == PartPaid::by_period_mark || pmc.rev_vac_par == PartPaid::by_payment_month)
        return review_additional(t, vac) != Additional::left_out;
    t.trace("    **VALIDACION INDADIC PMC:RevVacPar BLANCO O N VAC:TIPO_PAG EN N VAC:TIPO_PAG ", vac.tipo_pag,
            " VAC:ESTADO ", vac.estado, t.pmc["Pmc:Anticipos"], " VAC:NRO_REL ", vac.nro_rel);
    return part_was_paid(vac) || (pmc.anticipos == Advances::if_in_paid_payroll && !in_later_payroll(t, vac));
}

bool counts(const Turn& t, const Vac& vac) {
    const TakenSettings& pmc = t.pmc.taken;
    if (is_additional(vac) && !additional_counts(t, vac)) return false;

    Date departure = pmc.cons_vac_dinero == InMoney::dated ? departure_or_payment(vac) : vac.f_sal_r;
    t.trace("   ", t.pmc["Pmc:Anticipos"], " VACF_Sal_R  ", departure, " LOC:PERPAGO ", paying_payroll(vac));
    if (pmc.anticipos == Advances::if_in_paid_payroll ? in_later_payroll(t, vac) : lies_ahead(t, departure))
        return false;

    t.trace("   ", t.pmc["Pmc:ValFecSalRea"], " VACF_Sal_R  ", departure, " EMP:F_Antiguedad ", t.emp.f_antiguedad);
    if (!departure && !pmc.val_fec_sal_rea && before_control_year(t, vac)) departure = t.emp.f_antiguedad + 365;
    return !before_hiring(t, departure);
}

/// Unlike the other policies' days, these keep their fractions.
double counted_days(const Turn& t, const Vac& vac, const Accrual& accrual) {
    const double taken = days_taken(t, vac);
    t.trace("    VAC:ESTADO ", vac.estado, " VAC:NRO_REL ", vac.nro_rel, " VAC:DIAS_VAC ", vac.dias_vac);
    if (before_control_year(t, vac) && vac.dias_p > 0) return accrual.per_vac;
    const bool only_planned = estado(vac) == 1 || (vac.estado.empty() && !vac.nro_rel.empty());
    return only_planned ? vac.dias_vac : taken;
}

void dia_vac_r(Accrual& accrual, const Turn& t, const Payroll& payroll) {
    const Date earliest = earliest_planned(t);
    for (const Vac& vac : vacations(t)) {
        t.trace(" ******", VacationShown{vac}, t.pmc["Pmc:ConsVacDinero"]);
        t.trace(t.pmc["Pmc:RevAnoAntig"], " VAC:F_SAL_P ", vac.f_sal_p, " EMPF_Antiguedad ", earliest);
        if (vac.f_sal_p < earliest || !counts(t, vac)) continue;
        const double days = counted_days(t, vac, accrual);
        t.trace("    **1.", t.pmc["Pmc:SaldoPer"], " VACDIAS_T ", days);
        const double sld_vac = days / period_days(t, accrual);
        take(accrual, t, vac, sld_vac);
        t.trace("    **2.", t.pmc["Pmc:SaldoPer"], " VACDIAS_T ", days, " SldVac$ ", std::min(sld_vac, 1.0));
        t.trace("    SldTtl$ ", accrual.sld_ttl, " DiaAno$ ", accrual.dia_ano);
    }
    descontar_dias_definitiva(accrual, t, payroll);
}

Date last_day_of_service(const Turn& t, const Options& options) {
    if (t.pmc.leavers.ctrol_ret) return leaving_date_or(t, t.f_consol);
    if (!options.counts_days_to_leaving || t.emp.estado != "R" || t.emp.f_retiro >= t.f_consol) return t.f_consol;
    t.trace(" NUEVA LOC:FFINALD ", t.emp.f_retiro);
    return t.emp.f_retiro;
}

std::optional<Line> liquida(Turn& t, const Options& options) {
    const Payroll payroll = payroll_of(t);
    if (!concept_is_paid(t)) return std::nullopt;
    t.trace(" Pmc:Prim_Vac ", t.pmc.premium.prim_vac);
    if (t.pmc.premium.prim_vac <= 0) throw BadData{" No esta configurado la variable Pmc:Prim_Vac Revise"};
    if (t.tip_cld.commercial_in_any_case()) t.emp.f_antiguedad = t.emp.f_antiguedad.at_most_30th();

    const AverageWindow window = average_window(t, WindowEnd::ffin_acu);
    const Absences absences = hallar_aus_enk(t, window, TotalAbsencesFrom::hire_date);

    Liquidation liq{t};
    liq.salary = basic_salary(t, window.fch_fin_acm, window.dia_slr_prm);
    add_average(liq.salary, t, window, absences);
    salario_otra_moneda(liq.salary, t);
    add_daily_average(liq.salary, t, payroll);

    const Date ffinald = last_day_of_service(t, options);
    const double dias_servicio = dias_por_horas(t, payroll, ffinald, calcular_dias_trabajados(t, ffinald));
    liq.accrual = empty_accrual(t, payroll);
    if (!accrue(liq.accrual, t, dias_servicio, absences, liq.salary)) return std::nullopt;
    dia_vac_r(liq.accrual, t, payroll);

    list_days(liq, t, 2);
    value_pending_days(liq, t);
    pag_prima(liq, t, payroll);
    return pagos(liq, t, options);
}

}  // namespace

Options::Options(PolicyRun& run)
    : rev_liq_aplaz{read_rev_liq_aplaz(run)},
      rev_sal_ant{read_rev_sal_ant(run)},
      reviews_new_hires{rev_sal_ant == "S"},
      counts_days_to_leaving{run.variables.is_exactly("Pmc:MostrarDiasRet", "S")} {
    read_carga_acu(run);
}

}  // namespace vorta::vacation_balance::with_premium

void vorta::spvga(PolicyRun& run) {
    using namespace vacation_balance;
    using namespace with_premium;

    const Device& device = run.o_getdev("SPVGA");
    if (run.ctx.headless()) run.log("  iniciando ", padded("SPVGA", 25), " lomb:tmpfile ", device.tmpfile);
    const Settings pmc{run, dialect};
    Options options{run};

    const auto begin = [&] {
        options.settlements.load(run, options.rev_liq_aplaz, Trace{run.log, 0});
        if (run.scope.qemp) run.log(" RECORDS(LOMB:QEMP) ", run.employee_count(), " GLO:F_CIERRE ", run.f_cierre);
    };
    run.consolidate(general_listing(run, "Ref - SPVGA"),
                    {criteria_or_concept_order(run), TraceSwitch::for_all(run.variables), begin},
                    [&](Employee& e) -> std::optional<Line> {
                        Turn t{e, pmc};
                        set_up(t, options);
                        switch (sigueemp(t, options)) {
                            case Admission::liquidate: return liquida(t, options);
                            case Admission::payments_only: return pagos(Liquidation{t}, t, options);
                            case Admission::skip: break;
                        }
                        return std::nullopt;
                    });
}
