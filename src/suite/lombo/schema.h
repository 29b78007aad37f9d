#pragma once

#include "runtime/sql/database.h"

namespace vorta::lombo {

/// Creates the tables and indexes of lombo's records that are missing. It never drops or changes anything.
void create_tables(sql::Database& db);

}  // namespace vorta::lombo
