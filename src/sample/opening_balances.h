#pragma once

#include <filesystem>

#include "runtime/sql/database.h"

namespace vorta::sample {

/// Writes into `folder` a file to try the import with, and returns its path: the vacations that the sample company's
/// active employees had pending at the end of 2024. Its lines carry all their parameters and no decimals.
std::filesystem::path write_opening_balances(sql::Database& db, const std::filesystem::path& folder);

}  // namespace vorta::sample
