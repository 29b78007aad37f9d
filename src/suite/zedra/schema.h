#pragma once

// The tables as the database declares them. Each record's columns come from the record itself; a table adds its key,
// its indexes and the column in which the database numbers its rows. Each library of the suite declares the tables of
// its own records.

#include <concepts>

#include "runtime/sql/record.h"

namespace vorta {
namespace schema {

enum class Type { text, real, integer, date };

struct Index {
    std::string_view columns;
    std::string only_where;
    /// An index of only the rows whose date in this column means nothing (`sql::not_a_meant_date`), as each engine
    /// tells them.
    std::string_view unmeant_date = {};
};

struct Table {
    std::string_view name;
    std::vector<std::string> columns;
    std::vector<Type> types;
    std::string_view key;  ///< Unique, and the order in which SQLite stores the rows; blank where rows may repeat.
    std::vector<Index> indexes;
    std::string_view serial;  ///< A further column, in which the database numbers the rows.
};

constexpr Type type_of(const std::string&) { return Type::text; }
constexpr Type type_of(double) { return Type::real; }
constexpr Type type_of(std::integral auto) { return Type::integer; }
constexpr Type type_of(Date) { return Type::date; }

template <class Record>
Table table(std::string_view key = {}, std::vector<Index> indexes = {}, std::string_view serial = {}) {
    const Record blank{};
    auto types = std::apply([](const auto&... field) { return std::vector<Type>{type_of(field)...}; }, blank.fields());
    return {Record::table, sql::columns<Record>(), std::move(types), key, std::move(indexes), serial};
}

/// Creates those of `tables`, and those of their indexes, that are missing. It never drops or changes anything.
void create(sql::Database& db, const std::vector<Table>& tables);

}  // namespace schema

/// Creates the tables and indexes of zedra's records that are missing. It never drops or changes anything.
void create_tables(sql::Database& db);
/// Creates the tables that the module has added since a database was first installed, if it lacks them, and
/// `create_added_indexes`.
void create_added_tables(sql::Database& db);
/// Creates the indexes that the module has added to the suite's tables since, if it lacks them.
void create_added_indexes(sql::Database& db);
/// Whether the database holds `table` and every table that `create_added_tables` makes, asked in one statement.
bool holds_added_tables(sql::Database& db, std::string_view table);

}  // namespace vorta
