/*
 * Reads which controls a group may use in a procedure and turns each stored rule into a
 * restriction. Procedure names are folded to upper case on both sides, while the group is compared
 * as given.
 */
#include "suite/lombo/control_rules.h"

#include "runtime/text.h"

namespace vorta::lombo {
namespace {

sql::Statement of_procedure(std::string_view proceso) { return {" WHERE UPPER(PROCESO) = ?", upper(proceso)}; }

sql::Statement of_group(std::string_view proceso, const std::string& grupo) {
    return of_procedure(proceso) + sql::Statement{" AND GRUPO = ?", grupo};
}

}  // namespace

Restriction Scc::restriction(bool changing) const {
    if (sccnoejec == "1") return same(sccver, "D") ? Restriction::disabled : Restriction::hidden;
    // Under "2" the field only matters as blank or not: even "H" disables here and does not hide.
    if (sccnoejec == "2" && changing && !trim(sccver).empty()) return Restriction::disabled;
    return Restriction::none;
}

std::string grupo_of(sql::Database& db, const std::string& usuario) {
    // Without a row the default `Usr` supplies a blank group, under which `leerscc` can still find
    // rules.
    return sql::select_first<Usr>(db, {" WHERE USUARIO = ?", usuario}).value_or(Usr{}).grupo;
}

bool leerspr(sql::Database& db, std::string_view proceso) {
    return db.exists("SELECT 1 FROM SPR" + of_procedure(proceso));
}

std::vector<Scc> leerscc(sql::Database& db, std::string_view proceso, const std::string& grupo) {
    return sql::select<Scc>(db, of_group(proceso, grupo) + " ORDER BY CONTROL");
}

}  // namespace vorta::lombo
