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
    text += more.text;
    values.insert(values.end(), more.values.begin(), more.values.end());
    return *this;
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
    return Statement{column + " IN (SELECT ? UNION SELECT " + column + " FROM " + table + " WHERE ", day} +
           all_of({ahead, timed}) + ")";
}

Statement all_of(const std::vector<Statement>& conditions) {
    Statement all;
    for (const Statement& condition : conditions) {
        if (!all.empty() && !condition.empty()) all.text += " AND ";
        all += condition;
    }
    return all;
}

Statement where(const Statement& condition) { return condition.empty() ? condition : " WHERE " + condition; }

}  // namespace vorta::sql
