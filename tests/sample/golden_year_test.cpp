// What the sample company stores and writes over the first half of 2025, kept as reviewed text in tests/sample/golden:
// each month consolidated for every concept and posted, as the headless host does it, then the concepts that a General
// run leaves out run on request, June traced, and an annual severance run at the end. A change that moves a stored
// figure, a line of the run log or of a listing fails here on both engines until `scripts/golden` writes the files
// again, so that the move shows as a diff in its commit. The rows leave out what `golden::stored` says: the clock's
// columns, the defaults, and the copies of the employee's own `EMP` columns that hold the employee's value.

#include <fmt/format.h>

#include "golden.h"

namespace vorta {
namespace {

using golden::hold, golden::Month, golden::moved, golden::stored;

/// What the concepts that the sample leaves out of a General run give when an accountant runs them on request: the
/// older severance concept by concept, the vacation days of one employee, and the two vacation listings that ask on the
/// screen. They share `CES` or `VAC` with the General run's policies, so each is run on what the month stored and what
/// it stored is shown and put back: it moves no figure of the months after it.
std::string on_request(sql::Database& db, const std::filesystem::path& folder, Date fecha) {
    const std::string first_active =
        sql::select_first<Emp>(db, " WHERE ESTADO = '' ORDER BY EMPLEADO").value().empleado;
    const struct {
        Launch launch;
        bool asks = false;  // On the screen.
    } requests[] = {
        {{.concepto = "CES1"}},       {{.concepto = "CES2"}},
        {{.concepto = "CES3"}},       {{.concepto = "CES4"}},
        {{.concepto = "CES5"}},       {{.concepto = "VAWE", .range = {{first_active, first_active}}}},
        {{.concepto = "VA01"}, true}, {{.concepto = "VA02"}, true},
    };
    std::string text;
    for (const auto& [launch, asks] : requests) {
        Month work{db, folder, fecha};
        const std::string rows = golden::set_aside(db, [&] {
            if (asks)
                work.ask(fecha, *launch.concepto);
            else
                work.run(fecha, launch);
        });
        text += fmt::format("=== {} a pedido\n", *launch.concepto) + work.written() + "== filas\n" + rows;
    }
    return text;
}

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
        const std::string general = work.written();
        // SCE05 and SVAWE read their trace switch as "Debug", SCE05 on the concept that `PCE` names. It is set for
        // June's runs on request alone, so that the count of variables that the other runs show stays as it was.
        if (month == 6)
            db.execute(
                "INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('CESA', 'Debug', '1'), "
                "('VAWE', 'Debug', '1')");
        hold(engine, fmt::format("year/{}.txt", fecha.iso().substr(0, 7)),
             general + on_request(db, sandbox.folder() / "trabajo", fecha));
        if (month == 6) db.execute("DELETE FROM CVR WHERE VARIABLE_ = 'Debug'");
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
