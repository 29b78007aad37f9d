#pragma once

#include <optional>

#include "runtime/sql/database.h"

namespace vorta::lombo {

struct Rights {
    bool a_adi = false, a_mod = false, a_bor = false, a_veronly = false;  ///< Add, change, delete, view.

    bool may_write() const { return a_adi || a_mod || a_bor; }
    bool any() const { return may_write() || a_veronly; }
};

/// The user's rights over a procedure: those of its own `DER` row, else those of the row "*". Without either the
/// user may not even enter it.
std::optional<Rights> o_verifi(sql::Database& db, const std::string& usuario, std::string_view proceso);

/// Gives the user every right over every procedure.
void grant_all(sql::Database& db, const std::string& usuario);

}  // namespace vorta::lombo
