// The answer to a COMMIT can be lost with the connection, after the server has stored everything. Neither the user
// nor the tables may then be told the opposite of what happened.

#include <fstream>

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
    Company() : SampleCompany{sql::Engine::postgresql, 12} { EXPECT_EQ(tarv(sandbox, june).status, 0); }
};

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
            const LossyLink counting{reference.sandbox.address()};
            expected = tarv_through(counting, reference.sandbox, arguments);
            commits = counting.commits();
        }
        ASSERT_EQ(expected.status, 0) << expected.err;
        ASSERT_GT(commits, 0);

        // Each of its commits in turn loses its answer, on a company that has not had it done yet.
        for (int doomed = 1; doomed <= commits; ++doomed) {
            SCOPED_TRACE(doomed);
            const Company lossy;
            const LossyLink link{lossy.sandbox.address(), Loses::answer, doomed};
            const Finished finished = tarv_through(link, lossy.sandbox, arguments);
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
        std::ofstream{import.arhc} << padded("0000001", 20) << padded("202506CESA30062025", 114)
                                   << "0000018000500000\r\n";
        ScriptedScreen screen;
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
        Client client{*connection, lossy.sandbox.folder()};
        EXPECT_TRUE(procedure(client)) << join(client.told, "\n");
        EXPECT_EQ(link.commits(), 1);
        EXPECT_EQ(written_rows(lossy.db), written_rows(reference.db));
    }
}

TEST(ALostCommit, ThatNeverReachedTheServerIsAFailureAndChangesNothing) {
    const Company lossy;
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
    EXPECT_TRUE(lossy.db.exists("SELECT 1 FROM MCN"));
}

}  // namespace
}  // namespace vorta
