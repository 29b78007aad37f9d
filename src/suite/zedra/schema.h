#pragma once

#include "runtime/sql/database.h"

namespace vorta {

/// Creates the tables and indexes that are missing. It never drops or changes anything.
void create_tables(sql::Database& db);

}  // namespace vorta
