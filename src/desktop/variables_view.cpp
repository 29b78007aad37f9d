/*
 * Fills a table with the system variables that the catalog lists for a procedure. All rows are
 * built before the model takes them, so a failed query leaves the previous ones showing.
 */
#include "desktop/variables_view.h"

#include "desktop/qt_text.h"
#include "suite/drumo/catalog.h"

namespace vorta::desktop {

VariablesView::VariablesView(Context& ctx)
    : ctx_{ctx},
      rows_{ctx,
            {{"Cambio"},
             {"Variable"},
             {"Relacion"},
             {"Argumento"},
             {"Descripcion"},
             {"Tipo"},
             {"Dato"},
             {"Default"},
             {"Proceso"}},
            nullptr} {
    setModel(&rows_);
    style_as_list(*this);
}

void VariablesView::carga_variables(std::string_view proceso) {
    std::vector<QStringList> rows;
    // The blank first cell stands under Cambio and keeps the values under their headings.
    for (const Vsv& row : Catalog{ctx_.db}.o_llenacolavsv(proceso))
        rows.push_back({"", qt(row.idvariable), qt(row.relacion), qt(row.argumento), qt(row.descripcion),
                        qt(row.tp_variable), qt(row.dato), qt(row.dato_df), qt(row.proceso)});
    rows_.assign(std::move(rows));
    resizeColumnsToContents();
}

}  // namespace vorta::desktop
