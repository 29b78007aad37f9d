/*
 * Numbers and appends the entries of the audit trail, and reads a table's latest ones back by that
 * number rather than by date.
 */
#include "suite/lombo/audit.h"

namespace vorta::lombo {

void makelog(sql::Database& db, const std::string& llave, std::string_view archivo, const std::string& imagen,
             Action action, const std::string& usuario, Moment when) {
    // Two writers that read the same maximum would take the same number, so the exclusive lock
    // must cover both this read and the insertion.
    const std::int64_t cnsaud = db.integer("SELECT MAX(CNSAUD) FROM AUD") + 1;
    sql::insert<Aud>(db, {{cnsaud, llave, std::string{archivo}, imagen, static_cast<int>(action), usuario, when.date,
                           when.time.t4()}});
}

std::vector<Aud> latest_entries(sql::Database& db, const std::string& archivo, int count) {
    return sql::select<Aud>(db, {" WHERE ARCHIVO = ? ORDER BY CNSAUD DESC LIMIT ?", archivo, count});
}

}  // namespace vorta::lombo
