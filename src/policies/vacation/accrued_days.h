#pragma once

// The days of SVA02 and SVAWE: those since this year's anniversary and, on request, those pending from earlier years.

#include "policies/vacation/simple_routines.h"

namespace vorta::vacation::simple {

/// Neither retired nor pensioned, and hired before that day.
bool in_service(const Emp& emp, Date f_consol);

/// `F_Sal$`: the anniversary of hiring in the year of `f_consol`, be it past or still to come.
Date anniversary(const Emp& emp, Date f_consol);
/// `dias_p$`: negative before the anniversary, which offsets the whole year that `dias_anos_anteriores` grants.
int days_since_anniversary(const Emp& emp, const Settings& pmc, Date f_consol);

/// `D_Ant$`: a year's vacation days for each year after that of hiring, this one included, less the days of the
/// vacations whose `departure` is not after the last payment. It also corrects those years' `VAC` rows.
double dias_anos_anteriores(Employee& e, const Cnm& cnm, const Answers& loc, Date Vac::*departure, const Trace& trace);

}  // namespace vorta::vacation::simple
