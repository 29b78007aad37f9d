#pragma once

#include "runtime/sql/database.h"

namespace vorta::sample {

inline constexpr int ccosto_count = 8;

/// Adds the employees numbered `first` to `last` with their salaries, a year of pay, and all else that is theirs.
void add_employees(sql::Database& db, int first, int last);

}  // namespace vorta::sample
