#include "support/company.h"

namespace vorta {
namespace {

using testing::Contains;
using testing::ElementsAre;

TEST(Database, KeepsAwkwardValuesAsTheyAreAndOrdersByByte) {
    const sql::List codes = {"'; DROP TABLE EMP; --", "A:B&C?", "Z\\\"{,}\t\n", "a", "Ñ"};
    for (const sql::Engine engine : both_engines) {
        const Sandbox sandbox{engine};
        sql::Database& db = sandbox.db();
        for (const std::string& code : codes) sql::insert<Hsl>(db, {{code, 1, {}, 0.1 + 0.2}});
        sql::insert<Hsl>(db, {{"other"}});

        const auto rows = sql::select<Hsl>(db, {" WHERE EMPLEADO IN (?) ORDER BY EMPLEADO", codes});
        ASSERT_EQ(rows.size(), codes.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].empleado, codes[i]);
        EXPECT_EQ(rows[0].salario, 0.1 + 0.2);
        EXPECT_FALSE(rows[0].f_aumento);
        EXPECT_FALSE(db.exists({"SELECT 1 FROM HSL WHERE EMPLEADO IN (?)", sql::List{}}));
        // However long a list, each value keeps its place among the others.
        for (std::size_t n = 1; n <= 3; ++n) {
            const sql::List some(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_EQ(db.integer({"SELECT COUNT(*) FROM HSL WHERE EMPLEADO IN (?)", some}), n);
            EXPECT_EQ(db.integer({"SELECT COUNT(*) FROM HSL WHERE EMPLEADO IN (?) AND CNSHSL = ? AND EMPLEADO IN (?)",
                                  some, std::int64_t{1}, sql::List{some.back(), "other"}}),
                      1);
        }
    }
}

TEST(Database, AFailedInsertUndoesItsTransactionAndLeavesTheConnectionUsable) {
    for (const sql::Engine engine : both_engines) {
        const Sandbox sandbox{engine};
        sql::Database& db = sandbox.db();
        const auto add_twice = [&] {
            sql::Transaction transaction{db, sql::Lock::shared};
            sql::insert<Esso>(db, {{"2024"}, {"2025"}, {"2025"}});
            transaction.commit();
        };
        EXPECT_THROW(add_twice(), sql::Error);
        EXPECT_EQ(db.integer("SELECT COUNT(*) FROM ESSO"), 0);
    }
}

TEST(Database, FindsTheRowsOfADayByTheirKeyWhateverTheTextOfTheirDate) {
    for (const sql::Engine engine : both_engines) {
        const Sandbox sandbox{engine};
        sql::Database& db = sandbox.db();
        // Another program may write a date with a time of day; SQLite keeps it as it was written.
        db.execute(
            "INSERT INTO ECS (ANO, MES, F_CONS, CONCEPTO, EMPLEADO) VALUES ('2025', '06', '2025-06-30', 'CESA', 'E1'), "
            "('2025', '06', '2025-06-30 00:00:00', 'CESA', 'E2'), ('2025', '06', '2025-06-30T08:15:00', 'CESA', 'E3'), "
            "('2025', '06', '2025-06-30', 'PRIM', 'E4'), ('2025', '06', '2025-06-29 23:59:59', 'CESA', 'E5'), "
            "('2025', '06', '2025-07-01', 'CESA', 'E6'), ('2025', '07', '2025-06-30', 'CESA', 'E7')");
        const sql::Statement june = Slice{"2025", "06", Date{2025, 6, 30}}.condition("CESA");
        EXPECT_THAT(db.texts("SELECT EMPLEADO FROM ECS WHERE " + june + " ORDER BY EMPLEADO"),
                    ElementsAre("E1", "E2", "E3"));
        if (engine != sql::Engine::sqlite) continue;

        // A run reads a concept's rows of a day a batch of employees at a time: each read must seek to its batch
        // rather than walk every row of the day.
        std::vector<std::string> plan;
        db.query(
            "EXPLAIN QUERY PLAN SELECT EMPLEADO FROM ECS WHERE " + june + " AND ECS.EMPLEADO BETWEEN 'E1' AND 'E2'",
            [&](const sql::Row& row) { plan.emplace_back(row.text(3)); });
        EXPECT_THAT(plan, Contains(HasSubstr("F_CONS=? AND CONCEPTO=? AND EMPLEADO>? AND EMPLEADO<?")))
            << join(plan, "\n");
    }
}

TEST(Database, NeverShowsAPassword) {
    for (const char* address : {"postgresql://ana:s3cret@%2Fnowhere/db", "postgresql://ana:s3cret%zz@host/db"}) {
        try {
            sql::open(address);
            ADD_FAILURE() << address;
        } catch (const sql::Error& error) {
            EXPECT_THAT(error.what(), Not(HasSubstr("s3cret")));
        }
    }
}

}  // namespace
}  // namespace vorta
