// What the sample company stores and writes over the first half of 2025, kept as reviewed text in tests/sample/golden:
// each month consolidated for every concept and posted, as the headless host does it, June traced, and an annual
// severance run at the end. A change that moves a stored figure, a line of the run log or of a listing fails here
// on both engines until `scripts/golden` writes the files again, so that the move shows as a diff in its commit.

#include <fmt/format.h>

#include "golden.h"

namespace vorta {
namespace {

using golden::hold, golden::Month, golden::moved, golden::stored;

class GoldenYear : public testing::TestWithParam<sql::Engine> {};

TEST_P(GoldenYear, TheSampleCompanysHalfYearIsWhatItWasReviewedToBe) {
    const sql::Engine engine = GetParam();
    Sandbox sandbox{engine};
    sql::Database& db = sandbox.db();
    sample::create_company(db, Sandbox::user, 30);

    for (int month = 1; month <= 6; ++month) {
        const Date fecha = Date{2025, month, 1}.last_of_month();
        SCOPED_TRACE(fecha.iso());
        if (month == 6)
            db.execute(
                "INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) SELECT CONCEPTO, 'Pmc:Debug', '1' FROM CPT "
                "WHERE POL_CONSOL <> ''");
        Month work{db, sandbox.folder() / "trabajo", fecha};
        work.consolidate(fecha);
        work.post(fecha);
        hold(engine, fmt::format("year/{}.txt", fecha.iso().substr(0, 7)), work.written());
    }
    const std::string year = stored(db);
    hold(engine, "year/rows.txt", year);

    // The annual run moves the last annual consolidation, so it comes after the year's rows are kept.
    Month annual{db, sandbox.folder() / "trabajo", sample::month_end};
    annual.consolidate_year(sample::month_end, "CESA");
    hold(engine, "year/annual.txt", annual.written());
    hold(engine, "year/annual.rows.txt", moved(year, stored(db)));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, GoldenYear, testing::ValuesIn(both_engines));

}  // namespace
}  // namespace vorta
