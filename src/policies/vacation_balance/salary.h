#pragma once

// What a day of vacation is worth: the window of the average, the absences in it, and the salaries.

#include "policies/vacation_balance/case.h"

namespace vorta::vacation_balance {

struct AverageWindow {
    Date fch_ini_acm, fch_fin_acm;
    int dia_slr_prm = 0;
};

/// "FfinAcu" always moves the start of the window; only some policies also end it there.
enum class WindowEnd { ffin_acu, f_consol };

/// "Pmc:DiaSlrPrm", or a year.
int average_days(const Case& c);
/// "FfinAcu", or the employee's date.
Date accumulation_end(const Case& c);
AverageWindow average_window(const Case& c, WindowEnd end);

/// "Pmc:CtrolRet": the leaving date, if it is in the month or before; else `otherwise`.
Date leaving_date_or(const Case& c, Date otherwise);

struct Absences {
    double total = 0;
    double dias_au_ulta = 0;  ///< Those in the window of the average.
    double dia_aus = 0;       ///< Those taken off the service.

    double count(AbsenceCount which) const;
};

/// Where the total count starts under "Pmc:APlicaAu" "T", unless the concept fixes it.
enum class TotalAbsencesFrom { hire_date, average_window };

Absences hallar_aus_enk(const Case& c, const AverageWindow& window, TotalAbsencesFrom from);

struct Salary {
    double slr_bsc_mes = 0;             ///< Basic, a month.
    double prom_mes = 0, prom_dia = 0;  ///< Average, a month and a day.
    /// The days that the average was divided by; nothing when none was asked for.
    std::optional<double> w_diascalctt;
};

/// The basic salary in force on `date`. Throws `BadData` if an active employee has none.
Salary basic_salary(const Case& c, Date date, int dia_slr_prm = 0);
/// The request for the concept's average over the window.
Prs average_request(const Case& c, const AverageWindow& window, double dias_ause);
/// Adds the average, or "Pmc:SalFijo". Throws `BadData` if an active employee has none.
void add_average(Salary& salary, const Case& c, const AverageWindow& window, const Absences& absences);
/// Turns the average into pesos, for the policies that convert without being asked to.
void salario_otra_moneda(Salary& salary, const Case& c);
void add_daily_average(Salary& salary, const Case& c, const Payroll& payroll);

}  // namespace vorta::vacation_balance
