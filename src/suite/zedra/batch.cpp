/*
 * Reads the rows of many employees with one statement and hands each employee his own stretch of
 * them. `read` walks rows and employees side by side, both in code order, and notes in `starts`
 * where each stretch begins; later questions find the result by query id and the stretch by the
 * employee's position. A row that cannot be read becomes a flaw, which throws when that employee's
 * rows are asked for.
 */
#include "suite/zedra/batch.h"

#include <algorithm>
#include <atomic>

#include "runtime/text.h"

namespace vorta {

std::size_t new_query_id() {
    static std::atomic<std::size_t> last;
    return ++last;
}

sql::Statement among(const std::string& column, const sql::List& codes) {
    // The ends of the list serve as the range, so order matters: 12, 10, 17 would give 12 to 17
    // and lose 10.
    return {column + " IN (?) AND " + column + " BETWEEN ? AND ?", codes, codes.front(), codes.back()};
}

Batch::Batch(sql::Database& db, std::vector<Emp> employees, bool contiguous)
    : db_{db}, employees_{std::move(employees)}, contiguous_{contiguous} {
    for (const Emp& emp : employees_) codes_.push_back(emp.empleado);
}

void Batch::forget(std::size_t query_id) {
    // The last statement may lie inside the result about to be freed, so the pointer is reset
    // first.
    last_statement_ = &no_statement_;
    std::erase_if(results_, [&](const auto& result) { return result->query_id == query_id; });
}

Batch::Result& Batch::load(std::size_t query_id, sql::Statement statement, std::shared_ptr<const void> rows,
                           int key_column, const std::function<void(const sql::Row&)>& keep, Passing* passing) {
    Reading readings[] = {{query_id, std::move(rows), keep, std::move(statement)}};
    // The statement is passed by reference out of the reading itself; `read` moves it away only
    // after the query has run. It appends one result per reading, so the last is this one.
    read(readings[0].shown, key_column, readings, passing);
    return *results_.back();
}

void Batch::read(const sql::Statement& statement, int key_column, std::span<Reading> readings, Passing* passing) {
    // Rows and employees are both in code order, so they are matched by walking the two side by side. Passing rows
    // may come anywhere, and are matched by their code.
    struct Kept {
        std::vector<std::size_t> starts{0};
        Flaws flaws;
        std::size_t count = 0;
    };
    std::vector<Kept> kept(readings.size());
    auto employee = employees_.begin();
    const auto flawed = [&](Flaws& flaws, const sql::BadValue& bad, std::size_t index) {
        flaws.emplace_back(index, std::string{bad.what()} + " Empleado " + employees_[index].empleado);
    };
    db_.query(statement, [&](const sql::Row& row) {
        const std::string_view code = row.text(key_column);
        if (passing && row.integer(passing->column) == 0) {
            const std::optional<std::size_t> found = position_of(code);
            // The statement may also bring employees outside the batch, whose codes lie between
            // its own.
            if (!found) return;
            try {
                passing->judge(row);
            } catch (const sql::BadValue& bad) {
                flawed(passing->flaws, bad, *found);
            }
            return;
        }
        // A row of an employee already passed would be lost.
        if (employee != employees_.begin() && code <= std::prev(employee)->empleado)
            throw std::logic_error{"rows out of the order of their employees: " + statement.echo()};
        // Each employee passed over closes his stretch at the current count. With employees A, B,
        // C and rows A, A, C, `starts` becomes 0, 2, 2 here and the final resize adds 3, so B has
        // the empty stretch from 2 to 2.
        for (; employee != employees_.end() && employee->empleado < code; ++employee)
            for (Kept& of : kept) of.starts.push_back(of.count);
        if (employee == employees_.end() || employee->empleado != code) return;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            try {
                readings[i].keep(row);
                // Counted only once `keep` has returned: on a bad value it takes its record back,
                // and `starts` must match the rows really kept. The other readings of the same row
                // go on.
                ++kept[i].count;
            } catch (const sql::BadValue& bad) {
                flawed(kept[i].flaws, bad, employee - employees_.begin());
            }
        }
    });
    for (std::size_t i = 0; i < readings.size(); ++i) {
        Kept& of = kept[i];
        of.starts.resize(employees_.size() + 1, of.count);
        // Results are held by pointer, so their addresses survive the growth of the vector.
        // `statement` may be one of the `shown` moved here, and must not be used afterwards.
        results_.emplace_back(new Result{readings[i].query_id, std::move(readings[i].shown),
                                         std::move(readings[i].rows), std::move(of.starts), std::move(of.flaws)});
    }
}

sql::Statement Batch::ours(std::string_view table, const sql::Statement& condition, bool seek) const {
    const std::string key = std::string{table} + ".EMPLEADO";
    sql::Statement employees;
    // A range alone is enough when nobody else lies inside it. Both branches that use the ends of
    // the batch need at least one employee.
    if (contiguous_ && !seek) {
        employees = {key + " BETWEEN ? AND ?", employees_.front().empleado, employees_.back().empleado};
    } else {
        employees = seek ? sql::Statement{key + " IN (?)", codes_} : among(key, codes_);
    }
    return sql::where(sql::all_of({condition, employees}));
}

std::string Batch::order_by(std::string_view table, const std::string& order) {
    return " ORDER BY " + std::string{table} + ".EMPLEADO" + (order.empty() ? "" : ", " + order);
}

sql::Statement Batch::tail(std::string_view table, const sql::Statement& condition, const std::string& order,
                           bool seek) const {
    return ours(table, condition, seek) + order_by(table, order);
}

std::string Batch::positions(const std::vector<std::string>& columns, const std::string& order) {
    const auto position = [&](std::string_view name) {
        const auto found = std::ranges::find(columns, name);
        if (found == columns.end()) throw std::logic_error{"no column " + std::string{name} + " to order by"};
        return std::to_string(found - columns.begin() + 1);
    };
    // With columns EMPLEADO, FECHA, VALOR, the order "VALOR DESC, FECHA" gives "1, 3 DESC, 2":
    // what follows the name is carried over.
    std::string ordered = position("EMPLEADO");
    for (const std::string& term : split(order, ',')) {
        const std::string trimmed{trim(term)};
        if (trimmed.empty()) continue;
        const std::size_t space = trimmed.find(' ');
        ordered += ", " + position(trimmed.substr(0, space)) + (space == trimmed.npos ? "" : trimmed.substr(space));
    }
    return ordered;
}

int Batch::employee_column(const std::vector<std::string>& columns) {
    // Counts from 0, unlike `positions`. The record must have the column, as the search is not
    // checked.
    return static_cast<int>(std::ranges::find(columns, "EMPLEADO") - columns.begin());
}

void Batch::refuse_flawed(const Result& result, std::size_t employee) const {
    for (const auto& [flawed, why] : result.flaws)
        if (flawed == employee) throw BadData{why};
}

Batch::Result* Batch::find(std::size_t query_id) {
    for (const auto& result : results_)
        if (result->query_id == query_id) return result.get();
    return nullptr;
}

std::optional<std::size_t> Batch::position_of(std::string_view empleado) const {
    const auto found = std::ranges::lower_bound(employees_, empleado, {}, &Emp::empleado);
    if (found == employees_.end() || found->empleado != empleado) return std::nullopt;
    return found - employees_.begin();
}

std::size_t Batch::index_of(const std::string& empleado) {
    // Tries the employee of the last question before searching, which requires a batch that is not
    // empty.
    if (employees_[last_index_].empleado == empleado) return last_index_;
    const std::optional<std::size_t> found = position_of(empleado);
    if (!found) throw std::logic_error{"employee " + empleado + " is not in the batch"};
    return last_index_ = *found;
}

}  // namespace vorta
