#pragma once

// From a liquidation to an `ECS` row: what was paid, what was carried, and so what the month costs. Each policy puts
// these steps together in its own way.

#include <functional>

#include "policies/common/leaver_balance.h"
#include "policies/vacation_balance/liquidation.h"

namespace vorta::vacation_balance {

struct BalanceRow {
    BalanceRow(const Case& the_case, const RowConcept& of) : c{the_case}, cpt{of} {}

    const Case& c;
    const RowConcept& cpt;

    double consolidado_total = 0;        ///< The value as listed.
    double vlr_cons = 0, dias_cons = 0;  ///< The balance to store.
    double vlr_sal_act_ant = 0;          ///< Previous balance.
    double vlr_pag_act = 0;              ///< Payments of the month.
    double vlr_pag_acu = 0;              ///< Accumulated payments.
    double vlr_pag_mes_lqd = 0;          ///< Paid by the settlements of earlier periods of employment.
    double apropiacion = 0;
    Rounded<0> vlr_pag_emp;       ///< The year's payments, as the line lists them.
    bool withheld = false;        ///< No row is written for the employee, though the line is still listed.
    bool closes_balance = false;  ///< The line then shows no pending days, nor their value.
    bool counted = false;         ///< The ledger of leavers has made its figures, which are stored as they are.

    void hold(double value, double days) {
        consolidado_total = vlr_cons = value;
        dias_cons = days;
    }
    double growth() const { return consolidado_total - vlr_sal_act_ant; }
    void no_negative_appropriation() { apropiacion = std::max(0.0, apropiacion); }
    /// Writes a trace row with the employee and all the figures.
    void trace(std::string_view label) const;
};

// Payments.

/// The payments of the year, or of the month.
double pagosano(const Case& c, const RowConcept& cpt, PaymentsFrom from);
/// The payments of the row's monthly grouping.
double month_payments(const BalanceRow& row, Period window);

/// How `ver_emr` reads an earlier period that ended on a 31st.
enum class Day31 { as_30th, as_stored };
/// What the settlements of earlier periods of employment that ended this month paid.
double ver_emr(const Case& c, const RowConcept& cpt, Day31 day31);
/// The same, if the row's concept asks for it.
inline double earlier_periods_paid(const BalanceRow& row, Day31 day31) {
    return row.cpt.ver_emr ? ver_emr(row.c, row.cpt, day31) : 0;
}
/// What the employee's own final settlement paid.
double buscarliqdef(const BalanceRow& row);

/// "Pmc:BusPagAno": the payments accumulated up to `end` replace those of the year. A leaver under a control date,
/// or someone hired later, is withheld if there are none.
void buspagano(BalanceRow& row, Date end);
/// The last gate: someone hired after the date is at most written for the payments that this search finds.
Admission admit_by_hire_date(const Case& c, Date end);

/// Whether the service of a hire on a 31st counts from the 30th once the employee is admitted.
enum class HiredOn31st {
    as_hired,
    as_30th_if_commercial,  ///< On the commercial calendar, in either case of its letter.
};
/// The gates of SPVGA and of the premium policies: a leaver as `admit_leaver` says, a pensioner only in the month of
/// the pension, and anyone still in by the hire date, with `end` for `admit_by_hire_date`.
Admission admit(Case& c, const std::function<bool(Case&)>& admit_leaver, Date end, HiredOn31st hired_on_31st);

// Earlier rows.

/// The month before that of `date` or, under "Pmc:BusConAnoAnt", its month a year ago.
Period previous_balance_month(const Case& c, Date date);
/// The last balance of the row's concept in that month; 0 without one.
double buscar_ecs_ant(const BalanceRow& row, Period month);
/// In January, December's balance; otherwise 0.
double buscarecsconperant(const BalanceRow& row);

// Appropriation.

/// By "Pmc:TpApropiacion". `payments` is what the usual kind adds to the growth of the balance.
double appropriation(const BalanceRow& row, double payments);

// What the leaver letters do in every policy that knows them.

/// "E": this month's settlement is both the month's and the year's payment.
void pay_settlement_of_month(BalanceRow& row);
/// "N": the same, and without one the previous balance counts as paid.
void pay_settlement_of_month_or_balance(BalanceRow& row);
/// "L", "T": the settlement, whenever it was, or else the previous balance is paid; the difference is appropriated.
void appropriate_settlement(BalanceRow& row);
/// "W": the same, but pay of the settlement's concepts in this month's payroll comes first.
void appropriate_payroll_or_settlement(BalanceRow& row);
/// "P": as "N", appropriating only what was paid beyond the previous balance.
void appropriate_excess(BalanceRow& row);

/// Whether a leaver's row keeps the figures of its letter, which is one of `letters`, or of "Pmc:ConsNormRet" "S",
/// which keeps the balance as calculated.
bool keeps_own_figures(const Case& c, std::initializer_list<Retirados> letters);
/// Where the letter of `politica` finds a leaver paid: a settlement letter in the final settlement, on
/// "Pmc:AgrCptRetiro", and in the payroll on the grouping that shows a leaver paid, or else on that one; a payroll
/// letter on `month_payments`, or under "W" on the settlement's grouping.
LeaverSource leaver_source(const BalanceRow& row, std::string_view politica, std::string_view month_payments);
/// From the month of leaving on, the figures of a leaver's row are those of the ledger of leavers, by `source`; a
/// re-hire's row keeps the same ledger.
void count_once(BalanceRow& row, const LeaverSource& source);
/// Stores the row. Without `decimals` its values are stored as computed.
Ecs& move_ecs(const BalanceRow& row, const Liquidation& liq, std::optional<int> decimals);

/// What writing a balance row leaves for the line.
struct Written {
    Listed shown;                ///< The liquidation's figures, as the rows have left them.
    Rounded<0> vlr_pag_emp;      ///< The year's payments that the row found.
    double vlr_sal_act_ant = 0;  ///< Its previous balance, in the policies that list it.
    bool withheld = false;       ///< No further row is written for the employee.
};

/// The line of the employee, from the liquidation and what the last row written left.
Line line_of(const Case& c, const Liquidation& liq, const Written& last);

/// Writes the concept's own row and, if it names a premium concept, that one's, which takes the figures as the first
/// left them. Gives the line to list.
Line write_rows(const Liquidation& liq, const Case& c, const auto& options, auto write_own_row, auto write_premium_row,
                const Trace& trace) {
    const Written own = write_own_row(liq, c, options);
    Written last = own;
    if (c.pmc.premium_row)
        last = write_premium_row(liq, c, options, own);
    else
        last.shown = own.shown.without_premium();
    trace(" antes imprimir RPT:Dia_Prm_Emp ", last.shown.dia_prm_emp);
    return line_of(c, liq, last);
}

}  // namespace vorta::vacation_balance
