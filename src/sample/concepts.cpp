/*
 * Turns the short lists of the sample's builders into rows: the parent goes in first, then its
 * children in one batch, each repeating the parent's code.
 */
#include "sample/concepts.h"

#include "suite/zedra/reference.h"

namespace vorta::sample {

void add_concept(sql::Database& db, const std::string& concepto, const std::string& descripcion,
                 const std::string& politica, std::initializer_list<Variable> variables) {
    sql::insert<Cpt>(db, {{concepto, descripcion, politica}});
    std::vector<Cvr> rows;
    // With an empty list the concept still exists, with no variables of its own.
    for (const auto& [name, value] : variables) rows.push_back({concepto, name, value});
    sql::insert_all(db, rows);
}

void add_grouping(sql::Database& db, const std::string& agrupacion, const std::string& descripcion,
                  std::initializer_list<std::string> concepts) {
    sql::insert<Agc>(db, {{agrupacion, descripcion}});
    std::vector<Cad> rows;
    // Each concept enters with the same sign and factor, so order does not matter.
    for (const std::string& concepto : concepts) rows.push_back({agrupacion, concepto, "+", 100});
    sql::insert_all(db, rows);
}

}  // namespace vorta::sample
