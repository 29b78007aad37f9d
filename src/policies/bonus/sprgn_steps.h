#pragma once

// An employee's road through SPRGN: `proceso_actual`, `liquida`, `pagos`.

#include <map>

#include "policies/bonus/figures.h"

namespace vorta::bonus::general {

/// "Pmc:SalFijo" followed by a division's code, looked up once for each division.
class DivisionSalaries {
public:
    double of(const Employee& e);

private:
    std::map<std::string, double> known_;
};

/// Sets the standing of leavers, pensioners and the re-hired. False for someone who is left out.
bool proceso_actual(Case& c, const PostponedSettlements& settlements);

/// `VerEMR`, without the settlement that the month's payments already hold.
double earlier_settlements_paid(const Case& c);

/// The bonus accrued; nothing for someone short of the minimum days. `porcent` is that of the employee's association.
std::optional<Accrual> liquida(const Case& c, double porcent, DivisionSalaries& divisions);

/// Takes payments and last month's balance into account, and writes the row.
Figures pagos(const Case& c, const Accrual& accrual, const Signature& signature);

/// The rows that say, once for the run, which balances `revaprant` would release.
void trace_reversal(const Trace& trace, const Settings& pmc, Date f_cierre);

/// `REVAPRANT`: if the concept asks for it, a row that releases last month's balance.
void revaprant(Employee& e, const Settings& pmc, const Signature& signature);

}  // namespace vorta::bonus::general
