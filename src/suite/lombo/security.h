#pragma once

#include "suite/lombo/control_rules.h"
#include "suite/lombo/form_settings.h"
#include "suite/zedra/reference.h"

namespace vorta::lombo {

/// All that the rights editor edits of one procedure.
struct Security {
    std::string proceso;
    std::vector<Der> rights;  ///< Its own rows, which come before those of "*".
    std::vector<Usr> groups;  ///< Of every user: they hold for all procedures.
    bool rules_in_force = false;
    std::vector<Scc> rules;
    Sfl form;  ///< Its `archivo` is blank when the procedure edits no table.
    std::vector<Sfc> fields;

    static Security read(sql::Database& db, const std::string& proceso, const std::string& archivo);

    /// Replaces what was stored, all or nothing. Throws `Refused` on a row that is repeated or names no user.
    void store(sql::Database& db) const;
};

}  // namespace vorta::lombo
