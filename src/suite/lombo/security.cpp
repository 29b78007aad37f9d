/*
 * Reads everything the rights editor shows of a procedure into one object, and writes it back in
 * one exclusive transaction. Each list is checked and then replaced whole, so what the object
 * lacks is deleted.
 */
#include "suite/lombo/security.h"

#include <set>

#include "runtime/text.h"

namespace vorta::lombo {
namespace {

sql::Statement of_procedure(const std::string& proceso) { return {" WHERE UPPER(PROCESO) = ?", upper(proceso)}; }

sql::Statement of_table(const std::string& archivo) { return {" WHERE ARCHIVO = ?", archivo}; }

/// `key` gives the user or the control that a row is about, and its group.
template <class Record>
void replace(sql::Database& db, const sql::Statement& old_rows, const std::vector<Record>& rows, auto key) {
    // The pair must be unique: "?Button2" may appear once in group "A" and once in "B", but not
    // twice in "A". For users the second part is blank, so each may appear once.
    std::set<std::pair<std::string, std::string>> seen;
    for (const Record& row : rows) {
        const std::pair<std::string, std::string> about = key(row);
        if (about.first.empty()) throw Refused{"Hay una fila sin usuario"};
        if (!seen.insert(about).second) throw Refused{"Hay más de una fila para " + about.first};
    }
    // The old rows go only after the whole list has passed the checks.
    db.execute("DELETE FROM " + std::string{Record::table} + old_rows);
    sql::insert_all(db, rows);
}

}  // namespace

Security Security::read(sql::Database& db, const std::string& proceso, const std::string& archivo) {
    Security security{.proceso = proceso,
                      .rights = sql::select<Der>(db, of_procedure(proceso) + " ORDER BY USUARIO"),
                      .groups = sql::select<Usr>(db, " ORDER BY USUARIO"),
                      .rules_in_force = leerspr(db, proceso),
                      .rules = sql::select<Scc>(db, of_procedure(proceso) + " ORDER BY GRUPO, CONTROL"),
                      .form = leersfl(db, archivo),
                      .fields = sql::select<Sfc>(db, of_table(archivo) + " ORDER BY GRUPO, CAMPO")};
    // `store` takes the table from here and skips the form and its fields when it is blank.
    security.form.archivo = archivo;
    return security;
}

void Security::store(sql::Database& db) const {
    const auto by_user = [](const auto& row) { return std::pair{row.usuario, ""}; };
    sql::Transaction transaction{db, sql::Lock::exclusive};
    replace(db, of_procedure(proceso), rights, by_user);
    // The empty condition clears all of `USR`, so `groups` must hold every user and not just those
    // being edited.
    replace(db, {}, groups, by_user);
    replace(db, of_procedure(proceso), rules, [](const Scc& row) { return std::pair{row.control, row.grupo}; });
    // The presence of a row is the switch, so the old one goes in either case.
    db.execute("DELETE FROM SPR" + of_procedure(proceso));
    if (rules_in_force) sql::insert<Spr>(db, {{proceso}});
    if (!form.archivo.empty()) {
        // Unqualified, the name would find only this member function.
        lombo::store(db, form);
        replace(db, of_table(form.archivo), fields, [](const Sfc& row) { return std::pair{row.campo, row.grupo}; });
    }
    transaction.commit();
}

}  // namespace vorta::lombo
