#include "support/company.h"

namespace vorta {
namespace {

class Tarv : public testing::TestWithParam<sql::Engine> {
protected:
    void SetUp() override { ASSERT_EQ(tarv(sandbox, {"iniciar", "--ejemplo", "12"}).status, 0); }

    Sandbox sandbox{GetParam(), Sandbox::Reach::others_too};
};

INSTANTIATE_TEST_SUITE_P(BothEngines, Tarv, testing::ValuesIn(both_engines));

TEST_P(Tarv, ExitsWithTheStatusOfWhatHappened) {
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"consolidar", "--fecha", "2025-06-30"}, 0},
        {{"consolidar", "--solicitud", "20250602460857Por ConceptoCESA", "--clasifica", "ccosto=100..400"}, 0},
        {{"iniciar"}, 0},
        {{"anual", "--fecha", "2025-12-31", "--concepto", "CESA"}, 0},
        {{"anual", "--fecha", "2025-12-31", "--concepto", "CESA"}, 1},
        {{"iniciar", "--ejemplo", "3"}, 1},
        {{"consolidar", "--fecha", "2025-06-30", "--concepto", "NADA"}, 1},
        {{}, 2},
        {{"consolidar"}, 2},
        {{"consolidar", "--fecha", "2025-06-31"}, 2},
        {{"consolidar", "--fecha", "2025-06-30", "--concepto", "LARGO"}, 2},
        {{"consolidar", "--fecha", "2025-06-30", "--desde", "1"}, 2},
        {{"consolidar", "--fecha", "2025-06-30", "--clasifica", "1=1;--=A..B"}, 2},
    };
    for (const auto& c : cases) {
        const Finished finished = tarv(sandbox, c.arguments);
        EXPECT_EQ(finished.status, c.status) << join(c.arguments, " ") << '\n' << finished.err;
        if (c.status != 0) {
            EXPECT_NE(finished.err, "");
        }
    }
    EXPECT_EQ(sandbox.db().integer("SELECT COUNT(*) FROM EMP"), 12);
}

TEST_P(Tarv, NamesTheEmployeeInErrorAndCountsTheRest) {
    sandbox.db().execute("UPDATE EMP SET CLASE_NOM = '99' WHERE EMPLEADO = '0000001'");
    const Finished finished = tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA", "--desde",
                                             "0000001", "--hasta", "0000002"});
    EXPECT_EQ(finished.status, 3);
    // 178 days at 4,050,000 a month.
    EXPECT_EQ(finished.out, "CESA SCEGN: 3 filas, total 2002500, 1 empleados con error\n");
    EXPECT_THAT(finished.err, HasSubstr("Empleado sin Nomina Definida 0000001"));
}

TEST(TarvFiles, AUserNameCannotLeaveTheWorkFolderAndAMissingDatabaseIsNotCreated) {
    const Sandbox sandbox;
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {built_program("tarv"), "--db", sandbox.folder() / "x.db", "--usuario",
                                             "/../../a", "--trabajo", sandbox.folder()});
        return run_program(arguments).status;
    };
    EXPECT_EQ(run({"consolidar", "--fecha", "2025-06-30"}), 1);
    EXPECT_FALSE(exists(sandbox.folder() / "x.db"));
    EXPECT_EQ(run({"iniciar", "--ejemplo", "2"}), 0);
    EXPECT_EQ(run({"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"}), 0);
    EXPECT_TRUE(exists(sandbox.folder() / "Scegn_.._.._a.txt"));
}

}  // namespace
}  // namespace vorta
