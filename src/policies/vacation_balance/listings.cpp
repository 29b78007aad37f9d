/*
 * Describes the reports of the balance as data: page layout, columns, summary and text file, each
 * column pairing a caption and a picture with a way to read one Line. Small factories build the
 * columns, page_columns and detail_text_columns assemble them into sets, and general_listing and
 * older_listing adapt those sets to a report. Columns keep member pointers or functions and read
 * the employee when a line is printed, so Line::e must be set by then. The order of a set is the
 * order of its output, and some code depends on positions and captions.
 */
#include "policies/vacation_balance/listings.h"

#include "runtime/legal.h"

namespace vorta::vacation_balance {
namespace {

std::string nomina(const Line& line) { return line.e->emp.tipo_nom + line.e->emp.clase_nom; }

std::string fechas(const Line& line) {
    // Blank when the liquidation found no periods taken to list, since only then is the span left
    // unset.
    return line.fechas ? concat("Del ", line.fechas->from, " Al ", line.fechas->to) : "";
}

// The parameter is a member of Classification because that is where Emp's code fields are
// declared: &Emp::ccosto has that type although it is written through Emp.
auto code_of(std::string Classification::*field) {
    return [field](const Line& line) { return line.e->emp.*field; };
}

auto description_of(std::string_view code_list, std::string Classification::*field) {
    // The copy captured here is of the view, not of the characters, so code_list must outlive the
    // columns. The callers pass literals, which do.
    return [=](const Line& line) { return line.e->drumo.description(code_list, line.e->emp.*field); };
}

auto break_text(std::string Break::*part) {
    return [part](const Line& line) { return line.e->rompimiento().*part; };
}

// These three amounts are shared by the page and its summary, so both take the figure from the
// same field of the line.
auto pagos_del_ano() { return amount("Pagos del Año", &Line::vlr_pag_emp, "n-12"); }
auto consolidado() { return amount("Consolidado", &Line::vlr_sld_emp, "n-12"); }
auto valor_prima() { return amount("Valor Prima", &Line::vlr_prm_emp, "n-12"); }

}  // namespace

const Device& start_listing(PolicyRun& run, std::string_view proceso) {
    const Device& device = run.o_getdev(proceso);
    // The row is logged only when there is no screen, where it is the way to learn which file the
    // listing goes to.
    if (run.ctx.headless()) run.log("  iniciando ", padded(proceso, 25), " lomb:tmpfile ", device.tmpfile);
    return device;
}

// A base that callers may adjust: older_listing takes it and replaces the system name and the
// geometry. The note shows the run's date, which can differ from the date that an employee is
// computed at.
listing::Layout wide_layout(const PolicyRun& run, std::string title, std::string reference) {
    return {.title = std::move(title),
            .reference = std::move(reference),
            .notes = {concat("Fecha de Consolidacion : ", run.f_cierre)},
            .system = "Sistema Quorvane",
            .geometry = "#REPORT,AT(365,1552,13833,8698),PAPER(PAPER:USER,14500,11000)#DETAIL,AT(10,,13802,167)"};
}

// Builds the full set and then removes what the caller leaves out. Columns marked as summed are
// the three amounts of money that the summary also carries.
Columns<Line> page_columns(std::initializer_list<std::string_view> left_out) {
    Columns<Line> columns = {
        text("Empleado", empleado),
        text("Apellidos         Nombre", apenmb, "s30"),
        amount("Salario\nPromedio", &Line::slr_bse_liq, "n-12"),
        pagos_del_ano().summed(),
        consolidado().summed(),
        valor_prima().summed(),
        amount("Vacacion", &Line::dia_sld_emp, "n-8.2").under("Consolidado en Dias"),
        amount("Prima", &Line::dia_prm_emp, "n-8.2").under("Consolidado en Dias"),
        amount("Dias\nCancelados", &Line::dias_cancel, "n9.2"),
        amount("Dias\nTotales", &Line::dia_ttl_emp, "n-8.2"),
        amount("Ausencias\nDias", &Line::dias_ausen, "N6"),
        amount("Totales", &Line::periodos, "n7.2b").under("Periodos"),
        amount("Cancelados", &Line::cancelados, "n7.2").under("Periodos"),
        date("Fecha", f_antiguedad).under("Antiguedad"),
        amount("Dias", &Line::dias_ant, "n-10").under("Antiguedad"),
        amount("Vaca", &Line::dias_pryv, "n7.2b").under("Proyeccion"),
        amount("Prima", &Line::dias_pryp, "n9b").under("Proyeccion"),
        text("", fechas, "s30"),
    };
    // Captions are matched whole, line breaks included, and "" stands for the column of dates at
    // the end. A caption used twice goes twice: leaving out "Prima" would drop both the
    // consolidated days and the projection.
    std::erase_if(columns, [&](const auto& field) { return one_of(field.column.caption, left_out); });
    return columns;
}

// The order has to stay that of the headings in summary_lines, which are written there by hand.
std::vector<listing::SummaryField<Line>> summary_columns() {
    return {
        consolidado().in_summary("Vacaciones", "n11b"),
        valor_prima().in_summary("Primas", "n11b"),
        pagos_del_ano().in_summary("Pagos", "n11b"),
    };
}

// Money goes out here without the page's totals, and each code is followed by its description.
// Moving an entry shifts the fields for whatever reads the text file by position.
Columns<Line> detail_text_columns() {
    return {
        text("EMPLEADO", empleado),
        text("NOMBRE", apenmb),
        text("CENTRO DE COSTO", code_of(&Emp::ccosto)),
        text("DESCRIPCION", description_of("CCO", &Emp::ccosto)),
        text("OFICIO", code_of(&Emp::oficio)),
        text("DESCRIPCION", description_of("OFI", &Emp::oficio)),
        text("DEPARTAMENTO", code_of(&Emp::dpto)),
        text("DESCRIPCION", description_of("DPT", &Emp::dpto)),
        amount("SALARIO PROMEDIO", &Line::slr_bse_liq, "n-015"),
        amount("PAGOS DEL AÑO", &Line::vlr_pag_emp, "n-015"),
        amount("CONSOLIDADO", &Line::vlr_sld_emp, "n-015"),
        amount("VALOR PRIMA", &Line::vlr_prm_emp, "n-015"),
        amount("DIAS CONS. VACACIONES", &Line::dia_sld_emp, "n-08.2"),
        amount("DIAS CONS. PRIMA", &Line::dia_prm_emp, "n-08.2"),
        amount("DIAS CANCELADOS", &Line::dias_cancel, "n-08.2"),
        amount("DIAS TOTALES", &Line::dia_ttl_emp, "n-08.2"),
        amount("PERIODOS TOTALES", &Line::periodos, "n-08.2"),
        amount("PERIODOS CANCELADOS", &Line::cancelados, "n-08.2"),
        date("FEC. ANTIGUEDAD", f_antiguedad),
        amount("DIAS ANTIGUEDAD", &Line::dias_ant, "n-08"),
        amount("DIAS PROY VACACIONES", &Line::dias_pryv, "n-08.2"),
        amount("DIAS PROY PRIMA", &Line::dias_pryp, "n-08"),
        text("FECHAS", fechas),
    };
}

std::vector<std::string> summary_lines(const listing::Summary& summary, const std::string& separator) {
    // Every line ends with the separator as well as having it between fields: with "|" the first
    // one is "RESUMEN|".
    const auto line = [&](const std::vector<std::string>& fields) { return join(fields, separator) + separator; };
    std::vector<std::string> lines{line({"RESUMEN"}), line({"Vacaciones", "Primas", "Pagos", summary.string99})};
    for (const listing::Summary::Entry& entry : summary.entries) {
        std::vector<std::string> fields;
        // Amounts are written in the order the summary holds them, with nothing to tie each one to
        // its heading but its position. The name of the group goes last, under the heading taken
        // from string99.
        for (const double total : entry.amounts) fields.push_back(Picture{"n015"}.in_text(total));
        fields.push_back(entry.campo);
        lines.push_back(line(fields));
    }
    return lines;
}

Listing<Line> general_listing(const PolicyRun& run, std::string reference) {
    Columns<Line> fields = detail_text_columns();
    // Added around the shared columns instead of among them, so that "EMPLEADO" to "FECHAS" keep
    // their order.
    fields.insert(fields.begin(), text("Nomina", nomina));
    fields.push_back(amount("CONSOLIDADO ANTERIOR", &Line::vlr_sal_act_ant, "n-015"));
    // Divides the listed monthly average by the legal commercial month, not by the days of the
    // employee's payroll. It can therefore differ from the daily average that the balance was
    // valued at.
    fields.push_back(amount(
        "BASICO DIA", [](const Line& line) { return line.slr_bse_liq / legal::commercial_month.only(); }, "n-015"));
    fields.push_back(date("Fecha Retiro", &Line::fch_retiro));
    return {.layout = wide_layout(run, "Consolidacion de Vacaciones", std::move(reference)),
            .columns = page_columns(),
            .summary = summary_columns(),
            .text = {.columns = std::move(fields),
                     .summary = [](const listing::Summary& summary) { return summary_lines(summary, "|"); }}};
}

Listing<Line> older_listing(const PolicyRun& run) {
    listing::Layout layout = wide_layout(run, "Consolidacion de Vacaciones", "Ref - Svaca");
    layout.system = "Sistema - Quorvane";
    layout.geometry = "#REPORT,AT(271,479,7927,10063),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(10,,13802,167)";

    // Leaves out the days taken, the absences and the dates.
    Columns<Line> columns = page_columns({"Dias\nCancelados", "Ausencias\nDias", ""});
    // Positions count after the removal. They still point at the average salary and the year's
    // payments because everything removed lies to their right.
    columns[2].column.caption = "Salario\nBase";
    columns[3].column.caption = "Pagos del A±o";

    const Columns<Line> fields = {
        text("CampoRompto", break_text(&Break::camrpmto)),
        text("Rompto", break_text(&Break::rpmto)),
        text("DescRompto", break_text(&Break::descpmto)),
        text("Nomina", nomina),
        text("Empleado", empleado),
        text("Apellidos Nombres", apenmb),
        amount("Salario Base", &Line::slr_bse_liq, "n-015"),
        amount("Pagos Ano", &Line::vlr_pag_emp, "n-015"),
        amount("Consolidado", &Line::vlr_sld_emp, "n-015"),
        amount("Valor Prima", &Line::vlr_prm_emp, "n-015"),
        amount("Cons dias Vac", &Line::dia_sld_emp, "n-015"),
        amount("Dias Prima", &Line::dia_prm_emp, "n-015"),
        amount("Dias totales", &Line::dia_ttl_emp, "n-05"),
        amount("Periodos Totales", &Line::periodos, "n-07"),
        amount("Periodos Cancelados", &Line::cancelados, "n-07"),
        date("Antiguedad", f_antiguedad),
        amount("Dias Ant", &Line::dias_ant, "n-07"),
        amount("Dias Proy Vacaciones", &Line::dias_pryv, "n-07"),
        amount("Dias Proy Prima", &Line::dias_pryp, "n-07"),
    };
    // No summary function is given for the text file, so only the page gets the summary columns.
    return {.layout = layout, .columns = columns, .summary = summary_columns(), .text = {.columns = fields}};
}

Order concept_order(const PolicyRun& run) {
    Order order = Order::of_letters(run.variables.text(pmc("Pmc:Orden")));
    // Set on the order built from the concept's letters; an order that comes from the run's
    // criteria is returned as it is.
    order.in_capitals = true;
    return order;
}

Order criteria_or_concept_order(const PolicyRun& run) {
    return run.scope.criteria.rows.empty() ? concept_order(run) : run.criteria_order();
}

}  // namespace vorta::vacation_balance
