#pragma once

#include "runtime/sql/database.h"

namespace vorta {

/// A real database with a hook before each statement, to count statements, fail one, or act in between two.
class WatchedDatabase final : public sql::Database {
public:
    explicit WatchedDatabase(sql::Database& real) : real_{real} {}

    /// Gets the statement's text; a bulk insert is "INSERT" and its table.
    std::function<void(const std::string&)> before;
    int statements = 0;

    sql::Engine engine() const override { return real_.engine(); }
    void query(const sql::Statement& statement, const std::function<void(const sql::Row&)>& each) override {
        watch(statement.text);
        real_.query(statement, each);
    }
    std::int64_t execute(const sql::Statement& statement) override {
        watch(statement.text);
        return real_.execute(statement);
    }
    void insert(std::string_view table, const std::vector<std::string>& columns,
                const std::function<void(sql::RowSink&)>& fill) override {
        watch("INSERT " + std::string{table});
        real_.insert(table, columns, fill);
    }
    void settle_lost_commit(const std::string& id, const sql::Error& lost) override {
        real_.settle_lost_commit(id, lost);
    }

private:
    void watch(const std::string& text) {
        ++statements;
        if (before) before(text);
    }

    sql::Database& real_;
};

}  // namespace vorta
