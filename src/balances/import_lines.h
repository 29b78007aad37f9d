#pragma once

#include "balances/import.h"
#include "balances/import_file.h"

namespace vorta::balances {

/// Adds a row for each good line, and logs what is wrong with the others. Call it inside the import's transaction.
ImportTally importa_plano(Context& ctx, const Import& import, std::span<const Arc> lines);

}  // namespace vorta::balances
