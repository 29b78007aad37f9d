#pragma once

// What SVGEN and SPVGA share beyond the rest of the family: "Pmc:ConsNormRet" "L" and "T", and three system variables.

#include "policies/vacation_balance/balance_row.h"

namespace vorta::vacation_balance {

/// Pay is read when it is needed, whatever this one says.
std::string read_carga_acu(PolicyRun& run);
std::string read_rev_liq_aplaz(PolicyRun& run);
std::string read_rev_sal_ant(PolicyRun& run);

/// Finds the month's payments. Neither a leaver nor someone settled this month has any, unless the concept settles
/// its leavers or its letter goes `by_month_payments`.
void gather_month_payments(BalanceRow& row, Period window, bool by_month_payments);
/// What the usual appropriation adds to the growth of the balance.
double appropriated_payments(const BalanceRow& row, bool by_month_payments);

/// What a leaver counts as paid under "E", "N" or `settle_with_earlier`. False under any other rule.
bool pay_leaver(BalanceRow& row);
/// The letters "S", "W", "P" and "T".
void settle_leaver(BalanceRow& row);
/// "Pmc:PagAnoACU": the row stores the year's payments as the line lists them.
void store_year_payments(BalanceRow& row);

}  // namespace vorta::vacation_balance
