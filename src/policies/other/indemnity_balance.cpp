// SINDM: the indemnity of each employee, compared with that of a second concept, stored and listed.

#include "policies/other/admission.h"
#include "policies/other/indemnity.h"
#include "policies/other/line.h"
#include "policies/other/policies.h"

namespace vorta::other::indemnity {
namespace {

/// "Pmc:Retirados": which leavers are consolidated, and how their row is closed.
enum class Leavers {
    none,          ///< Any other letter.
    of_the_year,   ///< "P": those who left this year; their settlement counts in its own month.
    of_the_month,  ///< "S": those who left this month.
    settled,       ///< "L": the same, and their settlement pays the balance.
};

LeaverGate::Reach reach_of(Leavers leavers) {
    switch (leavers) {
        case Leavers::of_the_year: return LeaverGate::Reach::year;
        case Leavers::of_the_month:
        case Leavers::settled: return LeaverGate::Reach::month;
        case Leavers::none: break;
    }
    return LeaverGate::Reach::none;
}

/// What the run's concept says, and the concepts whose indemnities it compares.
struct RunSettings {
    RunSettings(PolicyRun& run, const ConceptVariables& v)
        : ley50{v},
          npag{v.is(pmc("Pmc:Npag"), "S")},
          retirados{meaning(v.code(pmc("Pmc:Retirados")),
                            {{"P", Leavers::of_the_year}, {"S", Leavers::of_the_month}, {"L", Leavers::settled}},
                            Leavers::none)},
          gate{reach_of(retirados), v.is(pmc("Pmc:Jubilados"), "S"), " Empleado Retirado "},
          compara{v.is(pmc("Pmc:Compara"), "S")},
          cpto_otr{v.text(pmc("Pmc:CptoOtr"))},
          legal{run, run.concepto},
          shown{v.text(pmc("Pmc:Npag")), v.code(pmc("Pmc:Retirados")), v.code(pmc("Pmc:Compara"))} {
        if (const std::string compared_concept = sindm_also_writes(v); !compared_concept.empty())
            compared.emplace(run, compared_concept);
    }

    Ley50Rule ley50;
    bool npag;  ///< Nobody is consolidated.
    Leavers retirados;
    LeaverGate gate;
    bool compara;  ///< The indemnity is compared with that of `cpto_otr`.
    std::string cpto_otr;
    Settings legal;
    std::optional<Settings> compared;

    /// The letters as the trace rows show them: as stored, or upper-cased where the rules read them so.
    struct {
        std::string npag, retirados, compara;
    } shown;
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
    const Settings* pmc;
    double dias_indemnizacion;
};

/// The comparison concept's indemnity is the definitive one only when it is the greater, as the line shows them.
bool comparison_is_greater(const IndemnityLine& line) {
    return line.vlr_sld_emp_com > 0 && line.vlr_sld_emp_com > line.vlr_sld_emp;
}

IndemnityLine line_of(const Case& c, const Indemnity& legal, const std::optional<Indemnity>& other) {
    IndemnityLine line{EmployeeLine{c.e},  c.e.emp.tp_contr, legal.slr_bsc_mes, legal.dias_t_t,
                       legal.absence_days, legal.prom_mes,   legal.w_valor,     legal.dias_porc};
    if (!other) return line;
    line.slr_pro_liq_com = other->prom_mes;
    line.vlr_sld_emp_com = other->w_valor;
    line.dia_pagar_com = other->dias_porc;
    line.vlr_sld_emp_def = comparison_is_greater(line) ? line.vlr_sld_emp_com : line.vlr_sld_emp;
    return line;
}

/// The indemnity under the comparison concept, if the run's concept names one.
std::optional<Indemnity> compared_indemnity(const Case& c, const RunSettings& run) {
    c.e.trace(" Pmc:COMPARA ", run.shown.compara);
    if (run.compara) c.e.trace(" Otro concepto ", run.cpto_otr);
    if (!run.compared) return std::nullopt;
    return indemnity_of(c, *run.compared);
}

void trace_definitive(const Case& c, const IndemnityLine& line) {
    c.e.trace(" Rpt:vlr_sld_empDef ", line.vlr_sld_emp_def, " rpt:vlr_sld_empCom ", line.vlr_sld_emp_com,
              " rpt:vlr_sld_emp ", line.vlr_sld_emp);
}

void trace_accrued(const Case& c, double indemnity, const Movements& m, double earlier) {
    c.e.trace(" Empleado ", c.e.emp.empleado, " Consolidado Total RPT:Vlr_Sld_Emp ", indemnity,
              "  VlrSalActAnt$ 0 Apropiacion$ ", m.apropiacion, " VlrPagAcU$ ", m.vlr_pag_acu, " Retirado# ",
              static_cast<int>(c.standing), " vlr_cons$ 0 VlrPagmESlQD$ ", earlier);
}

/// No previous balance is taken off: each run appropriates the whole indemnity.
Movements accrued(const Case& c, const Settings& pmc, double indemnity) {
    Movements m;
    const double earlier = pmc.settlements.of_earlier_periods(c.e, pmc.f_consol);
    if (pmc.tp_apropiacion == Appropriation::whole) m.apropiacion = indemnity + earlier;
    if (pmc.tp_apropiacion == Appropriation::from_earlier) m.apropiacion = earlier;
    if (pmc.half_year_payments) m.vlr_pag_acu = half_year_balance(c.e, pmc.concepto, pmc.f_consol);
    trace_accrued(c, indemnity, m, earlier);
    return m;
}

/// A leaver's row appropriates nothing but what the settlement letter gives.
Movements closed(const Case& c, const RunSettings& run, const Settings& pmc, Movements m) {
    m.apropiacion = 0;
    if (run.retirados == Leavers::settled) m = pmc.settlements.close(c.e, m);
    if (run.retirados == Leavers::of_the_year) m = pmc.settlements.close_in_its_month(c.e, pmc.f_consol, false, m);
    c.e.trace(" Empleado ", c.e.emp.empleado, " Retirado  Pmc:Retirados ", run.shown.retirados, " Apropiacion$ ",
              m.apropiacion);
    return m;
}

/// The row holds the legal figures even when it goes to the comparison concept.
void graba_ecs(const Case& c, const RunSettings& run, Target target, const IndemnityLine& line) {
    const Movements accrual = accrued(c, *target.pmc, line.vlr_sld_emp);
    const Movements movements = c.standing == Standing::active ? accrual : closed(c, run, *target.pmc, accrual);
    Ecs& row = c.e.ecs(target.pmc->concepto, c.e.run.f_cierre);
    movements.store_in(row);
    row.prdsldact = line.dia_pagar;
    row.vlrsldact = line.vlr_sld_emp;
    row.dias_t_t = target.dias_indemnizacion;
    row.diar_r = line.dia_ause;
    row.sal_pro = line.slr_pro_liq;
    row.sal_bas = line.slr_bse_liq;
    row.nrocontrato = c.e.emp.nrocontrato;
    trace_move_ecs(c.e, row, 0);
}

std::optional<IndemnityLine> sigue_emp(const Case& c, const RunSettings& run) {
    if (run.npag) {
        c.e.trace(" Concepto ", c.e.run.concepto, " no Liquidado  por Pmc:Npag ", run.shown.npag, " empleado ",
                  c.e.emp.empleado);
        return std::nullopt;
    }
    const Indemnity legal = indemnity_of(c, run.legal);
    if (legal.lacks_expiry) throw BadData{"Contrato a termino fijo sin fecha de vencimiento EMP:F_Vcmt_Contr"};

    const std::optional<Indemnity> other = compared_indemnity(c, run);
    const IndemnityLine line = line_of(c, legal, other);
    if (other) trace_definitive(c, line);
    const Target target = comparison_is_greater(line) ? Target{&*run.compared, other->dias_indemnizacion}
                                                      : Target{&run.legal, legal.dias_indemnizacion};
    graba_ecs(c, run, target, line);
    return line;
}

std::optional<IndemnityLine> rule(Employee& e, const RunSettings& run) {
    const Emp& emp = e.emp;
    const Date f_consol = run.legal.f_consol;
    run.ley50.apply(e);
    e.trace(" Inicia Empleado ", emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ", f_consol,
            " EMP:Estado ", emp.estado, " EMP:F_Retiro ", emp.f_retiro);
    const std::optional<Standing> standing = run.gate.admit(e, f_consol);
    if (!standing || emp.f_antiguedad >= f_consol || !has_payroll_class(e)) return std::nullopt;
    const Tnm* tnm = usable_payroll_type(e);
    if (!tnm) return std::nullopt;
    return sigue_emp(Case{e, *tnm, *standing}, run);
}

}  // namespace
}  // namespace vorta::other::indemnity

std::string vorta::sindm_also_writes(const ConceptVariables& v) {
    using namespace other;
    return v.is(pmc("Pmc:Compara"), "S") ? v.text(pmc("Pmc:CptoOtr")) : "";
}

void vorta::sindm(PolicyRun& run) {
    using namespace other;
    const indemnity::RunSettings settings{run, run.variables};
    start_listing(run, "SINDM", "SINDM  ");
    run.consolidate(indemnity::describe_listing(run), {run.criteria_order(), TraceSwitch::by_employee(run.variables)},
                    [&](Employee& e) { return indemnity::rule(e, settings); });
}
