// SPRVG: whom it consolidates, and their balance.

#include "policies/vacation_balance/sprvg.h"

#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/listings.h"
#include "policies/vacation_balance/policies.h"
#include "runtime/day_count.h"

namespace vorta::vacation_balance::older {
namespace {

const Dialect dialect{
    .unknown_variables = {"DebugAll", "pmc:RevAnoAntig", "Pmc:TipSlr_Prim", "Pmc:BusConAnoAnt", "Pmc:FctrolRet"},
};

void run_to_period_end(Turn& t) {
    Period period;
    if (t.pmc.liq_fecha_fin_mes != ToPeriodEnd::nothing) {
        period = payroll_month(t.e, t.f_cierre);
        t.f_inimes = period.from;
        // Either letter undoes the commercial 30th.
        t.f_consol = t.fch_fnl_cns = t.pmc.liq_fecha_fin_mes == ToPeriodEnd::everything ? period.to : t.f_cierre;
    }
    trace_period_dates(t, period);
}

void set_up(Turn& t) {
    const Emp& emp = t.emp;
    if (t.tip_cld.letter.empty()) t.tip_cld = {payroll_calendar(t)};
    if (t.pmc.service.tip_cld_vac.empty()) t.tip_cld_vac = {payroll_calendar(t)};
    end_commercial_month(t);
    t.trace(" *****Inicia Empleado ", emp.empleado, " Fecha Consolidado ", t.f_cierre, " Fecha Calculos ", t.f_consol,
            " Pmc:TipCld ", t.tip_cld, " Pmc:TipCldVac ", t.tip_cld_vac, t.pmc["PMC:Redondeo"]);
    t.trace(t.pmc["Pmc:LiqFechaFinMes"], t.pmc["Pmc:ConsolidadoMes"], t.pmc["Pmc:Agrup_Cpt_Pag"]);
    choose_union_section(t);
    choose_ley50_hire_date(t);
    run_to_period_end(t);

    t.trace(" Empleado ", emp.empleado, t.pmc["Pmc:CtrolRet"], " EMP:ESTADO ", emp.estado, " EMP:F_RETIRO ",
            emp.f_retiro);
    ignore_leaving_after(t, t.f_consol.last_of_month());
    t.trace(" Despues de control Empleado ", emp.empleado, t.pmc["Pmc:CtrolRet"], " EMP:ESTADO ", emp.estado,
            " EMP:F_RETIRO ", emp.f_retiro);
}

/// `PAGO_MES`, for the letter "G": this month's leavers or, under monthly rules, this year's who were paid in it.
bool pago_mes(const Turn& t, const Options& options) {
    const Date left_on = t.emp.f_retiro;
    t.trace(" Por G Inicia Empleado ", t.emp.empleado, " Fecha Consolidado ", t.f_consol, " Fecha RETIRO ", left_on,
            " loc:AnoMesRO ", left_on.year_month(), " loc:AnoMesCO ", t.f_consol.year_month());
    t.trace(" REVISA_PAGOS_MES  Empleado Retirado ", t.emp.empleado, t.pmc["Pmc:ConsolidadoMes"], " loc:AnoMesR ",
            left_on.year(), " loc:AnoMesC ", t.f_consol.year(), t.pmc["Pmc:Agrup_Cpt_Pag"], " loc:AnoMesRO ",
            left_on.year_month(), " loc:AnoMesCO ", t.f_consol.year_month());
    const bool seguirret = t.pmc.leavers.consolidado_mes
                               ? left_on.year() == t.f_consol.year() && paid_in_month(t, options.agrup_cpt_pag)
                               : t.in_month(left_on);
    t.trace(" FIN REVISA_PAGOS_MES  Empleado Retirado ", t.emp.empleado, t.pmc["Pmc:ConsolidadoMes"], " retirado# ",
            seguirret, " seguirRet# ", seguirret);
    t.trace(" Empleado ", t.emp.empleado, " seguirRet# ", seguirret);
    return seguirret;
}

bool admit_leaver(Turn& t, const Options& options) {
    const Date left_on = t.emp.f_retiro;
    constexpr RetiradosLetters known_letters{"SLG"};
    const Retirados retirados = t.pmc.leavers.retirados;
    if (!known_letters.has(retirados) || left_on.year() < t.f_consol.year()) return false;
    t.standing = Standing::leaver;
    if (retirados == Retirados::G) return pago_mes(t, options);
    t.trace(" Inicia Empleado ", t.emp.empleado, " Fecha Consolidado ", t.f_consol, " Fecha RETIRO ", left_on,
            " loc:AnoMesC ", t.f_consol.year_month(), " loc:AnoMesR ", left_on.year_month());
    return t.in_month(left_on);
}

bool sigueemp(Turn& t, const Options& options) {
    if (!t.emp.estado.empty()) {
        if (!admit_leaver(t, options)) return false;
    } else if (t.emp.f_jubilado && !admit_pensioner(t)) {
        return false;
    }
    return t.emp.f_antiguedad < t.f_consol;
}

/// The vacation days are always the payroll class's.
Payroll payroll_by_class(const Turn& t) {
    const Cnm* cnm = t.e.drumo.cnm(t.emp);
    if (!cnm) throw BadData{"Clase de nomina no definida"};
    if (cnm->dias_vac <= 0) throw BadData{"clase de nomina sin # de dias de vacaciones"};
    const Tnm* tnm = t.e.drumo.tnm(t.emp);
    if (!tnm) throw BadData{"tipo de nomina no definida"};
    if (!t.e.drumo.nom(t.emp)) throw BadData{"Nomina no definida"};
    if (tnm->dias_p <= 0) throw BadData{"tipo de nomina sin # de dias del periodo"};
    return {*tnm, cnm->dias_vac};
}

/// Its start, which only the absences use, is counted back from the employee's date wherever it ends.
AverageWindow window_of(const Turn& t, const Options& options) {
    const int days = average_days(t);
    const Date to = date_or(options.ffin_acu, t.f_consol);
    const Date from = t.commercial() ? o_fchcomercial(t.f_consol, days) : t.f_consol - days;
    t.trace(" Tipo Salario (Pmc:Tipo_Sal) ", t.pmc.salary.prs.tipo_sal, " Tipo de Calendario (Pmc:TipCld) ", t.tip_cld,
            " Tipo de Calendario (Pmc:TipCldVac) ", t.tip_cld_vac);
    t.trace(" Pmc:FFinAcu ", options.ffin_acu, " LOC:F_FINACU ", to, " loc:f_consol ", t.f_consol, " Pmc:F_FinAcu ",
            date_or(options.f_fin_acu, t.f_consol));
    t.trace(" Fecha Ini ", from, " Fecha Fin ", t.f_consol);
    if (t.emp.f_antiguedad > from)
        t.trace(" Fecha por Antiguedad ", t.emp.f_antiguedad, " Fecha Fin ", t.f_consol, " Pmc:TipCldVac ",
                t.tip_cld_vac);
    return {std::max(from, t.emp.f_antiguedad), to, days};
}

/// Here even a leaver must have a salary.
Salary salary_of(const Turn& t, const Payroll& payroll, const AverageWindow& window, double dia_aus) {
    const Emp& emp = t.emp;
    Salary salary = basic_salary(t, t.f_consol);
    if (salary.slr_bsc_mes <= 0)
        throw BadData{concat(" Revise ", emp.empleado, " ", emp.apellido, " Empleado sin Basico ")};
    salary.prom_mes = t.e.o_promsal(average_request(t, window, dia_aus)).value;
    if (salary.prom_mes <= 0)
        throw BadData{concat(" Empleado sin Salario Calculado Revise ", emp.empleado, " ", emp.apellido)};
    t.trace(" Promedio ", salary.prom_mes);
    salary.prom_dia = payroll.daily(salary.prom_mes);
    t.trace(" Promedio Dia ", salary.prom_dia, " Pmc:TipCldVac ", t.tip_cld_vac, " antes de febrero");
    return salary;
}

/// On the commercial calendar a 31st counts 31 at either end. The service is not stored with the row.
Accrual accrual_of(const Turn& t, const Payroll& payroll, double dia_aus) {
    const bool commercial = t.tip_cld_vac.commercial();
    const Date fch_ing = t.emp.f_antiguedad;
    const int sumdiafebrero = commercial ? manejofebrero(t, t.f_consol) : 0;
    const int served =
        commercial ? days_360_uncapped(fch_ing, t.f_consol) + sumdiafebrero : days_actual(fch_ing, t.f_consol);
    t.trace(" DiaTtl$ ", served, " loc:f_consol  ", t.f_consol, " FchIng$ ", fch_ing, " Pmc:TipCldVac ", t.tip_cld_vac,
            " sumdiafebrero# ", sumdiafebrero);

    Accrual accrual = empty_accrual(t, payroll);
    accrual.dia_ano = commercial ? 360 : days_in_year(t.f_consol.year());
    accrual.dia_aus = dia_aus;
    accrual.sld_ttl = accrual.dia_ttl = served - dia_aus;
    return accrual;
}

/// The premium is only listed, but a seniority table without a row for the employee stops them.
void list_premium(Liquidation& liq, const Turn& t, const Payroll& payroll) {
    const PremiumSettings& pmc = t.pmc.premium;
    if (t.trace)
        t.trace(" Tipo de Prima ", t.pmc.variables.text("Pmc:Tp_Prim"), " Dias Proyeccion Prima ", pmc.prim_vac);
    premium_by_kind(liq, t, payroll, ValuePremiumDays::years);
    t.trace(" Dias Proyeccion Prima ", pmc.prim_vac, " Saldo ", liq.accrual.sld_ttl, " Dias Ano ", liq.accrual.dia_ano,
            " dias prima ", liq.rpt.dia_prm_emp, " RPT:Vlr_Prm_Emp ", liq.rpt.vlr_prm_emp, t.pmc["Pmc:tbl_antg"]);
    if (pmc.tbl_antg.empty()) return;
    t.trace(" Buscar en tabla de Antiguedad ", pmc.tbl_antg, " loc:f_consol ", t.f_consol, " EMP:f_antiguedad ",
            t.emp.f_antiguedad);
    if (!prima_antiguedad(liq, t, payroll))
        throw BadData{concat(" NO liquidado por tabla de antiguedad", t.pmc["Pmc:tbl_antg"])};
}

std::optional<Line> liquida(const Turn& t, const Options& options) {
    const Payroll payroll = payroll_by_class(t);
    if (t.pmc.npag) {
        t.trace(" Concepto no Liquidado  por S");
        return std::nullopt;
    }
    const AverageWindow window = window_of(t, options);
    const Absences absences = hallar_aus_enk(t, window, TotalAbsencesFrom::average_window);
    const double dia_aus = absences.dia_aus;
    if (t.pmc.absences.tip_au) t.trace(" Dias de Ausencia Ultimo Ano ", absences.dias_au_ulta);
    t.trace(" Dias de Ausencia Total ", absences.total, " Dias de Ausencia Para Promedio ", dia_aus, " LOC:F_FINACU ",
            window.fch_fin_acm);

    Liquidation liq{t};
    Accrual& accrual = liq.accrual;
    liq.salary = salary_of(t, payroll, window, dia_aus);
    accrual = accrual_of(t, payroll, dia_aus);
    if (accrual.dia_ttl < t.pmc.service.dias_minimos) return std::nullopt;
    t.trace(" Para Sprgn antes de DiaVacR SldTtl$ ", accrual.sld_ttl, " Pmc:Dias_Vac ", accrual.dias_vac);
    dia_vac_r(accrual, t, options);

    Line& rpt = liq.rpt;
    list_days(liq, t, 6);
    rpt.vlr_sld_emp = round_to(rpt.dia_sld_emp * liq.salary.prom_dia);
    t.trace(" despues de DiaVacR RPT:Dia_Sld_Emp ", rpt.dia_sld_emp, " SldTtl$  ", accrual.sld_ttl, " DiaAno$ ",
            accrual.dia_ano, " Pmc:Dias_Vac ", accrual.dias_vac, " RPT:Vlr_Sld_Emp ", rpt.vlr_sld_emp, " loc:PromDia ",
            liq.salary.prom_dia);
    list_premium(liq, t, payroll);
    graba_ecs(liq, t, options);
    return rpt;
}

}  // namespace

Options::Options(const ConceptVariables& v)
    : ffin_acu{v.date("Pmc:FFinAcu")},
      f_fin_acu{v.date("Pmc:F_FinAcu")},
      agr_pag_pvac{v.text("Pmc:Agr_Pag_PVac", 4)},
      agr_pag_pvac_act{v.text("Pmc:AgrPagPVacAct", 20)},
      tipo_pag_letter{(v.code("Pmc:TipoPag", 1) + ' ').front()},
      tipo_pag{meaning(std::string(1, tipo_pag_letter), {{"M", PaymentsFrom::month}, {"F", PaymentsFrom::fixed_date}},
                       PaymentsFrom::year)},
      fini_acu_pag{v.date("Pmc:FIniAcuPag")},
      agrup_cpt_pag{v.text("Pmc:Agrup_Cpt_Pag", 20)},
      exc_vac_ext{v.is_exactly("Pmc:ExcVacExt", "S")},
      pag_prim_sal{meaning(v.code("Pmc:PagPrimSal"), {{"S", CountAs::fifteen_days}, {"F", CountAs::period_if_long}},
                           CountAs::days_taken)},
      tope_dias_prim{whole_int(positive_or(v.integer("Pmc:TopeDiasPrim"), 7))} {}

}  // namespace vorta::vacation_balance::older

void vorta::sprvg(PolicyRun& run) {
    using namespace vacation_balance;
    using namespace older;

    read_carga_acu(run);
    const Device& device = run.o_getdev("Sprvg");
    if (run.ctx.headless()) run.log("  iniciando Sprvg lomb:tmpfile ", device.tmpfile);
    const Settings pmc{run, dialect};
    const Options options{run.variables};
    const TraceSwitch trace = TraceSwitch::for_all(run.variables);
    if (run.drumo.all<Vsy>().empty()) run.log("VSY no existe Revise");
    if (trace.debug != 0) run.log(" FILTRADO", run.employee_statement());

    // The run's criteria choose the employees, but never their order.
    run.consolidate(older_listing(run), {concept_order(run), trace}, [&](Employee& e) -> std::optional<Line> {
        Turn t{e, pmc};
        set_up(t);
        return sigueemp(t, options) ? liquida(t, options) : std::nullopt;
    });
}
