#pragma once

// Which controls of a window a group of users may use.

#include "runtime/sql/record.h"

namespace vorta::lombo {

/// The group that a user belongs to. A user without a row is in the blank group.
struct Usr {
    std::string usuario, grupo;
    VORTA_RECORD("USR", usuario, grupo)
};

/// A procedure whose control rules are in force.
struct Spr {
    std::string proceso;
    VORTA_RECORD("SPR", proceso)
};

enum class Restriction { none, disabled, hidden };

/// The rule of one control for one group.
struct Scc {
    std::string proceso, grupo;
    std::string control;    ///< Its key: "?Button2".
    std::string sccnoejec;  ///< "1" always applies; "2" only while a row is being changed.
    std::string sccver;     ///< Under "1", "D" disables and anything else hides. Under "2", blank does nothing.
    VORTA_RECORD("SCC", proceso, grupo, control, sccnoejec, sccver)

    Restriction restriction(bool changing) const;
};

/// `LOMB:GRUPO`.
std::string grupo_of(sql::Database& db, const std::string& usuario);

/// Whether the procedure's rules are in force. Procedure names match whatever their case.
bool leerspr(sql::Database& db, std::string_view proceso);

/// The rules stored for exactly that group.
std::vector<Scc> leerscc(sql::Database& db, std::string_view proceso, const std::string& grupo);

}  // namespace vorta::lombo
