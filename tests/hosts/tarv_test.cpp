#include "launcher/install.h"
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

TEST_P(Tarv, AServiceThatNoTableCoversIsTracedAndIsNoError) {
    // The indemnity tables start at a year of service, and neither seniority bonus names its table.
    sandbox.db().execute("DELETE FROM TAG WHERE CLASE_ANTG IN ('IL', 'IA') AND LIMITE_INF = 0");
    sandbox.db().execute("UPDATE CVR SET DATO = '' WHERE VARIABLE_ = 'TablaAntg'");
    sandbox.db().execute(
        "INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('INDM', 'Pmc:Debug', '1'), "
        "('PANT', 'Pmc:Debug', '1'), ('PANV', 'Pmc:Debug', '1')");
    const Finished finished = tarv(sandbox, {"consolidar", "--fecha", "2025-06-30"});
    EXPECT_EQ(finished.status, 0) << finished.out << finished.err;
    EXPECT_THAT(finished.out, HasSubstr("PANT SPRAN: 0 filas, total 0, 0 empleados con error\n"));
    EXPECT_THAT(finished.out, HasSubstr("PANV SPRV1: 0 filas, total 0, 0 empleados con error\n"));
    EXPECT_THAT(finished.out,
                testing::ContainsRegex("INDM SINDM: [0-9]+ filas, total [0-9.]+, 0 empleados con error\n"));
    const std::string log = read_file(sandbox.folder() / "RRU.txt");
    EXPECT_THAT(log, HasSubstr(" No Liquidado por No encontrado en Tabla "));
    EXPECT_THAT(log, HasSubstr(" No liquidado por Tabla de Antiguedad "));
}

TEST_P(Tarv, ARefusedUserLeavesTheRunLogAsItWas) {
    const std::filesystem::path log = sandbox.folder() / "RRU.txt";
    const std::vector<std::string> commands[] = {
        {"consolidar", "--fecha", "2025-06-30"},
        {"consolidar", "--solicitud", "2025xx"},  // Not even read.
        {"anual", "--fecha", "2025-12-31", "--concepto", "CESA"},
        {"contabilizar", "--fecha", "2025-06-30"},
    };
    for (const char* refusal : {"UPDATE DER SET A_ADI = 0, A_MOD = 0, A_BOR = 0", "DELETE FROM DER"}) {
        iniciar(sandbox.db(), Sandbox::user);
        ASSERT_EQ(tarv(sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"}).status, 0);
        const std::string before = read_file(log);
        ASSERT_THAT(before, HasSubstr("TERMINO DE EJECUTAR SCEGN"));
        sandbox.db().execute(refusal);

        for (const auto& command : commands) {
            const Finished finished = tarv(sandbox, command);
            EXPECT_EQ(finished.status, 1) << refusal << '\n' << join(command, " ");
            EXPECT_THAT(finished.err, HasSubstr("no tiene permiso para ejecutar"));
            EXPECT_EQ(read_file(log), before) << refusal << '\n' << join(command, " ");
        }
        std::filesystem::remove(log);
        EXPECT_EQ(tarv(sandbox, commands[0]).status, 1);
        EXPECT_FALSE(exists(log)) << refusal;
    }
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
