#pragma once

// An employee's result: the line that is listed, and the `CES` row that is made of it.

#include "policies/severance/older/basis.h"
#include "runtime/day_count.h"
#include "runtime/legal.h"

namespace vorta::severance::older {

/// The months, and their fraction, in a count of days: what the interest runs for.
inline double months_of(int days) { return days / static_cast<double>(legal::commercial_month.only()); }

/// The days that the interest runs for, whatever the calendar: months of 30 whose end, a 31st or February's last day,
/// reads as the 30th.
inline constexpr DayCount interest_days{DayCount::Basis::thirty, DayCount::MonthEnd::last_day_at_end};

/// The severance of the period netted against what was paid, and the interest on what is left.
struct Settlement {
    double ces_con_act = 0;  ///< Severance owed now.
    double ces_con_cau = 0;  ///< Severance accrued since the last annual consolidation.
    double ces_cau_act = 0;  ///< Severance accrued this year.
    double int_con_act = 0;  ///< Interest owed now.
    double int_con_cau = 0;  ///< Interest accrued, paid or not.
};

/// Nets `vlr_cst_cns`, the severance of the period, against what was paid, and works out the interest on the rest at
/// the yearly rate in force at `f_cierre`, a twelfth for each of `prc_int` months.
Settlement settle(const Paid& paid, double vlr_cst_cns, double prc_int, int decimals, Date f_cierre);

/// What a policy counted for the employee: the days, the salaries and the severance of those days.
struct Counted {
    Date f_ini;              ///< Start of the period that earns severance.
    double dias_t_t = 0;     ///< Days counted.
    double dias_r = 0;       ///< Absence days.
    double sal_pro = 0;      ///< Average salary: a month's, but a day's in SCE05.
    double slr_bsc_mes = 0;  ///< Basic salary: a month's, but a day's in SCE02 to SCE04.
    double cst_cau_ttl = 0;  ///< Severance for the days counted, at the average salary.
    Date f_ult_pag;          ///< The last interest payment, for the policies that list it.
};

/// One employee's line of the listing, its figures in the order of the report's columns.
struct Line {
    std::string empleado, apenmb, rel_laboral;
    const Nom* nom = nullptr;
    const std::string* relation = nullptr;

    double ces_con_ant = 0;  ///< Severance of the last annual consolidation.
    double cst_cau_ttl = 0;
    double ces_con_cau = 0;
    double ces_con_pag = 0;  ///< Severance paid.
    double ces_con_act = 0;
    double ces_cau_act = 0;
    double ces_pag_act = 0;  ///< The part of it paid since the last annual consolidation.
    double int_con_cau = 0;
    double int_con_pag = 0;  ///< Interest paid with partial withdrawals.
    double int_con_act = 0;
    double dias_t_t = 0, dias_r = 0;
    double sal_pro = 0, slr_bsc_mes = 0;
    Date f_liq, f_ini, fch_l50, f_ult_pag;
};

/// The employee's line, filled once from what the policy found: the history as it lists it, what it counted, and
/// what is owed.
Line line_of(const Employee& e, const Basis& basis, const Paid& paid, const Counted& counted, const Settlement& owed);

/// The employee's `CES` row of the run's date with the figures that all five policies store. Nothing when a partial
/// run meets a row that an annual one, or a payment, has settled.
std::optional<Ces> cre_ces(Employee& e, const Line& line);
/// Writes that row for SCE01 to SCE04.
void grab_ces(Employee& e, const Line& line);

/// The report with severance and interest, grouped by payroll and labour relation.
Listing<Line> report(const PolicyRun& run, const Pce& pce, Spelling spelling, Picture dates = "d6.");
/// SCE02's, which shows balances and no interest.
Listing<Line> balance_report(const PolicyRun& run, const Pce& pce);

TextListing<Line> sce01_text();
TextListing<Line> sce05_text(const PolicyRun& run, const Pce& pce);

}  // namespace vorta::severance::older
