/*
 * Finds which concepts each slice of `ECS` holds by seeking from one concept to the next, and
 * turns keys into the conditions that read one stretch or one row.
 */
#include "balances/key.h"

namespace vorta::balances {
namespace {

std::optional<std::string> first_concept(sql::Database& db, const sql::Statement& condition) {
    const auto found = db.texts("SELECT CONCEPTO FROM ECS WHERE " + condition + " ORDER BY CONCEPTO LIMIT 1");
    return found.empty() ? std::nullopt : std::optional{found.front()};
}

// The added byte 1 sorts behind the concept itself and ahead of longer codes: after "101" the
// search resumes past every row of "101", yet still meets "1010".
std::optional<std::string> next_concept(sql::Database& db, const Slice& slice, const std::string& concepto) {
    // With ">" SQLite would walk the concept's rows instead of seeking past them.
    return first_concept(db, slice.condition() + sql::Statement{" AND CONCEPTO >= ?", concepto + '\x01'});
}

}  // namespace

sql::Statement Key::condition() const {
    return Stretch::of(*this).condition() + sql::Statement{" AND ECS.EMPLEADO = ?", empleado};
}

std::vector<Stretch> read_stretches(sql::Database& db, const std::function<bool(const Slice&)>& wanted,
                                    const std::optional<std::string>& concepto) {
    std::vector<Stretch> stretches;
    for (const Slice& slice : read_slices(db)) {
        if (!wanted(slice)) continue;
        auto found = first_concept(db, concepto ? slice.condition(*concepto) : slice.condition());
        // Three concepts in a slice take four seeks, the last of which finds nothing. With
        // `concepto` given, the loop ends after its first stretch.
        for (; found; found = concepto ? std::nullopt : next_concept(db, slice, *found))
            stretches.push_back({slice.f_cons, slice.ano, slice.mes, *found});
    }
    return stretches;
}

std::optional<Ecs> read_balance(sql::Database& db, const Key& key) {
    return sql::select_first<Ecs>(db, sql::where(key.condition()));
}

}  // namespace vorta::balances
