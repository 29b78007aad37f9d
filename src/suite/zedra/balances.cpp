/*
 * Builds the conditions that pick one slice of `ECS`, and finds which slices exist by jumping from
 * one to the next through the table's order.
 */
#include "suite/zedra/balances.h"

#include <algorithm>

namespace vorta {

sql::Statement Slice::condition() const {
    const sql::Statement period{"ECS.ANO = ? AND ECS.MES = ?", ano, mes};
    return period + " AND " + sql::on_day("ECS", "ECS.F_CONS", f_cons, period);
}

sql::Statement Slice::condition(const std::string& concepto) const {
    return condition() + sql::Statement{" AND ECS.CONCEPTO = ?", concepto};
}

sql::Statement Slice::condition(sql::Database& db) const {
    const sql::Statement period{"ECS.ANO = ? AND ECS.MES = ?", ano, mes};
    return period + " AND " + db.on_day("ECS", "ECS.F_CONS", f_cons, period);
}

sql::Statement Slice::condition(sql::Database& db, const std::string& concepto) const {
    return condition(db) + sql::Statement{" AND ECS.CONCEPTO = ?", concepto};
}

std::vector<Slice> read_slices(sql::Database& db) {
    const sql::Statement order = " ORDER BY ANO, MES, F_CONS";
    std::vector<Slice> slices;
    // Meeting the slice just stored again ends the loop, which could otherwise go on forever.
    for (auto next = sql::select_first<Slice>(db, order); next && (slices.empty() || *next != slices.back());) {
        // The next search starts a day later within the same period: after 2025, 06 and 30 June it
        // seeks from 2025, 06 and 1 July, and so reaches later periods too.
        slices.push_back(*next);
        // With ">" SQLite would walk the slice instead of seeking past it.
        const sql::Statement beyond{" WHERE (ANO, MES, F_CONS) >= (?, ?, ?)", next->ano, next->mes, next->f_cons + 1};
        next = sql::select_first<Slice>(db, beyond + order);
    }
    // The rows came by period, and a stable sort keeps that order among slices of the same date.
    std::ranges::stable_sort(slices, {}, &Slice::f_cons);
    return slices;
}

}  // namespace vorta
