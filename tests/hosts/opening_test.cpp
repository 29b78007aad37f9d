/*
 * Starts the two hosts, tarv and vorta, as processes on a database that they cannot use at once,
 * and checks what they tell the user. One test holds the database from another connection and
 * times both the waiting notice and the end of the wait. The other puts the database on a small
 * mounted disk that has no room for SQLite's side files. In both, the database is made first and
 * obstructed only afterwards, before the host under test starts.
 */
#include <sys/mount.h>

#include <cerrno>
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
        // Set before anything else, because command() puts it on the command line.
        address = engine == sql::Engine::sqlite ? (sandbox.folder() / "vorta.db").string() : sandbox.address();
        const Finished made = run_program(command("tarv", {"iniciar", "--ejemplo", "2"}));
        EXPECT_EQ(made.status, 0) << made.err;
        std::ofstream{sandbox.folder() / "VORTA.INI"} << "[BaseDeDatos]\nEspera = 5\n";
    }

    // Takes the lock and leaves its transaction open, so the lock lasts as long as holder does;
    // resetting holder closes the connection and frees the database.
    void hold() {
        holder = sql::open(address);
        const std::vector<std::string> statements =
            engine == sql::Engine::sqlite
                ? std::vector<std::string>{"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE"}
                : std::vector<std::string>{"BEGIN", "LOCK TABLE PLT IN ACCESS EXCLUSIVE MODE"};
        for (const std::string& statement : statements) holder->execute(statement);
    }

    std::vector<std::string> command(const std::string& host, const std::vector<std::string>& arguments) const {
        // The offscreen platform lets the Qt host start on a machine without a display; tarv is
        // given the same environment.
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

    // Members are built in the order of their declaration, and sandbox is built from engine, so
    // engine stays ahead of it. holder comes last and so is closed before the sandbox goes.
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
            // Whether the lock is let go once the notice is out; the run must then end well
            // instead of giving up.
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
            // Waits for the first whole line of the error output, at most 20 s, so that a host
            // that says nothing fails the next expectation instead of hanging the test.
            while (run.err_so_far().find('\n') == std::string::npos && std::chrono::steady_clock::now() - start < 20s)
                std::this_thread::sleep_for(20ms);
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
            // Released only after the notice was seen, so the run is known to have been waiting.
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
            // A database that is merely busy must not be taken for one that was never set up.
            EXPECT_THAT(finished.err, Not(HasSubstr("no está iniciada")));
            EXPECT_GE(ended, 5s);
            // The limit and as much again for starting and ending; waiting anew at a second
            // statement would pass it.
            EXPECT_LT(ended, 10s);
        }
    }
}

/// A small disk of its own, mounted in a folder, of `bytes` and a little room; unmounted at the end.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, std::uintmax_t bytes) : folder_{at} {
        std::filesystem::create_directories(folder_);
        // Whole kilobytes plus eight: a database of 200,704 bytes, which is 196 kilobytes, gets
        // size=204k.
        const std::string size = "size=" + std::to_string(bytes / 1024 + 8) + "k";
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, size.c_str()) == 0;
        // errno means something only after a failed mount. EPERM is told apart so that a test
        // without the rights can be skipped, while another failure still counts as one.
        refused_ = !mounted_ && errno == EPERM;
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    ~SmallDisk() {
        // Detaching works even while a file on the disk is still open. The disk is declared after
        // the sandbox in the test, so it is unmounted before the folder around it goes.
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }

    bool mounted() const { return mounted_; }
    bool refused() const { return refused_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false, refused_ = false;
};

TEST(Opening, OnAFullDiskEitherHostSaysThatItIsFullAndWhichDatabaseIsOnIt) {
    const Sandbox sandbox;
    const std::filesystem::path made = sandbox.folder() / "vorta.db";
    ASSERT_EQ(run_program({built_program("tarv"), "--db", made, "--usuario", Sandbox::user, "--trabajo",
                           sandbox.folder(), "iniciar", "--ejemplo", "2"})
                  .status,
              0);
    // Room for the database but not for the files that SQLite keeps beside it while it is open.
    const SmallDisk disk{sandbox.folder() / "lleno", std::filesystem::file_size(made)};
    if (disk.refused()) GTEST_SKIP() << "only a superuser mounts a disk";
    ASSERT_TRUE(disk.mounted());
    const std::filesystem::path full = sandbox.folder() / "lleno" / "vorta.db";
    // Copied after mounting; a file put there earlier would be hidden under the new disk.
    std::filesystem::copy_file(made, full);

    for (const std::string host : {"tarv", "vorta"}) {
        SCOPED_TRACE(host);
        std::vector<std::string> command = {"env",
                                            "QT_QPA_PLATFORM=offscreen",
                                            built_program(host),
                                            "--db",
                                            full,
                                            "--usuario",
                                            Sandbox::user,
                                            "--trabajo",
                                            sandbox.folder()};
        // The desktop host needs no command, as opening the database already brings it to the full
        // disk.
        if (host == "tarv") command.insert(command.end(), {"consolidar", "--fecha", "2025-06-30"});
        const Finished finished = run_program(command);
        EXPECT_NE(finished.status, 0);
        EXPECT_THAT(finished.err, HasSubstr("Disco lleno: no queda espacio para la base de datos " + full.string()));
        // SQLite's own words would send the user looking for a broken disk.
        EXPECT_THAT(finished.err, Not(HasSubstr("disk I/O error")));
    }
}

}  // namespace
}  // namespace vorta
