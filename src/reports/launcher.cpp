/*
 * Starts the listing that the user chose: lanzar_informe asks for the criteria when it has a way
 * to ask, report_for turns the choice into a report, and run does the rest.
 */
#include "reports/launcher.h"

#include "suite/drumo/catalog.h"

namespace vorta::reports {
namespace {

constexpr SystemVariable system_variables[] = {
    {.name = "Vort4:RptECS2",
     .description = "Imprimime reporte de consolidado 2",
     .otherwise = "N",
     .meaning = "\"S\": the first special listing is made from the module's own figures."},
};

consteval const SystemVariable& vsv(std::string_view name) { return declared::find(name, system_variables); }

}  // namespace

// The variable is read once, so a later change reaches only a new Launcher.
Launcher::Launcher(Context& ctx)
    : ctx_{ctx}, especial1_from_own_figures_{same(trim(Catalog{ctx.db}.leervsv(vsv("Vort4:RptECS2"))), "S")} {}

bool Launcher::lanzar_informe(const Request& request) {
    // Without an ask_criteria the context's criteria are used as they stand.
    if (request.ask_criteria && !request.ask_criteria()) {
        ctx_.message("No indico Clasificacion ", "Proceso No continuado", Icon::stop);
        return false;
    }
    return run(ctx_, report_for(request.choice), request.range);
}

Report Launcher::report_for(Choice choice) const {
    switch (choice) {
        case Choice::acumulado: return rptecsa();
        case Choice::especial: return rptecsesp();
        case Choice::especial1: return especial1_from_own_figures_ ? rptecs2() : rptecs1();
        case Choice::general: return rptecsgen();
        case Choice::normal: break;
    }
    // Reached for `normal`, which breaks out of the switch.
    return rptecs();
}

}  // namespace vorta::reports
