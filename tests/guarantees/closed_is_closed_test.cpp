#include <fstream>

#include "balances/import.h"
#include "launcher/menu.h"
#include "launcher/request.h"
#include "policies/vacation/simple_questions.h"
#include "support/sample_company.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

constexpr auto veteran = "0000004";  // Hired in 1986, with a vacation of every year since.

/// A desktop that asks SVA02 to bring the earlier years' vacation rows into line.
struct AskingScreen : ScriptedScreen, vacation::simple::Questions {
    std::optional<vacation::simple::Answers> ask_vacation_parameters(vacation::simple::Asker,
                                                                     const vacation::simple::Answers&) override {
        return vacation::simple::Answers{
            .f_consol = sample::month_end, .fch_ult_pag = sample::month_end, .anos_ant = true};
    }
};

/// June is consolidated in every concept that needs no screen, the older severance policies included, and one of the
/// veteran's vacation rows is wrong, so that SVA02 and SVAWE would correct it.
class ClosedIsClosed : public testing::TestWithParam<sql::Engine>, public SampleCompany {
protected:
    ClosedIsClosed() : SampleCompany{GetParam(), 12, Sandbox::Reach::others_too} {
        for (const Cpt& cpt : concepts()) {
            if (one_of(cpt.pol_consol, {"SVA01", "SVA02", "SVAWE"})) continue;
            EXPECT_TRUE(client->consolidate({.concepto = cpt.concepto})) << cpt.pol_consol;
        }
        db.execute({"UPDATE VAC SET DIAS_P = 14 WHERE EMPLEADO = ? AND ANO = 2020", veteran});
    }

    /// Closes June as the menu does, for every concept or for one.
    void close(const std::optional<std::string>& concepto = {}) {
        Context& ctx = client->ctx;
        ctx.tipo_csl = concepto ? "Por Concepto" : "Global";
        ctx.cpt_ecs = concepto.value_or("");
        ASSERT_GT(cierre(ctx), 0);
        ASSERT_THAT(offered_actions(ctx), testing::ElementsAre(MenuAction::informes));
    }

    /// Runs `tarv` with those arguments, and expects it to be refused because June is closed.
    void expect_refused(const std::vector<std::string>& arguments) {
        const Finished finished = tarv(sandbox, arguments);
        EXPECT_EQ(finished.status, 1) << join(arguments, " ") << '\n' << finished.out;
        EXPECT_THAT(finished.err, HasSubstr("La consolidacion del 30.06.2025 esta cerrada")) << join(arguments, " ");
    }

    static std::vector<std::string> on_june(const std::string& concepto) {
        return {"consolidar", "--fecha", "2025-06-30", "--concepto", concepto};
    }
};

INSTANTIATE_TEST_SUITE_P(BothEngines, ClosedIsClosed, testing::ValuesIn(both_engines));

TEST_P(ClosedIsClosed, AClosedDateRefusesEveryWriterOfSeveranceHistoryAndVacationsUnderAnyPeriod) {
    close();
    const std::vector<std::string> before = written_rows(db);

    for (const char* concepto : {"CES1", "CES2", "CES3", "CES4", "CES5"}) {
        expect_refused(on_june(concepto));
        expect_refused({"anual", "--fecha", "2025-06-30", "--concepto", concepto});
    }
    expect_refused({"anual", "--fecha", "2025-06-30", "--concepto", "CESA"});
    std::vector<std::string> one = on_june("VAWE");
    one.insert(one.end(), {"--desde", veteran, "--hasta", veteran});
    expect_refused(one);

    AskingScreen screen;
    client->ctx.screen = &screen;
    EXPECT_FALSE(client->consolidate({.concepto = "VA02"}));
    EXPECT_THAT(screen.messages, testing::Contains(HasSubstr("esta cerrada")));
    client->ctx.screen = nullptr;

    EXPECT_THAT(written_rows(db), testing::ContainerEq(before));
}

TEST_P(ClosedIsClosed, ClosingTheGeneralSeveranceFreezesTheHistoryThatTheOlderPoliciesShare) {
    close("CESA");
    const std::vector<std::string> before = written_rows(db);
    for (const char* concepto : {"CES1", "CES5"}) expect_refused(on_june(concepto));
    EXPECT_THAT(written_rows(db), testing::ContainerEq(before));

    // A concept that writes only its own balances is closed only by its own.
    EXPECT_EQ(tarv(sandbox, on_june("PRIM")).status, 0);
}

TEST_P(ClosedIsClosed, AnOlderPolicyForTheSeveranceConceptClosesItsHistoryWithTheDate) {
    db.execute("UPDATE PCE SET CPTO_CES_PAR = 'CES1'");
    close("PRIM");
    const std::vector<std::string> before = written_rows(db);
    expect_refused(on_june("CES1"));
    expect_refused({"anual", "--fecha", "2025-06-30", "--concepto", "CES1"});
    EXPECT_THAT(written_rows(db), testing::ContainerEq(before));
}

TEST_P(ClosedIsClosed, ClosingAnotherConceptLeavesTheSeveranceHistoryOpen) {
    close("PRIM");
    for (const char* concepto : {"CESA", "CES1", "CES5"})
        EXPECT_EQ(tarv(sandbox, on_june(concepto)).status, 0) << concepto;
    EXPECT_EQ(tarv(sandbox, {"anual", "--fecha", "2025-06-30", "--concepto", "CES1"}).status, 0);
}

TEST_P(ClosedIsClosed, AGlobalCloseClosesTheDateForEveryConceptWithRowsOrWithout) {
    db.execute("DELETE FROM ECS WHERE CONCEPTO <> 'VACA' AND ANO = '2025' AND MES = '06'");
    close();
    Context& ctx = client->ctx;
    ctx.tipo_csl = "Por Concepto";
    for (const char* concepto : {"VACA", "DIFE", "CESA"}) {
        ctx.cpt_ecs = concepto;
        EXPECT_THAT(offered_actions(ctx), testing::ElementsAre(MenuAction::informes)) << concepto;
    }
    const std::vector<std::string> before = written_rows(db);

    const Finished general = tarv(sandbox, {"consolidar", "--fecha", "2025-06-30"});
    EXPECT_EQ(general.status, 1);
    EXPECT_THAT(general.out, Not(HasSubstr(" filas"))) << general.out;
    for (const char* concepto : {"DIFE", "CES3"}) expect_refused(on_june(concepto));
    for (const char* concepto : {"CESA", "CES1"})
        expect_refused({"anual", "--fecha", "2025-06-30", "--concepto", concepto});

    // A line of opening balances for a concept without rows on the date.
    const balances::Import import{.arhc = sandbox.folder() / "saldos.txt", .separador2 = "."};
    std::ofstream{import.arhc, std::ios::binary} << padded("0000001", 20) << padded("202506DIFE30062025", 114)
                                                 << "0000018000500000\r\n";
    ScriptedScreen screen;
    ctx.screen = &screen;
    ctx.tipo_csl = "Global";
    const std::optional<balances::ImportTally> imported = balances::inicia_proceso(ctx, import);
    ctx.screen = nullptr;
    EXPECT_EQ(imported.value_or(balances::ImportTally{.added = -1}).added, 0);
    EXPECT_THAT(written_rows(db), testing::ContainerEq(before));
}

TEST_P(ClosedIsClosed, AnOlderDatabaseGetsWhereAGlobalCloseIsKeptAsItIsOpened) {
    db.execute("DROP TABLE CIERRE");
    EXPECT_EQ(tarv(sandbox, on_june("PRIM")).status, 0);
    close();
    expect_refused(on_june("DIFE"));
}

TEST_P(ClosedIsClosed, ARowIsOfTheDayItIsReadAsWhateverTheTextOfItsDate) {
    // Another program may write a date with a time of day; SQLite keeps it as it was written.
    const auto timed = [&](const std::string& concepto) {
        db.execute(
            {"UPDATE ECS SET F_CONS = '2025-06-30 00:00:00' WHERE CONCEPTO = ? AND F_CONS = '2025-06-30'", concepto});
    };
    const auto rows_of = [&](const std::string& concepto) {
        return db.integer({"SELECT COUNT(*) FROM ECS WHERE CONCEPTO = ? AND ANO = '2025' AND MES = '06'", concepto});
    };
    const std::int64_t prim = rows_of("PRIM");
    ASSERT_GT(prim, 0);
    timed("PRIM");
    EXPECT_EQ(tarv(sandbox, on_june("PRIM")).status, 0);
    EXPECT_EQ(rows_of("PRIM"), prim) << "a rerun replaces the rows that it finds on the day";

    ASSERT_TRUE(client->post());
    close("VACA");
    timed("VACA");
    const auto vacations_posted = [&] {
        return db.texts("SELECT CNSMCN || ' ' || VALOR FROM MCN WHERE CONCEPTO = 'VACA' ORDER BY CNSMCN");
    };
    const std::vector<std::string> before = written_rows(db), posted = vacations_posted();
    ASSERT_FALSE(posted.empty());
    expect_refused(on_june("VACA"));
    EXPECT_THAT(written_rows(db), testing::ContainerEq(before));
    // The posting of the date posts the other concepts, and leaves the lines of VACA as they were.
    db.execute("UPDATE ECS SET VLRAPRACT = VLRAPRACT + 1 WHERE F_CONS = '2025-06-30'");
    const Finished posting = tarv(sandbox, {"contabilizar", "--fecha", "2025-06-30"});
    EXPECT_EQ(posting.status, 0) << posting.err;
    EXPECT_THAT(posting.out, HasSubstr("Cerrada para VACA: sus líneas quedan como estaban"));
    EXPECT_EQ(vacations_posted(), posted);
}

}  // namespace
}  // namespace vorta
