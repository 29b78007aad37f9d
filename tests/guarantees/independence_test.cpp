/*
 * Checks that the rows a policy writes for an employee depend on that employee alone. The fixture
 * consolidates a company of fifty in one go and keeps its rows as the expectation; its tests
 * consolidate a second company another way, one by one, in reverse or with tracing, and compare
 * the rows. The last test stands apart and counts statements over 2001 employees.
 */
#include <fmt/format.h>

#include "support/sample_company.h"

namespace vorta {
namespace {

constexpr int staff = 50;  // One of every kind that the sample company has.

std::string code(int number) { return fmt::format("{:07}", number); }

/// All but the two policies that need a window to ask their questions.
void run_every_concept(SampleCompany& company, const std::optional<Scope::Range>& range = {}) {
    for (const Cpt& cpt : company.concepts()) {
        if (one_of(cpt.pol_consol, {"SVA01", "SVA02"}) || (cpt.pol_consol == "SVAWE" && range)) continue;
        ASSERT_TRUE(company.client->consolidate({.concepto = cpt.concepto, .range = range})) << cpt.pol_consol;
    }
}

/// Gives the first employee the last code, and so on; done twice, it changes nothing.
void reverse_codes(sql::Database& db) {
    for (const std::string table :
         {"EMP", "EMR", "EMV", "EMSP", "HSL", "ACU", "APE", "VAC", "LQE", "ASE", "OGR", "ECS", "CES"}) {
        // Two updates, because a single one could give a row a code that another row still holds;
        // the x keeps new codes apart from old ones until all have moved. Of fifty, 0000001
        // becomes x0000050 and then 0000050.
        db.execute(fmt::format("UPDATE {} SET EMPLEADO = printf('x%07d', {} - EMPLEADO)", table, staff + 1));
        db.execute("UPDATE " + table + " SET EMPLEADO = SUBSTR(EMPLEADO, 2)");
    }
}

class Independence : public testing::Test {
protected:
    Independence() {
        run_every_concept(together);
        expected = written_rows(together.db);
    }

    SampleCompany together{sql::Engine::sqlite, staff};
    std::vector<std::string> expected;
};

TEST_F(Independence, EveryPolicyGivesTheSameRowsToAnEmployeeAlone) {
    SampleCompany alone{sql::Engine::sqlite, staff};
    // First and last code are equal, so each pass takes one employee.
    for (int number = 1; number <= staff; ++number) run_every_concept(alone, {{code(number), code(number)}});
    EXPECT_THAT(written_rows(alone.db), testing::ContainerEq(expected));
}

TEST_F(Independence, EveryPolicyGivesTheSameRowsInReverseOrder) {
    SampleCompany reversed{sql::Engine::sqlite, staff};
    reverse_codes(reversed.db);
    run_every_concept(reversed);
    // Puts the codes back on the rows just written, or none would compare equal.
    reverse_codes(reversed.db);
    EXPECT_THAT(written_rows(reversed.db), testing::ContainerEq(expected));
}

TEST_F(Independence, EveryPolicyGivesTheSameRowsWhileTracing) {
    SampleCompany traced{sql::Engine::sqlite, staff};
    for (const char* name : {"Pmc:Debug", "Debug", "DebugAll"})
        traced.db.execute({"INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) SELECT CONCEPTO, ?, '2' FROM CPT", name});
    run_every_concept(traced);
    EXPECT_THAT(written_rows(traced.db), testing::ContainerEq(expected));
}

TEST(Batches, CostAFewStatementsEachAndLoseNobodyAtTheirEdges) {
    // Batches read at most 1000 employees, so 2001 fills two and leaves one person for a third.
    SampleCompany company{sql::Engine::sqlite, 2001};
    for (const Cpt& cpt : company.concepts()) {
        if (one_of(cpt.pol_consol, {"SVA01", "SVA02"})) continue;
        company.client->db.statements = 0;
        ASSERT_TRUE(company.client->consolidate({.concepto = cpt.concepto})) << cpt.pol_consol;
        EXPECT_LT(company.client->db.statements, 100) << cpt.pol_consol;
    }
    // Of every fifty, one has an integral salary and two left before June.
    EXPECT_EQ(company.db.integer("SELECT COUNT(*) FROM ECS WHERE CONCEPTO = 'CESA' AND MES = '06'"), 2001 - 120);
}

}  // namespace
}  // namespace vorta
