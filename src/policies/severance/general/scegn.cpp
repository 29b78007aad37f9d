/*
 * Consolidates the severance balance and its interest for the employees of a run, giving at most
 * one listing line per employee. The entry point reads the settings, refuses unusable parameters,
 * and hands the employee walk two hooks and a per-employee rule. The begin hook fills the run-wide
 * data that the rule later only reads. For each employee a Case gathers dates, history and leaver
 * state: admission sets the dates, the leaving check gives a verdict, and the liquidation passes
 * salary to accrual to interest before rows are written. These steps change the Case in place, so
 * their order matters.
 */
#include "policies/severance/scegn.h"

#include "policies/severance/general/balance_row.h"
#include "policies/severance/general/liquidation.h"
#include "policies/severance/general/variables.h"
#include "policies/severance/history.h"

namespace vorta::severance {
namespace {

// Once per run.

Pce severance_parameters(PolicyRun& run) {
    // Called twice in a run: by scegn, before the listing is described, and again by
    // load_run_data, which keeps the record.
    const std::optional<Pce> pce = read_pce(run);
    if (!pce) run.log("PCE no existe Revise");
    // A missing record and a missing consolidation date end in the same refusal; only the log line
    // above tells them apart. Testing `!pce` first also keeps the date from being read through an
    // empty optional.
    if (!pce || !pce->f_ult_cons) throw Refused{"Sin Fecha de Ultima Consolidacion Error de Informacion"};
    // A blank code is accepted. A filled one must exist in the catalog, so a mistyped concept
    // stops the run before any employee is worked on.
    if (!pce->cpto_ces_par.empty() && !run.drumo.cpt(pce->cpto_ces_par))
        throw Refused{concat("PCE:CPTO_CES_PAR '", pce->cpto_ces_par, "' no es un concepto de CPT")};
    return *pce;
}

// Fills qemsp with pairs of identity document and ALACIA for substitutions dated strictly after
// the closing; one dated on the closing day itself is not loaded. passes_to_this_division looks
// these pairs up.
void cargar_emsp(PolicyRun& run, const Trace& trace, RunData& data) {
    trace(" CARGAR_EMSP INICIO Pmc:RevEMSP S GLO:F_Cierre ", run.f_cierre);
    run.ctx.db.query({"SELECT EMP.DOCTO_IDENT, EMSP.ALACIA FROM EMSP LEFT JOIN EMP ON EMP.EMPLEADO = EMSP.EMPLEADO"
                      " WHERE EMSP.F_SUSTITUCION > ?",
                      run.f_cierre},
                     [&](const sql::Row& row) { data.qemsp.emplace(row.text(0), row.text(1)); });
    trace(" CARGAR_EMSP FIN RECORDS(QEMSP) ", data.qemsp.size(), " GLO:F_Cierre ", run.f_cierre);
}

// Fills qcreg with the employees who have a settlement in the run's month for one leaving reason
// and one group of concepts. The reason comes from the variables of the concept in cpto_parm,
// while the group comes from the concept being consolidated.
void cargar_cambio_reg(PolicyRun& run, const std::string& agrup_cpt_ces, const Trace& trace, RunData& data) {
    run.log(" CARGAR_CAMBIO_REG PMC:CPTO_PARM ", run.vsy.cpto_parm, " tbc:Concepto ", run.concepto);
    const std::string motivo = run.drumo.variables(run.vsy.cpto_parm).text(pmc("Lqe:Motivo_retiro"));
    run.log(label("Pmc:Agrup_Cpt_CES"), agrup_cpt_ces, " Pmc:MotivoRet ", motivo);
    // Both filters are needed. With either one blank the query is skipped and qcreg stays as it
    // was.
    if (agrup_cpt_ces.empty() || motivo.empty()) return;

    // The period is compared on its first six characters, year then month, so every payroll period
    // within the month matches. DISTINCT is there because a settlement with several matching lines
    // would repeat its employee. The group is compared in upper case on both sides.
    const sql::Statement settled{
        "SELECT DISTINCT LQE.EMPLEADO FROM LQE JOIN LQD ON LQE.CNS = LQD.CNS_LQE"
        " WHERE SUBSTR(LQE.PER_PRO_ACUM, 1, 6) = ? AND LQE.ESTADO = '2' AND LQE.MOT_RETIRO = ?"
        " AND LQD.CONCEPTO IN (SELECT CONCEPTO FROM CAD WHERE UPPER(AGRUPACION) = ?) ORDER BY 1",
        run.ctx.ano_a + run.ctx.mes_m, motivo, upper(agrup_cpt_ces)};
    run.log(" FILTRADO CARGAR_CAMBIO_REG ", settled);
    for (const std::string& empleado : run.ctx.db.texts(settled)) {
        data.qcreg.insert(empleado);
        trace(" ADD QCREG QCREG:EMPLEADO ", empleado);
    }
    run.log(" RECORDS(QCREG:EMPLEADO) ", data.qcreg.size());
}

/// `BUSCAR_CPR`: the periods themselves come from the catalog; this only shows them.
void trace_payroll_periods(PolicyRun& run, const Trace& trace) {
    // Writes to the trace only: the spans built below are local and dropped on return.
    trace(" FILTRADO CPR ", sql::select_from<Cpr>());
    // The filter above is traced whatever the level; the scan of the periods is made at level 2
    // alone.
    if (trace.level() != 2) return;
    std::map<std::string, Period> spans;
    for (const Cpr& cpr : run.drumo.all<Cpr>()) {
        if (cpr.ano != run.f_cierre.ano() || cpr.mes != run.f_cierre.mes() || !one_of(cpr.tipoperiodo, {"", "N"}))
            continue;
        // Padding the type to two characters keeps the keys apart: type "1" with class "23" gives
        // "1 23", while type "12" with class "3" gives "123".
        const std::string nomina = padded(cpr.tipo_nom, 2) + cpr.clase_nom;
        trace(" BUSCAR_CPR NOMINA ", nomina, " PRPERIODO ", cpr.ano, cpr.mes, cpr.periodo, " F_INICIAL ", cpr.f_ini,
              " F_FINAL ", cpr.f_fin, " Glo:F_cierre ", run.f_cierre);
        // try_emplace leaves an existing span untouched, so `added` tells the first period of a
        // payroll from the later ones, which widen the span below.
        const auto [entry, added] = spans.try_emplace(nomina, Period{cpr.f_ini, cpr.f_fin});
        Period& span = entry->second;
        const auto show = [&](std::string_view caption) {
            trace(caption, nomina, " QCPRDL:F_INI ", span.from, " QCPRDL:F_FIN ", span.to, " CPR:F_INI ", cpr.f_ini,
                  " CPR:F_FIN ", cpr.f_fin);
        };
        // `show` reads the span by reference, so this call prints it before widening and the one
        // after the assignment prints it widened. Periods 1 to 15 and 16 to 30 end as 1 to 30.
        if (!added) show(" POR PUT QCPRDL NOMINA ");
        span = {std::min(span.from, cpr.f_ini), std::max(span.to, cpr.f_fin)};
        show(added ? " ADD QCPRDL NOMINA " : " PUT QCPRDL NOMINA ");
    }
}

// A run over an explicit set of employees logs just its size and the closing date; otherwise the
// criteria, order and resulting statement are logged.
void log_selection(PolicyRun& run, const Order& order) {
    const Scope& scope = run.scope;
    if (scope.qemp) return run.log(" RECORDS(LOMB:QEMP) ", run.employee_count(), " Loc:FchFnlCns_O ", run.f_cierre);
    run.log(" GLO:FILTRADO ", scope.criteria.filtrado(), " QTX:Line ", scope.qtx_line());
    run.log(" LOC:ORDEN ", order.text(), " GLO:ORDEN ", run.criteria_order().text());
    run.log(" LOC:FILTER ", scope.condition());
    run.log(" FILTRADO EMP ", run.employee_statement(), " Loc:FchFnlCns_O ", run.f_cierre);
}

// Called from the walk's begin hook. The parameters and the new-year check come before the tables
// are read, so a run refused there has loaded nothing.
RunData load_run_data(PolicyRun& run, const Settings& pmc, const Trace& trace) {
    RunData data{severance_parameters(run)};
    // Only an exact "N" turns this off; a blank value leaves it on.
    data.payment_restarts_interest = data.pce.pag_int != "N";
    // The date set on the concept takes precedence over the one in PCE, and the name passed along
    // follows the same choice, so that it matches the date being checked.
    require_new_year(run, date_or(pmc.gates.f_ult_cons, data.pce.f_ult_cons),
                     pmc.gates.f_ult_cons ? "Pmc:F_Ult_Cons" : "PCE:F_ULT_CONS");
    if (pmc.system.rev_emsp) cargar_emsp(run, trace, data);
    if (!run.scope.qemp) {
        run.log(" GLO:FILTRADO ", run.scope.criteria.filtrado());
        run.log(" LOC:FILTER ");
    }
    run.log(" VSY:CPTO_PARM ", run.vsy.cpto_parm);
    // Without this concept there is nowhere to read the leaving reason from.
    if (!run.vsy.cpto_parm.empty()) cargar_cambio_reg(run, pmc.payments.agrup_cpt_ces, trace, data);
    data.settlements.load(run, pmc.system.rev_liq_aplaz, trace);
    trace_payroll_periods(run, trace);
    return data;
}

/// An annual run over some classifications only has not closed the year for everybody.
void close_year(PolicyRun& run) {
    // With no classification rows the annual date is recorded. Otherwise it is left alone and the
    // log reminds the user to mind the consolidation date asked for in the windows.
    if (run.scope.criteria.rows.empty()) return record_annual_date(run);
    run.log(
        " Se hizo una considacion anual Clasificada debe de tener encuenta la fecha de consolidacion que se esta "
        "pidiendo en la ventanas");
}

// For each employee.

/// The substitution dates of an employee that `CARGAR_EMSP` compares: one that does not read, or none, would count
/// as a substitution or as none at all, whatever the row says.
struct EmspSubstitution {
    std::string empleado;
    Date f_sustitucion;
    VORTA_RECORD("EMSP", empleado, f_sustitucion)
    static constexpr auto order = "F_SUSTITUCION";
    // Gives the name of the column whose date is absent, or null when the date is there.
    const char* missing_date() const { return f_sustitucion ? nullptr : "F_SUSTITUCION"; }
};

// True leaves the employee out, because admit rejects on it. With a substitution to "02" dated
// after the closing, the record with that document in division "02" is dropped, while one in "01"
// goes on.
bool passes_to_this_division(const Case& c) {
    // Checked before the empty test below: a date that cannot be read might be the very reason why
    // a substitution was not loaded.
    if (c.pmc.system.rev_emsp) c.e.drumo.batch().require_readable<EmspSubstitution>(c.emp.empleado);
    if (c.data.qemsp.empty()) return false;
    const bool passes = c.data.qemsp.contains({c.emp.docto_ident, c.emp.division});
    c.trace(" VALIDA_EMSP INICIO RECORDS(QEMSP) ", c.data.qemsp.size());
    if (passes)
        c.trace(" PARA EL EMPLEADO ", c.emp.empleado, " EMP:DOCTO_IDENT ", c.emp.docto_ident, " EMP:DIVISION ",
                c.emp.division, " QEMSP:ALACIA ", c.emp.division);
    c.trace(" VALIDA_EMSP PARA EL EMPLEADO ", c.emp.empleado, " CONTINUAEMSP# ", !passes);
    return passes;
}

// True leaves the employee out. The comparison is strict, so someone who left exactly on the
// cut-off date stays in, as does anyone with a blank status or no leaving date. It uses the end
// date as it stands before set_final_dates.
bool left_too_long_ago(const Case& c) {
    const int limite_retiro = c.pmc.system.limite_retiro;
    const Date fctrolret = c.loc.fch_fnl_cns - limite_retiro;
    c.trace(" Glo:F_Cierre ", c.f_cierre, " loc:F_CierreD ", c.loc.f_cierre_d, " GLO:F_F ", c.loc.f_finmes);
    c.trace(" DESPUES Recalcular Fechas Glo:F_Final ", c.loc.fch_fnl_cns, " LOC:F_FINACU ", c.loc.f_finacu,
            " Pmc:limiteRetiro ", limite_retiro, " FCTROLRET$ ", fctrolret, " EMP:F_RETIRO ", c.emp.f_retiro,
            " EMP:ESTADO ", c.emp.estado);
    return !c.emp.estado.empty() && c.emp.f_retiro && c.emp.f_retiro < fctrolret;
}

// Runs before set_month_dates, so it prints the closing date where trace_set_up later prints the
// calculation date from `loc`.
void trace_start(const Case& c) {
    const Settings& pmc = c.pmc;
    const std::string& concepto = c.e.run.concepto;
    c.trace("----Inicia Version ", cnfopcion(), " SCEGN APP Consolidacion del Concepto ", concepto, " loc:cpt_cns ",
            concepto, " Para el Empleado ", c.emp.empleado, " Loc:FchFnlCns ", c.f_cierre, label("Pmc:LiqFechaFinMes"),
            pmc.gates.liq_fecha_fin_mes, label("Pmc:NewProcess"), pmc.leavers.new_process, label("Pmc:Redondeo"),
            pmc.payments.redondeo, label("Pmc:MostrarDiasRet"), pmc.leavers.mostrar_dias_ret);
    c.trace(" **----------INICIA CONCEPTO ", concepto, " EMPLEADO ", c.emp.empleado, " EMP:ESTADO ", c.emp.estado,
            label("Pmc:EMVSeccion"), pmc.gates.sections.emv_seccion, label("Pmc:EMVSeccion2"), pmc.gates.emv_seccion2);
}

void trace_set_up(const Case& c) {
    const Settings& pmc = c.pmc;
    const std::string& concepto = c.e.run.concepto;
    c.trace(" Inicia Empleado ", c.emp.empleado, " Fecha Consolidado ", c.f_cierre, " Fecha Calculos Loc:FchFnlCns ",
            c.loc.fch_fnl_cns, label("Pmc:ApropiaPosit"), pmc.payments.apropia_posit);
    c.trace(label("Pmc:ConsolidadoMes"), pmc.severance_row.consolidado_mes_shown, label("Pmc:RevAnoL50"),
            pmc.history.rev_ano_l50, label("Pmc:PorcInt"), pmc.interest.porc_int, " LOC:F_FINACU ", c.loc.f_finacu,
            label("Pmc:FFinAcu"), pmc.gates.f_fin_acu, label("Pmc:porc_doce"), pmc.accrual.porc_doce);
    c.trace(label("Pmc:ManejaSust"), pmc.leavers.maneja_sust, " LOC:F_INICONSOL ", c.loc.f_iniconsol, " EMP:ESTADO ",
            c.emp.estado, " EMP:F_RETIRO ", c.emp.f_retiro, " Pmc:RevSalAnt ", pmc.system.rev_sal_ant,
            label("Pmc:CtrolRet"), pmc.leavers.ctrol_ret, label("Pmc:ValReliq"), pmc.payments.val_reliq);
    c.trace(" ----ANTES INICIA Consolidacion del Concepto ", concepto);
    c.trace("----INICIA Consolidacion del Concepto ", concepto, " Para el Empleado ", c.emp.empleado, " Loc:FchFnlCns ",
            c.loc.fch_fnl_cns, label("Pmc:GrabarRet"), pmc.leavers.grabar_ret, label("Pmc:AgrCptRetiro"),
            pmc.severance_row.agr_cpt_retiro, label("Liq:TipCargaAcu"), pmc.gates.tip_carga_acu);
}

/// Sets the employee's dates. False for someone who earns no severance here.
bool admit(Case& c) {
    // Most rejections return false, and the employee is left out without a line. A missing payroll
    // or payroll type throws instead, so that bad master data is reported and not mistaken for
    // someone who does not qualify.
    const GateSettings& pmc = c.pmc.gates;
    const Emp& emp = c.emp;
    trace_start(c);
    pmc.sections.apply(c.e);
    if (pmc.emp_sena_ley50) count_seniority_from_ley50(c.e);
    set_month_dates(c);
    // Employees under the integral-salary relation are left out unless Pmc:SalInt is "S". The test
    // precedes the payroll checks, so their missing payroll raises no error.
    if (emp.rel_laboral == c.e.run.vsy.rel_salin && !pmc.sal_int) {
        c.trace(" DESPUES DE VER SALARIO INTEGRAL Para el Empleado ", emp.empleado);
        return false;
    }

    const Nom* nom = c.e.drumo.nom(emp);
    if (!nom)
        throw BadData{concat("Empleado sin Nomina Definida ", emp.empleado, " ", emp.apellido,
                             c.e.drumo.undefined_type_named(emp))};
    if (!c.e.drumo.tnm(emp))
        throw BadData{
            concat("Empleado sin Tipo Nomina Definida ", emp.empleado, " ", emp.apellido, named_tipo_nom(emp))};
    // The leaving test comes first, so the substitution dates of someone who left too long ago are
    // not examined.
    if (left_too_long_ago(c) || passes_to_this_division(c)) return false;
    // Needs the payroll record, which the check above has shown to be present.
    set_final_dates(c, *nom);
    trace_set_up(c);
    return !emp.f_jubilado;
}

// Meant to run before valida_retiro, so that the verdict is reached on the adjusted case. The
// leaving day is capped at 30: leaving on the 31st with an end date on the 30th compares as equal,
// not later, and the person stays a leaver with f_finacu set to the leaving date.
void ignore_later_leaving(Case& c) {
    c.trace(" Validar Retiro posteriores Empleado ", c.emp.empleado, " EMP:F_RETIRO ", c.emp.f_retiro);
    if (c.emp.f_retiro.at_most_30th() > c.loc.fch_fnl_cns)
        c.count_as_active();
    else
        c.loc.f_finacu = c.emp.f_retiro;
    c.trace(" Despues de validar Retiro POSTERIORES Empleado ", c.emp.empleado, " EMP:ESTADO ", c.emp.estado,
            " LOC:F_FINACU ", c.loc.f_finacu);
}

/// The line's figures as the liquidation leaves them, beside what the history says was paid.
Figures liquidated_figures(const Case& c, const Salary& salary, const Accrual& accrual, const Interest& interest) {
    // The earlier balances and the amounts paid against them come from the history; the rest is
    // this run's result. f_liq takes the closing date and not `loc.fch_fnl_cns`, which may have
    // been moved to the day of leaving.
    const History& paid = c.history;
    return {
        .ces_con_ant = paid.ces_con_ant,
        .cst_cau_ttl = accrual.cst_cau_ttl,
        .ces_con_cau = interest.ces_con_cau,
        .ces_con_pag = paid.ces_con_pag,
        .ces_con_act = accrual.ces_con_act,
        .ces_cau_act = accrual.ces_cau_act,
        .ces_pag_act = accrual.ces_pag_act,
        .int_con_ant = paid.int_con_ant,
        .int_con_cau = interest.int_con_cau,
        .int_con_pag = paid.int_con_pag,
        .int_con_act = interest.int_con_act,
        .dias_t_t = accrual.dias_t_t,
        .dias_r = accrual.dias_r,
        .sal_pro_r = accrual.sal_pro_r,
        .slr_bsc_mes = salary.slr_bsc_mes,
        .f_liq = c.f_cierre,
        .f_ini = c.emp.f_antiguedad,
        .f_ult_pag = interest.f_ult_pag,
    };
}

/// The history row comes first, and rounds the balance, unless payments are to be deducted from what it stores.
std::optional<Line> write_rows(const Case& c, const Salary& salary, const Accrual& accrual, const Interest& interest) {
    const PaymentSettings& pmc = c.pmc.payments;
    // The month tested is that of the calculation date, which ready_to_liquidate may have moved to
    // the leaving date, and not necessarily that of the closing.
    const bool net_of_payments =
        pmc.resta_pag_acu || (c.loc.fch_fnl_cns.month() == 12 && pmc.written_net_in_december());
    Liquidated liquidated{liquidated_figures(c, salary, accrual, interest), interest.por_int, accrual.int_pag_act};
    c.trace(" Antes de Grab_Ces Valor Cesantias CONSOLIDADAS RPT:Ces_Con_Act ", liquidated.figures.ces_con_act,
            " RPT:Int_Con_Act ", liquidated.figures.int_con_act);
    if (!net_of_payments) {
        // The returned figures replace the computed ones, so the appropriation below starts from
        // the same amounts that were stored.
        liquidated.figures = grab_ces(c, liquidated.figures, c.leaver.retirado, salary.dia_aus);
        c.trace(" 1. despues de Grab_Ces Valor Cesantias CONSOLIDADAS RPT:Ces_Con_Act ",
                liquidated.figures.ces_con_act);
    }
    const Paid paid = inicia_apropiacion(c, liquidated);
    c.trace(" Depues de INICIA_APROPIACION RPT:Ces_Con_Act ", paid.figures.ces_con_act, " RPT:Int_Con_Act ",
            paid.figures.int_con_act);
    if (net_of_payments) {
        Figures stored = paid.figures;
        // Only the stored copy is floored at zero. If payments leave -100,000, the history keeps 0
        // while the listing line still gets -100,000.
        stored.ces_con_act = std::max<double>(stored.ces_con_act, 0);
        stored.int_con_act = std::max<double>(stored.int_con_act, 0);
        // Takes the leaver flag returned by the appropriation, where the earlier call takes the
        // one held in the case.
        stored = grab_ces(c, stored, paid.retirado, salary.dia_aus);
        c.trace(" 2. despues de Grab_Ces Valor Cesantias CONSOLIDADAS RPT:Ces_Con_Act ", stored.ces_con_act);
    }
    // Affects the listing alone: the history row has already been written by now.
    if (!paid.listed) return std::nullopt;
    return line_of(c, paid.figures, true);
}

/// Reads the history, moves a leaver's end date to the leaving, and applies the gates that the liquidation has:
/// "Pmc:Origen" and "Pmc:Npag". False when the employee is not liquidated.
bool ready_to_liquidate(Case& c) {
    const std::string& concepto = c.e.run.concepto;
    // The history must be read first, since the traces, the gates and the later figures use it.
    c.history = ces_paga(c);
    c.trace(" Despues de Ver Ces_paga Empleado Retirado ", c.leaver.retirado, " LOC:RETIRADOANTES ",
            c.leaver.retirado_antes);
    // A leaver settled earlier under a monthly mode keeps the normal calculation date; so does
    // every leaver when Pmc:NewProcess is "S".
    const bool paid_late = c.pmc.severance_row.monthly() && c.leaver.retirado_antes;
    if (c.leaver.retirado && !c.pmc.leavers.new_process && !paid_late) {
        c.loc.fch_fnl_cns = c.emp.f_retiro;
        c.trace(" Mover fecha de Consolidado Empleado Retirado ", c.emp.empleado, " Loc:FchFnlCns ", c.loc.fch_fnl_cns);
    }
    c.trace(" Cesantias Pagadas Rpt:cesPagAct ", c.history.ces_pag_act);
    if (c.pmc.gates.condition_fails) {
        c.trace(" No Liquidado el Concepto por Condicion ", concepto);
        return false;
    }
    // Pmc:Npag stops the liquidation except for employees who changed regime.
    if (c.pmc.gates.npag && !changed_regime(c)) {
        c.trace(" Liquidado el Concepto si/no ", concepto, " Grabo ? ", false, " RPT:CesPagAct ",
                c.history.ces_pag_act);
        c.trace(" No Liquidado por Conceptos no Liquidados ", 0);
        return false;
    }
    start_liquidation(c);
    return true;
}

// The case is read-only from here on, and each stage takes the results of those before it, which
// fixes the order.
std::optional<Line> consolidate_employee(const Case& c) {
    const Salary salary = liquida(c);
    const Accrual accrual = liquidar_ces(c, salary);
    const Interest interest = ces_int(c, salary, accrual);
    c.trace(" Liquidado el Concepto si/no ", c.e.run.concepto, " Grabo ? ", true, " RPT:CesPagAct ",
            accrual.ces_pag_act);
    return write_rows(c, salary, accrual, interest);
}

// For the verdict that allows payments but no new balance. The final false, where write_rows
// passes true, marks the line as not consolidated.
std::optional<Line> write_payments(const Case& c) {
    const Paid paid = write_payments_only(c);
    if (!paid.listed) return std::nullopt;
    return line_of(c, paid.figures, false);
}

// A new Case is built per employee, while settings and run data are shared and constant. A
// consolidating verdict returns early, so the closing trace appears only for the others, including
// those with payments to list.
std::optional<Line> rule(Employee& e, const Settings& pmc, const RunData& data) {
    require_ley50_by_run(e);
    Case c{e, pmc, data};
    if (!admit(c)) return std::nullopt;
    if (pmc.leavers.ctrol_ret && c.emp.estado == "R") ignore_later_leaving(c);

    const Verdict verdict = valida_retiro(c);
    if (verdict == Verdict::consolidate) return ready_to_liquidate(c) ? consolidate_employee(c) : std::nullopt;
    std::optional<Line> line = verdict == Verdict::payments_only ? write_payments(c) : std::nullopt;
    c.trace(" NO SE CONSOLIDA Despues de validar Empleado ", c.emp.empleado, " Fecha Consolidado ", c.f_cierre,
            " EMP:ESTADO ", c.emp.estado, " EMP:F_RETIRO ", c.emp.f_retiro);
    return line;
}

}  // namespace
}  // namespace vorta::severance

void vorta::scegn(PolicyRun& run) {
    using namespace severance;
    const Settings pmc{run};
    // A class of salary that means nothing would fail every employee that the concept liquidates.
    if (pmc.salary.clase_sal == SalaryClass::unknown && !pmc.gates.npag && !pmc.gates.condition_fails)
        throw Refused{concat("Variable mal escrita en el concepto ", run.concepto, ": Pmc:ClaseSal '",
                             pmc.salary.prs.clasesal.letter(), "' no es M, D ni H")};
    run.log(" **leervsv Pmc:RevLiqAplaz ", padded(left(pmc.system.rev_liq_aplaz, 4), 4));
    const Device& device = run.o_getdev("Scegn");
    if (run.ctx.headless()) run.log("  iniciando ", padded("Scegn", 25), "lomb:tmpfile ", device.tmpfile);
    // Reading the parameters here makes an unusable PCE stop the run before the walk starts.
    const Listing<Line> listing = describe_listing(run, severance_parameters(run).f_ult_cons);

    // Starts empty and is assigned by the begin hook. The hook and the rule both capture it by
    // reference, so it must outlive the consolidate call, and begin must run before the first
    // employee.
    RunData data;
    Walk walk{run.orden_clasificacion(), TraceSwitch::by_employee(run.variables)};
    walk.begin = [&] {
        data = load_run_data(run, pmc, Trace{run.log, walk.trace.debug});
        log_selection(run, walk.order);
    };
    // Only annual runs get a closing step; without it the recorded annual date stays unchanged.
    if (run.scope.anual) walk.finish = [&] { close_year(run); };

    run.consolidate(listing, walk, [&](Employee& e) { return rule(e, pmc, data); });
    log_total_time(run);
}
