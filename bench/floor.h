#pragma once

// The floor: what the engine alone takes to read a step's input rows, with one scan per table, and to insert its
// output rows in bulk in one transaction. No rule, no log, no listing.

#include <chrono>
#include <functional>

#include "runtime/sql/database.h"

namespace vorta::bench {

inline double seconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Each takes the rows that the real step has just written out of the database, and times putting them back.
double consolidation_floor(sql::Database& db, const std::string& concepto);
double posting_floor(sql::Database& db);

/// Each removes what the step writes for June, so that it starts as it would in a new month.
void undo_consolidation(sql::Database& db, const std::string& concepto);
void undo_posting(sql::Database& db);

}  // namespace vorta::bench
