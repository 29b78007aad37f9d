/*
 * Lists lombo's tables, each described by its record type and some of its columns, and hands them
 * to the shared schema code to be created.
 */
#include "suite/lombo/schema.h"

#include "suite/lombo/audit.h"
#include "suite/lombo/control_rules.h"
#include "suite/lombo/form_settings.h"
#include "suite/zedra/schema.h"

namespace vorta::lombo {

void create_tables(sql::Database& db) {
    using schema::table;
    // For `SFC` these are the columns by which `leersfc` filters and then sorts.
    const std::vector<schema::Table> tables = {
        // Forms.
        table<Sfl>("ARCHIVO"),
        table<Sfc>("ARCHIVO, GRUPO, CAMPO"),
        table<Aud>("CNSAUD"),

        // Users.
        table<Usr>("USUARIO"),
        table<Spr>("PROCESO"),
        table<Scc>("PROCESO, GRUPO, CONTROL"),
    };
    schema::create(db, tables);
}

}  // namespace vorta::lombo
