#pragma once

// How an installation tailors the form of a table without changing the program.

#include "runtime/sql/record.h"

namespace vorta::lombo {

/// The settings of a table's form as a whole. A flag is on when it is 1.
struct Sfl {
    std::string archivo;  ///< The table.
    std::string llave;    ///< Key under which the audit trail files its changes; blank for no trail.
    int sflsegc = 0;      ///< The field settings apply.
    int sflsegu = 0;      ///< 1 to 9: they are those of the user's group, not those of the blank group.
    int sflsegt = 0;      ///< The form does not open.
    VORTA_RECORD("SFL", archivo, llave, sflsegc, sflsegu, sflsegt)

    static constexpr std::size_t llave_width = 18;
};

/// The settings of one field for one group of users. A flag is on when it is 1.
struct Sfc {
    std::string archivo, grupo;
    std::string campo;      ///< The field's control key: "?ECS:EMPLEADO".
    std::string sfcprompt;  ///< Replaces the prompt unless blank.
    int sfcnc = 0;          ///< Disabled.
    int sfcnr = 0;          ///< Not required.
    int sfcsr = 0;          ///< Required.
    int sfcnv = 0;          ///< Hidden.
    int sfcnm = 0;          ///< Disabled when a row is being changed.
    VORTA_RECORD("SFC", archivo, grupo, campo, sfcprompt, sfcnc, sfcnr, sfcsr, sfcnv, sfcnm)

    static constexpr std::size_t prompt_width = 20;

    bool says_anything() const { return !sfcprompt.empty() || sfcnc || sfcnr || sfcsr || sfcnv || sfcnm; }
};

/// With everything off for a table that has no row.
Sfl leersfl(sql::Database& db, const std::string& archivo);

/// The field settings stored for exactly that group.
std::vector<Sfc> leersfc(sql::Database& db, const std::string& archivo, const std::string& grupo);

/// Replace what was stored for the form, and for the group's fields. Call them inside a transaction.
void store(sql::Database& db, const Sfl& form);
void store(sql::Database& db, const std::string& archivo, const std::string& grupo, const std::vector<Sfc>& fields);

/// How an entry field stands in its form.
struct FieldState {
    std::string prompt;
    bool hidden = false, disabled = false, required = false;

    /// Never shows or enables the field.
    void apply(const Sfc& settings, bool changing);
};

}  // namespace vorta::lombo
