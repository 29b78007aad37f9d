/*
 * Resolves the words of an accounting rule once, so that the walk over balances compares no names.
 * The constructor turns them into an `IndCco`, a member pointer into `Structure` and a third
 * party; `cost_centre` then applies the first two to each employee and balance. `rules_selection`
 * builds the query that picks and orders the rules.
 */
#include "posting/rule.h"

namespace vorta::posting {
namespace {

constexpr std::pair<std::string_view, Field> named_fields[] = {
    {"Area", &Structure::area},
    {"Ccosto", &Structure::ccosto},
    {"Depto", &Structure::dpto},
    {"Grupo", &Structure::grupo},
    {"Subgrupo", &Structure::subgrupo},
    {"Seccion", &Structure::seccion},
    {"Ubicacion", &Structure::ubicacion},
    {"Nivel", &Structure::nivel},
    {"Division", &Structure::division},
    {"Subdivision", &Structure::subdivision},
    {"Proyecto", &Structure::proyecto},
    {"Oficio", &Structure::oficio},
    {"Sucursal", &Structure::suc_cia},
    {"TipoNomina", &Structure::tipo_nom},
    {"ClaseNomina", &Structure::clase_nom},
    {"RelacionSindical", &Structure::rel_sindical},
    {"RelacionLaboral", &Structure::rel_laboral},
    {"ClaseEmpleado", &Structure::clase_emp},
    {"ContratoTrabajo", &Structure::tp_contr},
};

// Any word not listed here gives `other`, which makes `cost_centre` return its caller's fallback.
IndCco ind_cco_named(std::string_view name) {
    if (same(name, "No")) return IndCco::no;
    if (same(name, "Empleado")) return IndCco::empleado;
    if (same(name, "Movimiento")) return IndCco::movimiento;
    return same(name, "Particular") ? IndCco::particular : IndCco::other;
}

}  // namespace

Field field_named(std::string_view name) {
    for (const auto& [known, field] : named_fields)
        if (same(known, name)) return field;
    return nullptr;
}

void copy_fields(Structure& to, const Structure& from, std::initializer_list<Field> fields) {
    for (const Field field : fields) to.*field = from.*field;
}

// Members initialize in the order the header declares them. `ccu` must stay first, because `row`
// is moved into it and the others read from `ccu`.
Rule::Rule(Ccu row, Catalog& catalog, const Kesta& kesta)
    : ccu{std::move(row)},
      pmc{catalog.variables(ccu.concepto)},
      ind_cco{ind_cco_named(ccu.ind_cco)},
      structure{field_named(ccu.estructura)},
      tercero{kesta.o_buscartercero(ccu.nit)} {}

// With "Movimiento" and "Proyecto", the result is the balance's `proyecto`. A null `structure`
// gives a blank, not `otherwise`, and so does `no`.
std::string Rule::cost_centre(const Structure& employee, const Structure& balance, const std::string& otherwise) const {
    switch (ind_cco) {
        case IndCco::no: return "";
        case IndCco::empleado: return structure ? employee.*structure : "";
        case IndCco::movimiento: return structure ? balance.*structure : "";
        case IndCco::particular: return ccu.ccosto;
        case IndCco::other: break;
    }
    return otherwise;
}

sql::Statement rules_selection(const std::string& comprobante) {
    // An empty `comprobante` adds no condition, so rules of every voucher type are selected.
    const sql::Statement of_type =
        comprobante.empty() ? sql::Statement{} : sql::Statement{"CCU.COMPROBANTE = ?", comprobante};
    // The record's columns start with concept and account.
    return sql::where(sql::all_of({"CCU.TP_FTE = 'L' AND CCU.IDF_PRV = 'C'", of_type})) +
           (" ORDER BY " + sql::column_list<Ccu>());
}

}  // namespace vorta::posting
