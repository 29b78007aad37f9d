#pragma once

// The parts of SPVGA.

#include "policies/vacation_balance/liquidation.h"

namespace vorta::vacation_balance::with_premium {

/// What SPVGA reads besides the family's settings.
struct Options {
    explicit Options(PolicyRun& run);

    std::string rev_liq_aplaz;
    std::string rev_sal_ant;      ///< As the trace shows it.
    bool counts_days_to_leaving;  ///< "Pmc:MostrarDiasRet", which for this must be a capital.
    PostponedSettlements settlements;

    /// `rev_sal_ant` is "S", as stored: someone hired this month can have a previous balance and payments.
    bool reviews_new_hires() const { return rev_sal_ant == "S"; }
};

/// Writes the employee's rows and returns the line.
Line pagos(const Liquidation& liq, const Case& c, const Options& options);

}  // namespace vorta::vacation_balance::with_premium
