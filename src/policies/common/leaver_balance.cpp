#include "policies/common/leaver_balance.h"

#include <algorithm>
#include <map>
#include <optional>

namespace vorta {
namespace {

/// What a stored row holds and says was paid in its period.
struct Shown {
    std::string empleado;
    Date f_cons;
    double vlrsldact = 0, vlrpagact = 0;
    VORTA_RECORD("ECS", empleado, f_cons, vlrsldact, vlrpagact)
};

/// How far back the balance carried in is sought: a leaver without a row in the year before leaving carries none.
constexpr int months_carried = 12;

}  // namespace

void count_leaver_once(Employee& e, Ecs& row, std::string_view grouping, bool month_by_month) {
    const Date left_on = e.emp.f_retiro;
    if (!left_on || left_on.first_of_month() > row.f_cons) return;
    const Date leaving_month = left_on.first_of_month();
    const Date this_month = row.f_cons.first_of_month();

    // Of two rows of one month, the later one is the month's.
    std::map<int, Shown> by_month;
    for (const Shown& stored :
         e.balances<Shown>(row.concepto, {leaving_month.plus_months(-months_carried), this_month - 1}))
        by_month[stored.f_cons.year_month()] = stored;
    double previous = 0, shown_before = 0;
    bool closed = false;
    std::optional<Date> opened;  // The month of the first row since the month of leaving.
    for (const auto& [month, stored] : by_month) {
        previous = stored.vlrsldact;
        if (stored.f_cons < leaving_month) continue;
        shown_before += stored.vlrpagact;
        closed = stored.vlrsldact == 0;
        if (!opened) opened = stored.f_cons.first_of_month();
    }

    // Rows that follow the leaver from the month of leaving, or the month after, count all that was paid since then.
    // Rows that start later find the leaver settled elsewhere, and count the payroll from their first month on.
    const bool leaving_this_month = this_month == leaving_month;
    const Date from = opened.value_or(this_month);
    const bool from_leaving = from <= leaving_month.plus_months(1);
    const double recorded = grouping.empty() ? 0 : e.drumo.o_baseld(e.emp, left_on, grouping);
    const double settled = from_leaving ? recorded : 0;
    const double in_payroll =
        grouping.empty() ? 0 : e.drumo.o_salpro(e.emp, grouping, from_leaving ? leaving_month : from, row.f_cons);
    const double found = std::max(settled, in_payroll);
    // Without a payment found, what the policy shows as paid in the month of leaving stands for it: the settlement
    // or the previous balance. Month by month, the balance waits for the payment instead.
    const double shown_by_policy = leaving_this_month && !month_by_month ? row.vlrpagact : 0;
    const double known = std::max({found > 0 ? found : shown_by_policy, shown_before});
    const double paid = known - shown_before;
    // The final settlement leaves nothing owed, even one paid before the rows began.
    const double waiting = row.vlrsldact > 0 || !month_by_month ? row.vlrsldact : previous;
    const double balance = closed || known > 0 || recorded > 0 ? 0 : waiting;
    e.trace(" Retirado una vez Empleado ", e.emp.empleado, " concepto ", row.concepto, " Liquidacion ", settled,
            " Nomina desde el retiro ", in_payroll, " Fila ", row.vlrpagact, " Ya mostrado ", shown_before,
            " Saldo anterior ", previous, " Pagado ", paid, " Saldo ", balance);
    row.vlrsldant = previous;
    row.vlrpagact = paid;
    row.vlrsldact = balance;
    row.vlrapract = balance - previous + paid;
}

}  // namespace vorta
