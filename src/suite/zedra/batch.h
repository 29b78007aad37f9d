#pragma once

// Why there is no statement per employee: a rule asks for one employee's rows, and the batch answers from what it
// read, in one statement, for all its employees when the first of them asked.

#include <map>
#include <span>

#include "suite/zedra/employees.h"

namespace vorta {

/// Tells queries apart, so that a batch can keep the result of each.
std::size_t new_query_id();

/// The column is one of `codes`, which are in order and not empty. It also names their range: PostgreSQL takes a date
/// that its statistics have not seen yet for a few rows, and would test the list against every row of it.
sql::Statement among(const std::string& column, const sql::List& codes);

/// The days of one date column that a query asks for. Unlike a condition on the column, it also judges the rows whose
/// date there cannot be read, wherever it would fall, so that such a row costs its employee instead of going unseen.
struct DateWindow {
    std::string column;  ///< "FECHA"
    Date from, to;       ///< Both belong to it.
};

/// Which rows of a table a batch reads for its employees. Make it once per run, not once per employee.
template <class Record>
struct BatchQuery {
    sql::Statement condition;
    std::string order;  ///< Among one employee's rows.
    /// Seek each employee instead of scanning from the first to the last: faster when `condition` keeps only a short
    /// stretch of each employee's rows in the index.
    bool seek = false;
    std::string source;  ///< A subquery in brackets to read instead of the record's table, under that table's name.
    std::optional<DateWindow> within;
    std::size_t id = new_query_id();
};

class Batch {
public:
    /// `employees` are in code order. `contiguous` says that no other employee has a code between theirs.
    Batch(sql::Database& db, std::vector<Emp> employees, bool contiguous);

    const std::vector<Emp>& employees() const { return employees_; }

    /// The employee's rows; they live as long as the batch. Throws `BadData` if one of them cannot be read, or means
    /// nothing: `sql::Taking::meant`.
    template <class Record>
    std::span<const Record> rows(const BatchQuery<Record>& query, const std::string& empleado) {
        Result* result = find(query.id);
        if (!result) result = &load(query);
        last_statement_ = &result->statement;
        const std::size_t i = index_of(empleado);
        if (!result->flaws.empty()) refuse_flawed(*result, i);
        const auto& all = *static_cast<const std::vector<Record>*>(result->rows.get());
        return std::span{all}.subspan(result->starts[i], result->starts[i + 1] - result->starts[i]);
    }

    /// All the employee's rows of a table, in the record's own `order`.
    template <class Record>
    std::span<const Record> rows(const std::string& empleado) {
        static const BatchQuery<Record> all{.order = Record::order};
        return rows(all, empleado);
    }

    /// Throws `BadData` if one of the employee's rows of the table cannot be read. Trace rows do not see it asked.
    template <class Record>
    void require_readable(const std::string& empleado) {
        const sql::Statement* last = last_statement_;
        rows<Record>(empleado);
        last_statement_ = last;
    }

    /// The statement that read the rows last asked for; trace rows echo it.
    const sql::Statement& last_statement() const { return *last_statement_; }

    /// Frees the result of a query that will not be asked again.
    void forget(std::size_t query_id);

private:
    struct Result {
        std::size_t query_id;
        sql::Statement statement;
        std::shared_ptr<const void> rows;
        std::vector<std::size_t> starts;  ///< Of each employee's rows, and one past the last.
        /// The employees whose rows could not all be read, and why.
        std::vector<std::pair<std::size_t, std::string>> flaws;
    };

    template <class Record>
    Result& load(const BatchQuery<Record>& query) {
        auto rows = std::make_shared<std::vector<Record>>();
        rows->reserve(4 * employees_.size());
        const sql::Statement select{"SELECT " + sql::column_list<Record>() + " FROM " + query.source +
                                    (query.source.empty() ? "" : " AS ") + std::string{Record::table}};
        const int key_column = employee_column(sql::columns<Record>());
        Result& result =
            load(query.id, select + tail(Record::table, window(Record::table, query), query.order, query.seek), rows,
                 key_column, [&](const sql::Row& row) {
                     Record& record = rows->emplace_back();
                     if (auto bad = sql::read_tolerating(row, record, 0, sql::Taking::meant)) {
                         rows->pop_back();
                         throw *std::move(bad);
                     }
                 });
        if (query.within)
            judge(result, select + tail(Record::table, passed_over(Record::table, query), {}, query.seek), key_column,
                  [](const sql::Row& row) {
                      Record record;
                      if (auto bad = sql::read_tolerating(row, record, 0, sql::Taking::meant)) throw *std::move(bad);
                  });
        return result;
    }

    Result& load(std::size_t query_id, sql::Statement statement, std::shared_ptr<const void> rows, int key_column,
                 const std::function<void(const sql::Row&)>& keep);
    /// Adds to the result's flaws those of the rows of `statement` that `read` cannot read. A window that widens asks
    /// the same again, so the answer is kept for the batch.
    void judge(Result& result, const sql::Statement& statement, int key_column,
               const std::function<void(const sql::Row&)>& read);
    /// The query's condition with its window.
    template <class Record>
    static sql::Statement window(std::string_view table, const BatchQuery<Record>& query) {
        if (!query.within) return query.condition;
        const DateWindow& within = *query.within;
        return sql::all_of(
            {{std::string{table} + '.' + within.column + " BETWEEN ? AND ?", within.from, within.to}, query.condition});
    }
    /// The query's condition on the rows that its window passes over because their date cannot be read.
    template <class Record>
    sql::Statement passed_over(std::string_view table, const BatchQuery<Record>& query) const {
        return sql::all_of(
            {sql::not_a_meant_date(db_.engine(), std::string{table} + '.' + query.within->column), query.condition});
    }
    sql::Statement tail(std::string_view table, const sql::Statement& condition, const std::string& order,
                        bool seek) const;
    static int employee_column(const std::vector<std::string>& columns);
    void refuse_flawed(const Result& result, std::size_t employee) const;
    Result* find(std::size_t query_id);
    std::size_t index_of(const std::string& empleado);

    sql::Database& db_;
    std::vector<Emp> employees_;
    bool contiguous_;
    std::vector<std::unique_ptr<Result>> results_;
    std::map<std::string, std::vector<std::pair<std::size_t, std::string>>> judged_;  ///< By the statement's echo.
    std::size_t last_index_ = 0;
    const sql::Statement no_statement_;
    const sql::Statement* last_statement_ = &no_statement_;
};

}  // namespace vorta
