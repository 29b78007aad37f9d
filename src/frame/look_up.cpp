/*
 * Describes each list of codes as data (a table, a key expression, columns and a condition) and
 * reads it through one query builder, `read`. The factory functions fill in the description,
 * `find` looks for one code, and `search` walks the table in key order, testing the words in
 * memory because accents are folded here and not in SQL. `values_of` picks the list for a
 * criterion, consulting `DTR` for those that are not fixed.
 */
#include "frame/look_up.h"

#include <algorithm>

namespace vorta {
namespace {

constexpr std::size_t rows_per_read = 2000;

/// Upper case without accents, so that "perez" finds "Pérez" on either engine.
std::string folded(std::string_view text) {
    constexpr char latin_lead = '\xC3';
    // In UTF-8, À to ÿ are the byte C3 and a second byte from 80 to BF, so the remainder by 32
    // brings a capital and its small letter to the same place: é is C3 A9, and 169 % 32 = 9 gives
    // E, as does É with 137 % 32 = 9.
    constexpr std::string_view plain = "AAAAAAACEEEEIIIIDNOOOOOXOUUUUYPS";  // From À, and again from à.
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool accented = text[at] == latin_lead && at + 1 < text.size();
        result += accented ? plain[static_cast<unsigned char>(text[++at]) % plain.size()] : text[at];
    }
    return upper(result);
}

// `words` must already be folded, as `search` does. A word may match anywhere in the code or in
// the cells, with dates as they are shown.
bool holds_all(const LookUp::Row& row, const std::vector<std::string>& words) {
    const std::string text = folded(row.code + ' ' + join(row.cells, " "));
    return std::ranges::all_of(words, [&](const std::string& word) { return text.find(word) != text.npos; });
}

std::vector<LookUp::Row> read(sql::Database& db, const LookUp& list, const sql::Statement& which, std::size_t limit) {
    std::string select = "SELECT " + list.key;
    for (const LookUp::Column& column : list.columns) select += ", " + column.expression;
    // The key is the first column selected, so `ORDER BY 1` sorts by it, and the paging in
    // `search` depends on that.
    const sql::Statement statement = select + " FROM " + list.table + sql::where(sql::all_of({list.condition, which})) +
                                     (" ORDER BY 1 LIMIT " + std::to_string(limit));
    std::vector<LookUp::Row> rows;
    db.query(statement, [&](const sql::Row& stored) {
        LookUp::Row& row = rows.emplace_back(LookUp::Row{std::string{stored.text(0)}});
        for (int at = 1; const LookUp::Column& column : list.columns) {
            row.cells.push_back(column.is_date ? stored.date(at).d6() : std::string{stored.text(at)});
            ++at;
        }
    });
    return rows;
}

LookUp described(std::string title, std::string table, const std::string& key) {
    return {std::move(title), std::move(table), key, {{"Código", key}, {"Descripción", "DESCRIPCION"}}};
}

sql::Statement of_classification(const Classifier& by) { return {"UPPER(CLASIFICA) = ?", upper(by.clasifica)}; }

std::optional<Dtr> verdtr(sql::Database& db, const Classifier& by) {
    return sql::select_first<Dtr>(db, sql::where(of_classification(by)));
}

}  // namespace

LookUp LookUp::concepts() {
    LookUp list = described("Conceptos", "CPT", "CONCEPTO");
    list.columns.push_back({"Política", "POL_CONSOL"});
    return list;
}

LookUp LookUp::policies() { return described("Políticas", "PLT", "POLITICA"); }

LookUp LookUp::employees() {
    return {"Empleados",
            "EMP",
            "EMPLEADO",
            {{"Código", "EMPLEADO"}, {"Nombre", "APELLIDO || ' ' || NOMBRE"}, {"Documento", "DOCTO_IDENT"}}};
}

LookUp LookUp::groupings() { return described("Agrupaciones", "AGC", "AGRUPACION"); }

LookUp LookUp::periods(const Context& ctx) {
    return {"Periodos Contables",
            "CPC",
            "ANO || MES",
            {{"Año", "ANO"}, {"Mes", "MES"}, {"Desde", "FECHAINI", true}, {"Hasta", "FECHAFIN", true}},
            {"COMPANIA = ?", ctx.cia.compania}};
}

LookUp LookUp::code_list(std::string table, std::string title) {
    return described(std::move(title), std::move(table), "CODIGO");
}

LookUp LookUp::values_of(const Context& ctx, const Classifier& by) {
    if (by.clasifica == "Empleado") return employees();
    if (by.clasifica == "Oficio") return code_list("OFI", "Oficios");
    // Padding the type to two characters keeps the class in third position: type M and class 1
    // give "M 1".
    if (by.clasifica == "Nomina") return described("Nóminas", "NOM", "SUBSTR(TIPO_NOM || '  ', 1, 2) || CLASE_NOM");

    // A classification without a `DTR` row counts as not kept by company, so its list is `DTS`.
    const bool por_cia = verdtr(ctx.db, by).value_or(Dtr{}).por_cia != 0;
    LookUp list = code_list(por_cia ? "DTX" : "DTS", std::string{by.clasifica});
    list.condition = of_classification(by);
    if (por_cia) list.condition += {" AND COMPANIA = ?", ctx.cia.compania};
    return list;
}

std::optional<LookUp::Row> LookUp::find(sql::Database& db, const std::string& code) const {
    std::vector<Row> rows = read(db, *this, {key + " = ?", code}, 1);
    // Codes are typed in either case: "cesa" is CESA, unless another code differs from it only in case too.
    if (rows.empty()) rows = read(db, *this, {"UPPER(" + key + ") = ?", upper(code)}, 2);
    // The second read asks for up to two rows so that an ambiguous code shows here: "Cesa" typed
    // with both CESA and cesa stored finds two and returns nothing.
    if (rows.size() != 1) return std::nullopt;
    return std::move(rows.front());
}

std::vector<LookUp::Row> LookUp::search(sql::Database& db, std::string_view words,
                                        const std::optional<std::string>& after, std::size_t count) const {
    const std::vector<std::string> wanted = split(folded(words), ' ');
    sql::Statement rest = after ? sql::Statement{key + " > ?", *after} : sql::Statement{};
    std::vector<Row> found;
    while (true) {
        const std::vector<Row> rows = read(db, *this, rest, rows_per_read);
        for (const Row& row : rows) {
            if (holds_all(row, wanted)) found.push_back(row);
            if (found.size() == count) return found;
        }
        // A page short of the limit is the last: 4500 rows come as 2000, 2000 and 500. Otherwise
        // the next page starts after the last code read, whether or not that row matched.
        if (rows.size() < rows_per_read) return found;
        rest = {key + " > ?", rows.back().code};
    }
}

bool can_browse(sql::Database& db, const Classifier& by) {
    // These three names must stay the ones that `values_of` answers without `DTR`.
    return one_of(by.clasifica, {"Empleado", "Oficio", "Nomina"}) || verdtr(db, by);
}

std::optional<Cpc> find_period(const Context& ctx, const std::string& code) {
    return sql::select_first<Cpc>(ctx.db, {" WHERE COMPANIA = ? AND ANO || MES = ?", ctx.cia.compania, code});
}

bool has_periods(const Context& ctx, const std::string& ano) {
    return ctx.db.exists({"SELECT 1 FROM CPC WHERE COMPANIA = ? AND ANO = ?", ctx.cia.compania, ano});
}

}  // namespace vorta
