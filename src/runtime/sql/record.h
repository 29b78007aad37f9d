#pragma once

// A record is a struct whose members are columns. `VORTA_RECORD` lists them once; the table's definition, its SELECT
// and its INSERT all follow from that list. A record may also list only the few columns that one reader needs.

#include <optional>
#include <ranges>
#include <tuple>

#include "runtime/sql/database.h"

#define VORTA_RECORD(table_name, ...) VORTA_RECORD_EXPANDED(table_name, __VA_ARGS__)
#define VORTA_RECORD_EXPANDED(table_name, ...)                     \
    static constexpr std::string_view table = table_name;          \
    static constexpr std::string_view member_names = #__VA_ARGS__; \
    auto fields() { return std::tie(__VA_ARGS__); }                \
    auto fields() const { return std::tie(__VA_ARGS__); }

namespace vorta::sql {

/// "ano, mes" as {"ANO", "MES"}.
std::vector<std::string> column_names(std::string_view member_names);
/// "ano, mes" as "T.ANO, T.MES".
std::string column_list(std::string_view table, std::string_view member_names);

template <class Record>
const std::vector<std::string>& columns() {
    static const std::vector<std::string> names = column_names(Record::member_names);
    return names;
}

template <class Record>
const std::string& column_list() {
    static const std::string list = column_list(Record::table, Record::member_names);
    return list;
}

void read_field(const Row& row, int column, std::string& field);
void read_field(const Row& row, int column, double& field);
void read_field(const Row& row, int column, int& field);
void read_field(const Row& row, int column, std::int64_t& field);
void read_field(const Row& row, int column, Date& field);

/// Fills `record` from the row's columns from `first` on. A value that its field cannot hold leaves the field blank,
/// and the first such is returned, named by its table and column.
template <class Record>
std::optional<BadValue> read_tolerating(const Row& row, Record& record, int first = 0) {
    std::optional<BadValue> bad;
    int column = first;
    const auto one = [&]<class Field>(Field& field) {
        if constexpr (std::is_same_v<Field, Date>) {
            try {
                read_field(row, column, field);
            } catch (const BadValue& unreadable) {
                field = {};
                if (!bad)
                    bad.emplace(std::string{Record::table} + ':' + columns<Record>()[column - first], unreadable.value);
            }
        } else {
            read_field(row, column, field);
        }
        ++column;
    };
    std::apply([&](auto&... field) { (one(field), ...); }, record.fields());
    return bad;
}

/// Fills `record` from the row's columns from `first` on, and returns the column that follows them. Throws
/// `BadValue` for a value that its field cannot hold.
template <class Record>
int read(const Row& row, Record& record, int first = 0) {
    if (std::optional<BadValue> bad = read_tolerating(row, record, first)) throw *std::move(bad);
    return first + static_cast<int>(std::tuple_size_v<decltype(record.fields())>);
}

/// "SELECT its columns FROM its table", followed by `rest`.
template <class Record>
Statement select_from(const Statement& rest = {}) {
    return Statement{"SELECT " + column_list<Record>() + " FROM " + std::string{Record::table}} + rest;
}

template <class Record>
std::vector<Record> select(Database& db, const Statement& rest = {}) {
    std::vector<Record> records;
    db.query(select_from<Record>(rest), [&](const Row& row) { read(row, records.emplace_back()); });
    return records;
}

template <class Record>
std::optional<Record> select_first(Database& db, const Statement& rest = {}) {
    std::vector<Record> records = select<Record>(db, rest + " LIMIT 1");
    if (records.empty()) return std::nullopt;
    return std::move(records.front());
}

template <class Field>
void put_field(RowSink& sink, const Field& field) {
    if constexpr (std::is_integral_v<Field>)
        sink.put(std::int64_t{field});
    else
        sink.put(field);
}

template <std::ranges::range Records>
void insert_all(Database& db, Records&& records) {
    using Record = std::ranges::range_value_t<Records>;
    if (records.begin() == records.end()) return;
    db.insert(Record::table, columns<Record>(), [&](RowSink& sink) {
        for (const Record& record : records) {
            std::apply([&](const auto&... field) { (put_field(sink, field), ...); }, record.fields());
            sink.end_row();
        }
    });
}

template <class Record>
void insert(Database& db, std::initializer_list<Record> records) {
    insert_all(db, records);
}

/// Each throws `BadData` for a value that must never be stored: NaN, infinity, a date before the year 1.
void check_field(std::string_view table, const std::string& column, double value);
void check_field(std::string_view table, const std::string& column, Date value);
void check_field(std::string_view, const std::string&, const auto&) {}

template <class Record>
void check_storable(const Record& record) {
    auto column = columns<Record>().begin();
    std::apply([&](const auto&... field) { (check_field(Record::table, *column++, field), ...); }, record.fields());
}

}  // namespace vorta::sql
