// SPRAN and SPRV1: who earns the seniority bonus and under which table, and its listing.

#include "policies/other/seniority.h"

#include <utility>

#include "policies/other/policies.h"

namespace vorta::other::seniority {
namespace {

/// Which seniority table an employee is under.
class SeniorityTables {
public:
    SeniorityTables(const PolicyRun& run, const Dialect& dialect)
        : by_hire_date_{dialect.classes_by_hire_date},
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
            e.trace(" -- CONTROLANT EMP:F_ANTIGUEDAD ", hired, label("Pmc:FechaLim1"), fecha_lim1_,
                    label("Pmc:FechaLim2"), fecha_lim2_, " Pmc:TablaAntg ", tabla_antg_, label("Pmc:TablaAntg1"),
                    tabla_antg1_);
        // With limits of 1 January 2000 and 1 January 2010, someone hired in 1999 is under
        // tabla_antg_, someone hired in 2005 under tabla_antg1_, and someone hired on 1 January
        // 2010 under none. If either limit is blank, tabla_antg_ holds for all hire dates.
        const bool limited = by_hire_date_ && fecha_lim1_ && fecha_lim2_;
        const bool excluded = limited && hired >= fecha_lim2_;
        // The views point at members of this object, so no string is copied. Putting a temporary
        // string in their place would leave them dangling.
        std::string_view named = (limited && hired >= fecha_lim1_) ? tabla_antg1_ : tabla_antg_, own = own_;
        // Both names are blanked, because an empty name alone would fall back to the concept's own
        // class and bring the excluded employee back in.
        if (excluded) named = own = {};
        // Two characters make a class: "A1X" is cut to "A1", and "B " is trimmed to "B". The
        // choice between the two names comes before the cut.
        const std::string clase{trim_right(left(named.empty() ? own : named, 2))};

        if (limited) e.trace(" FIN CONTROLANT Tabla de Antiguedad ", clase, " Pmc:TablaAntg ", named, " Tabla ", own);
        e.trace(" Tabla de Antiguedad ", clase, " Pmc:TablaAntg ", named, " Tabla ", own);
        // When the hire date decides, the lack is told for each employee it concerns. Otherwise
        // the exchange sets the flag at the first empty class and silences the later ones; a class
        // that is found leaves the flag alone.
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

/// The calendar of an employee's count and of the average, and the calculation date that follows from it.
struct Calendars {
    // The count's calendar is already read here, while the average's is still a letter.
    Calendar tip_cld;
    std::string tip_cld_prom;
    Date f_consol;
};

void trace_calendar(const Employee& e, const Calendars& calendar) {
    const Emp& emp = e.emp;
    e.trace(" ****Inicia Empleado ", emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ",
            calendar.f_consol, " EMP:Estado ", emp.estado, " EMP:F_Retiro ", emp.f_retiro, label("Pmc:TipCld"),
            calendar.tip_cld, label("Pmc:TipCldProm"), calendar.tip_cld_prom, " LOC:F_FINACU ", calendar.f_consol);
}

// The payroll is dereferenced without a test, so has_payroll must have accepted the employee
// first, as admit sees to.
Calendars calendar_of(const Employee& e, const Settings& pmc) {
    const std::string& calendario = e.drumo.nom(e.emp)->calendario;
    e.trace(label("Pmc:TipCld"), pmc.tip_cld, " NOM:CALENDARIO ", calendario);
    // The concept's letter goes before the payroll's, and its first character alone is kept.
    const std::string tip_cld{left(pmc.tip_cld.empty() ? calendario : pmc.tip_cld, 1)};
    Calendar read = read_calendar(CalendarReader::seniority, tip_cld);
    // The date has to be taken before the calendar is moved into the result below.
    const Date f_consol = read.closing(e.run.f_cierre);
    // A blank letter for the average takes the one settled above, not the variable: with both
    // variables blank and a payroll calendar of "J", the average also goes by "J".
    const Calendars calendar{.tip_cld = std::move(read),
                             .tip_cld_prom = pmc.tip_cld_prom.empty() ? tip_cld : pmc.tip_cld_prom,
                             .f_consol = f_consol};
    trace_calendar(e, calendar);
    return calendar;
}

// Holds what is read from the run's variables and takes one employee per call through admission,
// accrual and booking.
class SeniorityRule {
public:
    SeniorityRule(PolicyRun& run, const Dialect& dialect)
        : tables_{run, dialect},
          ley50_{run.variables},
          pmc_{run, run.variables, dialect},
          ledger_{run.variables, dialect} {}

    // An empty result at either of the first two stages means no line. Booking comes last, so the
    // ledger books nothing for an employee who was turned away; the amount it returns goes into
    // the line.
    std::optional<SeniorityLine> operator()(Employee& e) {
        const std::optional<Case> c = admit(e);
        if (!c) return std::nullopt;
        const std::optional<Accrual> accrual = accrue_seniority_bonus(*c);
        if (!accrual) return std::nullopt;
        const double int_con_pag = ledger_.book(*c, *accrual);
        return line_of(*c, *accrual, int_con_pag);
    }

private:
    // The order of the checks matters. Employees without a class leave before the Ley 50 rule is
    // applied, while those refused further down have already been through it.
    std::optional<Case> admit(Employee& e) {
        const Emp& emp = e.emp;
        std::string clase_antg = tables_.class_of(e);
        if (clase_antg.empty()) return std::nullopt;
        ley50_.apply(e);
        e.trace(" Inicia Empleado ", emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Final Acumulados ",
                e.run.f_cierre);
        if (!has_payroll(e)) return std::nullopt;
        Calendars calendar = calendar_of(e, pmc_);

        // The gate needs the date that the calendar gives, which may differ from f_cierre, so the
        // calendar is settled first.
        const std::optional<Standing> standing = ledger_.gate().admit(e, calendar.f_consol);
        if (!standing) return std::nullopt;
        e.trace(" ****Inicia Empleado ", emp.empleado, " Fecha Consolidado ", calendar.f_consol, " EMP:F_Antiguedad ",
                emp.f_antiguedad, " EMP:Estado ", emp.estado);
        // Someone hired on the calculation date itself goes on; a later hire date is refused.
        if (emp.f_antiguedad > calendar.f_consol || !has_payroll_class(e)) return std::nullopt;
        const Tnm* tnm = usable_payroll_type(e);
        if (!tnm) return std::nullopt;
        // The strings and the calendar are moved out here, so nothing after this may read them.
        // The date is a separate member and is unaffected.
        return Case{e,
                    pmc_,
                    std::move(clase_antg),
                    std::move(calendar.tip_cld),
                    std::move(calendar.tip_cld_prom),
                    calendar.f_consol,
                    *standing,
                    *tnm};
    }

    // The values go by position and must follow the order of SeniorityLine's fields. Two amounts
    // exchanged by mistake could still compile and would show under each other's captions.
    static SeniorityLine line_of(const Case& c, const Accrual& a, double int_con_pag) {
        return {EmployeeLine{c.e}, a.slr_bsc_mes, a.prom_mes,   a.step.tiempo, a.step.dias_pag, a.step.period,
                a.f_ul_pag,        a.dia_aus,     a.dias_prima, a.dias_cons,   a.value,         int_con_pag};
    }

    SeniorityTables tables_;
    Ley50Rule ley50_;
    Settings pmc_;
    Ledger ledger_;
};

Listing<SeniorityLine> describe_listing(const PolicyRun& run, const Dialect& dialect) {
    using Line = SeniorityLine;
    // SPRV1 shows the table's days where SPRAN shows the next step, under the same caption.
    const auto step = dialect.scheme == Scheme::days ? &Line::dias_pag : &Line::tiempo;
    // Rounds for display alone: 3.4567 days show as 3.46, while the line keeps the full figure.
    const auto absences = [](const Line& line) { return round_to(line.dia_aus, 2); };

    Listing<Line> listing{page_layout(run, std::string{dialect.title}, std::string{dialect.reference})};
    const auto consolidado = amount("Consolidado", &Line::vlr_sld_emp, "n-12");
    listing.columns = {
        amount("Salario\nPromedio", &Line::prom_mes, "n-13"),
        text("Empleado", &Line::empleado),
        text("Apellidos         Nombre", &Line::apenmb, "s30"),
        amount("Salario\nBasico", &Line::slr_bsc_mes, "n-12"),
        consolidado.summed(),
        amount("Dias\nAusencias", absences, "n-8.2"),
        amount(std::string{dialect.pay_caption}, &Line::dias_cons, "n-8.2"),
        amount("Prox Antig", step, "n-8.2"),
        amount("Dias\nAño", &Line::period, "n-8.2"),
        date("Fecha\nAntiguedad", &Line::f_antiguedad),
        date("Fecha\nUlt Pago", &Line::f_ul_pag),
        amount("Proporción", &Line::dias_prima, "n8.2"),
        amount("", &Line::int_con_pag, "n12"),
    };
    // Built from the same definition as the summed column, so both read vlr_sld_emp.
    listing.summary = {consolidado.in_summary("Consolidado", "N11b")};
    listing.text.separator = ",";
    // Both conditions are needed: the days scheme keeps its header when headless, and so does the
    // percentage scheme when not.
    if (dialect.scheme == Scheme::percentage && run.ctx.headless()) listing.text.header = "";
    // The text output has its own list, so a new column must be added to both to appear in both.
    // The structure columns stand only here, and int_con_pag only in the list above.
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
        amount(std::string{dialect.pay_text_caption}, &Line::dias_cons, "n-015"),
        amount(" Dias Año", &Line::period, "n-015"),
        date(" Antiguedad", &Line::f_antiguedad),
        date(" Ultimo Pago", &Line::f_ul_pag),
        amount(" Dias Proporcional", &Line::dias_prima, "n-015"),
    };
    return listing;
}

void consolidate_seniority(PolicyRun& run, const Dialect& dialect) {
    // The rule is built anew for this call, so its ledger and its note of a missing class already
    // told do not carry over from one run to the next.
    run.consolidate(describe_listing(run, dialect), {run.criteria_order(), TraceSwitch::by_employee(run.variables)},
                    SeniorityRule{run, dialect});
}

}  // namespace
}  // namespace vorta::other::seniority

// Differs from sprv1 only in its label and dialect; the dialect chooses the scheme, the captions
// and whether the hire date decides the class.
void vorta::spran(PolicyRun& run) {
    other::start_listing(run, "SPRAN", padded("SPRAN", 25) + " ");
    other::seniority::consolidate_seniority(run, other::seniority::spran_dialect);
}

void vorta::sprv1(PolicyRun& run) {
    other::start_listing(run, "SPRV1", "SPRV1  ");
    other::seniority::consolidate_seniority(run, other::seniority::sprv1_dialect);
}
