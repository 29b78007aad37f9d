#include "runtime/sql/database.h"

#include <fmt/format.h>

#include <cctype>

#include "runtime/sql/engines.h"
#include "runtime/text.h"

namespace vorta::sql {
namespace {

/// The key of the module's advisory lock on PostgreSQL: "VORT" in ASCII, and the balances table that it guards, so that
/// installations in other schemas of the database do not wait for this one.
constexpr auto module_lock = "(1448038996, CAST(COALESCE(CAST(to_regclass('ecs') AS OID), 0) AS INTEGER))";

}  // namespace

Error::Error(const std::string& why, std::string echoed)
    : Failure{"Error de base de datos: " + why + (echoed.empty() ? "" : " - " + std::string{left(echoed, 400)})},
      reason{why},
      statement{std::move(echoed)} {}

Error::Error(Worded, const std::string& text) : Failure{text}, reason{text} {}

DiskFull::DiskFull(const std::string& file, std::string echoed)
    : Error{Worded{}, "Disco lleno: no queda espacio para la base de datos " + file} {
    statement = std::move(echoed);
}

namespace {

std::string worded(BadValue::Kind kind, const std::string& in, const std::string& stored) {
    const std::string where = in.empty() ? "" : "en " + in;
    switch (kind) {
        case BadValue::Kind::date: break;
        case BadValue::Kind::number:
            return "Numero mal escrito " + where + (where.empty() ? "" : " ") + fnsqlfmt(stored);
        case BadValue::Kind::missing: return "Fecha vacia " + where;
    }
    return "Fecha mal escrita " + where + (where.empty() ? "" : " ") + fnsqlfmt(stored);
}

}  // namespace

BadValue::BadValue(std::string in, std::string stored, Kind what)
    : Error{Worded{}, worded(what, in, stored)}, field{std::move(in)}, value{std::move(stored)}, kind{what} {}

Date Row::date(int column) const {
    const std::string_view stored = text(column);
    if (stored.empty()) return {};
    // A time of day may follow, but nothing else: PostgreSQL writes a date before our era as "0044-03-15 BC".
    const std::string_view rest = stored.substr(std::min<std::size_t>(stored.size(), 10));
    const bool timed = rest.empty() || (rest.size() > 1 && (rest[0] == ' ' || rest[0] == 'T') &&
                                        std::isdigit(static_cast<unsigned char>(rest[1])));
    if (const auto date = Date::from_iso(stored.substr(0, 10)); date && timed) return *date;
    throw BadValue{"", std::string{stored}};
}

Statement Database::on_day(const std::string& table, const std::string& column, Date day, const Statement& ahead) {
    List written{day.iso()};
    // A date of PostgreSQL has no time of day. In SQLite any text of the day sorts after its own and before the next
    // day's, so one seek past the day's own rows finds whether there is one.
    if (engine() == Engine::sqlite) {
        const Statement timed{column + " > ? AND " + column + " < ?", day, day + 1};
        for (std::string& text :
             texts(Statement{"SELECT DISTINCT " + column + " FROM " + table + " WHERE "} + all_of({ahead, timed})))
            written.push_back(std::move(text));
    }
    if (written.size() == 1) return {column + " = ?", day};
    return {column + " IN (?)", written};
}

std::string Waiting::text() const { return whom() + ": " + how_long(); }

std::string Waiting::whom() const { return "Esperando a " + awaited; }

std::string Waiting::how_long() const {
    return fmt::format("{} s; se deja de esperar a los {} s", waited.count(), limit.count());
}

Wait::~Wait() {
    if (told_at_.count() >= 0 && patience_.told) patience_.told({awaited_, waited(), patience_.limit, true});
}

std::chrono::seconds Wait::waited() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_);
}

bool Wait::go_on(const std::function<std::string()>& awaited) {
    const std::chrono::seconds now = waited();
    if (!patience_.told || now < unnoticed || now <= told_at_) return true;
    awaited_ = awaited();
    told_at_ = now;
    return patience_.told({awaited_, now, patience_.limit});
}

void Database::settle_lost_commit(const std::string&, const Error& lost) { throw lost; }

std::int64_t Database::integer(const Statement& statement) {
    std::int64_t value = 0;
    query(statement, [&](const Row& row) { value = row.integer(0); });
    return value;
}

std::vector<std::string> Database::texts(const Statement& statement) {
    std::vector<std::string> values;
    query(statement, [&](const Row& row) { values.emplace_back(row.text(0)); });
    return values;
}

bool Database::exists(const Statement& statement) {
    bool found = false;
    query(statement + " LIMIT 1", [&](const Row&) { found = true; });
    return found;
}

Transaction::Transaction(Database& db, Lock lock) : db_{db} {
    if (db.engine() == Engine::sqlite) {
        db.execute("BEGIN IMMEDIATE");
        return;
    }
    // Each statement must see what the transaction that it waited for has left.
    db.execute("BEGIN ISOLATION LEVEL READ COMMITTED");
    try {
        // Its number, taken with the lock at no further cost, is what tells later whether a commit whose answer was
        // lost went through.
        id_ = db.texts(std::string{"SELECT CAST(pg_current_xact_id() AS TEXT), pg_advisory_xact_lock"} +
                       (lock == Lock::shared ? "_shared" : "") + module_lock)
                  .at(0);
    } catch (...) {
        roll_back();
        throw;
    }
}

Transaction::~Transaction() {
    if (open_) roll_back();
}

void Transaction::commit() {
    try {
        db_.execute("COMMIT");
    } catch (const Error& failure) {
        if (!failure.connection_lost || id_.empty()) throw;
        // The server has either stored it or undone it by now; what it has not done is tell us which.
        open_ = false;
        db_.settle_lost_commit(id_, failure);
    }
    open_ = false;
}

void Transaction::roll_back() noexcept {
    try {
        db_.execute("ROLLBACK");
    } catch (const Error&) {
        // The engine has already undone it: the connection is gone, or the disk was full.
    }
}

std::unique_ptr<Database> open(const std::string& address, Missing missing, Patience patience) {
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return open_postgresql(address, std::move(patience));
    return open_sqlite(address, missing, std::move(patience));
}

}  // namespace vorta::sql
