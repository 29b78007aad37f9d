#pragma once

// Why there is no statement per employee: a rule asks for one employee's rows, and the batch answers from what it
// read, in one statement, for all its employees when the first of them asked.

#include <map>
#include <optional>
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
    /// The index of the table that holds only the rows whose date there means nothing ("ACULLAVE2"). Without it,
    /// each employee's rows are all read to find them; SQLite is told its name, PostgreSQL finds it by its condition.
    std::string index;
};

/// Which rows of a table a batch reads for its employees. Make it once per run, not once per employee.
template <class Record>
struct BatchQuery {
    sql::Statement condition;
    std::string order;  ///< Among one employee's rows.
    /// Seek each employee instead of scanning from the first to the last: faster when `condition` keeps only a short
    /// stretch of each employee's rows in the index.
    bool seek = false;
    /// A subquery in brackets to read instead of the record's table, under that table's name.
    sql::Statement source;
    /// The rows that it passes over because their date means nothing are judged in the same statement, each part in
    /// the order that `order` names.
    std::optional<DateWindow> within;
    /// The reader judges the `flaws` of the rows that its own selection takes, where it decides with them, and the
    /// dates that it needs there. Otherwise a row that holds a flaw, or lacks what its `missing_date()` says, costs
    /// its employee wherever it is asked for.
    bool judged_by_reader = false;
    /// The statement that trace rows echo, where `condition` also takes rows that the reader only judges: that of
    /// these columns ("EMPLEADO, CONCEPTO, VALOR") and this condition, which take the rows that it keeps.
    struct Shown {
        std::string_view columns;
        sql::Statement condition;
    };
    std::optional<Shown> shown;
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

    /// All the employee's rows of a table, in the record's own `order`. Those of a record whose every reader judges
    /// the rows it takes (`judged_by_readers`) cost the employee nothing here.
    template <class Record>
    std::span<const Record> rows(const std::string& empleado) {
        static const BatchQuery<Record> all{.order = Record::order, .judged_by_reader = judged_by_readers<Record>()};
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

    /// Whether the rows of the query have been read.
    template <class Record>
    bool holds(const BatchQuery<Record>& query) {
        return find(query.id) != nullptr;
    }

    /// Reads the rows of both queries in one statement, that of `wide`. They take the same rows in the same order, and
    /// `Narrow` has the first columns of `Wide`. A value that only `Wide` reads costs the employee only where `wide` is
    /// asked for, and trace rows show `narrow` read as it would be alone.
    template <class Narrow, class Wide>
    void load_together(const BatchQuery<Narrow>& narrow, const BatchQuery<Wide>& wide) {
        const std::vector<std::string>& some = sql::columns<Narrow>();
        const std::vector<std::string>& all = sql::columns<Wide>();
        if (narrow.within || wide.within || std::string_view{Narrow::table} != Wide::table ||
            some.size() > all.size() || !std::equal(some.begin(), some.end(), all.begin()))
            throw std::logic_error{"queries that one statement cannot answer"};
        const std::string table{Wide::table};
        const sql::Statement from = " FROM " + (wide.source.empty() ? table : wide.source + " AS " + table);
        const sql::Statement tail_of = from + tail(table, wide.condition, wide.order, wide.seek);
        Reading readings[] = {reading(narrow, "SELECT " + sql::column_list<Narrow>() + tail_of),
                              reading(wide, "SELECT " + sql::column_list<Wide>() + tail_of)};
        read(readings[1].shown, employee_column(all), readings);
    }

private:
    template <class Record>
    static constexpr bool judged_by_readers() {
        if constexpr (requires { Record::judged_by_readers; })
            return Record::judged_by_readers;
        else
            return false;
    }

    /// The flaws of a batch's rows, each with the index of its employee.
    using Flaws = std::vector<std::pair<std::size_t, std::string>>;

    struct Result {
        std::size_t query_id;
        sql::Statement statement;
        std::shared_ptr<const void> rows;
        std::vector<std::size_t> starts;  ///< Of each employee's rows, and one past the last.
        /// The employees whose rows could not all be read, and why.
        Flaws flaws;
    };

    /// How a statement that also reads the rows outside its window tells them apart, and what becomes of them: they
    /// are only judged, and their flaws follow those of the rows within.
    struct Passing {
        int column;  ///< 1 within the window, 0 outside it.
        std::function<void(const sql::Row&)> judge;
        Flaws flaws;
    };

    /// One query's rows as a statement gives them.
    struct Reading {
        std::size_t query_id;
        std::shared_ptr<const void> rows;
        std::function<void(const sql::Row&)> keep;
        sql::Statement shown;  ///< The statement that trace rows echo.
    };

    template <class Record>
    static Reading reading(const BatchQuery<Record>& query, sql::Statement shown, std::size_t employees) {
        auto rows = std::make_shared<std::vector<Record>>();
        rows->reserve(4 * employees);
        auto keep = [rows = rows.get(), judged = query.judged_by_reader](const sql::Row& row) {
            Record& record = rows->emplace_back();
            if (auto bad = sql::read_tolerating(row, record, 0, sql::Taking::meant); bad && !judged) {
                rows->pop_back();
                throw *std::move(bad);
            }
        };
        return {query.id, std::move(rows), std::move(keep), std::move(shown)};
    }
    template <class Record>
    Reading reading(const BatchQuery<Record>& query, sql::Statement shown) const {
        return reading(query, std::move(shown), employees_.size());
    }

    template <class Record>
    Result& load(const BatchQuery<Record>& query) {
        Reading own = reading(query, {});
        const auto rows = own.rows;
        const std::string table{Record::table};
        const std::string select = "SELECT " + sql::column_list<Record>();
        const sql::Statement from = " FROM " + (query.source.empty() ? table : query.source + " AS " + table);
        const int key_column = employee_column(sql::columns<Record>());
        const auto& keep = own.keep;
        if constexpr (!requires(Record record) { record.flaws; })
            if (query.judged_by_reader) throw std::logic_error{table + " keeps no flaws for its reader to judge"};
        if (!query.within) {
            Result& result = load(query.id, select + from + tail(table, query.condition, query.order, query.seek), rows,
                                  key_column, keep);
            if (query.shown)
                result.statement = "SELECT " + sql::column_list(table, query.shown->columns) + from +
                                   tail(table, query.shown->condition, query.order, query.seek);
            return result;
        }
        if (query.shown) throw std::logic_error{"a window shows its own statement"};

        const DateWindow& within = *query.within;
        const std::string column = table + '.' + within.column;
        const sql::Statement in_window{column + " BETWEEN ? AND ?", within.from, within.to};
        const sql::Statement window_rows = from + ours(table, sql::all_of({in_window, query.condition}), query.seek);
        const std::string ordered = order_by(table, query.order);
        sql::Statement window_only = select + window_rows + ordered;
        // The rows whose date means nothing are few, and an index of their own finds them (`sql::not_a_meant_date`).
        // They are judged once a batch, however often the window widens.
        const bool sqlite = db_.engine() == sql::Engine::sqlite;
        const sql::Statement unmeant_rows = sql::all_of({sql::not_a_meant_date(db_.engine(), column), query.condition});
        const bool own_index = query.source.empty() && !within.index.empty();
        const sql::Statement unmeant_from =
            own_index && sqlite ? sql::Statement{" FROM " + table + " INDEXED BY " + within.index} : from;
        // The batch's employees are the same in every statement that it sends.
        const std::string asked = (select + unmeant_from + sql::where(unmeant_rows)).echo();
        if (const auto known = judged_.find(asked); known != judged_.end()) {
            Result& result = load(query.id, std::move(window_only), rows, key_column, keep);
            result.flaws.insert(result.flaws.end(), known->second.begin(), known->second.end());
            return result;
        }
        // Both in one statement, told apart by a column that follows the record's. An index that holds those rows
        // alone is walked over the batch's codes: the walk passes over the other employees' rows between them.
        // PostgreSQL would sort the window's rows again to order the two parts together, so there each part is
        // ordered by itself, and the other rows find their employee wherever they come.
        const auto judge = [](const sql::Row& row) {
            Record record;
            if (auto bad = sql::read_tolerating(row, record, 0, sql::Taking::meant)) throw *std::move(bad);
        };
        Passing passing{static_cast<int>(sql::columns<Record>().size()), judge, {}};
        const sql::Statement unmeant_where =
            own_index ? sql::where(sql::all_of({unmeant_rows, sql::Statement{table + ".EMPLEADO BETWEEN ? AND ?",
                                                                             codes_.front(), codes_.back()}}))
                      : ours(table, unmeant_rows, query.seek);
        const sql::Statement unmeant = select + ", 0" + unmeant_from + unmeant_where;
        sql::Statement both =
            sqlite
                ? select + ", 1" + window_rows + " UNION ALL " + unmeant + " ORDER BY " + positions<Record>(query.order)
                : "(" + select + ", 1" + window_rows + ordered + ") UNION ALL (" + unmeant + ordered + ")";
        Result& result = load(query.id, std::move(both), rows, key_column, keep, &passing);
        // Trace rows show which rows were kept, as the window's own statement does.
        result.statement = std::move(window_only);
        result.flaws.insert(result.flaws.end(), passing.flaws.begin(), passing.flaws.end());
        judged_[asked] = std::move(passing.flaws);
        return result;
    }

    /// `order` ("FECHA, CONCEPTO") after the employee, by the positions of the record's columns, as a statement of
    /// two parts orders its rows.
    template <class Record>
    static std::string positions(const std::string& order) {
        return positions(sql::columns<Record>(), order);
    }
    static std::string positions(const std::vector<std::string>& columns, const std::string& order);

    Result& load(std::size_t query_id, sql::Statement statement, std::shared_ptr<const void> rows, int key_column,
                 const std::function<void(const sql::Row&)>& keep, Passing* passing = nullptr);
    /// Runs `statement` and keeps each of `readings` as the result of its query.
    void read(const sql::Statement& statement, int key_column, std::span<Reading> readings, Passing* passing = nullptr);
    /// " WHERE condition" and the batch's employees.
    sql::Statement ours(std::string_view table, const sql::Statement& condition, bool seek) const;
    /// " ORDER BY" the employee and then `order`.
    static std::string order_by(std::string_view table, const std::string& order);
    /// That, in the order of the employees and then `order`.
    sql::Statement tail(std::string_view table, const sql::Statement& condition, const std::string& order,
                        bool seek) const;
    static int employee_column(const std::vector<std::string>& columns);
    void refuse_flawed(const Result& result, std::size_t employee) const;
    Result* find(std::size_t query_id);
    /// Where the batch holds that employee, if it does.
    std::optional<std::size_t> position_of(std::string_view empleado) const;
    std::size_t index_of(const std::string& empleado);

    sql::Database& db_;
    std::vector<Emp> employees_;
    sql::List codes_;  ///< Theirs, in that order.
    bool contiguous_;
    std::vector<std::unique_ptr<Result>> results_;
    /// What the rows whose date means nothing showed, by the echo of the statement that asks for them alone, less the
    /// batch's employees.
    std::map<std::string, Flaws> judged_;
    std::size_t last_index_ = 0;
    const sql::Statement no_statement_;
    const sql::Statement* last_statement_ = &no_statement_;
};

}  // namespace vorta
