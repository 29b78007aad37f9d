/*
 * Prepares a database in one exclusive transaction, committed only after the last step: the tables
 * come first because the policy rows and rights are stored in them, and existing `PLT` rows are
 * left as they are.
 */
#include "launcher/install.h"

#include "launcher/dispatcher.h"
#include "suite/lombo/rights.h"
#include "suite/lombo/schema.h"
#include "suite/zedra/schema.h"

namespace vorta {

void iniciar(sql::Database& db, const std::string& usuario) {
    sql::Transaction transaction{db, sql::Lock::exclusive};
    create_tables(db);
    lombo::create_tables(db);
    for (const Policy& policy : policies())
        db.execute({"INSERT INTO PLT (POLITICA, DESCRIPCION) VALUES (?, ?) ON CONFLICT DO NOTHING",
                    std::string{policy.code}, std::string{policy.description}});
    lombo::grant_all(db, usuario);
    transaction.commit();
}

}  // namespace vorta
