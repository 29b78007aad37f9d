#include <fmt/format.h>
#include <libpq-fe.h>
#include <poll.h>

#include <charconv>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "runtime/sql/engines.h"
#include "runtime/text.h"

namespace vorta::sql {
namespace {

using namespace std::chrono_literals;

/// How long a commit whose answer was lost is asked after, while the server cannot be reached or has not decided.
constexpr auto time_to_settle = 15s;

/// How long the sessions that hold a lock are asked after, on a connection of their own.
constexpr auto time_to_ask = 2s;

struct Close {
    void operator()(PGconn* connection) const { PQfinish(connection); }
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, Close>;
using Connection = std::unique_ptr<PGconn, Close>;

/// Where the connection goes, as the user may look for it: "127.0.0.1:5432", or the folder of a local socket.
std::string server_of(const PGconn* connection) { return fmt::format("{}:{}", PQhost(connection), PQport(connection)); }

/// Connects without blocking, so that a server that accepts and never answers is waited for like any other. Asks
/// `go_on` about every quarter of a second; once it says no, the connection is left unfinished.
Connection connecting(const std::string& address, const std::function<bool(const PGconn*)>& go_on) {
    Connection connection{PQconnectStart(address.c_str())};
    for (PostgresPollingStatusType state = PGRES_POLLING_WRITING;
         state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED && PQstatus(connection.get()) != CONNECTION_BAD;) {
        pollfd socket{PQsocket(connection.get()), static_cast<short>(state == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                      0};
        if (poll(&socket, 1, 250) > 0)
            state = PQconnectPoll(connection.get());
        else if (!go_on(connection.get()))
            break;
    }
    return connection;
}

/// Whether the answer to what was sent on `connection` came before `deadline`.
bool answered_by(PGconn* connection, std::chrono::steady_clock::time_point deadline) {
    while (PQisBusy(connection)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= 0ms) return false;
        pollfd socket{PQsocket(connection), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(std::min<std::chrono::milliseconds>(left, 250ms).count()));
        if (!PQconsumeInput(connection)) return true;  // the failure is in the result
    }
    return true;
}

template <class Number>
Number parse(std::string_view text) {
    Number number{};
    std::from_chars(text.begin(), text.end(), number);
    return number;
}

std::string first_line(std::string_view message) { return std::string{message.substr(0, message.find('\n'))}; }

using Parameter = std::optional<std::string>;

Parameter parameter(std::int64_t number) { return fmt::to_string(number); }
Parameter parameter(double number) { return fmt::to_string(number); }
Parameter parameter(const std::string& text) { return text; }
Parameter parameter(Date date) { return date ? Parameter{date.iso()} : std::nullopt; }

Parameter parameter(const List& list) {
    std::string array = "{";
    for (const std::string& item : list) {
        array += array.size() > 1 ? ",\"" : "\"";
        for (const char c : item) array.append(c == '"' || c == '\\' ? 1 : 0, '\\') += c;
        array += '"';
    }
    return array + '}';
}

/// Numbers the placeholders, and turns `IN (?)` into a test against one array.
std::string in_dialect(const Statement& statement) {
    constexpr std::string_view in = "IN (";
    std::string text;
    std::size_t next = 0;
    for (const char c : statement.text) {
        if (c != '?') {
            text += c;
            continue;
        }
        if (std::holds_alternative<List>(statement.values.at(next)) && text.ends_with(in))
            text.replace(text.size() - in.size(), in.size(), "= ANY(");
        text += fmt::format("${}", ++next);
    }
    return text;
}

struct ResultRow final : Row {
    std::string_view text(int column) const override {
        return {PQgetvalue(result, index, column), static_cast<std::size_t>(PQgetlength(result, index, column))};
    }
    double real(int column) const override { return parse<double>(text(column)); }
    std::int64_t integer(int column) const override { return parse<std::int64_t>(text(column)); }

    const PGresult* result = nullptr;
    int index = 0;
};

/// Rows in COPY's text format, sent as they fill a buffer so that the server works while we format.
class Copy final : public RowSink {
public:
    explicit Copy(PGconn* connection) : connection_{connection} {}

    void put(std::string_view text) override {
        for (const char c : text) {
            if (c == '\\' || c == '\t' || c == '\n' || c == '\r') buffer_ += '\\';
            buffer_ += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : c;
        }
        buffer_ += '\t';
    }
    void put(double number) override { put_number(number); }
    void put(std::int64_t number) override { put_number(number); }
    void put(Date date) override { buffer_.append(date ? date.iso() : "\\N") += '\t'; }
    void end_row() override {
        buffer_.back() = '\n';
        if (buffer_.size() > 32'000) send();
    }

    /// A failure to send shows in the result of the COPY.
    void send() {
        PQputCopyData(connection_, buffer_.data(), static_cast<int>(buffer_.size()));
        buffer_.clear();
    }

private:
    void put_number(auto number) {
        char digits[32];
        buffer_.append(digits, std::to_chars(digits, std::end(digits), number).ptr) += '\t';
    }

    PGconn* connection_;
    std::string buffer_;
};

class Postgresql final : public Database {
public:
    Postgresql(std::string address, Patience patience) : address_{std::move(address)} {
        // What libpq says of a malformed address quotes it, password and all.
        PQconninfoOption* options = PQconninfoParse(address_.c_str(), nullptr);
        if (!options) throw Error{"la direccion de PostgreSQL esta mal escrita", ""};
        PQconninfoFree(options);
        Database::be_patient(std::move(patience));  // the session's limit is set as it connects
        connect();
    }

    Engine engine() const override { return Engine::postgresql; }

    void query(const Statement& statement, const std::function<void(const Row&)>& each) override {
        const Result result = run(statement);
        ResultRow row;
        row.result = result.get();
        for (const int count = PQntuples(result.get()); row.index < count; ++row.index) each(row);
    }

    std::int64_t execute(const Statement& statement) override {
        const Result result = run(statement);
        if (statement.text == "COMMIT" && std::string_view{PQcmdStatus(result.get())} == "ROLLBACK")
            throw Error{"la transaccion fue deshecha", statement.text};
        return parse<std::int64_t>(PQcmdTuples(result.get()));
    }

    void insert(std::string_view table, const std::vector<std::string>& columns,
                const std::function<void(RowSink&)>& fill) override {
        const Statement statement{fmt::format("COPY {} ({}) FROM STDIN", table, join(columns, ", "))};
        run(statement);
        try {
            Copy copy{connection_.get()};
            fill(copy);
            copy.send();
        } catch (...) {
            PQclear(end_copy(statement, "abandoned"));
            throw;
        }
        checked(end_copy(statement, nullptr), statement);
    }

    void be_patient(Patience patience) override {
        Database::be_patient(std::move(patience));
        setting(lock_timeout());
    }

    void settle_lost_commit(const std::string& id, const Error& lost) override {
        const int lost_backend = backend_;
        std::string status;
        bool stopped_it = false;
        for (const auto give_up = std::chrono::steady_clock::now() + time_to_settle;;) {
            try {
                if (PQstatus(connection_.get()) != CONNECTION_OK) connect();
                status = texts({"SELECT COALESCE(pg_xact_status(CAST(? AS xid8)), '')", id}).at(0);
                // Our old session may still hold the transaction open, if the COMMIT never reached it. Ending that
                // session decides the matter, and frees the locks that it holds for nobody.
                if (status == "in progress" && !stopped_it) {
                    stopped_it = true;
                    execute(
                        {"SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)"
                         " WHERE pg_xact_status(CAST(? AS xid8)) = 'in progress'",
                         std::int64_t{lost_backend}, id});
                    continue;
                }
            } catch (const Error&) {
                status.clear();
            }
            if (status == "committed" || status == "aborted" || std::chrono::steady_clock::now() > give_up) break;
            std::this_thread::sleep_for(500ms);
        }
        if (status == "committed") return;
        if (status == "aborted")
            throw Error{"se perdió la conexión al confirmar, y el servidor deshizo la transacción: " + lost.reason,
                        "COMMIT"};
        throw OutcomeUnknown{fmt::format(
            "Se perdió la conexión con la base de datos al confirmar ({}), y no se pudo saber si lo hecho quedó "
            "guardado. Para saberlo, pregunte al servidor SELECT pg_xact_status('{}'): committed es que sí, aborted "
            "que no.",
            lost.reason, id)};
    }

private:
    /// Connects anew, with the session's settings, waiting for the server as for the answer to a statement.
    void connect() {
        Wait wait{patience()};
        bool overdue = false, stopped = false;
        connection_ = connecting(address_, [&](const PGconn* connection) {
            overdue = wait.overdue();
            stopped = !overdue &&
                      !wait.go_on([&] { return "que el servidor " + server_of(connection) + " conteste al conectar"; });
            return !overdue && !stopped;
        });
        if (PQstatus(connection_.get()) != CONNECTION_OK) {
            const std::string why = overdue ? fmt::format("el servidor {} no contestó, y se dejó de esperar a los {} s",
                                                          server_of(connection_.get()), patience().limit.count())
                                            : last_message();
            connection_.reset();
            if (stopped) throw Cancelled{};
            if (overdue) throw WaitedTooLong{"no hay conexion: " + why, ""};
            throw Error{"no hay conexion: " + why, ""};
        }
        backend_ = PQbackendPID(connection_.get());
        PQsetNoticeProcessor(
            connection_.get(), [](void*, const char*) {}, nullptr);
        // Our statements are short and many: compiling them or starting workers for them costs more than it saves.
        setting(
            "SET client_encoding = 'UTF8'; SET DateStyle = 'ISO'; SET extra_float_digits = 1;"
            "SET jit = off; SET max_parallel_workers_per_gather = 0; " +
            lock_timeout());
    }

    /// Settings, several in one text.
    void setting(const std::string& text) {
        const Statement statement{text};
        checked(PQsendQuery(connection_.get(), text.c_str()) ? answer(statement) : nullptr, statement);
    }

    /// The server gives up a wait for a lock by itself; `wait_for_answer` gives up any other answer that is late.
    std::string lock_timeout() const { return fmt::format("SET lock_timeout = '{}s'", patience().limit.count()); }

    Result run(const Statement& statement) {
        std::optional<Statement> differing;
        if (statement.differs_on_postgresql()) differing = statement.on_postgresql();
        const Statement& runs = differing ? *differing : statement;
        std::vector<Parameter> parameters;
        for (const Value& value : runs.values)
            parameters.push_back(std::visit([](const auto& held) { return parameter(held); }, value));
        std::vector<const char*> pointers;
        for (const Parameter& held : parameters) pointers.push_back(held ? held->c_str() : nullptr);
        if (!PQsendQueryParams(connection_.get(), in_dialect(runs).c_str(), static_cast<int>(pointers.size()), nullptr,
                               pointers.data(), nullptr, nullptr, 0))
            return checked(nullptr, statement);
        return checked(answer(statement), statement);
    }

    PGresult* end_copy(const Statement& copy, const char* failure) {
        if (PQputCopyEnd(connection_.get(), failure) != 1) return nullptr;
        return answer(copy);
    }

    /// What the server answers to `statement`, as PQexec keeps it: the first failure, or else the last result.
    PGresult* answer(const Statement& statement) {
        PGresult* kept = nullptr;
        for (;;) {
            wait_for_answer(statement);
            PGresult* next = PQgetResult(connection_.get());
            if (!next) return kept;
            if (PQresultStatus(next) == PGRES_COPY_IN) {
                PQclear(kept);
                return next;
            }
            const bool failed_already = kept && PQresultStatus(kept) == PGRES_FATAL_ERROR;
            PQclear(failed_already ? next : std::exchange(kept, next));
        }
    }

    /// Tells the host while the answer is late what it waits for: the sessions that hold a lock that the statement
    /// needs, or else the server. The server gives up a wait for a lock at the limit by itself; an answer late for any
    /// other reason is given up here, and the connection with it, since what became of the statement is then past
    /// knowing: a COMMIT is asked after as when its answer is lost with the connection.
    void wait_for_answer(const Statement& statement) {
        if (!PQisBusy(connection_.get())) return;
        Wait wait{patience()};
        std::optional<Connection> asking;
        const auto awaited = [&] {
            const std::string holding = holders(asking);
            return holding.empty() ? "que el servidor conteste a " + std::string{left(statement.echo(), 200)} : holding;
        };
        for (bool stopping = false; PQisBusy(connection_.get());) {
            pollfd socket{PQsocket(connection_.get()), POLLIN, 0};
            poll(&socket, 1, 250);
            if (!PQconsumeInput(connection_.get())) return;
            if (stopping || !PQisBusy(connection_.get())) continue;
            if (wait.overdue() && holders(asking).empty()) give_up(statement);
            if (wait.go_on(awaited)) continue;
            stopping = stopped_ = true;
            if (PGcancel* cancel = PQgetCancel(connection_.get())) {
                char why[256];
                PQcancel(cancel, why, sizeof why);
                PQfreeCancel(cancel);
            }
        }
    }

    /// The sessions that hold what ours waits for; blank if none does, or if the server does not tell within a
    /// moment. They are asked on a connection of their own, which is tried once.
    std::string holders(std::optional<Connection>& asking) const {
        const auto deadline = std::chrono::steady_clock::now() + time_to_ask;
        const auto in_time = [&](const PGconn*) { return std::chrono::steady_clock::now() < deadline; };
        if (!asking) asking = connecting(address_, in_time);
        PGconn* connection = asking->get();
        if (PQstatus(connection) != CONNECTION_OK || PQisBusy(connection)) return {};
        const std::string backend = std::to_string(backend_);
        const char* values[] = {backend.c_str()};
        if (!PQsendQueryParams(
                connection,
                "SELECT COALESCE(string_agg(format('la sesión %s de %s%s', pid, usename,"
                " CASE WHEN application_name <> '' THEN ' (' || application_name || ')' ELSE '' END), ' y '), '')"
                " FROM pg_stat_activity WHERE pid = ANY(pg_blocking_pids(CAST($1 AS INTEGER)))",
                1, nullptr, values, nullptr, nullptr, 0) ||
            !answered_by(connection, deadline))
            return {};
        std::string holding;
        while (const Result result{PQgetResult(connection)})
            if (PQresultStatus(result.get()) == PGRES_TUPLES_OK && PQntuples(result.get()) == 1)
                holding = PQgetvalue(result.get(), 0, 0);
        return holding;
    }

    [[noreturn]] void give_up(const Statement& statement) {
        connection_.reset();
        WaitedTooLong failure{
            fmt::format("el servidor no contestó, y se dejó de esperar a los {} s", patience().limit.count()),
            statement.echo()};
        failure.connection_lost = true;
        throw failure;
    }

    Result checked(PGresult* raw, const Statement& statement) {
        Result result{raw};
        const ExecStatusType status = PQresultStatus(raw);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN) return result;
        if (std::exchange(stopped_, false)) throw Cancelled{};
        const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        if (state && std::string_view{state} == "55P03")
            throw WaitedTooLong{fmt::format("otro proceso tiene ocupados los datos, y se dejó de esperar a los {} s",
                                            patience().limit.count()),
                                statement.echo()};
        if (state && std::string_view{state} == "42501") throw NotAllowed{last_message(), statement.echo()};
        Error failure{last_message(), statement.echo()};
        failure.connection_lost = PQstatus(connection_.get()) == CONNECTION_BAD;
        throw failure;
    }

    std::string last_message() const {
        return connection_ ? first_line(PQerrorMessage(connection_.get())) : "no hay conexion con el servidor";
    }

    const std::string address_;
    Connection connection_;
    int backend_ = 0;       ///< The server's process for our session.
    bool stopped_ = false;  ///< The host asked to stop waiting, and the statement was cancelled.
};

}  // namespace

std::unique_ptr<Database> open_postgresql(const std::string& address, Patience patience) {
    return std::make_unique<Postgresql>(address, std::move(patience));
}

}  // namespace vorta::sql
