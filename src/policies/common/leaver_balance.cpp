#include "policies/common/leaver_balance.h"

#include <map>

#include "policies/common/policy_run.h"
#include "runtime/number.h"

namespace vorta {
namespace {

using enum PaidIn;
using enum ByMonth;
using enum Unsettled;
using G = Grouping;

// Where each letter reads the payroll: the first of its groupings that the concept has.
constexpr std::array<Grouping, 4> on_shown{G::shows_paid, G::settlement},
    on_month{G::month_payments, G::shows_paid, G::settlement}, on_year{G::year_payments, G::shows_paid, G::settlement},
    on_month_or_year{G::month_payments, G::year_payments, G::shows_paid, G::settlement},
    on_month_alone{G::month_payments}, on_settlement{G::settlement};
constexpr std::string_view cpt_sin_pago = "Pmc:CptSinPago", val_pago_mes = "Pmc:ValPagoMes",
                           new_process = "Pmc:NewProcess";

// Each policy's letters, as its page in docs/politicas describes them; docs/saldos.md shows this table.
constexpr LeaverLetter letters[] = {
    // policy, letters, paid in, payroll read on, under "M", unsettled under "M", released by, released unless,
    // earlier, setting, owed
    // SCEGN: every letter reads the settlement. "E", "N" and "G" keep the leaver's balance, and "E" and "N" owe him
    // the severance accrued to the leaving date; "S" takes the previous balance as paid.
    {"SCEGN", "E N ", settlement, on_shown, payroll_pays, kept, {}, {}, Earlier::month, {}, Owed::accrual},
    {"SCEGN", "G ", settlement, on_shown, payroll_pays, kept},
    {"SCEGN", "L P A M EP ", settlement, on_shown},
    {"SCEGN", "S ", nothing},
    // SPRGN: under "Pmc:CptSinPago" "S" an unpaid leaver of an earlier period owes nothing, of an earlier year under
    // the letters that follow the year's leavers ("P", "N", "G"), but not under "Pmc:NewProcess" "S", which takes a
    // leaver in only by his payment. "N", "W" and "CW" take the settlement while the payroll has paid nothing; the
    // leaver of the month keeps his accrual under "AR", "A", "AS" and "G"; "LA" appropriates nothing.
    {"SPRGN", "L ", settlement, on_shown, payroll_pays, previous, cpt_sin_pago, new_process},
    {"SPRGN", "P ", settlement, on_shown, payroll_pays, previous, cpt_sin_pago, new_process, Earlier::year},
    {"SPRGN", "N ", payroll, on_month, settlement_stands_in, previous, cpt_sin_pago, new_process, Earlier::year},
    {"SPRGN", "W ", payroll, on_year, settlement_stands_in, previous, cpt_sin_pago, new_process},
    {"SPRGN", "CW ", payroll, on_month_or_year, settlement_stands_in, previous, cpt_sin_pago, new_process},
    {"SPRGN", "AR A AS ", payroll, on_month, payroll_pays, kept, cpt_sin_pago, new_process},
    {"SPRGN", "G ", payroll, on_month, payroll_pays, kept, cpt_sin_pago, new_process, Earlier::year},
    {"SPRGN", "S EP ", payroll, on_month, payroll_pays, previous, cpt_sin_pago, new_process},
    {"SPRGN", "LA ", nothing},
    {"SPRES", "L P ", settlement, on_shown},
    {"SPRES", "N S AR EP ", payroll, on_month},
    {"SPRES", "W ", payroll, on_year},
    {"SPRES", "CW ", payroll, on_month_or_year},
    // SVGEN: under "Pmc:ValPagoMes" "S" "A" and "L" read the month's payments in the settlement's place. "W" reads
    // the settlement's grouping in the payroll, then the settlement. "S" takes the previous balance as paid; "E" and
    // "N" release it.
    {"SVGEN", "A L ", payroll, on_month_alone, payroll_pays, previous, {}, {}, Earlier::month, val_pago_mes},
    {"SVGEN", "A L P ", settlement, on_shown},
    {"SVGEN", "G ", payroll, on_month_alone},
    {"SVGEN", "W ", payroll, on_settlement, settlement_stands_in},
    {"SVGEN", "S E N ", nothing},
    // SPVGA: the month's payments, then the settlement.
    {"SPVGA", "A ", payroll, on_month_alone, settlement_stands_in},
    // SPRVG: mode "M" applies to "G" alone.
    {"SPRVG", "G ", payroll, on_month_alone},
    {"SPRVG", "L ", settlement, on_shown, not_applied},
    {"SPRVG", "S ", nothing, {}, not_applied},
};

/// The grouping of `grouping` that the concept has, blank where it has none.
std::string_view grouping_of(const LeaverSource& source, Grouping grouping) {
    switch (grouping) {
        case G::none: break;
        case G::shows_paid: return source.shows_paid;
        case G::month_payments: return source.month_payments;
        case G::year_payments: return source.year_payments;
        case G::settlement: return source.settlement;
    }
    return {};
}

/// Where the letter reads the payroll: the first of its groupings that the concept has.
std::string_view payroll_of(const LeaverLetter& letter, const LeaverSource& source) {
    for (const Grouping grouping : letter.payroll_on)
        if (const std::string_view named = grouping_of(source, grouping); !named.empty()) return named;
    return {};
}

/// Whether the concept has `setting` set, where the letter's row names one.
bool set(const LeaverSource& source, std::string_view setting) {
    return !setting.empty() && std::ranges::find(source.settings, setting) != source.settings.end();
}

/// Whether, by the letter's period, he left in an earlier one than the family's date.
bool left_earlier(const LeaverLetter& letter, const LeaverSource& source, Date f_retiro, Date f_cons) {
    const Date consolidated = source.consolidated.value_or(f_cons);
    return letter.earlier == Earlier::year ? f_retiro.year() != consolidated.year()
                                           : f_retiro.year_month() != consolidated.year_month();
}

double rounded(double value, std::optional<int> decimals) { return decimals ? round_to(value, *decimals) : value; }

/// What the rows since the month of leaving showed, and the balance before the run's month.
struct SinceLeaving {
    double previous = 0, shown = 0;
    std::optional<Date> first;  ///< The month of the first of those rows.
};

SinceLeaving since_leaving(Employee& e, const std::string& concepto, Date leaving_month, Date this_month) {
    SinceLeaving since;
    // Of two rows of one month, the later one is the month's.
    std::map<int, PaidBalance> by_month;
    for (const PaidBalance& stored : e.balances<PaidBalance>(concepto, {leaving_month, this_month - 1}))
        by_month[stored.f_cons.year_month()] = stored;
    for (const auto& [month, stored] : by_month) {
        since.shown += stored.vlrpagact;
        if (!since.first) since.first = stored.f_cons.first_of_month();
    }
    // Before them, the rows written while he stood as a leaver under a leaving date corrected since.
    std::optional<PaidBalance> before = e.latest_balance<PaidBalance>(concepto, leaving_month);
    if (by_month.empty())
        since.previous = before ? before->vlrsldact : 0;
    else
        since.previous = by_month.rbegin()->second.vlrsldact;
    for (; before && before->as_leaver(); before = e.latest_balance<PaidBalance>(concepto, *since.first)) {
        since.shown += before->vlrpagact;
        since.first = before->f_cons.first_of_month();
    }
    return since;
}

}  // namespace

double paid_beside_settlement(Employee& e, const Emp& emp, std::string_view grouping, double settled) {
    if (grouping.empty() || !emp.f_retiro) return 0;
    const Date month = emp.f_retiro.first_of_month();
    return e.drumo.paid_beside_settlement(emp, emp.f_retiro, grouping,
                                          {month, std::min(month.last_of_month(), e.run.f_cierre)}, settled);
}

std::span<const LeaverLetter> leaver_letters() { return letters; }

const LeaverLetter* leaver_letter(std::string_view politica, std::string_view letter,
                                  std::span<const std::string_view> set) {
    if (letter.empty()) return nullptr;
    for (const LeaverLetter& row : letters) {
        // A whole letter: "S" is not the end of "AS".
        if (row.politica != politica || concat(" ", row.letters).find(concat(" ", letter, " ")) == std::string::npos)
            continue;
        if (row.setting.empty() || std::ranges::find(set, row.setting) != set.end()) return &row;
    }
    return nullptr;
}

bool counted_once(Employee& e, const std::string& concepto, const LeaverSource& source, LeaverRow row) {
    const Emp& emp = e.emp;
    const Date f_cons = e.run.f_cierre, this_month = f_cons.first_of_month();
    const LeaverLetter* letter = leaver_letter(source.politica, source.letter, source.settings);
    if (!letter || letter->paid_in == nothing) return false;
    if (!emp.f_retiro || emp.f_retiro.first_of_month() > f_cons) return false;
    const Date leaving_month = emp.f_retiro.first_of_month();
    const SinceLeaving since = since_leaving(e, concepto, leaving_month, this_month);
    const double previous = since.previous, shown = since.shown;

    const Date from = since.first.value_or(this_month);  // Where the rows since leaving begin, this month if none.
    const bool late = from > leaving_month.plus_months(1);
    // A paid settlement is final: what it has no line for, it owes nothing of; but only to a concept that reads it.
    const bool reads = !source.settlement.empty() || !source.main_settlement.empty();
    const bool recorded = reads && e.drumo.settled(emp, emp.f_retiro);
    const double settled =
        recorded && !source.settlement.empty() ? e.drumo.o_baseld(emp, emp.f_retiro, source.settlement) : 0;
    const std::string_view payroll = payroll_of(*letter, source);
    const double in_payroll = payroll.empty() ? 0 : e.drumo.o_salpro(emp, payroll, late ? from : leaving_month, f_cons);

    // What the letter's source knows paid since the month of leaving. Month by month the payroll pays; rows that begin
    // late count the payroll alone.
    const bool month_by_month = source.month_by_month && letter->by_month != not_applied;
    const bool by_settlement = letter->paid_in == settlement;
    double known = in_payroll;
    if (late) {
    } else if (month_by_month) {
        if (letter->by_month == settlement_stands_in && in_payroll == 0 && recorded) known = settled;
    } else if (by_settlement) {
        // Beside the settlement, what the payroll paid him before it.
        if (recorded) known = settled + paid_beside_settlement(e, emp, payroll, settled);
    } else if (in_payroll == 0 && recorded) {
        known = settled;
    }
    // While nothing is known paid, in the month of leaving, the letter's own figures stand outside mode "M"; under
    // "M" too for a concept that does not read the settlement's lines, which tell it nothing.
    const bool nothing_known = known == 0 && !recorded;
    if (nothing_known && !since.first && this_month == leaving_month && (!month_by_month || !reads))
        known = row.vlrpagact;
    // The value that the letter gives him: its own balance, or the accrual to the leaving date that it owes.
    const double value = letter->owed == Owed::accrual ? source.accrued.value_or(row.vlrsldact) : row.vlrsldact;
    const double paid = std::max(known, shown) - shown;
    known = shown + paid;

    double balance = 0;
    if (month_by_month) {
        if (recorded)
            balance = late ? 0 : std::max(settled - known, 0.0);
        else if (set(source, letter->releases) && !set(source, letter->releases_unless) &&
                 left_earlier(*letter, source, emp.f_retiro, f_cons))
            balance = 0;
        else if (const double keeps = letter->owed == Owed::accrual || row.vlrsldact > 0
                                          ? source.accrued.value_or(row.vlrsldact)
                                          : row.vlrsldact;
                 letter->unsettled == Unsettled::kept && keeps > 0)
            balance = std::max(keeps - paid, 0.0);
        else
            balance = std::max(previous - paid, 0.0);
    } else if (!(since.first && previous == 0) && known <= 0 && !recorded) {
        balance = value;
    }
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

void rehire_counted_once(Employee& e, const std::string& concepto, const LeaverSource& source, LeaverRow row) {
    const Emp& emp = e.stored;
    if (!emp.left_an_earlier_period()) return;
    const Date this_month = e.run.f_cierre.first_of_month();
    const std::optional<PaidBalance> last = e.latest_balance<PaidBalance>(concepto, this_month);
    if (!last) return;
    // What the earlier period still owes, month by month, and what the payroll has paid of it since.
    const LeaverLetter* letter = leaver_letter(source.politica, source.letter, source.settings);
    const bool waits = last->as_leaver() && last->vlrsldact > 0 && source.month_by_month && letter &&
                       letter->paid_in != nothing && letter->by_month != not_applied;
    const std::string_view payroll = waits ? payroll_of(*letter, source) : std::string_view{};
    // Once the earlier period's settlement is recorded, whenever that was, it is what that period owed, less what its
    // rows already showed paid; until then, the balance that its last row left waiting.
    double owed = waits ? last->vlrsldact : 0, paid_off = 0, shown_too = 0;
    if (waits && !source.settlement.empty() && e.drumo.settled(emp, emp.f_retiro)) {
        const SinceLeaving since = since_leaving(e, concepto, emp.f_retiro.first_of_month(), this_month);
        owed = std::max(e.drumo.o_baseld(emp, emp.f_retiro, source.settlement) - since.shown, 0.0);
    }
    if (waits && !payroll.empty()) {
        const Date after = last->f_cons.first_of_month().plus_months(1);
        const double paid = e.drumo.o_salpro(emp, payroll, after, e.run.f_cierre);
        paid_off = std::min(owed, paid);
        // All of it shows paid, beside what the active's own figures show: a settlement not yet recorded may pay
        // more than the balance left waiting, and the appropriation gives way.
        shown_too = std::max(paid - row.vlrpagact, 0.0);
    }
    const double balance = row.vlrsldact + owed - paid_off;
    e.trace(" Reingreso una vez Empleado ", emp.empleado, " concepto ", concepto, " Saldo anterior ", last->vlrsldact,
            " Pendiente del periodo anterior ", owed, " Pagado ", paid_off);
    row.vlrsldant = last->vlrsldact;
    row.vlrpagact += shown_too;
    row.vlrsldact = balance;
    // The row adds up: an earlier period's settlement that the family counts beside the payroll's payment of it
    // counts once, as what the row shows paid.
    row.vlrapract = balance - row.vlrsldant + row.vlrpagact;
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
