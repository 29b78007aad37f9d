// SINDM: the indemnity of each employee, compared with that of a second concept, stored and listed.

#include "policies/other/admission.h"
#include "policies/other/indemnity.h"
#include "policies/other/line.h"
#include "policies/other/policies.h"

namespace vorta::other {
namespace {

struct IndemnityRun {
    IndemnityRun(PolicyRun& run, const ConceptVariables& v)
        : ley50{v},
          npag{v.text(pmc("Pmc:Npag"))},
          retirados{v.code(pmc("Pmc:Retirados"))},
          gate{LeaverGate::Reach::none, v.is(pmc("Pmc:Jubilados"), "S"), " Empleado Retirado "},
          compara{v.code(pmc("Pmc:Compara"))},
          cpto_otr{v.text(pmc("Pmc:CptoOtr"))},
          legal{run, run.concepto} {
        if (retirados == "P") gate.reach = LeaverGate::Reach::year;
        if (one_of(retirados, {"S", "L"})) gate.reach = LeaverGate::Reach::month;
        if (compara == "S" && !cpto_otr.empty()) compared.emplace(run, cpto_otr);
    }

    Ley50Rule ley50;
    std::string npag;       ///< "S": nobody is consolidated.
    std::string retirados;  ///< The leaver letter.
    LeaverGate gate;
    std::string compara, cpto_otr;  ///< With "S", the indemnity is compared with that concept's.
    IndemnitySettings legal;
    std::optional<IndemnitySettings> compared;
};

struct IndemnityLine : EmployeeLine {
    std::string tp_contr;
    Rounded<0> slr_bse_liq, dia_ttl_emp;  ///< Basic salary and total days.
    Rounded<2> dia_ause;
    Rounded<0> slr_pro_liq, vlr_sld_emp;  ///< Average salary and legal indemnity.
    Rounded<2> dia_pagar;
    Rounded<0> slr_pro_liq_com, vlr_sld_emp_com;  ///< The same for the comparison concept.
    Rounded<2> dia_pagar_com;
    Rounded<0> vlr_sld_emp_def;  ///< The greater of the two; 0 without a comparison.
};

Listing<IndemnityLine> describe_listing(const PolicyRun& run) {
    using Line = IndemnityLine;
    const std::string legal = "Indemnizacion Legal", additional = "Indemnizacion Adicional C";
    Listing<Line> listing{page_layout(run, "Consolidacion de Indemnizaciones", "Ref - SIndm")};
    listing.columns = {
        text("Empleado", &Line::empleado),
        text("Apellidos y Nombre", &Line::apenmb, "s30"),
        text("Tipo de\nContrato", &Line::tp_contr, "s4"),
        amount("Salario\nBasico", &Line::slr_bse_liq, "n-12"),
        amount("Dias\nTotales", &Line::dia_ttl_emp, "n-8"),
        amount("Dias\nAusencia", &Line::dia_ause, "n-8.2"),
        amount("Salario\nPromedio", &Line::slr_pro_liq, "n-12").under(legal),
        amount("Consolidado", &Line::vlr_sld_emp, "n-12").summed().under(legal),
        amount("Dias a\nPagar", &Line::dia_pagar, "n-8.2").under(legal),
        amount("Salario\nPromedio", &Line::slr_pro_liq_com, "n-12").under(additional),
        amount("Consolidado", &Line::vlr_sld_emp_com, "n-12").summed().under(additional),
        amount("Dias a\nPagar", &Line::dia_pagar_com, "n-8.2").under(additional),
        amount("Indemnizacion\nDefinitiva", &Line::vlr_sld_emp_def, "n-12").summed(),
        date("Fecha\nAntiguedad", &Line::f_antiguedad),
    };
    listing.text.separator = ",";
    listing.text.columns = {
        text("Rompimiento", &Line::rpmto),
        text("Descripción Rpmto ", &Line::descpmto),
        text("Empleado", &Line::empleado),
        text("Apellidos y Nombre", &Line::apenmb),
        text("Tipo de Contrato ", &Line::tp_contr),
        amount("Salario Basico", &Line::slr_bse_liq, "n-015"),
        amount("Dias Totales", &Line::dia_ttl_emp, "n-015"),
        amount("Dias Ausencia", &Line::dia_ause, "n-015"),
        amount("Salario promedio Indemnizacion legal", &Line::slr_pro_liq, "n-015"),
        amount("Consolidado Indemnizacion legal", &Line::vlr_sld_emp, "n-015"),
        amount("Dias a pagar Indemnizacion legal", &Line::dia_pagar, "n-015.2"),
        amount("Salario promedio Indemnizacion Adicional C", &Line::slr_pro_liq_com, "n-015"),
        amount("Consolidado Indemnizacion Adicional C", &Line::vlr_sld_emp_com, "n-015"),
        amount("Dias a pagar Indemnizacion Adicional C", &Line::dia_pagar_com, "n-015.2"),
        amount("Indemnizacion Definitiva", &Line::vlr_sld_emp_def, "n-015"),
        date("Fecha de Antiguedad", &Line::f_antiguedad),
    };
    return listing;
}

/// The concept that the row is written for, and the days that it counted.
struct Target {
    const IndemnitySettings* pmc;
    double dias_indemnizacion;
};

/// No previous balance is taken off: each run appropriates the whole indemnity.
Movements movements_of(Employee& e, const IndemnityRun& run, const IndemnitySettings& pmc, Standing standing,
                       double indemnity) {
    Movements m;
    const double earlier = pmc.settlements.of_earlier_periods(e, pmc.f_consol);
    if (one_of(pmc.tp_apropiacion, {"", "G"})) m.apropiacion = indemnity + earlier;
    if (pmc.tp_apropiacion == "H") m.apropiacion = earlier;
    if (pmc.half_year_payments) m.vlr_pag_acu = half_year_balance(e, pmc.concepto, pmc.f_consol);
    e.trace(" Empleado ", e.emp.empleado, " Consolidado Total RPT:Vlr_Sld_Emp ", indemnity,
            "  VlrSalActAnt$ 0 Apropiacion$ ", m.apropiacion, " VlrPagAcU$ ", m.vlr_pag_acu, " Retirado# ",
            static_cast<int>(standing), " vlr_cons$ 0 VlrPagmESlQD$ ", earlier);
    if (standing == Standing::active) return m;

    m.apropiacion = 0;
    if (run.retirados == "L") pmc.settlements.close(e, m);
    if (run.retirados == "P") pmc.settlements.close_in_its_month(e, pmc.f_consol, false, m);
    e.trace(" Empleado ", e.emp.empleado, " Retirado  Pmc:Retirados ", run.retirados, " Apropiacion$ ", m.apropiacion);
    return m;
}

/// The row holds the legal figures even when it goes to the comparison concept.
void graba_ecs(Employee& e, const IndemnityRun& run, Target target, Standing standing, const IndemnityLine& line) {
    const Movements movements = movements_of(e, run, *target.pmc, standing, line.vlr_sld_emp);
    Ecs& row = e.ecs(target.pmc->concepto, e.run.f_cierre);
    movements.store_in(row);
    row.prdsldact = line.dia_pagar;
    row.vlrsldact = line.vlr_sld_emp;
    row.dias_t_t = target.dias_indemnizacion;
    row.diar_r = line.dia_ause;
    row.sal_pro = line.slr_pro_liq;
    row.sal_bas = line.slr_bse_liq;
    row.nrocontrato = e.emp.nrocontrato;
    trace_move_ecs(e, row, 0);
}

/// Fills in the comparison's figures, and answers with its concept if its indemnity is the greater.
std::optional<Target> compara_otro_concepto(Employee& e, const IndemnityRun& run, const Tnm& tnm, IndemnityLine& line) {
    e.trace(" Pmc:COMPARA ", run.compara);
    if (run.compara == "S") e.trace(" Otro concepto ", run.cpto_otr);
    if (!run.compared) return std::nullopt;

    const Indemnity other = indemnity_of(e, *run.compared, tnm);
    line.slr_pro_liq_com = other.prom_mes;
    line.vlr_sld_emp_com = other.w_valor;
    line.dia_pagar_com = other.dias_porc;
    const bool greater = line.vlr_sld_emp_com > 0 && line.vlr_sld_emp_com > line.vlr_sld_emp;
    line.vlr_sld_emp_def = greater ? line.vlr_sld_emp_com : line.vlr_sld_emp;
    e.trace(" Rpt:vlr_sld_empDef ", line.vlr_sld_emp_def, " rpt:vlr_sld_empCom ", line.vlr_sld_emp_com,
            " rpt:vlr_sld_emp ", line.vlr_sld_emp);
    if (!greater) return std::nullopt;
    return Target{&*run.compared, other.dias_indemnizacion};
}

std::optional<IndemnityLine> sigue_emp(Employee& e, const IndemnityRun& run, const Tnm& tnm, Standing standing) {
    if (same(run.npag, "S")) {
        e.trace(" Concepto ", e.run.concepto, " no Liquidado  por Pmc:Npag ", run.npag, " empleado ", e.emp.empleado);
        return std::nullopt;
    }
    const Indemnity legal = indemnity_of(e, run.legal, tnm);
    if (legal.lacks_expiry) throw BadData{"Contrato a termino fijo sin fecha de vencimiento EMP:F_Vcmt_Contr"};

    IndemnityLine line{EmployeeLine{e},    e.emp.tp_contr, legal.slr_bsc_mes, legal.dias_t_t,
                       legal.absence_days, legal.prom_mes, legal.w_valor,     legal.dias_porc};
    const Target target =
        compara_otro_concepto(e, run, tnm, line).value_or(Target{&run.legal, legal.dias_indemnizacion});
    graba_ecs(e, run, target, standing, line);
    return line;
}

std::optional<IndemnityLine> rule(Employee& e, const IndemnityRun& run) {
    const Emp& emp = e.emp;
    const Date f_consol = run.legal.f_consol;
    run.ley50.apply(e);
    e.trace(" Inicia Empleado ", emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ", f_consol,
            " EMP:Estado ", emp.estado, " EMP:F_Retiro ", emp.f_retiro);
    const std::optional<Standing> standing = run.gate.admit(e, f_consol);
    if (!standing || emp.f_antiguedad >= f_consol || !has_payroll_class(e)) return std::nullopt;
    const Tnm* tnm = usable_payroll_type(e);
    return tnm ? sigue_emp(e, run, *tnm, *standing) : std::nullopt;
}

}  // namespace
}  // namespace vorta::other

void vorta::sindm(PolicyRun& run) {
    using namespace other;
    const IndemnityRun settings{run, run.variables};
    start_listing(run, "SINDM", "SINDM  ");
    run.consolidate(describe_listing(run), {run.criteria_order(), TraceSwitch::by_employee(run.variables)},
                    [&](Employee& e) { return rule(e, settings); });
}
