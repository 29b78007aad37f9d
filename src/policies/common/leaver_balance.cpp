#include "policies/common/leaver_balance.h"

#include <map>

#include "policies/common/policy_run.h"
#include "runtime/number.h"

namespace vorta {
namespace {

double rounded(double value, std::optional<int> decimals) { return decimals ? round_to(value, *decimals) : value; }

}  // namespace

bool counted_once(Employee& e, const std::string& concepto, const LeaverSource& source, LeaverRow row) {
    const Emp& emp = e.emp;
    const Date f_cons = e.run.f_cierre, this_month = f_cons.first_of_month();
    if (!emp.f_retiro || emp.f_retiro.first_of_month() > f_cons) return false;
    const Date leaving_month = emp.f_retiro.first_of_month();

    // Of two rows of one month, the later one is the month's.
    std::map<int, PaidBalance> by_month;
    for (const PaidBalance& stored : e.balances<PaidBalance>(concepto, {leaving_month, this_month - 1}))
        by_month[stored.f_cons.year_month()] = stored;
    double previous = 0, shown = 0;
    std::optional<Date> first;  // The month of the first row since the month of leaving.
    for (const auto& [month, stored] : by_month) {
        shown += stored.vlrpagact;
        if (!first) first = stored.f_cons.first_of_month();
    }
    if (!by_month.empty())
        previous = by_month.rbegin()->second.vlrsldact;
    else if (const std::optional<PaidBalance> last = e.latest_balance<PaidBalance>(concepto, leaving_month))
        previous = last->vlrsldact;

    const Date from = first.value_or(this_month);  // Where the rows since leaving begin, this month if none.
    const bool late = from > leaving_month.plus_months(1);
    // A paid settlement is final: what it has no line for, it owes nothing of.
    const bool recorded = e.drumo.settled(emp, emp.f_retiro);
    const double settled =
        recorded && !source.settlement.empty() ? e.drumo.o_baseld(emp, emp.f_retiro, source.settlement) : 0;
    const double in_payroll =
        source.payroll.empty() ? 0 : e.drumo.o_salpro(emp, source.payroll, late ? from : leaving_month, f_cons);

    // What the letter's source knows paid since the month of leaving. Month by month a settlement is paid as the
    // payroll pays it; rows that begin late count the payroll alone.
    const bool month_by_month = source.month_by_month;
    double known = in_payroll;
    if (!late && (source.by_payroll || !month_by_month)) {
        const bool own_knows = source.by_payroll ? in_payroll != 0 : recorded;
        if (!source.by_payroll) known = settled;
        if (!own_knows && source.other_stands_in) known = source.by_payroll ? settled : in_payroll;
    }
    if (known == 0 && !recorded && !first && this_month == leaving_month && !month_by_month) known = row.vlrpagact;
    const double paid = rounded(std::max(known, shown) - shown, source.decimals);
    known = shown + paid;

    double balance = 0;
    if (month_by_month)
        balance = recorded ? (late ? 0 : std::max(settled - known, 0.0)) : std::max(previous - paid, 0.0);
    else if (!(first && previous == 0) && known <= 0 && !recorded)
        balance = row.vlrsldact;
    balance = rounded(balance, source.decimals);
    e.trace(" Retirado una vez Empleado ", emp.empleado, " concepto ", concepto, " Liquidacion ", settled,
            " Nomina desde el retiro ", in_payroll, " Ya mostrado ", shown, " Saldo anterior ", previous, " Pagado ",
            paid, " Saldo ", balance);
    if (month_by_month && balance > 0 && source.found_later.empty())
        e.run.log_once(concat("Concepto ", concepto, ": con Pmc:ConsolidadoMes M y sin Pmc:Agrup_Cpt_Pag ningun mes ",
                              "siguiente encuentra el pago de un retirado, y su saldo pendiente no se cierra"));
    row.vlrsldant = previous;
    row.vlrapract = balance - previous + paid;
    row.vlrpagact = paid;
    row.vlrsldact = balance;
    return true;
}

void note_earlier_settlement(Employee& e, const std::string& concepto, std::string_view grouping, bool ver_emr) {
    // The rule's copy of a re-hire holds no leaving date: the stored row tells of the earlier period.
    const Emp& emp = e.stored;
    const Date f_cierre = e.run.f_cierre;
    if (ver_emr || grouping.empty() || !emp.left_an_earlier_period() ||
        !Period{f_cierre.first_of_month(), f_cierre}.holds(emp.f_retiro))
        return;
    if (e.drumo.o_baseld(emp, emp.f_retiro, grouping) != 0)
        e.log(" Empleado ", emp.empleado, " concepto ", concepto,
              ": no se cuenta la liquidacion de su periodo anterior,", " del ", emp.f_retiro.d6(),
              ", porque Pmc:VerEMR no es S");
}

}  // namespace vorta
