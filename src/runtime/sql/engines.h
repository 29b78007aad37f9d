#pragma once

#include "runtime/sql/database.h"

namespace vorta::sql {

std::unique_ptr<Database> open_sqlite(const std::string& file, Missing missing);
std::unique_ptr<Database> open_postgresql(const std::string& address);

}  // namespace vorta::sql
