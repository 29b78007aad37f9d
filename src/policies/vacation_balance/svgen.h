#pragma once

// The parts of SVGEN.

#include "policies/vacation_balance/liquidation.h"

namespace vorta::vacation_balance::general {

/// What SVGEN reads besides the family's settings.
struct Options {
    explicit Options(PolicyRun& run);

    bool new_process;  ///< Leavers are consolidated if paid in the month, and balances are net of its payments.
    std::string carga_acu, cargar_cvr_cpt, rev_liq_aplaz;
    std::string rev_sal_ant;  ///< As the trace shows it.
    int vac31;                ///< "VAC:DIA31": whether a 31st is a working day.
    int tipo_consolidado;     ///< 0: every period has the concept's days. 1: each has those of its vacation row.
    PostponedSettlements settlements;

    bool variable_days() const { return tipo_consolidado == 1; }
    /// `rev_sal_ant` is "S" or "P", in either case: someone hired this month can have a previous balance and payments.
    bool reviews_new_hires() const { return same(rev_sal_ant, "S") || same(rev_sal_ant, "P"); }
};

Admission sigueemp(Case& c, const Options& options);

/// Days earned and pending, added up period by period when each has its own.
struct DaysByPeriod {
    Rounded<2> dia_ttl_emp;
    Rounded<6> dia_sld_emp;
    double saldo = 0;  ///< Service that no vacation row accounts for.
};

DaysByPeriod dia_vac_r(Accrual& accrual, const Case& c, const Options& options, const Payroll& payroll);

/// Writes the employee's rows and returns the line.
Line pagos(const Liquidation& liq, const Case& c, const Options& options);

}  // namespace vorta::vacation_balance::general
