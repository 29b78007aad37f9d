#include "runtime/sql/record.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "runtime/number.h"
#include "runtime/text.h"

namespace vorta::sql {

std::vector<std::string> column_names(std::string_view member_names) {
    std::vector<std::string> names = split(member_names, ',');
    for (std::string& name : names) name = upper(trim(name));
    return names;
}

std::string column_list(std::string_view table, std::string_view member_names) {
    const std::string prefix = std::string{table} + '.';
    return prefix + join(column_names(member_names), ", " + prefix);
}

void read_field(const Row& row, int column, std::string& field) { field = row.text(column); }
void read_field(const Row& row, int column, double& field) { field = row.real(column); }
void read_field(const Row& row, int column, std::int64_t& field) { field = row.integer(column); }
void read_field(const Row& row, int column, Date& field) { field = row.date(column); }

void read_field(const Row& row, int column, int& field) {
    field = static_cast<int>(std::clamp<std::int64_t>(row.integer(column), -1'000'000'000, 1'000'000'000));
}

std::string not_a_meant_date(Engine engine, const std::string& column) {
    // SQLite holds a date as its text: one that a month lacks changes when it is written again, and so does one with
    // a time of day. Only a text of the years is handed to date().
    // An index that holds such rows alone evaluates it as each row is written, where date() of 'now' would fail.
    if (engine == Engine::sqlite)
        return fmt::format(
            "NOT COALESCE(CASE WHEN {0} BETWEEN '{1}-01-01' AND '{2}-12-31' THEN date({0}, '+0 days') = {0} END, 0)",
            as_stored(engine, column), first_meant_year, last_meant_year);
    // A date outside the years lies at either end of an index on the column.
    return fmt::format("({0} IS NULL OR {0} < '{1}-01-01' OR {0} > '{2}-12-31')", column, first_meant_year,
                       last_meant_year);
}

std::string not_a_period(Engine engine, const std::string& ano, const std::string& mes) {
    if (engine == Engine::sqlite)
        return fmt::format(
            "NOT ({0} GLOB '[0-9][0-9][0-9][0-9]' AND {1} GLOB '[0-9][0-9]' AND {1} BETWEEN '01' AND '12')", ano, mes);
    return fmt::format("NOT ({0} ~ '^[0-9]{{4}}$' AND {1} ~ '^[0-9]{{2}}$' AND {1} BETWEEN '01' AND '12')", ano, mes);
}

std::string as_stored(Engine engine, const std::string& column) {
    // A column under "+" has no affinity in SQLite; what a date column holds compares the same either way, since a
    // text that reads as a number would have been stored as one.
    return engine == Engine::sqlite ? "+" + column : column;
}

const BadValue* Flaws::of(std::string_view column) const {
    for (const BadValue& bad : found_)
        if (const std::size_t colon = bad.field.find(':'); std::string_view{bad.field}.substr(colon + 1) == column)
            return &bad;
    return nullptr;
}

void Flaws::judge(std::string_view column) const {
    if (const BadValue* bad = of(column)) throw BadData{bad->what()};
}

void check_field(std::string_view table, const std::string& column, double value) {
    if (!std::isfinite(value)) throw BadData{fmt::format("El valor de {}:{} no es un numero", table, column)};
}

void check_field(std::string_view table, const std::string& column, Date value) {
    static const Date earliest{1, 1, 1};
    if (value && value < earliest) throw BadData{fmt::format("El valor de {}:{} no es una fecha", table, column)};
}

void check_fits(std::string_view table, std::string_view column, double value,
                std::span<const ColumnPicture> pictures) {
    const auto bound = std::ranges::find(pictures, column, &ColumnPicture::column);
    if (bound == pictures.end() || Picture{bound->picture}.holds(value)) return;
    throw BadData{fmt::format("Numero que no cabe en {}:{} '{}' ({})", table, column, plain(value), bound->picture)};
}

}  // namespace vorta::sql
