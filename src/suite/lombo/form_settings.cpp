/*
 * Loads and replaces the settings of a table's form and of its fields, and applies one field's
 * settings to the state of its entry field.
 */
#include "suite/lombo/form_settings.h"

#include "runtime/text.h"

namespace vorta::lombo {

Sfl leersfl(sql::Database& db, const std::string& archivo) {
    // A table without a row gets a default `Sfl` that still carries its name, so the result can be
    // stored as it is.
    Sfl form = sql::select_first<Sfl>(db, {" WHERE ARCHIVO = ?", archivo}).value_or(Sfl{archivo});
    form.llave = std::string{trim_right(left(form.llave, Sfl::llave_width))};
    return form;
}

std::vector<Sfc> leersfc(sql::Database& db, const std::string& archivo, const std::string& grupo) {
    return sql::select<Sfc>(db, {" WHERE ARCHIVO = ? AND GRUPO = ? ORDER BY CAMPO", archivo, grupo});
}

void store(sql::Database& db, const Sfl& form) {
    db.execute({"DELETE FROM SFL WHERE ARCHIVO = ?", form.archivo});
    sql::insert<Sfl>(db, {form});
}

void store(sql::Database& db, const std::string& archivo, const std::string& grupo, const std::vector<Sfc>& fields) {
    db.execute({"DELETE FROM SFC WHERE ARCHIVO = ? AND GRUPO = ?", archivo, grupo});
    // A row with no prompt and no flag is not stored, since it would change nothing when applied.
    sql::insert_all(db, fields | std::views::filter(&Sfc::says_anything));
}

void FieldState::apply(const Sfc& settings, bool changing) {
    if (const auto text = trim_right(left(settings.sfcprompt, Sfc::prompt_width)); !text.empty()) prompt = text;
    if (changing && settings.sfcnm == 1) disabled = true;

    // The first flag that is on wins: with both `sfcnc` and `sfcsr` at 1 the field is disabled and
    // `required` stays as it was.
    if (settings.sfcnv == 1)
        hidden = true;
    else if (settings.sfcnc == 1)
        disabled = true;
    else if (settings.sfcnr == 1)
        required = false;
    else if (settings.sfcsr == 1)
        required = true;
}

}  // namespace vorta::lombo
