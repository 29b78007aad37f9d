/*
 * Consolidates one bonus concept over a run, giving a line for each employee who is admitted and
 * accrues, and nothing for the others. sprgn reads the settings once and hands them, with the data
 * kept between employees, to consolidar_empleado. That function changes the employee's section and
 * hire date first, because the dates, the admission and the accrual worked out afterwards read
 * them. An empty percentage or accrual, or a refusal by proceso_actual, drops the employee without
 * a line, whereas an undefined payroll is thrown as BadData.
 */
#include "policies/bonus/bonus.h"
#include "policies/bonus/line.h"
#include "policies/bonus/sprgn_steps.h"
#include "policies/common/system_variables.h"

namespace vorta::bonus::general {
namespace {

/// What a run keeps from one employee to the next. None of it changes a figure.
struct RunData {
    Signature signature;
    // Loaded in walk.begin; proceso_actual then only reads it, to tell leavers whose settlement
    // was postponed or done again.
    PostponedSettlements settlements;
    DivisionSalaries divisions;
    std::string tipo_nom;  ///< The payroll type last found, which the log shows.
};

void set_section_and_hire_date(Employee& e, const GateSettings& pmc) {
    Emp& emp = e.emp;
    e.trace(" **----------INICIA CONCEPTO ", e.run.concepto, " EMPLEADO ", emp.empleado, " EMP:ESTADO ", emp.estado,
            named("Pmc:EMVVariable"), pmc.sections.emv_variable, named("Pmc:EMVSeccion"), pmc.sections.emv_seccion);
    pmc.sections.apply(e);
    e.trace(" **----------INICIA CONCEPTO ", e.run.concepto, " EMPLEADO ", emp.empleado, " EMP:SECCION ", emp.seccion);
    if (pmc.emp_sena_ley50) count_seniority_from_ley50(e);
    // The test looks at the date that count_seniority_from_ley50 may have replaced, so the two
    // steps cannot be swapped. A hire date of 31 January becomes 1 February.
    if (pmc.no_pag31_ing && emp.f_antiguedad.day() == 31) {
        emp.f_antiguedad = emp.f_antiguedad + 1;
        e.trace(" Nueva EMP:F_ANTIGUEDAD ", emp.f_antiguedad);
    }
}

void trace_settings(const Employee& e, const Settings& pmc) {
    e.trace(" ----------------Inicia Empleado ", e.emp.empleado, named("Pmc:F_UlPag"), pmc.days.f_ul_pag,
            named("Pmc:F_IniAcu"), pmc.days.f_ini_acu, named("Pmc:Fi_Au"), pmc.days.fi_au, named("Pmc:Ff_Au"),
            pmc.days.ff_au);
    e.trace(" -loc:mesFiscal   ", e.run.f_cierre.month(), named("Pmc:AnoFiscal"), pmc.row.shown.ano_fiscal,
            named("Pmc:F_iniPag"), pmc.payments.f_ini_pag, named("Pmc:Fch_Ini_Pag"), pmc.payments.fch_ini_pag);
    e.trace("--", name_of("Pmc:NewProcess"), " ", pmc.leavers.new_process, named("Pmc:ConsolidadoMes"),
            pmc.leavers.consolidado_mes, named("Pmc:RevPagoRet"), pmc.leavers.shown.rev_pago_ret, named("Pmc:Redondeo"),
            pmc.row.redondeo);
}

/// `ASE:PORCENT` of the employee's membership; 0 if the concept asks for none, and nothing for a non-member.
std::optional<double> valida_asociacion(Employee& e, const GateSettings& pmc) {
    e.trace(" ****Inicia Empleado ", e.emp.empleado, named("Pmc:Asociacion"), pmc.asociacion, named("Pmc:CptAse"),
            pmc.cpt_ase);
    // 0 is still a value, so the employee goes on, and it matters only to the bases that
    // fixed_base multiplies by it. An empty optional, by contrast, ends the employee in
    // consolidar_empleado.
    if (pmc.asociacion.empty() || pmc.cpt_ase.empty()) return 0;
    for (const Ase& ase : e.rows<Ase>())
        if (ase.concepto == pmc.cpt_ase && ase.asociacion == pmc.asociacion) return ase.porcent;
    e.trace(" NO Ubicada  Asociacion ", pmc.asociacion, " Concepto ", e.run.concepto, " Empleado ", e.emp.empleado);
    return std::nullopt;
}

// fixed_base and dias_por_horas dereference the row of drumo.tnm without testing it, so its
// existence has to be settled here, before liquida runs.
void require_payroll(Employee& e, std::string& last_tipo_nom) {
    const Emp& emp = e.emp;
    if (!e.drumo.cnm(emp)) throw BadData{"Clase de nomina no definida " + emp.clase_nom};
    e.log(" ***Antes de revisar el tipo de nomina TNM:Tipo_NOM ", last_tipo_nom, " EMP:Tipo_Nom ", emp.tipo_nom);
    const Tnm* tnm = e.drumo.tnm(emp);
    if (!tnm) throw BadData{" ***tipo de nomina no definida " + emp.tipo_nom + named_tipo_nom(emp)};
    // Stored only once the row is found, so the log above shows the type of an earlier employee,
    // and a failed lookup leaves the last good one in place.
    last_tipo_nom = tnm->tipo_nom;
    if (!e.drumo.nom(emp)) throw BadData{"Nomina no definida " + emp.tipo_nom + emp.clase_nom};
    if (tnm->dias_p.missing())
        throw BadData{"tipo de nomina sin # de dias del periodo " + emp.tipo_nom + emp.clase_nom};
}

std::optional<Line> consolidar_empleado(Employee& e, const Settings& pmc, RunData& data) {
    set_section_and_hire_date(e, pmc.gates);
    // This exit comes before the association and the admission, so revaprant runs here whatever
    // the employee's standing.
    if (pmc.gates.no_origen) {
        e.trace(" Concepto ", e.run.concepto, " No liquidado por Origen ");
        revaprant(e, pmc, data.signature);
        return std::nullopt;
    }

    trace_settings(e, pmc);
    Case c{e, pmc, set_dates(e, pmc)};
    const std::optional<double> porcent = valida_asociacion(e, pmc.gates);
    e.trace(" Despues de Asociacion CONTINUA# ", porcent.has_value());
    // The order of the test keeps a non-member from reaching proceso_actual, which changes both
    // the standing and the hire date.
    if (!porcent || !proceso_actual(c, data.settlements)) return std::nullopt;
    e.trace(" ****Inicia Empleado ", e.emp.empleado, " EMP:F_ANTIGUEDAD ", e.emp.f_antiguedad, " loc:f_consol ",
            c.loc.f_consol);
    // Checked after the admission, so an employee who is not consolidated cannot raise an error
    // over an undefined payroll.
    require_payroll(e, data.tipo_nom);

    e.trace(" ****Inicia liquida Empleado ", e.emp.empleado, named("Pmc:Npag"), pmc.gates.npag, named("Pmc:RevAprAnt"),
            pmc.gates.rev_apr_ant);
    // Unlike the exit for the origin, this one is reached only by admitted employees whose payroll
    // is defined.
    if (pmc.gates.npag) {
        e.trace(" Concepto no Liquidado  por", named("Pmc:Npag"), "S");
        revaprant(e, pmc, data.signature);
        return std::nullopt;
    }

    const std::optional<Accrual> accrual = liquida(c, *porcent, data.divisions);
    if (!accrual) return std::nullopt;
    const Figures figures = pagos(c, *accrual, data.signature);
    e.trace(" Pago  ", e.emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ", c.loc.f_consol);
    return line_of(c, *accrual, intereses_prima(c, figures));
}

}  // namespace
}  // namespace vorta::bonus::general

void vorta::sprgn(PolicyRun& run) {
    using namespace bonus;
    open_run(run, "Sprgn");
    const std::string rev_liq_aplaz = run.drumo.leervsv(vsv("PMC:RevLiqAplaz"));
    const Settings pmc = sprgn_settings(run);
    // Under "Pmc:Npag" no employee reaches liquida, so the days to pay are required only of a
    // concept that is calculated.
    if (!pmc.gates.npag) require_above_zero(run, bonus::pmc("Pmc:Dias_Pag"), pmc.days.dias_pag);
    general::RunData data{Signature{run.ctx}};

    Walk walk{run.criteria_order(), TraceSwitch::by_employee(run.variables)};
    // The lambda holds walk and data by reference, so both have to stay alive until consolidate
    // returns.
    walk.begin = [&] {
        data.settlements.load(run, rev_liq_aplaz, Trace{run.log, 0});
        log_condition(run);
        general::trace_reversal(Trace{run.log, walk.trace.debug}, pmc, run.f_cierre);
        if (run.scope.qemp)
            run.log(" RECORDS(LOMB:QEMP) ", run.employee_count(), " Loc:FchFnlCns_O ");
        else
            run.log(" FILTRADO EMP ", run.employee_statement());
    };
    run.consolidate(bonus_listing(run), walk, [&](Employee& e) {
        e.trace(" 0-. Empleado ", e.emp.empleado, named("Pmc:Debug"), e.trace.level(), named("Pmc:DebugEmp"),
                walk.trace.debug_emp);
        return general::consolidar_empleado(e, pmc, data);
    });
}
