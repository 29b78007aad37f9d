// The answer to a COMMIT can be lost with the connection, after the server has stored everything. Neither the user
// nor the tables may then be told the opposite of what happened.

#include <fstream>
#include <thread>

#include "balances/import.h"
#include "launcher/menu.h"
#include "support/lossy_link.h"
#include "support/sample_company.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

using Loses = LossyLink::Loses;

const std::vector<std::string> june = {"consolidar", "--fecha", "2025-06-30"};

/// With June consolidated, as a user would have it before posting, closing or running the year.
struct Company : SampleCompany {
    // An EXPECT, because a fatal assertion cannot return from a constructor.
    Company() : SampleCompany{sql::Engine::postgresql, 12} { EXPECT_EQ(tarv(sandbox, june).status, 0); }
};

// Puts the link's address in place of the database's, the third word of the command, so that the
// program connects through the link while the test keeps reading over its own direct connection.
Finished tarv_through(const LossyLink& link, const Sandbox& sandbox, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = tarv_command(sandbox, arguments);
    command.at(2) = link.address();
    return run_program(command);
}

TEST(ALostCommitAnswer, IsFoundOutAndEveryProcedureOfTarvEndsAsItWouldHave) {
    const std::vector<std::string> procedures[] = {
        june,
        {"contabilizar", "--fecha", "2025-06-30"},
        {"anual", "--fecha", "2025-12-31", "--concepto", "CESA"},
    };
    for (const auto& arguments : procedures) {
        SCOPED_TRACE(join(arguments, " "));
        const Company reference;
        int commits = 0;
        Finished expected;
        {
            // A link given no loss only counts commits. That count sets how many lossy runs
            // follow, and this run's output and rows are what they must reproduce.
            const LossyLink counting{reference.sandbox.address()};
            expected = tarv_through(counting, reference.sandbox, arguments);
            commits = counting.commits();
        }
        ASSERT_EQ(expected.status, 0) << expected.err;
        // With no commits the loop below would not run, and the test would pass without having
        // tried anything.
        ASSERT_GT(commits, 0);

        // Each of its commits in turn loses its answer, on a company that has not had it done yet.
        for (int doomed = 1; doomed <= commits; ++doomed) {
            SCOPED_TRACE(doomed);
            const Company lossy;
            const LossyLink link{lossy.sandbox.address(), Loses::answer, doomed};
            const Finished finished = tarv_through(link, lossy.sandbox, arguments);
            // An equal count shows that the program did not send the doomed commit a second time;
            // a blind retry would raise it.
            EXPECT_EQ(link.commits(), commits);
            EXPECT_EQ(finished.status, 0) << finished.err;
            EXPECT_EQ(finished.out, expected.out);
            EXPECT_EQ(written_rows(lossy.db), written_rows(reference.db));
        }
    }
}

TEST(ALostCommitAnswer, IsFoundOutOnTheDesktopsImportCloseAndExtraction) {
    const auto import = [](Client& client) {
        const balances::Import import{.arhc = client.ctx.pathwork / "saldos.txt"};
        // One fixed-width row: the code filled to 20 characters, the next block to 114, then the
        // figure. The temporary stream closes at the end of the statement, so the file is complete
        // before the import reads it.
        std::ofstream{import.arhc} << padded("0000001", 20) << padded("202506CESA30062025", 114)
                                   << "0000018000500000\r\n";
        ScriptedScreen screen;
        // The screen lives only as long as this call, so the pointer to it is cleared again below;
        // its messages are copied to the client so that a failed expectation can show them.
        client.ctx.screen = &screen;
        const auto tally = balances::inicia_proceso(client.ctx, import);
        client.ctx.screen = nullptr;
        client.told.insert(client.told.end(), screen.messages.begin(), screen.messages.end());
        return tally && tally->added == 1;
    };
    const auto extraction = [](Client& client) { return extraccion(client.ctx) > 0; };
    const auto close = [](Client& client) { return cierre(client.ctx) > 0; };
    using Procedure = std::function<bool(Client&)>;
    for (const Procedure& procedure : {Procedure{import}, Procedure{extraction}, Procedure{close}}) {
        const Company reference, lossy;
        ASSERT_TRUE(procedure(*reference.client));
        const LossyLink link{lossy.sandbox.address(), Loses::answer, 1};
        const auto connection = sql::open(link.address());
        // A client of its own over the link, in the lossy company's folder; lossy.db stays a
        // direct connection, with which the rows are read afterwards.
        Client client{*connection, lossy.sandbox.folder()};
        EXPECT_TRUE(procedure(client)) << join(client.told, "\n");
        // Exactly one commit, so losing the first one covers the whole procedure.
        EXPECT_EQ(link.commits(), 1);
        EXPECT_EQ(written_rows(lossy.db), written_rows(reference.db));
    }
}

TEST(ALostCommit, ThatNeverReachedTheServerIsAFailureAndChangesNothing) {
    const Company lossy;
    // A raise since June was consolidated: a run that did get stored would write other balances,
    // so equal rows afterwards really mean that nothing was kept.
    lossy.db.execute("UPDATE HSL SET SALARIO = SALARIO + 100000");
    const auto before = written_rows(lossy.db);
    const LossyLink link{lossy.sandbox.address(), Loses::request, 1};
    const Finished finished =
        tarv_through(link, lossy.sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"});
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.out, "CESA SCEGN: no se consolidó, falló\n");
    EXPECT_THAT(finished.err, HasSubstr("el servidor deshizo la transacción"));
    EXPECT_EQ(written_rows(lossy.db), before);
}

TEST(ALostCommitAnswer, ThatCannotBeFoundOutIsSaidToBeUnknownWithHowToCheck) {
    const Company lossy;
    const LossyLink link{lossy.sandbox.address(), Loses::answer_for_good, 1};
    const Finished finished = tarv_through(link, lossy.sandbox, {"contabilizar", "--fecha", "2025-06-30"});
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.out, "Contabilización: no se sabe si se hizo\n");

    // The check that it names tells the truth: the posting is there.
    const std::size_t start = finished.err.find("pg_xact_status('");
    ASSERT_NE(start, std::string::npos) << finished.err;
    const std::string check = finished.err.substr(start, finished.err.find(')', start) + 1 - start);
    EXPECT_EQ(lossy.db.texts("SELECT " + check), std::vector<std::string>{"committed"});
    // The status alone would say only that some transaction was committed; the rows show that it
    // was the posting.
    EXPECT_TRUE(lossy.db.exists("SELECT 1 FROM MCN"));
}

TEST(AServerThatDoesNotAnswer, IsWaitedForAsItsLimitSaysAndACommitWithoutAnswerIsFoundOut) {
    // In both cases the wait lasts to the limit. At connecting, nothing has been done and the run
    // fails; at COMMIT, the program finds out afterwards that the work is stored and ends with
    // status 0.
    const struct {
        Loses loses;
        int espera;
        const char* notice;
        int status;
        // A pattern for the end of the error output, or null where the run has to succeed.
        const char* failure;
    } cases[] = {
        {Loses::everything, 5,
         "^Esperando a que el servidor 127\\.0\\.0\\.1:[0-9]+ conteste al conectar: 3 s; se deja de esperar a los 5 "
         "s\n",
         1, "no hay conexion: el servidor 127\\.0\\.0\\.1:[0-9]+ no contestó, y se dejó de esperar a los 5 s\n$"},
        // The server has committed, and the run ends as it would have.
        {Loses::answer_held, 10,
         "^Esperando a que el servidor conteste a COMMIT: 3 s; se deja de esperar a los 10 s\n$", 0, nullptr},
    };
    const std::vector<std::string> cesa = {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.notice);
        const Company reference, lossy;
        const Finished expected = tarv(reference.sandbox, cesa);
        const auto before = written_rows(lossy.db);
        // Written before the program starts, in the work folder where it looks for its limit.
        std::ofstream{lossy.sandbox.folder() / "VORTA.INI"} << "[BaseDeDatos]\nEspera = " << k.espera << "\n";
        const LossyLink link{lossy.sandbox.address(), k.loses, 1, 60s};
        std::vector<std::string> command = tarv_command(lossy.sandbox, cesa);
        command.at(2) = link.address();

        const auto start = std::chrono::steady_clock::now();
        Process run{command};
        // Watches for the first whole line of the error output, to learn when the notice came and
        // not just that it did. The 60 s keep a silent program from holding the test here for
        // ever.
        while (run.err_so_far().find('\n') == std::string::npos && std::chrono::steady_clock::now() - start < 60s)
            std::this_thread::sleep_for(20ms);
        const auto noticed = std::chrono::steady_clock::now() - start;
        const Finished finished = run.wait();
        const auto ended = std::chrono::steady_clock::now() - start;

        const std::chrono::seconds limit{k.espera};
        EXPECT_GE(noticed, 3s);
        // A notice that came only with the limit would tell the user nothing in time.
        EXPECT_LT(noticed, limit);
        EXPECT_THAT(finished.err, testing::ContainsRegex(k.notice));
        EXPECT_GE(ended, limit);
        // Five seconds of margin for starting up, finding out and ending; a wait begun over again
        // would overrun it.
        EXPECT_LT(ended, limit + 5s);
        EXPECT_EQ(finished.status, k.status) << finished.err;
        if (k.failure) {
            EXPECT_THAT(finished.err, testing::ContainsRegex(k.failure));
            EXPECT_EQ(written_rows(lossy.db), before);
        } else {
            EXPECT_EQ(finished.out, expected.out);
            EXPECT_EQ(written_rows(lossy.db), written_rows(reference.db));
        }
    }
}

}  // namespace
}  // namespace vorta
