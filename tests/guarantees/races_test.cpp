/*
 * Interleaves two procedures on one company and requires the rows that the same two leave when run
 * in turn. A hook on the first client's database starts the second, on its own thread and
 * connection, just before the first commits; whether it ends within its patience tells whether it
 * had to wait. One test takes pairs of procedures on both engines, the other takes separate
 * employee ranges on PostgreSQL.
 */
#include <future>

#include "launcher/menu.h"
#include "support/sample_company.h"

namespace vorta {
namespace {

using Action = std::function<bool(Client&)>;

const Action run = [](Client& client) { return client.consolidate({.concepto = "CESA"}); };
const Action annual = [](Client& client) { return client.consolidate({.concepto = "CESA", .anual = true}); };
const Action post = [](Client& client) { return client.post(); };
const Action close = [](Client& client) { return cierre(client.ctx) > 0; };

struct Race {
    bool first_succeeded = false, second_succeeded = false;
    bool second_waited = false;
};

/// Starts `second`, on a connection of its own, when `first` is about to commit, and gives it `patience` to finish.
Race race(SampleCompany& company, const Action& first, const Action& second,
          std::chrono::milliseconds patience = 500ms) {
    const auto connection = sql::open(company.sandbox.address());
    create_directories(company.sandbox.folder() / "rival");
    Client rival{*connection, company.sandbox.folder() / "rival"};

    Race result;
    std::future<bool> rivals_outcome;
    // Called before a statement of the first client is sent. At COMMIT its changes are made and
    // its locks still held, which is when a rival meets them.
    company.client->db.before = [&](const std::string& text) {
        if (text != "COMMIT") return;
        rivals_outcome = std::async(std::launch::async, second, std::ref(rival));
        // Running out of patience counts as having waited. The rival keeps running, and returning
        // from here lets the first commit and release it.
        result.second_waited = rivals_outcome.wait_for(patience) == std::future_status::timeout;
    };
    result.first_succeeded = first(*company.client);
    company.client->db.before = nullptr;
    // Blocks until the rival ends. The first must have reached a COMMIT, for otherwise no rival
    // was started and the future is empty.
    result.second_succeeded = rivals_outcome.get();
    return result;
}

class Races : public testing::TestWithParam<sql::Engine> {};

INSTANTIATE_TEST_SUITE_P(BothEngines, Races, testing::ValuesIn(both_engines));

TEST_P(Races, EndAsIfOneHadComeAfterTheOther) {
    const struct {
        const char* name;
        Action first, second;
        bool second_succeeds;
    } cases[] = {
        {"two runs", run, run, true},
        {"two postings", post, post, true},
        {"run, close", run, close, true},
        {"close, run", close, run, false},
        {"close, posting", close, post, false},
        {"run, posting", run, post, true},
        {"two annual runs", annual, annual, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SampleCompany racing{GetParam(), 12, Sandbox::Reach::others_too}, in_turn{GetParam(), 12};
        for (SampleCompany* company : {&racing, &in_turn}) {
            ASSERT_TRUE(run(*company->client));
            // The raise gives a second run something new to write, so the order of run, posting
            // and closing shows in the rows.
            company->db.execute("UPDATE HSL SET SALARIO = SALARIO + 100000");
        }
        c.first(*in_turn.client);
        c.second(*in_turn.client);

        const Race result = race(racing, c.first, c.second);
        EXPECT_TRUE(result.first_succeeded);
        EXPECT_TRUE(result.second_waited);
        EXPECT_EQ(result.second_succeeded, c.second_succeeds);
        EXPECT_EQ(written_rows(racing.db), written_rows(in_turn.db));
    }
}

TEST(RunsOverDifferentEmployees, DoNotWaitForEachOtherOnPostgreSql) {
    const auto over = [](const char* first, const char* last) -> Action {
        return [=](Client& client) { return client.consolidate({.concepto = "CESA", .range = {{first, last}}}); };
    };
    SampleCompany racing{sql::Engine::postgresql, 12}, alone{sql::Engine::postgresql, 12};
    ASSERT_TRUE(run(*alone.client));
    // The long patience costs nothing when all is well, as the wait ends with the rival; only a
    // blocked one would use it up.
    const Race result = race(racing, over("0000001", "0000006"), over("0000007", "0000012"), 60s);
    EXPECT_FALSE(result.second_waited);
    EXPECT_EQ(written_rows(racing.db), written_rows(alone.db));
}

}  // namespace
}  // namespace vorta
