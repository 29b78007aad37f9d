#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>

#include "runtime/sql/engines.h"
#include "runtime/text.h"

namespace vorta::sql {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t most_cached_statements = 200;

/// What the program that holds the file's lock is doing, as far as the system's table of locks (on Linux) shows it,
/// for SQLite cannot tell. A writer holds a lock of the database file for writing, or the write lock of its index (the
/// "-shm" file beside it, at byte 120 and the two after it); a reader holds the file for reading only.
std::string holder_of(const std::string& file) {
    struct stat database {
    }, index{};
    if (stat(file.c_str(), &database) != 0) return "otro programa que usa " + file;
    const bool has_index = stat((file + "-shm").c_str(), &index) == 0;
    const auto is = [](const struct stat& of, unsigned major_number, unsigned minor_number, unsigned long inode) {
        return major(of.st_dev) == major_number && minor(of.st_dev) == minor_number && of.st_ino == inode;
    };
    bool reads = false;
    std::ifstream locks{"/proc/locks"};
    for (std::string line; std::getline(locks, line);) {
        // "1: POSIX  ADVISORY  WRITE 4242 fe:00:1093 120 120"; a lock that is only waited for has "->" after the
        // number.
        char access[8];
        long pid = 0;
        unsigned major_number = 0, minor_number = 0;
        unsigned long inode = 0, from = 0;
        if (std::sscanf(line.c_str(), "%*d: %*s %*s %7s %ld %x:%x:%lu %lu", access, &pid, &major_number, &minor_number,
                        &inode, &from) != 6 ||
            pid == getpid())
            continue;
        const bool writes = std::string_view{access} == "WRITE";
        if (is(database, major_number, minor_number, inode)) {
            if (writes) return "otro programa que escribe en " + file;
            reads = true;
        } else if (has_index && is(index, major_number, minor_number, inode) && writes && from >= 120 && from <= 122) {
            return "otro programa que escribe en " + file;
        }
    }
    return (reads ? "otro programa que lee " : "otro programa que usa ") + file;
}

/// Whether a failed call ran out of room on the disk.
bool disk_full(int status, sqlite3* db) {
    return (status & 0xff) == SQLITE_FULL || ((status & 0xff) == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC);
}

/// A statement's wait for the lock of another connection to the file, which SQLite cannot name.
struct Busy {
    enum class Ending { had_it, overdue, stopped };

    /// Takes the place of SQLite's own wait, which knows of no limit but time and tells nobody.
    static int wait_on(void* busy, int times) { return static_cast<Busy*>(busy)->waits_on(times); }

    bool waits_on(int times) {
        if (!wait) wait.emplace(*patience);
        if (wait->overdue()) {
            ending = Ending::overdue;
        } else if (!wait->go_on([&] { return holder_of(file); })) {
            ending = Ending::stopped;
        } else {
            // Short naps at first, since most writers are done within moments.
            std::this_thread::sleep_for(times < 20 ? 5ms : 50ms);
            return true;
        }
        return false;
    }

    /// After each step, whichever way it went.
    void end() { wait.reset(); }

    [[noreturn]] void fail(int status, sqlite3* db, const std::string& echoed) {
        const Ending how = std::exchange(ending, Ending::had_it);
        if (status == SQLITE_BUSY && how == Ending::stopped) throw Cancelled{};
        if (status == SQLITE_BUSY && how == Ending::overdue)
            throw WaitedTooLong{
                fmt::format("otro programa tiene ocupada la base de datos {}, y se dejó de esperar a los {} s", file,
                            patience->limit.count()),
                echoed};
        if (disk_full(status, db)) {
            std::error_code unknown;
            throw DiskFull{std::filesystem::absolute(file, unknown).string(), echoed};
        }
        throw Error{sqlite3_errmsg(db), echoed};
    }

    std::string file;
    const Patience* patience = nullptr;
    std::optional<Wait> wait;
    Ending ending = Ending::had_it;
};

struct Close {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Prepared = std::unique_ptr<sqlite3_stmt, Close>;

/// The main file of every SQLite database open in this process, once for each connection to it.
struct OpenFiles {
    std::mutex mutex;
    std::multiset<std::filesystem::path> files;
};

OpenFiles& open_files() {
    static OpenFiles all;
    return all;
}

/// Keeps a connection's file among the open ones for as long as the connection lives.
class OpenFile {
public:
    explicit OpenFile(sqlite3* db) {
        const char* name = sqlite3_db_filename(db, "main");
        if (!name || !*name) return;  // in memory
        std::error_code unknown;
        file_ = std::filesystem::weakly_canonical(name, unknown);
        const std::lock_guard hold{open_files().mutex};
        open_files().files.insert(file_);
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() {
        if (file_.empty()) return;
        const std::lock_guard hold{open_files().mutex};
        open_files().files.erase(open_files().files.find(file_));
    }

private:
    std::filesystem::path file_;
};

std::string json_array(const List& list) {
    std::string json = "[";
    for (const std::string& item : list) {
        json += json.size() > 1 ? ",\"" : "\"";
        for (const char c : item) {
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < ' ')
                json += fmt::format("\\u{:04x}", static_cast<int>(c));
            else
                json += c;
        }
        json += '"';
    }
    return json + ']';
}

/// Whether a list is bound item by item. SQLite tests a column against one or two values by comparing, but against a
/// list from a subquery by looking each row up in a table that it builds first.
bool spelled_out(const List& list) { return !list.empty() && list.size() <= 2; }

/// A longer list is bound as one JSON text, so that the statement is the same whatever its length.
std::string in_dialect(const Statement& statement) {
    std::string text;
    std::size_t next = 0;
    for (const char c : statement.text) {
        const List* list = c == '?' ? std::get_if<List>(&statement.values.at(next++)) : nullptr;
        if (!list)
            text += c;
        else if (spelled_out(*list))
            text += list->size() == 1 ? "?" : "?, ?";
        else
            text += "SELECT value FROM json_each(?)";
    }
    return text;
}

/// A prepared statement in use: values go in as a row's fields, and results come out as rows.
class Cursor final : public Row, public RowSink {
public:
    Cursor(sqlite3_stmt* prepared, const Statement& source, Busy& busy)
        : prepared_{prepared}, source_{source}, busy_{busy} {}

    std::string_view text(int column) const override {
        sqlite3_value* value = sqlite3_column_value(prepared_, column);
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return bytes ? std::string_view{bytes, static_cast<std::size_t>(sqlite3_value_bytes(value))} : "";
    }
    double real(int column) const override { return sqlite3_column_double(prepared_, column); }
    std::int64_t integer(int column) const override { return sqlite3_column_int64(prepared_, column); }
    bool holds_text(int column) const override {
        const int type = sqlite3_column_type(prepared_, column);
        return type == SQLITE_TEXT || type == SQLITE_BLOB;
    }

    void put(std::string_view text) override { put_text(text, SQLITE_STATIC); }
    void put(double number) override { check(sqlite3_bind_double(prepared_, ++bound_, number)); }
    void put(std::int64_t number) override { check(sqlite3_bind_int64(prepared_, ++bound_, number)); }
    void put(Date date) override {
        if (date)
            put_text(date.iso(), SQLITE_TRANSIENT);
        else
            check(sqlite3_bind_null(prepared_, ++bound_));
    }
    void put(const List& list) {
        if (!spelled_out(list)) return put_text(json_array(list), SQLITE_TRANSIENT);
        for (const std::string& item : list) put_text(item, SQLITE_STATIC);
    }
    void end_row() override {
        step();
        sqlite3_reset(prepared_);
        bound_ = 0;
    }

    bool step() {
        const int status = sqlite3_step(prepared_);
        busy_.end();
        if (status != SQLITE_ROW && status != SQLITE_DONE) check(status);
        return status == SQLITE_ROW;
    }

private:
    void put_text(std::string_view text, sqlite3_destructor_type lifetime) {
        check(sqlite3_bind_text(prepared_, ++bound_, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                                lifetime));
    }
    void check(int status) const {
        if (status != SQLITE_OK) busy_.fail(status, sqlite3_db_handle(prepared_), source_.echo());
    }

    sqlite3_stmt* prepared_;
    const Statement& source_;
    Busy& busy_;
    int bound_ = 0;
};

class Sqlite final : public Database {
public:
    Sqlite(const std::string& file, Missing missing, Patience patience) {
        const int create = missing == Missing::create ? SQLITE_OPEN_CREATE : 0;
        // Without the "./", SQLite would take a name that starts with "file:" for an address with options.
        const std::string name = file.starts_with("file:") || file.empty() ? "./" + file : file;
        sqlite3* db = nullptr;
        const int status = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | create, {});
        db_.reset(db);
        if (status != SQLITE_OK) throw Error{"no existe o no se puede abrir " + file, ""};
        open_file_.emplace(db);

        Database::be_patient(std::move(patience));
        busy_.file = file;
        busy_.patience = &this->patience();
        sqlite3_busy_handler(db, Busy::wait_on, &busy_);
        // Tables are read and written in their order, so a small cache, which stays warm, beats a large one.
        execute("PRAGMA cache_size = -4000");
        if (missing == Missing::create) execute("PRAGMA page_size = 16384");
        // With a write-ahead log the rest of the payroll keeps reading while a run writes.
        if (missing == Missing::create) execute("PRAGMA journal_mode = WAL");
    }

    Engine engine() const override { return Engine::sqlite; }

    void query(const Statement& statement, const std::function<void(const Row&)>& each) override {
        with_cursor(statement, in_dialect(statement), [&](Cursor& cursor) {
            for (const Value& value : statement.values) std::visit([&](const auto& held) { cursor.put(held); }, value);
            while (cursor.step()) each(cursor);
        });
    }

    std::int64_t execute(const Statement& statement) override {
        query(statement, [](const Row&) {});
        return sqlite3_changes64(db_.get());
    }

    void insert(std::string_view table, const std::vector<std::string>& columns,
                const std::function<void(RowSink&)>& fill) override {
        const Statement statement{fmt::format("INSERT INTO {} ({}) VALUES ({})", table, join(columns, ", "),
                                              join(std::vector<std::string>(columns.size(), "?"), ", "))};
        with_cursor(statement, statement.text, fill);
    }

private:
    /// The prepared statement leaves the cache while in use, so a nested query of the same text gets its own.
    void with_cursor(const Statement& source, const std::string& text, const auto& use) {
        Prepared prepared;
        if (auto cached = cache_.extract(text)) {
            prepared = std::move(cached.mapped());
        } else {
            sqlite3_stmt* fresh = nullptr;
            const int status = sqlite3_prepare_v2(db_.get(), text.c_str(), -1, &fresh, nullptr);
            busy_.end();
            if (status != SQLITE_OK) busy_.fail(status, db_.get(), source.echo());
            prepared.reset(fresh);
        }
        Cursor cursor{prepared.get(), source, busy_};
        use(cursor);
        sqlite3_reset(prepared.get());
        sqlite3_clear_bindings(prepared.get());
        if (cache_.size() >= most_cached_statements) cache_.clear();
        cache_.emplace(text, std::move(prepared));
    }

    Busy busy_;
    std::optional<OpenFile> open_file_;  // before `db_`, so that the file is forgotten once it is closed
    std::unique_ptr<sqlite3, Close> db_;
    std::unordered_map<std::string, Prepared> cache_;
};

}  // namespace

std::unique_ptr<Database> open_sqlite(const std::string& file, Missing missing, Patience patience) {
    return std::make_unique<Sqlite>(file, missing, std::move(patience));
}

bool is_open_database_file(const std::filesystem::path& path) {
    OpenFiles& open = open_files();
    const std::lock_guard hold{open.mutex};
    if (open.files.empty()) return false;
    std::error_code unknown;
    const std::filesystem::path named = std::filesystem::weakly_canonical(path, unknown);
    for (const std::filesystem::path& file : open.files)
        for (const char* ending : {"", "-journal", "-wal", "-shm"}) {
            const std::filesystem::path beside = file.string() + ending;
            if (named == beside || std::filesystem::equivalent(path, beside, unknown)) return true;
        }
    return false;
}

}  // namespace vorta::sql
