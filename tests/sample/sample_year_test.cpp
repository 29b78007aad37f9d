// The sample company from May to its year's end: every concept each month, traced, its postings and the annual
// severance, on both engines. The two must store the same rows, and trace and list the same, at every step.

#include "golden.h"
#include "launcher/dispatcher.h"
#include "support/sample_company.h"

namespace vorta {
namespace {

using golden::Desk;
using golden::exact;

class Book {
public:
    explicit Book(sql::Engine engine) : company_{engine, 60} {
        company_.client->ctx.screen = &desk_;
        company_.db.execute("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) SELECT CONCEPTO, 'Pmc:Debug', '1' FROM CPT");
    }

    void consolidate_month(Date month_end) {
        Context& ctx = company_.client->ctx;
        ctx.ano_a = month_end.ano();
        ctx.mes_m = month_end.mes();
        ctx.f_d = month_end;
        for (const Cpt& cpt : company_.concepts()) {
            Launch launch{.concepto = cpt.concepto};
            if (cpt.pol_consol == "SVAWE") launch.range = {{first_active_, first_active_}};
            EXPECT_FALSE(consolidar(ctx, launch).failed()) << cpt.pol_consol << ' ' << month_end.iso();
            note(cpt.concepto + ' ' + month_end.iso());
        }
        EXPECT_TRUE(company_.client->post()) << month_end.iso();
    }

    /// Only the first annual run of a date moves the last annual consolidation; the others are refused.
    void consolidate_year(Date year_end, const std::string& politica) {
        Context& ctx = company_.client->ctx;
        ctx.ano_a = year_end.ano();
        ctx.mes_m = year_end.mes();
        ctx.f_d = year_end;
        for (const Cpt& cpt : company_.concepts()) {
            if (cpt.pol_consol != politica) continue;
            EXPECT_FALSE(consolidar(ctx, {.concepto = cpt.concepto, .anual = true}).failed());
            note(cpt.concepto + " anual");
        }
    }

    std::vector<std::string> rows() const { return written_rows(company_.db); }
    /// The run log and the pages of every run so far.
    const std::string& shown() const { return shown_; }

private:
    void note(const std::string& run) {
        Context& ctx = company_.client->ctx;
        ctx.log.flush();
        shown_ += "== " + run + '\n' + read_file(ctx.log.path());
        for (const listing::Document& document : std::exchange(desk_.reports, {}))
            for (const listing::Row& row : document.rows) {
                for (const listing::Cell& cell : row.cells) shown_ += exact(cell) + '|';
                shown_ += '\n';
            }
    }

    std::string shown_;
    SampleCompany company_;
    Desk desk_;
    std::string first_active_ =
        sql::select_first<Emp>(company_.db, " WHERE ESTADO = '' ORDER BY EMPLEADO").value().empleado;
};

TEST(SampleYear, StoresTheSameRowsOnBothEngines) {
    Book on_sqlite{sql::Engine::sqlite}, on_postgresql{sql::Engine::postgresql};
    for (const Date month_end : {Date{2025, 5, 31}, Date{2025, 6, 30}, Date{2025, 7, 31}, Date{2025, 12, 31}}) {
        SCOPED_TRACE(month_end.iso());
        on_sqlite.consolidate_month(month_end);
        on_postgresql.consolidate_month(month_end);
        ASSERT_THAT(on_sqlite.rows(), testing::ContainerEq(on_postgresql.rows()));
    }
    on_sqlite.consolidate_year(Date{2025, 12, 31}, "SCEGN");
    on_postgresql.consolidate_year(Date{2025, 12, 31}, "SCEGN");
    const std::vector<std::string> rows = on_sqlite.rows();
    EXPECT_THAT(rows, testing::ContainerEq(on_postgresql.rows()));
    EXPECT_GT(rows.size(), 60u * 4);
    EXPECT_EQ(on_sqlite.shown(), on_postgresql.shown());
    keep_text("shown", on_sqlite.shown());
}

}  // namespace
}  // namespace vorta
