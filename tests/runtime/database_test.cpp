#include "support/company.h"

namespace vorta {
namespace {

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
