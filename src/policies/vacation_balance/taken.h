#pragma once

// Each policy has its own `DiaVacR`, its own idea of which vacations count and for how much. These are the questions
// that they put to a vacation row in the same way.

#include "policies/vacation_balance/accrual.h"

namespace vorta::vacation_balance {

/// `VAC:ESTADO` as a number: 1 is planned, and above that it has been paid.
int estado(const Vac& vac);
inline bool is_additional(const Vac& vac) { return vac.indadic == "1"; }
inline bool is_extralegal(const Vac& vac) { return vac.indiad == "1"; }
inline bool paid_in_parts(const Vac& vac) { return same(vac.tipo_pag, "S"); }
inline bool part_was_paid(const Vac& vac) { return paid_in_parts(vac) && vac.estado == "2"; }
/// `VAC:ESTADO` from "1" on, planned or paid. It is compared as text, so that a letter counts too and a blank before
/// the digit does not; stored rows rely on it.
inline bool planned_or_paid(const Vac& vac) { return vac.estado >= "1"; }
/// The year and month of the date as `VAC:ANOP` and `VAC:MESP`, or a payroll's number, begin: compared as text.
inline std::string year_and_month_text(Date date) { return date.ano() + date.mes(); }
/// Year and month of payment, as `Date::year_month` has them.
int payment_month(const Vac& vac);
bool paid_later(const Case& c, const Vac& vac);
/// Under "Pmc:RevVacPar" "A": a row marked as belonging to another period, and paid in a later month.
bool marked_for_later(const Case& c, const Vac& vac);

/// The value of the row's `column` (`field`), for a rule that decides with it: throws `BadData` if it could not be
/// read. A value that only a trace or a listing shows is taken as it came, blank.
template <class Field>
const Field& judged(const Vac& vac, const Field& field, std::string_view column) {
    vac.flaws.judge(column);
    return field;
}

/// The real departure or, for a vacation that has none, the day it was paid in money.
inline Date departure_or_payment(const Vac& vac) { return date_or(vac.f_sal_r, vac.f_id); }
/// The same, judging the dates that decide it.
Date judged_departure_or_payment(const Vac& vac);
/// Throws `BadData` for a row with days taken whose real departure cannot be read, or that has neither: without the
/// day it is taken on, its days would be owed again. The day of payment stands in only for an empty departure.
void require_departure_or_payment(const Vac& vac);
/// Throws `BadData` for a row with days taken that reaches a walk's comparison of its departure without one: passed
/// over for want of a day, its days would be owed again. `departure` is what the walk compares, its own stand-ins in.
void require_placed(const Vac& vac, Date departure);

/// The day before the first anniversary of the hire date.
Date first_accrual(const Case& c);
/// Vacations planned before this day are ignored.
Date earliest_planned(const Case& c);
/// Whether the departure precedes the hire date, or without "Pmc:ValFecSalRea" its year.
bool before_hiring(const Case& c, Date departure);
/// The two rules of "Pmc:Anticipos" that look only at the departure.
bool lies_ahead(const Case& c, Date departure);

/// Whether the departure is after the employee's date, a 31st being read as the 30th.
bool departs_after_date(const Case& c, Date departure);
/// The same, but a later part of a vacation that is being paid in parts is no advance.
bool is_unpaid_advance(const Case& c, const Vac& vac, Date departure);

enum class Additional { left_out, counted, paid_later };
/// What "Pmc:RevVacPar" makes of an additional row.
Additional review_additional(const Case& c, const Vac& vac);

/// Whether the walk counts with a row's days taken, or only shows them.
enum class Days { counted, shown };
/// `VAC:DIAS_T`, with the suspended days if the concept counts them; `Days::counted` judges what it reads.
double days_taken(const Case& c, const Vac& vac, Days days = Days::counted);
/// Whether, for a planned vacation, "Pmc:AntipoPrima" counts the days planned instead of those taken.
bool counts_days_planned(const Case& c, const Vac& vac);
/// The whole days of `dias_t` or, where `counts_days_planned`, of those planned.
double whole_days_taken(const Case& c, const Vac& vac, double dias_t);
/// The days of a period, by "Pmc:SaldoPer".
double period_days(const Case& c, const Accrual& accrual);

/// Takes the row's periods off the balance: never more than one, but possibly fewer than none.
void take(Accrual& accrual, const Case& c, const Vac& vac, double sld_vac);
/// "Pmc:DescDiaDef": takes off the days that a leaver's final settlement paid.
void descontar_dias_definitiva(Accrual& accrual, const Case& c, const Payroll& payroll);

/// The employee's vacations, by year and number, for a walk that judges the rows of its own selection, and in them
/// the values that it decides with (`Vac::flaws`). A row that holds a flaw costs the employee nothing by itself.
std::span<const Vac> vacations_judged_by_the_walk(const Case& c);
/// Throws `BadData` if what `days_taken` reads of a row cannot be read.
void judge_days_taken(const Case& c, const Vac& vac);
/// The row's key, dates and days, for the trace.
struct VacationShown {
    const Vac& vac;
};
void append_value(std::string& row, VacationShown shown);

}  // namespace vorta::vacation_balance
