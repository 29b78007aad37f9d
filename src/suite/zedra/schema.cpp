/*
 * Declares the tables and indexes of the payroll and accounting records and creates those a
 * database lacks, on SQLite or PostgreSQL. `tables` builds the list: `table` reads the column
 * names and types off a record type, and each entry adds its key, indexes and serial.
 * `create_tables` hands every entry to `create`, which words the SQL for the engine in use.
 * Existence is judged by name alone, so a column or index altered here does not reach a database
 * that already holds one of that name.
 */
#include "suite/zedra/schema.h"

#include <fmt/format.h>

#include "runtime/text.h"
#include "suite/lombo/audit.h"
#include "suite/lombo/control_rules.h"
#include "suite/lombo/form_settings.h"
#include "suite/zedra/balances.h"
#include "suite/zedra/employees.h"
#include "suite/zedra/ledger.h"
#include "suite/zedra/reference.h"

namespace vorta {
namespace {

enum class Type { text, real, integer, date };

// A blank `only_where` indexes every row. Otherwise the index is partial, and serves a query whose
// own conditions imply this one.
struct Index {
    std::string_view columns;
    std::string_view only_where;
};

// `columns` and `types` run in step, since `create` pairs them by position. Give a table a key or
// a serial, not both: each is written out as the primary key.
struct Table {
    std::string_view name;
    std::vector<std::string> columns;
    std::vector<Type> types;
    std::string_view key;  ///< Unique, and the order in which SQLite stores the rows; blank where rows may repeat.
    std::vector<Index> indexes;
    std::string_view serial;  ///< A further column, in which the database numbers the rows.
};

constexpr Type type_of(const std::string&) { return Type::text; }
// `StoredNumber` and `PayrollCount` land here through their conversion to `double`, while an `int`
// matches the integral overload exactly.
constexpr Type type_of(double) { return Type::real; }
constexpr Type type_of(std::integral auto) { return Type::integer; }
constexpr Type type_of(Date) { return Type::date; }

template <class Record>
Table table(std::string_view key = {}, std::vector<Index> indexes = {}, std::string_view serial = {}) {
    // Passing a field to `type_of(double)` runs the checks of `StoredNumber` and `PayrollCount`.
    // The 0 of a blank record has no flaw and lies within the bounds, so nothing throws.
    const Record blank{};
    auto types = std::apply([](const auto&... field) { return std::vector<Type>{type_of(field)...}; }, blank.fields());
    return {Record::table, sql::columns<Record>(), std::move(types), key, std::move(indexes), serial};
}

std::vector<Table> tables() {
    std::vector<Table> all = {
        // What the module writes. Dates lead the keys: see `Slice`.
        table<Ecs>("ANO, MES, F_CONS, CONCEPTO, EMPLEADO", {{"F_CONS, CONCEPTO, EMPLEADO", "ESTADO = '2'"}}),
        table<Ces>("F_LIQ, EMPLEADO", {{"EMPLEADO, F_LIQ", "ESTADO = '3'"}}),

        // Employees. The indexes of the large tables hold all that a run reads, in the order it reads it.
        table<Emp>("EMPLEADO"),
        table<Emr>({}, {{"EMPLEADO"}}),
        table<Emv>("EMPLEADO, VARIABLE_"),
        table<Emsp>(),
        table<Hsl>({}, {{"EMPLEADO, F_AUMENTO, CNSHSL, SALARIO, OTRA_MONEDA, MONEDA"}}),
        table<Acu>({}, {{"EMPLEADO, FECHA, CONCEPTO, VALOR, HORAS, ANO, MES"}}),
        table<Ape>({}, {{"EMPLEADO, F_INI"}}),
        table<Vac>({}, {{"EMPLEADO, ANO, CNS, CNSVAC"}}),
        table<Lqe>({}, {{"EMPLEADO, CNS"}}),
        table<Lqd>({}, {{"CNS_LQE"}}),
        table<Ase>({}, {{"EMPLEADO"}}),
        table<Ogr>({}, {{"EMPLEADO"}}),

        // The company.
        table<Cpt>("CONCEPTO"),
        table<Cvr>("CONCEPTO, VARIABLE_, RELACION, ARGUMENTO"),
        table<Agc>("AGRUPACION"),
        table<Cad>(),
        table<Plt>("POLITICA"),
        table<Vsy>(),
        table<Vsv>("IDVARIABLE, RELACION, ARGUMENTO"),
        table<Pce>(),
        table<Tnm>("TIPO_NOM"),
        table<Cnm>("CLASE_NOM"),
        table<Nom>("TIPO_NOM, CLASE_NOM"),
        table<Cpr>(),
        table<Cpc>(),
        table<Cia>(),
        table<Apt>("AUSENCIA"),
        table<Tva>("COD_VAC"),
        table<Dnh>(),
        table<Tag>(),
        table<Tim>(),
        table<Esso>("ANO"),
        table<Mndc>(),
        table<Tge>("TABLA, CODIGO"),
        table<Dtr>("CLASIFICA"),
        table<Dts>("CLASIFICA, CODIGO"),
        table<Dtx>("COMPANIA, CLASIFICA, CODIGO"),

        // Accounting.
        table<Ccu>(),
        table<Puc>("CUENTA"),
        table<Cps>(),
        table<Trc>("NIT"),
        table<Rzd>({}, {{"ANO, MES, EMPLEADO"}}),
        table<Dnom>("CNSDNOM", {{"CODIGO"}}),
        table<Dnox>({}, {{"CNSDNOM"}}),
        // One index per origin, so that a posting only ever appends to its own.
        table<Mcn>(
            {}, {{"ANO, MES, F_TRANS, CNSMCN", "TIPO_PPR = 'C'"}, {"ANO, MES, CONCEPTO, EMPLEADO", "TIPO_PPR = 'V'"}},
            "CNSMCN"),
        table<Ecse>({}, {{"F_CONS, CONCEPTO"}}),

        // Forms.
        table<lombo::Sfl>("ARCHIVO"),
        table<lombo::Sfc>("ARCHIVO, GRUPO, CAMPO"),
        table<lombo::Aud>("CNSAUD"),

        // Users.
        table<Der>("USUARIO, PROCESO"),
        table<lombo::Usr>("USUARIO"),
        table<lombo::Spr>("PROCESO"),
        table<lombo::Scc>("PROCESO, GRUPO, CONTROL"),
    };
    // These tables have no record type to read, so their two columns are spelled out here.
    for (const std::string_view name : code_lists)
        all.push_back({name, {"CODIGO", "DESCRIPCION"}, {Type::text, Type::text}, "CODIGO"});
    return all;
}

// The defaults give a column left out of an insert a blank or 0 rather than null. Collation "C"
// makes PostgreSQL compare text by bytes, as SQLite does by default, so both engines order the
// keys alike.
std::string_view declaration(Type type, bool sqlite) {
    switch (type) {
        case Type::text: return sqlite ? "TEXT NOT NULL DEFAULT ''" : "TEXT COLLATE \"C\" NOT NULL DEFAULT ''";
        case Type::real: return sqlite ? "REAL NOT NULL DEFAULT 0" : "DOUBLE PRECISION NOT NULL DEFAULT 0";
        case Type::integer: return sqlite ? "INTEGER NOT NULL DEFAULT 0" : "BIGINT NOT NULL DEFAULT 0";
        case Type::date: break;
    }
    // A date has no default and may be null.
    return "DATE";
}

void create(sql::Database& db, const Table& table) {
    const bool sqlite = db.engine() == sql::Engine::sqlite;
    std::vector<std::string> parts;
    // SQLite numbers the rows itself when the column is exactly `INTEGER PRIMARY KEY`; PostgreSQL
    // needs an identity, and BY DEFAULT still lets an insert bring its own number.
    if (!table.serial.empty())
        parts.push_back(fmt::format("{} {} PRIMARY KEY", table.serial,
                                    sqlite ? "INTEGER" : "BIGINT GENERATED BY DEFAULT AS IDENTITY"));
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        parts.push_back(fmt::format("{} {}", table.columns[i], declaration(table.types[i], sqlite)));
    if (!table.key.empty()) parts.push_back(fmt::format("PRIMARY KEY ({})", table.key));
    // SQLite accepts WITHOUT ROWID only with a declared primary key, so tables with a blank key
    // keep their rowid, which `CNSMCN` relies on for its numbering.
    db.execute(fmt::format("CREATE TABLE IF NOT EXISTS {} ({}){}", table.name, join(parts, ", "),
                           sqlite && !table.key.empty() ? " WITHOUT ROWID" : ""));

    // The position makes the name: `MCN` gets MCNLLAVE1 and MCNLLAVE2. Append new indexes at the
    // end, because one put first would take a name already in use and be skipped in an existing
    // database.
    int number = 0;
    for (const Index& index : table.indexes)
        db.execute(fmt::format("CREATE INDEX IF NOT EXISTS {0}LLAVE{1} ON {0} ({2}){3}{4}", table.name, ++number,
                               index.columns, index.only_where.empty() ? "" : " WHERE ", index.only_where));
}

}  // namespace

// Opens no transaction of its own. After a failure, a further call creates whatever is still
// missing.
void create_tables(sql::Database& db) {
    for (const Table& table : tables()) create(db, table);
}

}  // namespace vorta
