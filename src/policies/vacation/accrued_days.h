#pragma once

// The days of SVA02 and SVAWE: those since this year's anniversary and, on request, those pending from earlier years.

#include "policies/vacation/simple_routines.h"

namespace vorta::vacation::simple {

/// Neither retired nor pensioned, and hired before that day.
bool in_service(const Emp& emp, Date f_consol);

/// `F_Sal$`: the anniversary of hiring in the year of the case, be it past or still to come.
Date anniversary(const Case& c);
/// `dias_p$`: negative before the anniversary, which offsets the whole year that `dias_anos_anteriores` grants.
int days_since_anniversary(const Case& c);

/// The date by which the walk of earlier years tells a vacation taken before the last payment from one taken after.
struct Departure {
    Date Vac::*date;
    const char* column;  ///< "F_SAL_R"
    /// Days taken on no such date would count as taken before the last payment: the planned date is needed as
    /// `Vac::missing_date` says. Without a real departure a vacation has always counted so.
    bool needed;
};

/// `D_Ant$`: a year's vacation days for each year after that of hiring, this one included, less the days of the
/// vacations taken whose `departure` is not after the last payment. It also corrects those years' `VAC` rows. Of
/// each row it judges what decides there: the year of every row, the number of those of the years counted, and the
/// departure and days of those taken.
double dias_anos_anteriores(const Case& c, const Departure& departure);

/// `Dia_Ant$`: vacation days of earlier years as days of service, less the absences.
double earlier_service(const Case& c, double d_ant, double dia_aus);
/// The vacation days that so many days of service earn.
double vacation_days(const Case& c, double service);

}  // namespace vorta::vacation::simple
