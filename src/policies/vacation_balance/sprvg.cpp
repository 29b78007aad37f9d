// SPRVG: whom it consolidates, and their balance.

#include "policies/vacation_balance/sprvg.h"

#include "policies/vacation_balance/general_rows.h"
#include "policies/vacation_balance/listings.h"
#include "policies/vacation_balance/policies.h"
#include "runtime/day_count.h"
#include "runtime/legal.h"

namespace vorta::vacation_balance::older {
namespace {

// Settles, employee by employee, who is consolidated and what vacation balance they have earned,
// up to the stored row and the listed line. The entry point at the end reads settings and options
// once, then gives each employee a fresh Case. set_up must complete that Case first, because
// sigueemp and liquida read the calendars and dates it settles. liquida then fills one Liquidation
// in stages: salary and accrued service, less the vacations that dia_vac_r takes off, then the
// listed days and premium, and graba_ecs last. An employee who is turned down gives no line, while
// missing payroll data or salary throws BadData.
const Dialect dialect{
    .unknown_variables = {pmc("DebugAll"), pmc("pmc:RevAnoAntig"), pmc("Pmc:TipSlr_Prim"), pmc("Pmc:BusConAnoAnt"),
                          pmc("Pmc:FctrolRet")},
};

// Moves the consolidation to the payroll month around f_cierre. ToPeriodEnd::everything puts
// f_consol and fch_fnl_cns on the period's last day; the other letter puts both on f_cierre, so
// the two dates agree either way. With ToPeriodEnd::nothing the dates stay as they were and the
// trace gets a default Period.
void run_to_period_end(Case& c) {
    Period period;
    if (c.pmc.liq_fecha_fin_mes != ToPeriodEnd::nothing) {
        period = payroll_month(c.e, c.f_cierre);
        c.f_inimes = period.from;
        // Either letter undoes the commercial 30th.
        c.f_consol = c.fch_fnl_cns = c.pmc.liq_fecha_fin_mes == ToPeriodEnd::everything ? period.to : c.f_cierre;
    }
    trace_period_dates(c, period);
}

void set_up(Case& c) {
    const Emp& emp = c.emp;
    // The two calendars fall back to the payroll's own separately, so a configured tip_cld does
    // not fill in for a missing tip_cld_vac. They serve different counts: tip_cld the averaging
    // window, tip_cld_vac the days of service.
    if (c.tip_cld.letter().empty()) c.tip_cld = read_calendar(CalendarReader::vacation_balance, payroll_calendar(c));
    if (c.pmc.service.tip_cld_vac.empty())
        c.tip_cld_vac = read_calendar(CalendarReader::vacation_balance, payroll_calendar(c));
    end_commercial_month(c);
    c.trace(" *****Inicia Empleado ", emp.empleado, " Fecha Consolidado ", c.f_cierre, " Fecha Calculos ", c.f_consol,
            " Pmc:TipCld ", c.tip_cld, " Pmc:TipCldVac ", c.tip_cld_vac,
            c.pmc.spelt("PMC:Redondeo", pmc("Pmc:Redondeo")));
    c.trace(c.pmc[pmc("Pmc:LiqFechaFinMes")], c.pmc[pmc("Pmc:ConsolidadoMes")], c.pmc[pmc("Pmc:Agrup_Cpt_Pag")]);
    // The union section and the hire date are chosen before run_to_period_end, so at this point
    // f_consol can still change. Code that needs the final date belongs after that call.
    choose_union_section(c);
    choose_ley50_hire_date(c);
    run_to_period_end(c);

    c.trace(" Empleado ", emp.empleado, c.pmc[pmc("Pmc:CtrolRet")], " EMP:ESTADO ", emp.estado, " EMP:F_RETIRO ",
            emp.f_retiro);
    // Has to come after run_to_period_end, which may move f_consol. The limit is the end of the
    // month and not f_consol itself: with f_consol on 15 June, a departure on 28 June still
    // stands, while one on 3 July is past the limit.
    ignore_leaving_after(c, c.f_consol.last_of_month());
    c.trace(" Despues de control Empleado ", emp.empleado, c.pmc[pmc("Pmc:CtrolRet")], " EMP:ESTADO ", emp.estado,
            " EMP:F_RETIRO ", emp.f_retiro);
}

/// `PAGO_MES`, for the letter "G": this month's leavers or, under monthly rules, this year's who were paid in it.
bool pago_mes(const Case& c, const Options& options) {
    const Date left_on = c.emp.f_retiro;
    c.trace(" Por G Inicia Empleado ", c.emp.empleado, " Fecha Consolidado ", c.f_consol, " Fecha RETIRO ", left_on,
            " loc:AnoMesRO ", left_on.year_month(), " loc:AnoMesCO ", c.f_consol.year_month());
    c.trace(" REVISA_PAGOS_MES  Empleado Retirado ", c.emp.empleado, c.pmc[pmc("Pmc:ConsolidadoMes")], " loc:AnoMesR ",
            left_on.year(), " loc:AnoMesC ", c.f_consol.year(), c.pmc[pmc("Pmc:Agrup_Cpt_Pag")], " loc:AnoMesRO ",
            left_on.year_month(), " loc:AnoMesCO ", c.f_consol.year_month());
    // For a consolidation in June, someone who left in March of the same year passes only under
    // consolidado_mes, and then only if paid_in_month finds a payment for agrup_cpt_pag. Without
    // that setting the leaving date itself must pass in_month, and payments are not looked at.
    const bool seguirret = c.pmc.leavers.consolidado_mes
                               ? left_on.year() == c.f_consol.year() && paid_in_month(c, options.agrup_cpt_pag)
                               : c.in_month(left_on);
    c.trace(" FIN REVISA_PAGOS_MES  Empleado Retirado ", c.emp.empleado, c.pmc[pmc("Pmc:ConsolidadoMes")],
            " retirado# ", seguirret, " seguirRet# ", seguirret);
    c.trace(" Empleado ", c.emp.empleado, " seguirRet# ", seguirret);
    return seguirret;
}

// Turns down a leaver whose letter is not S, L or G, or who left in a year before that of
// f_consol. The month is judged afterwards: by pago_mes for month_payments_for_the_year, by
// in_month for the other letters. The standing is set before that last test, so it also marks a
// leaver who is then turned down, whose Case is dropped without a line.
bool admit_leaver(Case& c, const Options& options) {
    const Date left_on = c.emp.f_retiro;
    constexpr RetiradosLetters known_letters{"SLG"};
    const Retirados retirados = c.pmc.leavers.retirados;
    if (!known_letters.has(retirados) || left_on.year() < c.f_consol.year()) return false;
    c.standing = Standing::leaver;
    if (retirados == Retirados::month_payments_for_the_year) return pago_mes(c, options);
    c.trace(" Inicia Empleado ", c.emp.empleado, " Fecha Consolidado ", c.f_consol, " Fecha RETIRO ", left_on,
            " loc:AnoMesC ", c.f_consol.year_month(), " loc:AnoMesR ", left_on.year_month());
    return c.in_month(left_on);
}

// A non-empty estado sends the employee through the leaver rules, and only with an empty one does
// a pension date matter. The last comparison is strict: someone whose f_antiguedad equals f_consol
// has no service yet and is left out.
bool sigueemp(Case& c, const Options& options) {
    if (!c.emp.estado.empty()) {
        if (!admit_leaver(c, options)) return false;
    } else if (c.emp.f_jubilado && !admit_pensioner(c)) {
        return false;
    }
    return c.emp.f_antiguedad < c.f_consol;
}

/// The vacation days are always the payroll class's.
Payroll payroll_by_class(const Case& c) {
    // Each lookup is checked before its result is used, and the first one that fails decides the
    // message. The nom record is only required to exist, as nothing is read from it. Zero or
    // negative days count as undefined, both for the class's vacation days and for the days of the
    // payroll type's period.
    const Cnm* cnm = c.e.drumo.cnm(c.emp);
    if (!cnm) throw BadData{"Clase de nomina no definida"};
    if (cnm->dias_vac.stored() <= 0) throw BadData{"clase de nomina sin # de dias de vacaciones"};
    const Tnm* tnm = c.e.drumo.tnm(c.emp);
    if (!tnm) throw BadData{"tipo de nomina no definida"};
    if (!c.e.drumo.nom(c.emp)) throw BadData{"Nomina no definida"};
    if (tnm->dias_p.stored() <= 0) throw BadData{"tipo de nomina sin # de dias del periodo"};
    return {*tnm, cnm->dias_vac};
}

/// Its start, which only the absences use, is counted back from the employee's date wherever it ends.
AverageWindow window_of(const Case& c, const Options& options) {
    // The average may end on the fixed date ffin_acu, but its start is always counted from
    // f_consol. A different ffin_acu therefore changes the length of the window without moving its
    // start.
    const int days = average_days(c);
    const Date to = date_or(options.ffin_acu, c.f_consol);
    const Date from = c.tip_cld.back(c.f_consol, days);
    c.trace(" Tipo Salario (Pmc:Tipo_Sal) ", c.pmc.salary.prs.tipo_sal.letter(), " Tipo de Calendario (Pmc:TipCld) ",
            c.tip_cld, " Tipo de Calendario (Pmc:TipCldVac) ", c.tip_cld_vac);
    c.trace(" Pmc:FFinAcu ", options.ffin_acu, " LOC:F_FINACU ", to, " loc:f_consol ", c.f_consol, " Pmc:F_FinAcu ",
            date_or(options.f_fin_acu, c.f_consol));
    c.trace(" Fecha Ini ", from, " Fecha Fin ", c.f_consol);
    if (c.emp.f_antiguedad > from)
        c.trace(" Fecha por Antiguedad ", c.emp.f_antiguedad, " Fecha Fin ", c.f_consol, " Pmc:TipCldVac ",
                c.tip_cld_vac);
    // The start never lies before the employee's seniority date: counted back to 1 July 2022 for
    // someone dated 10 March 2023, it becomes 10 March 2023. The number of days is handed on as
    // average_days gave it, not shortened to match.
    return {std::max(from, c.emp.f_antiguedad), to, days};
}

/// Here even a leaver must have a salary.
Salary salary_of(const Case& c, const Payroll& payroll, const AverageWindow& window, double dia_aus) {
    const Emp& emp = c.emp;
    // The basic salary is checked before the average is asked for, so an employee without one gets
    // that message and not the one about the average. The average depends on dia_aus, which is why
    // liquida finds the absences first. prom_dia is the figure that later turns days into money.
    Salary salary = basic_salary(c, c.f_consol);
    if (salary.slr_bsc_mes <= 0)
        throw BadData{concat(" Revise ", emp.empleado, " ", emp.apellido, " Empleado sin Basico ")};
    salary.prom_mes = c.e.o_promsal(average_request(c, window, dia_aus)).value;
    if (salary.prom_mes <= 0)
        throw BadData{concat(" Empleado sin Salario Calculado Revise ", emp.empleado, " ", emp.apellido)};
    c.trace(" Promedio ", salary.prom_mes);
    salary.prom_dia = payroll.daily(salary.prom_mes);
    c.trace(" Promedio Dia ", salary.prom_dia, " Pmc:TipCldVac ", c.tip_cld_vac, " antes de febrero");
    return salary;
}

/// On the commercial calendar a 31st counts 31 at either end. The service is not stored with the row.
Accrual accrual_of(const Case& c, const Payroll& payroll, double dia_aus) {
    const Calendar& calendar = c.tip_cld_vac;
    const Date fch_ing = c.emp.f_antiguedad;
    // The February correction goes into the days served before absences come off. With 718
    // calendar days, a correction of 2 and 10 days of absence, 720 days are served and both
    // dia_ttl and sld_ttl start at 710.
    const int sumdiafebrero = manejofebrero(c.trace, calendar, c.f_consol, " LOC:FFINALD ");
    const int served = calendar.days(fch_ing, c.f_consol) + sumdiafebrero;
    c.trace(" DiaTtl$ ", served, " loc:f_consol  ", c.f_consol, " FchIng$ ", fch_ing, " Pmc:TipCldVac ", c.tip_cld_vac,
            " sumdiafebrero# ", sumdiafebrero);

    Accrual accrual = empty_accrual(c, payroll);
    accrual.dia_ano = calendar.days_of_year(c.f_consol);
    accrual.dia_aus = dia_aus;
    // Both totals start equal. liquida compares dia_ttl with the minimum service, while sld_ttl is
    // the balance that the trace follows as vacations are taken off.
    accrual.sld_ttl = accrual.dia_ttl = served - dia_aus;
    return accrual;
}

/// The premium is only listed, but a seniority table without a row for the employee stops them.
Premium list_premium(const Case& c, const Liquidation& liq, const Payroll& payroll) {
    const PremiumSettings& premium_settings = c.pmc.premium;
    if (c.trace)
        c.trace(" Tipo de Prima ", c.pmc.stored(pmc("Pmc:Tp_Prim")), " Dias Proyeccion Prima ",
                premium_settings.prim_vac);
    // This premium is final only when no seniority table is configured. Otherwise prima_antiguedad
    // receives it as the starting point, and its result replaces it.
    const Premium premium = premium_by_kind(c, liq, payroll, ValuePremiumDays::years);
    c.trace(" Dias Proyeccion Prima ", premium_settings.prim_vac, " Saldo ", liq.accrual.sld_ttl, " Dias Ano ",
            liq.accrual.dia_ano, " dias prima ", premium.dia_prm_emp, " RPT:Vlr_Prm_Emp ", premium.vlr_prm_emp,
            c.pmc[pmc("Pmc:tbl_antg")]);
    if (premium_settings.tbl_antg.empty()) return premium;
    c.trace(" Buscar en tabla de Antiguedad ", premium_settings.tbl_antg, " loc:f_consol ", c.f_consol,
            " EMP:f_antiguedad ", c.emp.f_antiguedad);
    const std::optional<Premium> with_seniority = prima_antiguedad(c, liq, payroll, premium);
    if (!with_seniority) throw BadData{concat(" NO liquidado por tabla de antiguedad", c.pmc[pmc("Pmc:tbl_antg")])};
    return *with_seniority;
}

std::optional<Line> liquida(const Case& c, const Options& options) {
    // Comes before the npag test, so an employee with incomplete payroll data raises BadData even
    // when the concept is not to be settled.
    const Payroll payroll = payroll_by_class(c);
    if (c.pmc.npag) {
        c.trace(" Concepto no Liquidado  por S");
        return std::nullopt;
    }
    // The window comes first because the absences are looked up over it, and dia_aus then feeds
    // both the average salary and the accrued service.
    const AverageWindow window = window_of(c, options);
    const Absences absences = hallar_aus_enk(c, window, TotalAbsencesFrom::average_window);
    const double dia_aus = absences.dia_aus;
    if (c.pmc.absences.tip_au) c.trace(" Dias de Ausencia Ultimo Ano ", absences.dias_au_ulta);
    c.trace(" Dias de Ausencia Total ", absences.total, " Dias de Ausencia Para Promedio ", dia_aus, " LOC:F_FINACU ",
            window.fch_fin_acm);

    // Initialisers in braces run from left to right, so a missing salary throws before any service
    // is counted.
    Liquidation liq{.salary = salary_of(c, payroll, window, dia_aus), .accrual = accrual_of(c, payroll, dia_aus)};
    // A reference into liq, not a copy: what dia_vac_r takes off here is what listed_days,
    // list_premium and graba_ecs read afterwards.
    Accrual& accrual = liq.accrual;
    // Service below the minimum ends the work with no stored row and no line. Service equal to the
    // minimum goes on.
    if (accrual.dia_ttl < c.pmc.service.dias_minimos) return std::nullopt;
    c.trace(" Para Sprgn antes de DiaVacR SldTtl$ ", accrual.sld_ttl, " Pmc:Dias_Vac ", accrual.dias_vac);
    dia_vac_r(accrual, c, options);

    Listed listed = listed_days(c, accrual, 6);
    // The days are already net of vacations taken, and the product is rounded once: 12.5 days at a
    // prom_dia of 40,000 are worth 500,000.
    listed.vlr_sld_emp = round_to(listed.dia_sld_emp * liq.salary.prom_dia);
    c.trace(" despues de DiaVacR RPT:Dia_Sld_Emp ", listed.dia_sld_emp, " SldTtl$  ", accrual.sld_ttl, " DiaAno$ ",
            accrual.dia_ano, " Pmc:Dias_Vac ", accrual.dias_vac, " RPT:Vlr_Sld_Emp ", listed.vlr_sld_emp,
            " loc:PromDia ", liq.salary.prom_dia);
    liq.listed = listed.with(list_premium(c, liq, payroll));
    return graba_ecs(liq, c, options);
}

}  // namespace

// tipo_pag is worked out from tipo_pag_letter, so that field must stay declared before it, since
// members are initialised in order of declaration. The blank added to the code gives an empty
// variable a first character to take; a blank, like any letter other than M or F, then means
// payments from the start of the year.
Options::Options(const ConceptVariables& v)
    : ffin_acu{v.date(pmc("Pmc:FFinAcu"))},
      f_fin_acu{v.date(pmc("Pmc:F_FinAcu"))},
      agr_pag_pvac{v.text(pmc("Pmc:Agr_Pag_PVac"))},
      agr_pag_pvac_act{v.text(pmc("Pmc:AgrPagPVacAct"))},
      // This policy knows only the first letter.
      tipo_pag_letter{(v.code(cut_to(1, pmc("Pmc:TipoPag"))) + ' ').front()},
      tipo_pag{meaning(std::string(1, tipo_pag_letter), {{"M", PaymentsFrom::month}, {"F", PaymentsFrom::fixed_date}},
                       PaymentsFrom::year)},
      fini_acu_pag{v.date(pmc("Pmc:FIniAcuPag"))},
      agrup_cpt_pag{v.text(pmc("Pmc:Agrup_Cpt_Pag"))},
      // Unlike the other policies, this one takes only a capital "S" here, and a lower-case "f" or "s" below.
      exc_vac_ext{v.is(as_stored(pmc("Pmc:ExcVacExt")), "S")},
      pag_prim_sal{meaning(v.code(upper_cased(pmc("Pmc:PagPrimSal"))),
                           {{"S", CountAs::a_years_vacation}, {"F", CountAs::period_if_long}}, CountAs::days_taken)},
      // A count of whole days, so that a fraction of one reads the default too.
      tope_dias_prim{whole_int(positive_or(v.integer(pmc("Pmc:TopeDiasPrim")), 7))} {}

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
    // Only logged: the run goes on without these records.
    if (run.drumo.all<Vsy>().empty()) run.log("VSY no existe Revise");
    if (trace.debug != 0) run.log(" FILTRADO", run.employee_statement());

    // The run's criteria choose the employees, but never their order.
    run.consolidate(older_listing(run), {concept_order(run), trace}, [&](Employee& e) -> std::optional<Line> {
        // set_up changes dates, calendars and standing, so the Case is built anew for each
        // employee and nothing carries over. The settings and options are const and shared by the
        // whole run.
        Case c{e, pmc};
        set_up(c);
        return sigueemp(c, options) ? liquida(c, options) : std::nullopt;
    });
}
