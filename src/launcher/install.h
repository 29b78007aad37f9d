#pragma once

#include "runtime/sql/database.h"

namespace vorta {

/// Creates whatever tables are missing, lists the policies in `PLT` and gives the user every right. It drops nothing.
void iniciar(sql::Database& db, const std::string& usuario);

}  // namespace vorta
