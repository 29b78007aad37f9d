#pragma once

// The little that the module asks of a database, the same on SQLite and PostgreSQL. Every failure throws `Error`.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "runtime/failure.h"
#include "runtime/sql/statement.h"

namespace vorta::sql {

struct Error : Failure {
    Error(const std::string& why, std::string echoed);

    std::string reason;            ///< In the engine's words.
    std::string statement;         ///< With its values.
    bool connection_lost = false;  ///< The statement may or may not have reached the server.

protected:
    struct Worded {};
    Error(Worded, const std::string& text);
};

/// A statement that waited until the limit of its `Patience`, for another program's lock or for a server that does not
/// answer, and gave up; or a connection that waited as long for the server.
struct WaitedTooLong : Error {
    using Error::Error;
};

/// The database's user may not do what the statement asks: on PostgreSQL, make an index on a table that he does not
/// own.
struct NotAllowed : Error {
    using Error::Error;
};

/// The disk that holds the database, or the files that SQLite keeps beside it, has no room left.
struct DiskFull : Error {
    DiskFull(const std::string& file, std::string echoed);
};

/// A stored value that its column's type cannot hold: SQLite takes any text into a DATE column, "2023-02-29" or
/// "abc", and into a REAL one. It is the data's fault, not the engine's, so a reader that knows whose row it was can
/// let it cost that one employee.
struct BadValue : Error {
    enum class Kind {
        date,     ///< "Fecha mal escrita en HSL:F_AUMENTO 'abc'"
        number,   ///< "Numero mal escrito en ACU:VALOR 'abc'"
        missing,  ///< "Fecha vacia en HSL:F_AUMENTO": a row that cannot do without it
    };

    /// `field` is "HSL:F_AUMENTO", or blank where the reader does not know it.
    BadValue(std::string field, std::string value, Kind kind = Kind::date);

    std::string field;
    std::string value;  ///< As stored.
    Kind kind;
};

/// One result row, valid during the call that receives it. NULL reads as blank, 0 or no date.
class Row {
public:
    virtual std::string_view text(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual std::int64_t integer(int column) const = 0;
    /// Whether a column that should hold a number holds a text instead, which `real` and `integer` read as 0.
    virtual bool holds_text(int) const { return false; }
    /// Throws `BadValue` on a text that is not a date.
    Date date(int column) const;

protected:
    ~Row() = default;
};

/// Takes rows for one table, field by field. A text must stay alive until its row ends.
class RowSink {
public:
    virtual void put(std::string_view text) = 0;
    virtual void put(double number) = 0;
    virtual void put(std::int64_t number) = 0;
    virtual void put(Date date) = 0;
    virtual void end_row() = 0;

protected:
    ~RowSink() = default;
};

enum class Engine { sqlite, postgresql };

/// A statement that waits for a lock that another program holds.
struct Waiting {
    std::string awaited;  ///< Who or what, as far as the engine can tell: "otro programa que escribe en vorta.db".
    std::chrono::seconds waited{}, limit{};
    bool over = false;  ///< The lock was had, or the wait given up.

    /// As the user reads it: "Esperando a ...: 5 s; se deja de esperar a los 600 s", the `whom` and the `how_long`.
    std::string text() const;
    std::string whom() const;
    std::string how_long() const;
};

/// How long a statement waits for another program's lock or for the server's answer, and whom it tells.
struct Patience {
    /// A whole company's run may hold the lock for minutes; past this the statement fails, and its work is undone.
    std::chrono::seconds limit = std::chrono::minutes{10};
    /// Hears of a wait a few seconds into it, then about every second, and once more when it is over. False stops
    /// the wait at once, and the statement throws `Cancelled`.
    std::function<bool(const Waiting&)> told;
};

/// Whom a transaction must not overlap with. SQLite has one writer at a time, so there both mean everybody.
enum class Lock {
    shared,    ///< A run over some employees: it excludes only `exclusive` ones, and locks its own employees.
    exclusive  ///< A close, an extraction, a posting, an import, an edit, an annual run: it excludes all others.
};

class Database {
public:
    virtual ~Database() = default;

    virtual Engine engine() const = 0;
    /// The whole result may be held in memory: read large tables in batches.
    virtual void query(const Statement& statement, const std::function<void(const Row&)>& each) = 0;
    /// Returns the number of rows changed.
    virtual std::int64_t execute(const Statement& statement) = 0;
    /// Adds the rows that `fill` puts, in the engine's fastest way. `fill` may not use the database.
    virtual void insert(std::string_view table, const std::vector<std::string>& columns,
                        const std::function<void(RowSink&)>& fill) = 0;

    /// Applies to every statement from now on.
    virtual void be_patient(Patience patience) { patience_ = std::move(patience); }
    const Patience& patience() const { return patience_; }

    /// The answer to the COMMIT of transaction `id` was lost with the connection, as `lost` says. Connects again and
    /// asks: returns if it was committed, throws `Error` if it was undone, and `OutcomeUnknown` if nobody can tell.
    /// Only an engine on the other side of a connection can lose an answer.
    virtual void settle_lost_commit(const std::string& id, const Error& lost);

    /// The first column of the last row, or 0.
    std::int64_t integer(const Statement& statement);
    /// The first column of every row.
    std::vector<std::string> texts(const Statement& statement);
    /// The rows whose date `column` of `table` is `day`, with a time of day or without, named as plainly as the table
    /// allows: `F_CONS = '2025-06-30'`, or `F_CONS IN ('2025-06-30','2025-06-30 08:15:00')` where SQLite holds the day
    /// written with a time too, which it asks for first with one seek (`ahead` as for `sql::on_day`). Like an
    /// equality, it lets an index on the date go on to the columns after it.
    Statement on_day(const std::string& table, const std::string& column, Date day, const Statement& ahead = {});
    bool exists(const Statement& statement);

private:
    Patience patience_;
};

/// One wait, for another program's lock or for the server, as it goes on: tells the host as its `Patience` asks.
class Wait {
public:
    static constexpr std::chrono::seconds unnoticed{3};

    explicit Wait(const Patience& patience) : patience_{patience} {}
    Wait(const Wait&) = delete;
    /// Tells that the wait is over, if the host has heard of it.
    ~Wait();

    /// To be called often while it waits. `awaited` is asked only when the host is to hear. False once the host has
    /// asked to stop.
    bool go_on(const std::function<std::string()>& awaited);
    /// Whether it has lasted past the limit.
    bool overdue() const { return waited() >= patience_.limit; }
    std::chrono::seconds waited() const;

private:
    const Patience& patience_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::seconds told_at_{-1};
    std::string awaited_;
};

/// Undone when it goes out of scope without `commit`.
class Transaction {
public:
    Transaction(Database& db, Lock lock);
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    void roll_back() noexcept;

    Database& db_;
    std::string id_;  ///< The server's number for it, where it can lose the answer to its commit.
    bool open_ = true;
};

enum class Missing { fail, create };

/// Opens a `postgresql://` address, or else the SQLite file of that name (":memory:" for none). `patience` holds from
/// the first statement on, those of opening it too.
std::unique_ptr<Database> open(const std::string& address, Missing missing = Missing::fail, Patience patience = {});

/// Whether `path` reaches the file of a SQLite database that this process has open, or its journal, write-ahead log or
/// shared-memory index, by any name or link. Nothing but SQLite may open those: its locks belong to the process, so
/// closing any other descriptor of the file drops them all, and another program would then take itself for the last
/// user and remove the write-ahead log that this one still writes into.
bool is_open_database_file(const std::filesystem::path& path);

}  // namespace vorta::sql
