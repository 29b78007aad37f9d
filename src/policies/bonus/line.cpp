/*
 * Shapes the bonus listing and writes the rows that open the run log. line_of copies an employee's
 * accrual, day settings and interest into a Line, and bonus_listing describes the columns, summary
 * and text version that read those fields. One flag, "Pmc:Cons_BonCes", chooses the captions and
 * the title but leaves the figures alone. open_run and log_condition only read variables and log.
 */
#include "policies/bonus/line.h"

#include "policies/common/system_variables.h"
#include "runtime/number.h"

namespace vorta::bonus {
namespace {

// The page column and the summary are both built here, so their caption and the field they show
// cannot drift apart.
auto consolidado(bool cons_bon_ces) {
    return amount(cons_bon_ces ? "Bonifi.\nConsolidado" : "Prima\nConsolidado", &Line::vlr_sld_emp, "n-12");
}

/// A severance bonus names its interest columns; a service bonus leaves them without captions.
Columns<Line> page_columns(bool cons_bon_ces) {
    // Only the captions go blank: the three interest columns stay in place and still show their
    // values for a service bonus. `value` is a plain function pointer, so the lambdas passed in
    // cannot capture anything.
    const auto interest = [&](const char* caption, double (*value)(const Line&)) {
        return amount(cons_bon_ces ? caption : "", value, "n12").under(cons_bon_ces ? "Intereses" : "");
    };
    return {
        text("Empleado", &Line::empleado),
        text("Apellidos         Nombre", &Line::apenmb, "s30"),
        amount("Salario\nBasico", &Line::slr_bsc_mes, "n-12"),
        amount("Salario\nPromedio", &Line::prom_mes, "n-13"),
        consolidado(cons_bon_ces).summed(),
        amount("Dias\nAusencias", &Line::dia_ause, "n-8.2"),
        amount("Dias\nPagar", &Line::dias_pag, "n-8.2"),
        amount(cons_bon_ces ? "Dias\nBonifi." : "Dias\nPrima", &Line::dia_ttl_emp, "n-8.2"),
        amount("Dias\nSemestre", &Line::dias_semestre, "n-8.2"),
        date("Fecha\nAntiguedad", &Line::f_antiguedad),
        interest("Consolidadas", [](const Line& l) { return l.interest.int_con_cau - l.interest.int_con_pag; }),
        interest("Causadas", [](const Line& l) { return l.interest.int_con_cau; }),
        interest("Pagadas", [](const Line& l) { return l.interest.int_con_pag; }),
    };
}

}  // namespace

// `group` points at the break the employee returns and is not a copy, so that break must outlive
// the line. The name is cut to 30 characters first and trimmed after, which also drops a blank
// left at the cut.
Who::Who(Employee& e)
    : group{&e.rompimiento()},
      nomina{e.emp.tipo_nom + e.emp.clase_nom},
      empleado{e.emp.empleado},
      apenmb{trim_right(left(e.emp.apenmb(), 30))},
      f_antiguedad{e.emp.f_antiguedad} {}

Line line_of(const Case& c, const Accrual& accrual, const Interest& interest) {
    Line line{Who{c.e}};
    line.prom_mes = accrual.salary.prom_mes;
    line.slr_bsc_mes = accrual.salary.slr_bsc_mes;
    // This is the accrual before payments, while the interest below was worked out on the balance
    // in the figures, so the two need not agree on one line.
    line.vlr_sld_emp = accrual.valor;
    line.dia_ttl_emp = round_to(accrual.dias_prima, 2);
    line.dia_ause = round_to(accrual.dia_aus, 2);
    line.dias_pag = c.pmc.days.dias_pag;
    line.dias_semestre = c.pmc.days.dias_semestre;
    line.interest = interest;
    return line;
}

listing::Layout report_layout(const PolicyRun& run, std::string title) {
    return {.title = std::move(title),
            .reference = "Ref - Sprge",
            .notes = {std::string{left(run.cpt.descripcion, 30)}, "Fecha de Consolidacion : " + run.f_cierre.d6()},
            .geometry = "#REPORT,AT(156,2000,13813,8115),PAPER(256,14000,11000)#DETAIL,AT(,,,177)"};
}

// The text version carries six amounts and no interest, and its "Salario Base" is the average
// salary, not the basic one. text_columns puts the identity columns before them and the hire date
// after.
Listing<Line> bonus_listing(const PolicyRun& run) {
    const bool cons_bon_ces = run.variables.is(pmc("Pmc:Cons_BonCes"), "S");
    return {
        .layout = report_layout(run, cons_bon_ces ? "Consolidacion de Bonificación " : "Consolidacion de Prima"),
        .columns = page_columns(cons_bon_ces),
        .summary = {consolidado(cons_bon_ces).in_summary("Consolidado", "N11b")},
        .text = {.columns = text_columns<Line>({
                     amount(" Salario Base", &Line::prom_mes, "n-015"),
                     amount(" Saldo", &Line::vlr_sld_emp, "n-015"),
                     amount(" Dias Totales", &Line::dia_ttl_emp, "n-015"),
                     amount(" Dias Ausencia", &Line::dia_ause, "n-015"),
                     amount(" Dias a Pagar", &Line::dias_pag, "n-015"),
                     amount(" Dias Semestre", &Line::dias_semestre, "n-015"),
                 })},
    };
}

void open_run(PolicyRun& run, std::string_view proceso) {
    const Device& device = run.o_getdev(proceso);
    if (run.ctx.headless()) run.log("  00-. iniciando el dll ", padded(proceso, 25), " lomb:tmpfile ", device.tmpfile);

    // Operators expect to find both variables, though here pay and concept variables load the same under any value.
    const std::string cargar_cvr = run.drumo.leervsv(vsv("Pmc:CargarCVRCpt"));
    // The value is dropped, as the call is made for the variable itself.
    run.drumo.leervsv(vsv("liq:CargaAcu"));

    // Nothing is loaded between the two log rows, so one count serves for both.
    const std::size_t qcvr = run.drumo.all<Cvr>().size();
    run.log(" Generar_mg ANTES Records(GLO:QCVR) ", qcvr, " tbc:Concepto ", run.concepto, " Pmc:CargarCVRCpt ",
            padded(left(cargar_cvr, 4), 4));
    run.log("  DESPUES Records(GLO:QCVR) ", qcvr, " tbc:Concepto ", run.concepto);
}

void log_condition(PolicyRun& run) {
    if (run.scope.qemp) return;
    const std::string orden = run.criteria_order().text();
    run.log(" FILTRADO ", run.scope.criteria.filtrado(), " ORDEN ", orden, " Loc:Filter ", run.scope.condition(),
            " LOC:ORDEN ", orden);
}

}  // namespace vorta::bonus
