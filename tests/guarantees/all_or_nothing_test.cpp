/*
 * Checks that operations which write to the database either finish or leave its tables as they
 * were, whether a statement fails, the disk fills, the process is killed or the connection is
 * lost. A hook, `before`, sees the text of a statement ahead of its execution and causes the
 * trouble there. The rows are read before and after through a connection other than the one in
 * trouble.
 */
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "balances/import.h"
#include "launcher/menu.h"
#include "support/sample_company.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

using testing::IsEmpty;

/// June is consolidated and posted, and then salaries go up, so that doing anything again changes the tables.
class AllOrNothing : public testing::TestWithParam<sql::Engine>, public SampleCompany {
protected:
    AllOrNothing() : SampleCompany{GetParam(), 12, Sandbox::Reach::others_too} {
        EXPECT_TRUE(client->consolidate({.concepto = "CESA"}));
        EXPECT_TRUE(client->post());
        db.execute("UPDATE HSL SET SALARIO = SALARIO + 100000");
        db.execute("UPDATE ECS SET VLRAPRACT = VLRAPRACT + 1");
    }

    /// Fails the first statement of `operation`, then its second, and so on until it gets through.
    void fail_each_statement(const std::function<bool()>& operation) {
        const auto before = written_rows(db);
        // An operation of three statements fails at the first, second and third, and gets through
        // in the fourth round, which ends the loop.
        for (int doomed = 1;; ++doomed) {
            std::string failed;
            client->told.clear();
            client->db.statements = 0;
            client->db.before = [&](const std::string& text) {
                // `failed` is set while the error is built, so an empty text later means that the
                // operation ended before reaching the doomed statement.
                if (client->db.statements == doomed) throw sql::Error{"averia", failed = text};
            };
            const bool succeeded = operation();
            // The hook refers to locals of this round, so it must not outlive it.
            client->db.before = nullptr;
            if (failed.empty()) {
                ASSERT_TRUE(succeeded) << join(client->told, "\n");
                // The undisturbed run has to change the tables, or finding them unchanged after
                // the failures would prove nothing.
                ASSERT_NE(written_rows(db), before);
                return;
            }
            ASSERT_FALSE(succeeded) << failed;
            ASSERT_THAT(client->told, testing::Contains(HasSubstr("averia"))) << failed;
            ASSERT_EQ(written_rows(db), before) << failed;
        }
    }

    // Turns a Failure into a message and false, the form in which fail_each_statement expects an
    // operation to fail.
    bool reports(std::int64_t (*action)(Context&)) {
        try {
            return action(client->ctx) > 0;
        } catch (const Failure& failure) {
            client->ctx.report(failure);
            return false;
        }
    }
};

INSTANTIATE_TEST_SUITE_P(BothEngines, AllOrNothing, testing::ValuesIn(both_engines));

TEST_P(AllOrNothing, ARunWithAFailingStatement) {
    // Each concept starts from a fresh snapshot, so the rows that CESA has committed count as the
    // state before PRIM.
    for (const std::string concepto : {"CESA", "PRIM", "VACA"})
        fail_each_statement([&] { return client->consolidate({.concepto = concepto}); });
}

TEST_P(AllOrNothing, AnAnnualRunWithAFailingStatement) {
    fail_each_statement([&] { return client->consolidate({.concepto = "CESA", .anual = true}); });
}

TEST_P(AllOrNothing, APostingWithAFailingStatement) {
    fail_each_statement([&] { return client->post(); });
}

TEST_P(AllOrNothing, AnImportWithAFailingStatement) {
    const balances::Import import{.arhc = sandbox.folder() / "saldos.txt"};
    std::ofstream{import.arhc} << padded("0000001", 20) << padded("202506CESA30062025", 114) << "0000018000500000\r\n";
    fail_each_statement([&] {
        ScriptedScreen screen;
        client->ctx.screen = &screen;
        const auto tally = balances::inicia_proceso(client->ctx, import);
        // The import speaks to the screen, but fail_each_statement looks for the error in `told`.
        client->told = screen.messages;
        return tally && tally->added == 1;
    });
}

TEST_P(AllOrNothing, AnExtractionAndACloseWithAFailingStatement) {
    fail_each_statement([&] { return reports(extraccion); });
    ASSERT_TRUE(client->consolidate({.concepto = "CESA"}));
    fail_each_statement([&] { return reports(cierre); });
}

TEST_P(AllOrNothing, AListingThatFillsTheDisk) {
    const auto before = written_rows(db);
    const std::filesystem::path listing = sandbox.folder() / "Scegnana.txt";
    const std::string earlier_listing = read_file(listing);

    // The disk is full only while the run has done everything else: from its last write until it gives up.
    rlimit plenty{};
    getrlimit(RLIMIT_FSIZE, &plenty);
    // By default this signal ends the process. Ignored, it lets the write past the limit fail with
    // an error that the run can report.
    std::signal(SIGXFSZ, SIG_IGN);
    client->db.before = [&](const std::string& text) {
        // Only the soft limit drops, to 1000 bytes. The hard limit stays, so the process may raise
        // the soft one again.
        const rlimit full{1000, plenty.rlim_max};
        if (text == "INSERT CES") setrlimit(RLIMIT_FSIZE, &full);
        // The limit holds for every file that the process writes, the SQLite database included, so
        // it is lifted before the transaction ends.
        if (text == "ROLLBACK" || text == "COMMIT") setrlimit(RLIMIT_FSIZE, &plenty);
    };
    EXPECT_FALSE(client->consolidate({.concepto = "CESA"}));
    // Restores the limit even if neither of those statements was reached.
    setrlimit(RLIMIT_FSIZE, &plenty);

    EXPECT_THAT(client->told, testing::Contains(HasSubstr("No se pudo escribir " + listing.string())));
    EXPECT_EQ(written_rows(db), before);
    EXPECT_EQ(read_file(listing), earlier_listing);
}

TEST_P(AllOrNothing, AProcessKilledJustBeforeItCommits) {
    const auto before = written_rows(db);
    const auto run_until_killed = [&] {
        // The death test runs this in a child process, which needs its own connection: neither an
        // SQLite handle nor a server socket may be shared across a fork.
        const auto own_connection = sql::open(sandbox.address());
        // With a cache of one page SQLite writes changed pages to disk before the commit, so the
        // kill leaves something to undo.
        own_connection->execute(GetParam() == sql::Engine::sqlite ? "PRAGMA cache_size = 1"
                                                                  : "SELECT 1");  // Spill early.
        Client doomed{*own_connection, sandbox.folder()};
        doomed.db.before = [](const std::string& text) {
            // SIGKILL cannot be caught, so no destructor or rollback runs in the process.
            if (text == "COMMIT") std::raise(SIGKILL);
        };
        doomed.consolidate({.concepto = "CESA"});
    };
    EXPECT_EXIT(run_until_killed(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(written_rows(*sql::open(sandbox.address())), before);
    // A complete run afterwards shows that the dead process left no lock in the way.
    EXPECT_EQ(tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"}).status, 0);
}

TEST(LostConnection, UndoesTheRunAndIsReported) {
    SampleCompany company{sql::Engine::postgresql, 12};
    const auto before = written_rows(company.db);
    for (const char* moment : {"INSERT ECS", "INSERT CES", "COMMIT"}) {
        const auto connection = sql::open(company.sandbox.address());
        // The server process behind the client's connection, which the company's other connection
        // ends below.
        const std::int64_t backend = connection->integer("SELECT pg_backend_pid()");
        Client client{*connection, company.sandbox.folder()};
        client.db.before = [&](const std::string& text) {
            // Waits up to 10,000 milliseconds for that process to be gone, so that the statement
            // about to run meets a dead connection.
            if (text == moment) company.db.execute({"SELECT pg_terminate_backend(?, 10000)", backend});
        };
        EXPECT_FALSE(client.consolidate({.concepto = "CESA"}));
        EXPECT_THAT(client.told, Not(IsEmpty()));
        EXPECT_EQ(written_rows(company.db), before);
    }
}

}  // namespace
}  // namespace vorta
