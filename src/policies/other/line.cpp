/*
 * Supplies what the listings share: the page layout, the request for the output device, and the
 * full description of a `ValueLine` listing. The columns point at members of the line, so the page
 * and the text file both draw on one filled line per employee.
 */
#include "policies/other/line.h"

namespace vorta::other {

listing::Layout page_layout(const PolicyRun& run, std::string title, std::string reference) {
    return {
        .title = std::move(title),
        .reference = std::move(reference),
        .notes = {run.cpt.descripcion, concat("Fecha de Consolidacion : ", run.f_cierre)},
        .geometry = "#REPORT,AT(156,2000,13813,8115),PAPER(256,14000,11000)#DETAIL,AT(,,,177)",
    };
}

void start_listing(PolicyRun& run, std::string_view proceso, std::string_view opening) {
    // The device is requested on every host; only the log entry depends on running headless.
    const Device& device = run.o_getdev(proceso);
    if (run.ctx.headless()) run.log("  iniciando ", opening, "lomb:tmpfile ", device.tmpfile);
}

Listing<ValueLine> value_listing(listing::Layout layout) {
    using Line = ValueLine;
    Listing<Line> listing{std::move(layout)};
    // Held in a variable because the page column and the summary both derive from it.
    const auto consolidado = amount("Consolidado", &Line::vlr_sld_emp, "n-12");
    listing.columns = {
        text("Empleado", &Line::empleado),
        text("Apellidos         Nombre", &Line::apenmb, "s30"),
        amount("Salario\nBasico", &Line::slr_bsc_mes, "n-12"),
        consolidado.summed(),
        amount("%\nPagar", &Line::rate, "n-8.2"),
        date("Fecha\nAntiguedad", &Line::f_antiguedad),
    };
    listing.summary = {consolidado.in_summary("Consolidado", "N11b")};
    listing.text.separator = ",";
    // The captions match the values only up to the seventh; the programs that read the file go by position.
    listing.text.header =
        "Estructura ,,, Empleado, Apellidos Nombres , Salario Base, Saldo, Dias Totales, Dias Ausencia, Dias a Pagar, "
        "Dias Semestre, Antiguedad,";
    // Position is the format here, so inserting or moving an entry shifts every later value. The
    // salary is the base `slr_bse_liq`, whereas the page prints `slr_bsc_mes`: a caller has to
    // fill both.
    listing.text.columns = {
        text("", &Line::camrpmto),
        text("", &Line::rpmto),
        text("", &Line::descpmto),
        text("", &Line::empleado),
        text("", &Line::apenmb),
        amount("", &Line::slr_bse_liq, "n-015"),
        amount("", &Line::vlr_sld_emp, "n-015"),
        amount("", &Line::rate, "n-015"),
        date("", &Line::f_antiguedad),
    };
    return listing;
}

}  // namespace vorta::other
