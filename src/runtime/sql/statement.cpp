#include "runtime/sql/statement.h"

#include "runtime/number.h"

namespace vorta::sql {
namespace {

std::string literal(std::int64_t number) { return std::to_string(number); }
std::string literal(double number) { return plain(number); }
std::string literal(Date date) { return date ? '\'' + date.iso() + '\'' : "NULL"; }

std::string literal(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted.append(c == '\'' ? 2 : 1, c);
    return quoted + '\'';
}

std::string literal(const List& list) {
    std::string items;
    for (const std::string& item : list) items += (items.empty() ? "" : ",") + literal(item);
    return items;
}

}  // namespace

std::string fnsqlfmt(const Value& value) {
    return std::visit([](const auto& held) { return literal(held); }, value);
}

Statement& Statement::operator+=(const Statement& more) {
    if (postgresql_ || more.postgresql_) {
        if (!postgresql_) postgresql_ = Differing{text, values};
        const Statement there = more.on_postgresql();
        postgresql_->text += there.text;
        postgresql_->values.insert(postgresql_->values.end(), there.values.begin(), there.values.end());
    }
    text += more.text;
    values.insert(values.end(), more.values.begin(), more.values.end());
    return *this;
}

Statement Statement::differing_on_postgresql(const Statement& there) const {
    Statement both{text};
    both.values = values;
    const Statement runs = there.on_postgresql();
    both.postgresql_ = Differing{runs.text, runs.values};
    return both;
}

Statement Statement::on_postgresql() const {
    if (!postgresql_) return *this;
    Statement runs{postgresql_->text};
    runs.values = postgresql_->values;
    return runs;
}

std::string Statement::echo() const {
    std::string shown;
    auto value = values.begin();
    for (const char c : text) {
        if (c == '?' && value != values.end())
            shown += fnsqlfmt(*value++);
        else
            shown += c;
    }
    return shown;
}

Statement on_day(const std::string& table, const std::string& column, Date day, const Statement& ahead) {
    // Any text with a time of day sorts after the day's own and before the next day's, so a single seek past the
    // day's own rows finds that there is none.
    const Statement timed{column + " > ? AND " + column + " < ?", day, day + 1};
    const Statement texts_of_the_day =
        Statement{column + " IN (SELECT ? UNION SELECT " + column + " FROM " + table + " WHERE ", day} +
        all_of({ahead, timed}) + ")";
    // A date of PostgreSQL has no time of day. There the day is the value, which the index seeks whatever its
    // statistics say: just after a run has written a day's rows they do not know of them, and PostgreSQL would walk
    // the whole day's rows in the index beside the texts' subquery.
    return texts_of_the_day.differing_on_postgresql({column + " = ?", day});
}

Statement all_of(const std::vector<Statement>& conditions) {
    Statement all;
    for (const Statement& condition : conditions) {
        if (!all.empty() && !condition.empty()) all += " AND ";
        all += condition;
    }
    return all;
}

Statement where(const Statement& condition) { return condition.empty() ? condition : " WHERE " + condition; }

}  // namespace vorta::sql
