#pragma once

#include "runtime/sql/database.h"

namespace vorta {

/// Creates the tables and indexes that are missing. It never drops or changes anything.
void create_tables(sql::Database& db);

/// Every table's name.
std::vector<std::string> table_names();

}  // namespace vorta
