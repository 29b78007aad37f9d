/*
 * Resolves a user's rights over a procedure from his `DER` rows, and writes the row "*" that
 * serves procedures without their own.
 */
#include "suite/lombo/rights.h"

#include "runtime/text.h"
#include "suite/zedra/reference.h"

namespace vorta::lombo {

std::optional<Rights> o_verifi(sql::Database& db, const std::string& usuario, std::string_view proceso) {
    std::optional<Rights> general;
    for (const Der& row : sql::select<Der>(db, {" WHERE USUARIO = ? ORDER BY PROCESO", usuario})) {
        const Rights rights{row.a_adi != 0, row.a_mod != 0, row.a_bor != 0, row.a_veronly != 0};
        // A row of its own ends the search even if it grants nothing, so it can withhold what "*"
        // gives.
        if (same(row.proceso, proceso)) return rights;
        if (row.proceso == "*") general = rights;
    }
    return general;
}

void grant_all(sql::Database& db, const std::string& usuario) {
    db.execute({"DELETE FROM DER WHERE USUARIO = ? AND PROCESO = '*'", usuario});
    sql::insert<Der>(db, {{usuario, "*", 1, 1, 1, 1}});
}

}  // namespace vorta::lombo
