/*
 * Measures how long the database alone needs for the input and output of a consolidation or a
 * posting. A floor first reads the rows that the real step left for June, then deletes them, and
 * only then starts the clock on scanning the inputs, inserting the saved rows and committing. The
 * step must therefore have run before its floor, and its rows are back in place afterwards.
 * Deletions are followed by a clean-up outside the timing.
 */
#include "floor.h"

#include "suite/zedra/balances.h"
#include "suite/zedra/employees.h"
#include "suite/zedra/ledger.h"

namespace vorta::bench {
namespace {

const std::string june = " WHERE ANO = '2025' AND MES = '06' AND F_CONS = '2025-06-30'";
const std::string may = " WHERE ANO = '2025' AND MES = '05' AND F_CONS = '2025-05-31'";
const std::string june_ces = " WHERE F_LIQ = '2025-06-30'";

struct Pay {
    std::string empleado, concepto;
    Date fecha;
    double valor = 0, horas = 0;
    VORTA_RECORD("ACU", empleado, concepto, fecha, valor, horas)
};

struct Previous {
    std::string empleado;
    double vlrsldact = 0;
    VORTA_RECORD("ECS", empleado, vlrsldact)
};

// Converts the rows into one reused record and keeps none of them, so the time is that of reading
// and not of storing.
template <class Record>
void scan(sql::Database& db, const std::string& rest = {}) {
    Record record;
    db.query(sql::select_from<Record>(rest), [&](const sql::Row& row) { sql::read(row, record); });
}

// Continues a WHERE clause. CESA gives IN ('CESA', 'INTC'), since that step writes both concepts,
// and PRIM gives IN ('PRIM').
std::string of_concept(const std::string& concepto) {
    return " AND CONCEPTO IN ('" + concepto + (concepto == "CESA" ? "', 'INTC')" : "')");
}

void read_inputs(sql::Database& db, const std::string& concepto) {
    scan<Emp>(db);
    scan<Hsl>(db);
    scan<Lqe>(db);
    scan<Lqd>(db);
    scan<Previous>(db, may + of_concept(concepto));
    if (concepto != "PRIM") scan<Ape>(db);
    if (concepto == "CESA") scan<Ces>(db, " WHERE ESTADO = '3'");
    if (concepto == "CESA") scan<Emv>(db);
    // The sample company pays its bonus only to the members of an association.
    if (concepto == "PRIM") scan<Ase>(db);
    if (concepto == "VACA") scan<Vac>(db);
    scan<Pay>(db, concepto == "CESA"   ? " WHERE FECHA >= '2025-01-01' AND CONCEPTO IN ('0010', '0011', '0100', '0101')"
                  : concepto == "PRIM" ? " WHERE FECHA >= '2025-01-01' AND CONCEPTO IN ('0010', '0011', '0110')"
                                       : " WHERE FECHA >= '2024-07-01' AND CONCEPTO IN ('0011', '0120')");
}

// Moves the SQLite log into the database and empties it, or clears deleted rows out of the
// PostgreSQL tables, so that the next timed step does not pay for the last one. SQLite ignores
// `tables`. Call it outside a transaction, as VACUUM requires.
void settle(sql::Database& db, const std::string& tables) {
    db.execute(db.engine() == sql::Engine::sqlite ? "PRAGMA wal_checkpoint(TRUNCATE)" : "VACUUM " + tables);
}

/// Closing an SQLite database, as `tarv` does, moves its log into it.
void finish(sql::Database& db, sql::Transaction& transaction) {
    transaction.commit();
    if (db.engine() == sql::Engine::sqlite) settle(db, "");
}

}  // namespace

void undo_consolidation(sql::Database& db, const std::string& concepto) {
    db.execute("DELETE FROM ECS" + june + of_concept(concepto));
    if (concepto == "CESA") db.execute("DELETE FROM CES" + june_ces);
    settle(db, "ECS, CES");
}

void undo_posting(sql::Database& db) {
    db.execute("DELETE FROM MCN");
    settle(db, "MCN");
}

double consolidation_floor(sql::Database& db, const std::string& concepto) {
    // Must come before the undo, which deletes these same rows. Sorting happens here, outside the
    // clock.
    const auto balances = sql::select<Ecs>(db, june + of_concept(concepto) + " ORDER BY CONCEPTO, EMPLEADO");
    // Only CESA writes to CES, so for the other concepts the list is empty and its insert has no
    // rows.
    const auto history =
        concepto == "CESA" ? sql::select<Ces>(db, june_ces + " ORDER BY EMPLEADO") : std::vector<Ces>{};
    undo_consolidation(db, concepto);
    return seconds_of([&] {
        sql::Transaction transaction{db, sql::Lock::shared};
        read_inputs(db, concepto);
        sql::insert_all(db, balances);
        sql::insert_all(db, history);
        // Commit and checkpoint are inside the clock, because a real run pays for them too.
        finish(db, transaction);
    });
}

double posting_floor(sql::Database& db) {
    const auto lines = sql::select<VoucherLine>(db, " ORDER BY CNSMCN");
    undo_posting(db);
    return seconds_of([&] {
        sql::Transaction transaction{db, sql::Lock::exclusive};
        scan<Emp>(db);
        scan<Ecs>(db, june);
        sql::insert_all(db, lines);
        finish(db, transaction);
    });
}

}  // namespace vorta::bench
