// SPRAN and SPRV1: who earns the seniority bonus and under which table, and its listing.

#include "policies/other/seniority.h"

#include <utility>

#include "policies/other/policies.h"

namespace vorta::other {
namespace {

/// Which seniority table an employee is under.
class SeniorityTables {
public:
    SeniorityTables(const PolicyRun& run, Scheme scheme)
        : by_hire_date_{scheme == Scheme::days},
          own_{run.cpt.tabla},
          tabla_antg_{run.variables.text(pmc("TablaAntg"))},
          tabla_antg1_{run.variables.text(pmc("Pmc:TablaAntg1"))},
          fecha_lim1_{run.variables.date(pmc("Pmc:FechaLim1"))},
          fecha_lim2_{run.variables.date(pmc("Pmc:FechaLim2"))} {}

    /// Blank for an employee who has none. A concept may well leave some employees, or all, without a table, so
    /// that is told only to the trace.
    std::string class_of(Employee& e) {
        const Date hired = e.emp.f_antiguedad;
        if (by_hire_date_)
            e.trace(" -- CONTROLANT EMP:F_ANTIGUEDAD ", hired, " Pmc:FechaLim1 ", fecha_lim1_, " Pmc:FechaLim2 ",
                    fecha_lim2_, " Pmc:TablaAntg ", tabla_antg_, " Pmc:TablaAntg1 ", tabla_antg1_);
        const bool limited = by_hire_date_ && fecha_lim1_ && fecha_lim2_;
        const bool excluded = limited && hired >= fecha_lim2_;
        std::string_view named = limited && hired >= fecha_lim1_ ? tabla_antg1_ : tabla_antg_, own = own_;
        if (excluded) named = own = {};
        const std::string clase{trim_right(left(named.empty() ? own : named, 2))};

        if (limited) e.trace(" FIN CONTROLANT Tabla de Antiguedad ", clase, " Pmc:TablaAntg ", named, " Tabla ", own);
        e.trace(" Tabla de Antiguedad ", clase, " Pmc:TablaAntg ", named, " Tabla ", own);
        if (clase.empty() && (by_hire_date_ || !std::exchange(reported_, true)))
            e.trace(" No liquidado por Tabla de Antiguedad ");
        return clase;
    }

private:
    bool by_hire_date_;
    std::string own_;  ///< The concept's own class, for when the variables name none.
    std::string tabla_antg_;
    std::string tabla_antg1_;       ///< For those hired from the first limit on.
    Date fecha_lim1_, fecha_lim2_;  ///< From the second on there is no bonus. Neither acts without the other.
    bool reported_ = false;         ///< SPRAN has one class for all, so its lack is told once, at the first.
};

class SeniorityRule {
public:
    SeniorityRule(PolicyRun& run, Scheme scheme)
        : tables_{run, scheme},
          ley50_{run.variables},
          pmc_{run, run.variables, scheme},
          ledger_{run.variables, scheme} {}

    std::optional<SeniorityLine> operator()(Employee& e) {
        const std::optional<SeniorityCase> who = admit(e);
        if (!who) return std::nullopt;
        std::optional<SeniorityLine> line = accrue_seniority_bonus(e, pmc_, *who);
        if (line) ledger_.book(e, *who, *line);
        return line;
    }

private:
    std::optional<SeniorityCase> admit(Employee& e) {
        const Emp& emp = e.emp;
        SeniorityCase who{tables_.class_of(e)};
        if (who.clase_antg.empty()) return std::nullopt;
        ley50_.apply(e);
        e.trace(" Inicia Empleado ", emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Final Acumulados ",
                e.run.f_cierre);
        if (!has_payroll(e)) return std::nullopt;
        choose_calendar(e, who);

        const std::optional<Standing> standing = ledger_.gate().admit(e, who.f_consol);
        if (!standing) return std::nullopt;
        who.standing = *standing;
        e.trace(" ****Inicia Empleado ", emp.empleado, " Fecha Consolidado ", who.f_consol, " EMP:F_Antiguedad ",
                emp.f_antiguedad, " EMP:Estado ", emp.estado);
        if (emp.f_antiguedad > who.f_consol || !has_payroll_class(e)) return std::nullopt;
        who.tnm = usable_payroll_type(e);
        if (!who.tnm) return std::nullopt;
        return who;
    }

    void choose_calendar(Employee& e, SeniorityCase& who) const {
        const Emp& emp = e.emp;
        const Date f_cierre = e.run.f_cierre;
        const std::string& calendario = e.drumo.nom(emp)->calendario;
        e.trace(" Pmc:TipCld ", pmc_.tip_cld, " NOM:CALENDARIO ", calendario);
        who.tip_cld = left(pmc_.tip_cld.empty() ? calendario : pmc_.tip_cld, 1);
        who.tip_cld_prom = pmc_.tip_cld_prom.empty() ? who.tip_cld : pmc_.tip_cld_prom;
        who.f_consol = who.commercial() ? f_cierre.at_most_30th() : f_cierre;
        e.trace(" ****Inicia Empleado ", emp.empleado, " Fecha Consolidado ", f_cierre, " Fecha Calculos ",
                who.f_consol, " EMP:Estado ", emp.estado, " EMP:F_Retiro ", emp.f_retiro, " Pmc:TipCld ", who.tip_cld,
                " Pmc:TipCldProm ", who.tip_cld_prom, " LOC:F_FINACU ", who.f_consol);
    }

    SeniorityTables tables_;
    Ley50Rule ley50_;
    SenioritySettings pmc_;
    SeniorityLedger ledger_;
};

Listing<SeniorityLine> describe_listing(const PolicyRun& run, Scheme scheme) {
    using Line = SeniorityLine;
    const bool in_days = scheme == Scheme::days;
    // SPRV1 shows the table's days where SPRAN shows the next step, under the same caption.
    const auto step = in_days ? &Line::dias_pag : &Line::tiempo;
    const auto absences = [](const Line& line) { return round_to(line.dia_aus, 2); };

    Listing<Line> listing{in_days ? page_layout(run, "Consolidacion Prima de Vacaciones", "Ref - SPRV1")
                                  : page_layout(run, "Consolidacion Prima de Antiguedad", "Ref - SPRAN")};
    const auto consolidado = amount("Consolidado", &Line::vlr_sld_emp, "n-12");
    listing.columns = {
        amount("Salario\nPromedio", &Line::prom_mes, "n-13"),
        text("Empleado", &Line::empleado),
        text("Apellidos         Nombre", &Line::apenmb, "s30"),
        amount("Salario\nBasico", &Line::slr_bsc_mes, "n-12"),
        consolidado.summed(),
        amount("Dias\nAusencias", absences, "n-8.2"),
        amount(in_days ? "Pagar" : "% a pagar", &Line::dias_cons, "n-8.2"),
        amount("Prox Antig", step, "n-8.2"),
        amount("Dias\nAño", &Line::period, "n-8.2"),
        date("Fecha\nAntiguedad", &Line::f_antiguedad),
        date("Fecha\nUlt Pago", &Line::f_ul_pag),
        amount("Proporción", &Line::dias_prima, "n8.2"),
        amount("", &Line::int_con_pag, "n12"),
    };
    listing.summary = {consolidado.in_summary("Consolidado", "N11b")};
    listing.text.separator = ",";
    if (!in_days && run.ctx.headless()) listing.text.header = "";
    listing.text.columns = {
        text("Estructura ", &Line::camrpmto),
        text("", &Line::rpmto),
        text("", &Line::descpmto),
        text(" Empleado", &Line::empleado),
        text(" Apellidos Nombres ", &Line::apenmb),
        amount(" Salario Base", &Line::slr_bsc_mes, "n-015"),
        amount(" Salario Promedio", &Line::prom_mes, "n-015"),
        amount(" Consolidado", &Line::vlr_sld_emp, "n-015"),
        amount(" Proxima Antiguedad", step, "n-015"),
        amount(" Dias Ausencia", absences, "n-015"),
        amount(in_days ? " Dias a Pagar" : " % a Pagar", &Line::dias_cons, "n-015"),
        amount(" Dias Año", &Line::period, "n-015"),
        date(" Antiguedad", &Line::f_antiguedad),
        date(" Ultimo Pago", &Line::f_ul_pag),
        amount(" Dias Proporcional", &Line::dias_prima, "n-015"),
    };
    return listing;
}

void consolidate_seniority(PolicyRun& run, Scheme scheme) {
    run.consolidate(describe_listing(run, scheme), {run.criteria_order(), TraceSwitch::by_employee(run.variables)},
                    SeniorityRule{run, scheme});
}

}  // namespace
}  // namespace vorta::other

void vorta::spran(PolicyRun& run) {
    other::start_listing(run, "SPRAN", padded("SPRAN", 25) + " ");
    other::consolidate_seniority(run, other::Scheme::percentage);
}

void vorta::sprv1(PolicyRun& run) {
    other::start_listing(run, "SPRV1", "SPRV1  ");
    other::consolidate_seniority(run, other::Scheme::days);
}
