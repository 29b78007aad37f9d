#include "policies/vacation/simple_routines.h"

#include "policies/vacation/simple_variables.h"
#include "runtime/day_count.h"

namespace vorta::vacation::simple {
namespace {

PremiumKind premium_kind(const std::string& tp_prim) {
    if (tp_prim == "D") return PremiumKind::days;
    if (tp_prim == "V") return PremiumKind::value;
    return PremiumKind::none;
}

BadData lacking(const Employee& e, Wording wording, const char* what, const char* before_code = " ") {
    return BadData{wording == Wording::bare ? what : concat(what, before_code, e.emp.empleado)};
}

Payroll payroll_of(Employee& e, Wording wording) {
    const Cnm* cnm = e.drumo.cnm(e.emp);
    if (!cnm) throw lacking(e, wording, "Clase de nomina no definida", " para ");
    if (cnm->dias_vac.stored() <= 0) throw lacking(e, wording, "clase de nomina sin # de dias de vacaciones");
    const Tnm* tnm = e.drumo.tnm(e.emp);
    if (!tnm) throw lacking(e, wording, "tipo de nomina no definida");
    if (tnm->dias_p.stored() <= 0) throw lacking(e, wording, "tipo de nomina sin # de dias del periodo");
    if (tnm->hrs_dia.stored() <= 0) throw lacking(e, wording, "tipo de nomina sin # de horas del dia");
    return {*cnm, *tnm, e.drumo.o_factor(e.emp), premium_kind(cnm->tp_prim)};
}

}  // namespace

Settings::Settings(const ConceptVariables& v, CalendarReader reader)
    : calendar{read_calendar(reader, v.text(pmc("sCPTCampo_1")))},
      vlr_1{v.integer(pmc("sCPTVlr_1"))},
      agrup_cpt_ac{v.text(pmc("sCPTAGRUP_CPT_AC"))},
      agrup_cpt_ah{v.text(pmc("sCPTAGRUP_CPT_ah"))},
      agrup_cpt_ba{v.text(pmc("sCPTAGRUP_CPT_BA"))},
      agrup_cpt_bh{v.text(pmc("sCPTAGRUP_CPT_BH"))},
      emp_sena_ley50{v.text(pmc("Pmc:EmpSenaLey50"))} {}

Answers as_of_today(const PolicyRun& run) {
    const Date today = run.ctx.clock().date;
    return {.f_consol = today, .fch_ult_pag = today};
}

Answers ask(PolicyRun& run, Asker asker) {
    Questions* questions = run.ctx.offers<Questions>();
    if (!questions)
        throw Refused{"La politica " + run.cpt.pol_consol +
                      " pide sus parametros en pantalla: ejecutela en el escritorio"};
    run.o_getdev(asker == Asker::sva01 ? "Sva01" : "Sva02");
    if (auto answers = questions->ask_vacation_parameters(asker, as_of_today(run))) return *std::move(answers);
    throw Cancelled{};
}

Case::Case(Employee& employee, const Settings& settings, const Answers& answers, Wording wording, bool traced)
    : e{employee},
      emp{employee.emp},
      pmc{settings},
      loc{answers},
      trace{traced ? employee.trace : Trace{employee.log, 0}},
      payroll{payroll_of(employee, wording)},
      dia_ano(settings.calendar.days_of_year(answers.f_consol)) {}

const Nom& nom_of(Employee& e, Wording wording) {
    if (const Nom* nom = e.drumo.nom(e.emp)) return *nom;
    throw lacking(e, wording, "Nomina no definida");
}

double historia_salario(const Case& c) {
    const Hsl* salary = c.e.drumo.o_cnshsl(c.emp, c.loc.f_consol);
    return salary ? salary->salario : 0;
}

double paid(const Case& c, const std::string& grouping, Period window, Measure measure) {
    return c.e.drumo.o_salpro(c.emp, grouping, window.from, window.to, measure);
}

int average_days(Period window) {
    // Months of 30 with a 31st as it is, whatever "sCPTCampo_1" counts the service in.
    constexpr DayCount months_of_30{DayCount::Basis::thirty, DayCount::MonthEnd::as_is};
    return months_of_30.days(window.from, window.to) - 1;
}

double daily_average(double pay, Period window) {
    const int days = average_days(window);
    return days > 0 ? pay / days : 0;
}

double hourly_average(const Case& c, Period window) {
    const double hours = paid(c, c.pmc.agrup_cpt_bh, window, Measure::horas);
    return hours > 0 ? paid(c, c.pmc.agrup_cpt_ba, window) / hours : 0;
}

double ausencias_empleado(const Case& c, AbsenceEnd rule) {
    const Date hired = c.emp.f_antiguedad;
    const Date f_consol = c.loc.f_consol;
    const double hrs_dia = c.payroll.tnm.hrs_dia;
    double total = 0;
    for (const Ape& absence : c.e.rows<Ape>()) {
        const Apt* type = c.e.drumo.apt(absence.ausencia);
        if (!type || type->descuenta != "S") continue;
        absence.judge();
        // In days after the hire date, and with its fraction.
        double end = (absence.f_ini - hired) + absence.horas / hrs_dia;
        if (rule == AbsenceEnd::cut_at_date) end = std::min<double>(end, f_consol - hired);
        if (absence.f_ini > f_consol || end < 0) continue;
        total += std::min(absence.f_ini < hired ? (end + 1) * hrs_dia : absence.horas, absence.horas_desc);
    }
    return divide(total, hrs_dia * c.payroll.fct_jrn, "EMP:HRS_CONTRATO");
}

listing::Layout layout(const std::string& reference, Date f_consol, const char* geometry) {
    return {.title = "Consolidacion de Vacaciones",
            .reference = reference,
            .notes = {"Fecha de Consolidacion : " + f_consol.d6()},
            .geometry = geometry};
}

std::vector<listing::Group> by_payroll(const Listed& line) {
    const Nom& nom = *line.nom;
    return {{{nom.tipo_nom, nom.clase_nom},
             concat("Nomina : ", nom.descripcion, " ", nom.tipo_nom, " ", nom.clase_nom),
             "Total Nomina...."}};
}

}  // namespace vorta::vacation::simple
