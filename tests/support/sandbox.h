#pragma once

#include <filesystem>

#include "runtime/file.h"
#include "runtime/sql/database.h"

namespace vorta {

inline constexpr sql::Engine both_engines[] = {sql::Engine::sqlite, sql::Engine::postgresql};

/// A work folder and an initialised database of one's own, both gone afterwards. PostgreSQL is the server that
/// `scripts/with-postgres` starts; without it the test fails.
class Sandbox {
public:
    static constexpr auto user = "ana";

    /// SQLite is in memory unless other connections or processes must reach it.
    enum class Reach { this_connection, others_too };

    explicit Sandbox(sql::Engine engine = sql::Engine::sqlite, Reach reach = Reach::this_connection);
    ~Sandbox();

    sql::Database& db() const { return *db_; }
    const std::string& address() const { return address_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string address_;
    std::string schema_;
    std::unique_ptr<sql::Database> db_;
};

/// With VORTA_KEEP_ROWS set, leaves `text` beside the rows that the sandboxes of the running test leave there.
void keep_text(const std::string& name, const std::string& text);

/// Empty for a file that does not exist.
std::string read_file(const std::filesystem::path& path);

struct Finished {
    int status = 0;
    std::string out, err;
};

/// A program that runs beside us, started without a shell.
class Process {
public:
    explicit Process(const std::vector<std::string>& arguments);

    /// What it has written to its standard output, or its error output, so far.
    std::string out_so_far() const;
    std::string err_so_far() const;
    void kill(int signal) const;
    Finished wait();

private:
    FileHandle out_{std::tmpfile()}, err_{std::tmpfile()};
    int id_ = 0;
};

/// One of the programs built beside the tests.
std::filesystem::path built_program(const std::string& name);
/// Runs a program, without a shell, and waits for it.
Finished run_program(const std::vector<std::string>& arguments);
/// The command line of `tarv` on the sandbox, with its own work folder inside it if one is named.
std::vector<std::string> tarv_command(const Sandbox& sandbox, const std::vector<std::string>& arguments,
                                      const std::string& subfolder = {});
/// Runs `tarv` on the sandbox as its user.
Finished tarv(const Sandbox& sandbox, const std::vector<std::string>& arguments);

}  // namespace vorta
