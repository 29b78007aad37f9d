#include <fstream>
#include <thread>

#include "support/company.h"

namespace vorta {
namespace {

/// A database that another program holds from before a host starts, so that even its first read waits: on SQLite a
/// connection of exclusive locking, which no other connection may share, on PostgreSQL a lock on a table that every
/// host reads first.
struct HeldDatabase {
    explicit HeldDatabase(sql::Engine engine) : engine{engine} {
        address = engine == sql::Engine::sqlite ? (sandbox.folder() / "vorta.db").string() : sandbox.address();
        const Finished made = run_program(command("tarv", {"iniciar", "--ejemplo", "2"}));
        EXPECT_EQ(made.status, 0) << made.err;
        std::ofstream{sandbox.folder() / "VORTA.INI"} << "[BaseDeDatos]\nEspera = 5\n";
    }

    void hold() {
        holder = sql::open(address);
        const std::vector<std::string> statements =
            engine == sql::Engine::sqlite
                ? std::vector<std::string>{"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE"}
                : std::vector<std::string>{"BEGIN", "LOCK TABLE PLT IN ACCESS EXCLUSIVE MODE"};
        for (const std::string& statement : statements) holder->execute(statement);
    }

    std::vector<std::string> command(const std::string& host, const std::vector<std::string>& arguments) const {
        std::vector<std::string> all = {"env",
                                        "QT_QPA_PLATFORM=offscreen",
                                        built_program(host),
                                        "--db",
                                        address,
                                        "--usuario",
                                        Sandbox::user,
                                        "--trabajo",
                                        sandbox.folder()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return all;
    }

    sql::Engine engine;
    // Only the folder on SQLite: a connection of the sandbox's own would keep the holder from holding.
    Sandbox sandbox{engine};
    std::string address;
    std::unique_ptr<sql::Database> holder;
};

TEST(Opening, EitherHostSaysFromItsFirstStatementOnWhatItWaitsForAndKeepsItsLimit) {
    for (const sql::Engine engine : both_engines) {
        const std::string notice = engine == sql::Engine::sqlite
                                       ? "^Esperando a otro programa que escribe en .*vorta.db: 3 s; se deja de "
                                         "esperar a los 5 s\n"
                                       : "^Esperando a la sesión [0-9]+ de [a-z]+: 3 s; se deja de esperar a los 5 s\n";
        const struct {
            std::string host;
            std::vector<std::string> arguments;
            bool released;
        } cases[] = {
            {"tarv", {"consolidar", "--fecha", "2025-06-30"}, false},
            {"tarv", {"consolidar", "--fecha", "2025-06-30"}, true},
            {"tarv", {"iniciar"}, false},
            {"vorta", {}, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.host << ' ' << join(c.arguments, " ") << (c.released ? ", released" : "")
                         << (engine == sql::Engine::sqlite ? " on SQLite" : " on PostgreSQL"));
            HeldDatabase held{engine};
            held.hold();

            const auto start = std::chrono::steady_clock::now();
            Process run{held.command(c.host, c.arguments)};
            while (run.err_so_far().find('\n') == std::string::npos && std::chrono::steady_clock::now() - start < 20s)
                std::this_thread::sleep_for(20ms);
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
            if (c.released) held.holder.reset();
            const Finished finished = run.wait();
            const auto ended = std::chrono::steady_clock::now() - start;
            held.holder.reset();

            EXPECT_THAT(finished.err, testing::ContainsRegex(notice));
            if (c.released) {
                EXPECT_EQ(finished.status, 0) << finished.err;
                continue;
            }
            EXPECT_EQ(finished.status, 1);
            EXPECT_THAT(finished.err, HasSubstr(", y se dejó de esperar a los 5 s"));
            EXPECT_THAT(finished.err, Not(HasSubstr("no está iniciada")));
            EXPECT_GE(ended, 5s);
            EXPECT_LT(ended, 10s);
        }
    }
}

}  // namespace
}  // namespace vorta
