#pragma once

// A record is a struct whose members are columns. `VORTA_RECORD` lists them once; the table's definition, its SELECT
// and its INSERT all follow from that list. A record may also list only the few columns that one reader needs.

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>
#include <span>
#include <tuple>

#include "runtime/picture.h"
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

/// What a reader takes from a row.
enum class Taking {
    /// Any day of the calendar, and a number as the engine reads it.
    whatever_fits,
    /// What an employee's row can mean, where a slip costs that employee: dates of the years 1900 to 2199 only, a
    /// number only where a finite one is stored, and the dates that the record's `missing_date()` says that the row
    /// needs. A
    /// record's `take_as_meant()` then reads a value that can only mean another as that one.
    meant,
};

/// The values of a stored row that could not be read or mean nothing (`Taking::meant`), each left blank in its field.
/// A record that keeps them as its `flaws` is read whole, and each reader judges the values that it decides with, in
/// its own selection: a value that only feeds a listing's text is shown as empty.
class Flaws {
public:
    bool empty() const { return found_.empty(); }
    void add(BadValue bad) { found_.push_back(std::move(bad)); }
    /// The flaw of the column ("F_SAL_P"), or null.
    const BadValue* of(std::string_view column) const;
    /// Throws `BadData` with the flaw of the column, if it has one.
    void judge(std::string_view column) const;
    const std::vector<BadValue>& all() const { return found_; }

private:
    std::vector<BadValue> found_;
};

/// Throws `BadData` with the flaw of the record's date column or, when the date is empty, saying that it is missing.
template <class Record>
void require_date(const Record& record, Date date, std::string_view column) {
    record.flaws.judge(column);
    if (!date)
        throw BadData{
            BadValue{std::string{Record::table} + ':' + std::string{column}, "", BadValue::Kind::missing}.what()};
}

inline constexpr int first_meant_year = 1900, last_meant_year = 2199;

/// Whether `date` is no date, or one of the years that an employee's row can mean. A hire date of 0001-01-01 counts
/// two thousand years of service; the suite's "none" of 1900 is among them.
inline bool is_meant(Date date) { return !date || (date.year() >= first_meant_year && date.year() <= last_meant_year); }

/// A condition that holds where `column` holds no date that `Taking::meant` takes, and perhaps where it holds one with
/// a time of day, which a reader then takes for what it is. An index that holds only such rows, made with the same
/// condition on its table's column, finds them.
std::string not_a_meant_date(Engine engine, const std::string& column);

/// A condition that holds where `ano` and `mes` are no accounting year and month: four digits, and two from 01 to 12.
std::string not_a_period(Engine engine, const std::string& ano, const std::string& mes);

/// A date column as it is stored, to compare row by row where no index seeks by it: SQLite would otherwise try each
/// of its texts, and the text compared with it, as a number first.
std::string as_stored(Engine engine, const std::string& column);

/// Fills `record` from the row's columns from `first` on. A value that its field cannot hold leaves the field blank,
/// and the first such is returned, named by its table and column.
template <class Record>
std::optional<BadValue> read_tolerating(const Row& row, Record& record, int first = 0,
                                        Taking taking = Taking::whatever_fits) {
    std::optional<BadValue> bad;
    const auto named = [&](int column) {
        const std::string& name = columns<Record>()[column - first];
        std::string_view table = Record::table;
        // A record read from a join names the table that holds the column.
        if constexpr (requires { Record::table_of(name); }) table = Record::table_of(name);
        return std::string{table} + ':' + name;
    };
    const auto note = [&](int column, std::string_view value, BadValue::Kind kind) {
        if constexpr (!requires { record.flaws; })
            if (bad) return;
        BadValue found{named(column), std::string{value}, kind};
        if constexpr (requires { record.flaws; }) record.flaws.add(found);
        if (!bad) bad.emplace(std::move(found));
    };
    const bool meant = taking == Taking::meant;
    int column = first;
    const auto one = [&]<class Field>(Field& field) {
        if constexpr (std::is_same_v<Field, Date>) {
            try {
                read_field(row, column, field);
                if (meant && !is_meant(field)) {
                    field = {};
                    note(column, row.text(column), BadValue::Kind::date);
                }
            } catch (const BadValue& unreadable) {
                field = {};
                note(column, unreadable.value, BadValue::Kind::date);
            }
        } else if constexpr (requires(BadValue flaw) { field.keep_flaw(flaw); }) {
            // A field that keeps its own flaw is judged where it is read, whatever the reader takes.
            read_field(row, column, field);
            if (row.holds_text(column) || !std::isfinite(field.stored()))
                field.keep_flaw({named(column), std::string{row.text(column)}, BadValue::Kind::number});
        } else {
            read_field(row, column, field);
            // NaN and the infinities, which a REAL holds and no figure means, are read as a text would be.
            if constexpr (std::is_arithmetic_v<Field>)
                if (meant && (row.holds_text(column) || !std::isfinite(static_cast<double>(field)))) {
                    field = {};
                    note(column, row.text(column), BadValue::Kind::number);
                }
        }
        ++column;
    };
    std::apply([&](auto&... field) { (one(field), ...); }, record.fields());
    if constexpr (requires { record.missing_date(); }) {
        if (const char* needed = meant && !bad ? record.missing_date() : nullptr)
            bad.emplace(std::string{Record::table} + ':' + needed, "", BadValue::Kind::missing);
    }
    if constexpr (requires { record.take_as_meant(); })
        if (meant) record.take_as_meant();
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

/// The picture that bounds a figure of a table that the module writes: the widest in which any listing, form or
/// export shows it, so that no figure that one of them prints whole is refused. A record lists them as its `pictures`.
struct ColumnPicture {
    std::string_view column;  ///< "VLRSLDACT"
    const char* picture;      ///< "n015"
};

/// Throws `BadData` naming table, column, value and picture if `pictures` bound the column and the value does not fit.
void check_fits(std::string_view table, std::string_view column, double value, std::span<const ColumnPicture> pictures);

/// A column's picture, and the size below which any figure fits it without rounding.
struct FigureBound {
    Picture picture;
    double fits_below = 0;
};

/// The bound of each column of a record that lists `pictures`, by the column's place among its columns.
template <class Record>
const std::vector<std::optional<FigureBound>>& figure_bounds() {
    static const std::vector<std::optional<FigureBound>> found = [] {
        std::vector<std::optional<FigureBound>> found;
        for (const std::string& column : columns<Record>()) {
            const auto bound = std::ranges::find(Record::pictures, column, &ColumnPicture::column);
            if (bound == Record::pictures.end()) {
                found.emplace_back();
                continue;
            }
            const Picture picture{bound->picture};
            double size = 1;
            for (int i = 0; i < picture.integer_digits(); ++i) size *= 10;
            // Rounding moves a figure by half a unit at most.
            found.push_back(FigureBound{picture, size - 1});
        }
        return found;
    }();
    return found;
}

/// Throws `BadData` for a field that must never be stored, or a figure that does not fit its column's picture.
template <class Record>
void check_storable(const Record& record) {
    const std::vector<std::string>& names = columns<Record>();
    std::size_t column = 0;
    const auto one = [&]<class Field>(const Field& field) {
        check_field(Record::table, names[column], field);
        if constexpr (std::is_same_v<Field, double> && requires { Record::pictures; }) {
            const auto& bound = figure_bounds<Record>()[column];
            if (bound && !(std::abs(field) < bound->fits_below) && !bound->picture.holds(field))
                check_fits(Record::table, names[column], field, Record::pictures);
        }
        ++column;
    };
    std::apply([&](const auto&... field) { (one(field), ...); }, record.fields());
}

}  // namespace vorta::sql
