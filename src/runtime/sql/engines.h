/*
 * Declares one opener for each engine; `open` chooses between them by the address.
 */
#pragma once

#include "runtime/sql/database.h"

namespace vorta::sql {

std::unique_ptr<Database> open_sqlite(const std::string& file, Missing missing, Patience patience);
std::unique_ptr<Database> open_postgresql(const std::string& address, Patience patience);

}  // namespace vorta::sql
