#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/date.h"

namespace vorta::sql {

/// Bound to the one placeholder of `column IN (?)`. An empty list matches nothing.
using List = std::vector<std::string>;
/// No date is bound as NULL.
using Value = std::variant<std::int64_t, double, std::string, Date, List>;

/// SQL that both engines accept, with a `?` for each value. Only our own text goes into `text`: whatever comes from
/// a user, a request or a table is a value.
struct Statement {
    Statement() = default;
    template <class... Values>
    Statement(std::string sql, const Values&... bound)  // NOLINT: written {"... = ?", value}
        : text{std::move(sql)}, values{Value{bound}...} {}
    Statement(const char* sql) : text{sql} {}  // NOLINT

    bool empty() const { return text.empty(); }
    Statement& operator+=(const Statement& more);
    friend Statement operator+(Statement first, const Statement& second) { return first += second; }

    /// The statement with its values written in, for the run log.
    std::string echo() const;

    /// This statement, but PostgreSQL runs `there` instead of it, which means the same there. The run log shows this
    /// one, so that it reads the same on both engines.
    Statement differing_on_postgresql(const Statement& there) const;
    /// What PostgreSQL runs.
    Statement on_postgresql() const;
    bool differs_on_postgresql() const { return postgresql_.has_value(); }

    std::string text;
    std::vector<Value> values;

private:
    struct Differing {
        std::string text;
        std::vector<Value> values;
    };
    std::optional<Differing> postgresql_;
};

/// The conditions that are not empty, joined by AND.
Statement all_of(const std::vector<Statement>& conditions);
/// " WHERE condition", or nothing for an empty one.
Statement where(const Statement& condition);
/// The rows whose date `column` of `table` is `day` as the reader takes it: another program may store a date with a
/// time of day in SQLite, and the row is still of that day. It asks for the texts of the day that the table holds, so
/// that an index on the date goes on to the columns after it, as it would for an equality; a range over the day would
/// walk every row of the day at each statement. `ahead` holds the conditions that let the search for those texts seek:
/// those on the columns ahead of the date in an index, or those of a partial index. A statement that goes to the run
/// log names the day plainly with `Database::on_day`.
Statement on_day(const std::string& table, const std::string& column, Date day, const Statement& ahead = {});

/// A value as an SQL literal. For showing only; statements never run with it.
std::string fnsqlfmt(const Value& value);

}  // namespace vorta::sql
