#pragma once

// Pages of `ECS` in any of three orders. The table has no index for them, since every index would slow every run:
// a page is merged from one short seek in each stretch that can contribute to it, however many rows there are.

#include "balances/key.h"
#include "frame/context.h"

namespace vorta::balances {

/// What a list shows of a balance.
struct Line : Key {
    double vlrsldant = 0, prdsldant = 0, vlrapract = 0, prdapract = 0;
    double vlrsldact = 0, prdsldact = 0, vlrcontt = 0, prdcontt = 0;
    VORTA_RECORD("ECS", empleado, ano, mes, concepto, f_cons, vlrsldant, prdsldant, vlrapract, prdapract, vlrsldact,
                 prdsldact, vlrcontt, prdcontt)
};

/// What comes first. The employee, the date, the period and the concept follow, in that order.
enum class SortBy { empleado, fecha, concepto };

/// Which rows are listed; all of them by default.
struct Selection {
    std::optional<Date> f_cons;
    std::optional<std::string> concepto;

    /// Those of the query: the menu's date and, under "Por Concepto", its concept.
    static Selection of_menu(const Context& ctx);
};

/// Knows the stretches that there were when it was made: make another after a change.
class Pager {
public:
    Pager(sql::Database& db, const Selection& selection, SortBy order);

    /// Up to `count` lines, in list order. A position need not be a row: a key with only the order's first field
    /// locates the rows from that value on, and the blank key is the start of the list.
    std::vector<Line> from(const Key& position, int count) const;
    std::vector<Line> after(const Key& position, int count) const;
    std::vector<Line> before(const Key& position, int count) const;
    std::vector<Line> last(int count) const;

private:
    struct Walk;

    std::vector<Line> page(const Walk& walk) const;

    sql::Database* db_;
    SortBy order_;
    std::vector<Stretch> stretches_;  ///< By what comes first.
};

}  // namespace vorta::balances
