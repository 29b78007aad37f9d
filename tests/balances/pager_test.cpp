/*
 * Checks reading balances page by page in each sort order: forwards from the start or a given key,
 * and backwards from the end. One test walks a whole table on both engines and compares it with a
 * plain sorted select; the other limits the pages to the date and concept chosen in the menu.
 */
#include "balances/pager.h"

#include "support/company.h"

namespace vorta::balances {
namespace {

using testing::ElementsAre;

std::vector<std::string> names(const std::vector<Line>& lines) {
    std::vector<std::string> shown;
    // The month is needed because fill() stores 31 May 2025 under periods 05 and 07, and such rows
    // could otherwise look alike.
    for (const Line& line : lines)
        shown.push_back(join({line.empleado, line.concepto, line.f_cons.iso(), line.mes}, " "));
    return shown;
}

/// Stretches of uneven lengths, and one date that is stored under two periods.
void fill(Company& company) {
    std::vector<Ecs> rows;
    // Numbers the 112 combinations; dropping multiples of 3 and 5 leaves 60 rows. The first
    // stretch keeps "", "1", "2" and "Ñ".
    int n = 0;
    for (const Slice& slice : {Slice::of(2024y / 12 / 31), Slice::of(2025y / 5 / 31), Slice::of(2025y / 6 / 30),
                               Slice{"2025", "07", 2025y / 5 / 31}})
        for (const char* concepto : {"", "CE", "CESA", "VACA"})
            for (const char* empleado : {"", "1", "10", "2", "A", "a", "Ñ"})
                if (++n % 3 != 0 && n % 5 != 0)
                    rows.push_back({{}, empleado, slice.ano, slice.mes, concepto, slice.f_cons});
    sql::insert_all(company.db, rows);
}

TEST(Pager, WalksBothWaysAsTheDatabaseWouldSort) {
    const std::pair<SortBy, std::string> orders[] = {
        {SortBy::empleado, ""}, {SortBy::fecha, "F_CONS, "}, {SortBy::concepto, "CONCEPTO, "}};
    for (const sql::Engine engine : both_engines) {
        Company company{engine};
        fill(company);
        for (const auto& [order, lead] : orders) {
            // The database's own order is the standard, so capitals and Ñ may fall wherever each
            // engine sorts them.
            const auto sorted =
                names(sql::select<Line>(company.db, " ORDER BY " + lead + "EMPLEADO, F_CONS, ANO, MES, CONCEPTO"));
            const Pager pager{company.db, {}, order};
            // Size 1 makes each row a page edge, and 100 is more than the 60 rows.
            for (const int size : {1, 7, 100}) {
                std::vector<Line> down, up;
                // after() runs once the page has been added, so down.back() is the last row seen;
                // before() works likewise from up.front().
                for (auto page = pager.from({}, size); !page.empty(); page = pager.after(down.back(), size)) {
                    ASSERT_LE(std::ssize(page), size);
                    down.insert(down.end(), page.begin(), page.end());
                }
                for (auto page = pager.last(size); !page.empty(); page = pager.before(up.front(), size))
                    up.insert(up.begin(), page.begin(), page.end());
                EXPECT_EQ(names(down), sorted) << lead << size;
                EXPECT_EQ(names(up), sorted) << lead << size;
            }
        }
    }
}

TEST(Pager, LocatesFromAValueWithinTheMenusDateAndConcept) {
    Company company;
    for (const Date date : {Date{2025y / 5 / 31}, Date{2025y / 6 / 30}})
        for (const char* concepto : {"CESA", "VACA"})
            for (const char* empleado : {"E1", "E3"}) company.carry(empleado, concepto, date, 100);
    Context& ctx = company.ctx;
    const auto query = [&](SortBy order, const Key& position) {
        return names(Pager{company.db, Selection::of_menu(ctx), order}.from(position, 10));
    };

    ctx.f_d = 2025y / 6 / 30;
    // There is no E2, so the page starts at the next code, E3.
    EXPECT_THAT(query(SortBy::empleado, {.empleado = "E2"}),
                ElementsAre("E3 CESA 2025-06-30 06", "E3 VACA 2025-06-30 06"));
    EXPECT_THAT(query(SortBy::concepto, {.concepto = "D"}),
                ElementsAre("E1 VACA 2025-06-30 06", "E3 VACA 2025-06-30 06"));
    // Lower case sorts after the capitals here, so nothing follows "e1".
    EXPECT_THAT(query(SortBy::empleado, {.empleado = "e1"}), ElementsAre());

    // Asking for one concept without naming it gives no rows rather than all of them, and so does
    // a missing date.
    ctx.tipo_csl = "Por Concepto";
    EXPECT_THAT(query(SortBy::fecha, {}), ElementsAre());
    ctx.cpt_ecs = "CESA";
    EXPECT_THAT(query(SortBy::fecha, {}), ElementsAre("E1 CESA 2025-06-30 06", "E3 CESA 2025-06-30 06"));
    ctx.f_d = {};
    EXPECT_THAT(query(SortBy::fecha, {}), ElementsAre());
}

}  // namespace
}  // namespace vorta::balances
