#pragma once

// The audit trail of rows edited by hand. Each change leaves two entries: the row as it was, and as it was left.

#include "runtime/sql/record.h"

namespace vorta::lombo {

enum class Action { insert = 1, change = 2, remove = 3, before = 9 };

/// An entry of the trail.
struct Aud {
    std::int64_t cnsaud = 0;
    std::string llave;    ///< The key that the form's settings give.
    std::string archivo;  ///< The table.
    std::string imagen;   ///< The whole row, as `image_of` writes it; blank before an insertion.
    int accion = 0;       ///< An `Action`.
    std::string usuario;
    Date fecha;
    std::string hora;  ///< "14.05.09"
    VORTA_RECORD("AUD", cnsaud, llave, archivo, imagen, accion, usuario, fecha, hora)
};

/// "EMPLEADO='E01', ANO='2025', ..."
template <class Record>
std::string image_of(const Record& record) {
    std::string image;
    auto column = sql::columns<Record>().begin();
    const auto add = [&](const sql::Value& value) {
        image += (image.empty() ? "" : ", ") + *column++ + '=' + sql::fnsqlfmt(value);
    };
    std::apply([&](const auto&... field) { (add(field), ...); }, record.fields());
    return image;
}

/// Adds an entry. Call it inside the exclusive transaction that makes the change.
void makelog(sql::Database& db, const std::string& llave, std::string_view archivo, const std::string& imagen,
             Action action, const std::string& usuario, Moment when);

/// The table's last `count` entries, newest first.
std::vector<Aud> latest_entries(sql::Database& db, const std::string& archivo, int count);

}  // namespace vorta::lombo
