#include "policies/common/leaver_balance.h"

#include <map>

#include "policies/common/policy_run.h"
#include "runtime/number.h"

namespace vorta {
namespace {

/// What a stored row holds and says was paid in its period.
struct Shown {
    std::string empleado;
    Date f_cons;
    double vlrsldact = 0, vlrpagact = 0;
    VORTA_RECORD("ECS", empleado, f_cons, vlrsldact, vlrpagact)
};

double rounded(double value, std::optional<int> decimals) { return decimals ? round_to(value, *decimals) : value; }

}  // namespace

bool LeaverLedger::applies(const Emp& emp, Date f_cons) {
    return emp.f_retiro && emp.f_retiro.first_of_month() <= f_cons;
}

LeaverLedger::LeaverLedger(Employee& e, const std::string& concepto, Date f_cons)
    : e_{e}, concepto_{concepto}, f_cons_{f_cons}, leaving_month_{e.emp.f_retiro.first_of_month()} {
    // Of two rows of one month, the later one is the month's.
    std::map<int, Shown> by_month;
    for (const Shown& stored : e.balances<Shown>(concepto, {leaving_month_, f_cons.first_of_month() - 1}))
        by_month[stored.f_cons.year_month()] = stored;
    for (const auto& [month, stored] : by_month) {
        shown_ += stored.vlrpagact;
        if (!first_) first_ = stored.f_cons.first_of_month();
    }
    if (!by_month.empty())
        previous_ = by_month.rbegin()->second.vlrsldact;
    else if (const std::optional<Shown> last = e.latest_balance<Shown>(concepto, leaving_month_))
        previous_ = last->vlrsldact;
}

LeaverRow LeaverLedger::row(const LeaverSource& source, LetterFigures letter, bool month_by_month,
                            std::optional<int> decimals) const {
    const Emp& emp = e_.emp;
    const Date from = first_.value_or(f_cons_.first_of_month());
    const bool late = from > leaving_month_.plus_months(1);
    // A paid settlement is final: what it has no line for, it owes nothing of.
    const bool recorded = e_.drumo.settled(emp, emp.f_retiro);
    const double settled =
        recorded && !source.settlement.empty() ? e_.drumo.o_baseld(emp, emp.f_retiro, source.settlement) : 0;
    const double in_payroll =
        source.payroll.empty() ? 0 : e_.drumo.o_salpro(emp, source.payroll, late ? from : leaving_month_, f_cons_);

    // What the letter's source knows paid since the month of leaving. Month by month a settlement is paid as the
    // payroll pays it; rows that begin late count the payroll alone.
    double known = in_payroll;
    if (!late && (source.by_payroll || !month_by_month)) {
        const bool own_knows = source.by_payroll ? in_payroll != 0 : recorded;
        if (!source.by_payroll) known = settled;
        if (!own_knows && source.other_stands_in) known = source.by_payroll ? settled : in_payroll;
    }
    const bool leaving_month = !first_ && f_cons_.first_of_month() == leaving_month_;
    if (known == 0 && !recorded && leaving_month && !month_by_month) known = letter.paid;
    const double paid = rounded(std::max(known, shown_) - shown_, decimals);
    known = shown_ + paid;

    double balance = 0;
    if (month_by_month) {
        balance = recorded ? (late ? 0 : std::max(settled - known, 0.0)) : std::max(previous_ - paid, 0.0);
    } else {
        const bool closed = first_ && previous_ == 0;
        balance = closed || known > 0 || recorded ? 0 : letter.balance;
    }
    balance = rounded(balance, decimals);
    e_.trace(" Retirado una vez Empleado ", emp.empleado, " concepto ", concepto_, " Liquidacion ", settled,
             " Nomina desde el retiro ", in_payroll, " Ya mostrado ", shown_, " Saldo anterior ", previous_, " Pagado ",
             paid, " Saldo ", balance);
    if (month_by_month && balance > 0 && source.found_later.empty())
        e_.run.log_once(concat("Concepto ", concepto_, ": con Pmc:ConsolidadoMes M y sin Pmc:Agrup_Cpt_Pag ningun mes ",
                               "siguiente encuentra el pago de un retirado, y su saldo pendiente no se cierra"));
    return {previous_, balance - previous_ + paid, paid, balance};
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
