#pragma once

// The `ECS` rows of the severance concept and of its interest concept: what was paid in the period, the previous
// balance, the appropriation and the write. The steps take the case and the line's figures as they stand, and say
// `retirado` when the employee is still closed as a leaver, which the severance row may have undone.

#include "policies/severance/general/line.h"

namespace vorta::severance {

/// The figures of an `ECS` row, of either concept, on their way to it.
struct BalanceRow {
    const RowSettings& pmc;
    double vlr_cons = 0, dias_cons = 0;                        ///< The balance, and its days.
    double vlr_con_tt = 0;                                     ///< Total consolidated.
    double vlr_sal_act_ant = 0;                                ///< Previous balance.
    double vlr_pag_ant = 0, vlr_pag_acu = 0, vlr_pag_act = 0;  ///< Payments: earlier, accumulated, of the period.
    double pagos = 0;                                          ///< The payments that the appropriation may add back,
    double vlr_pag = 0;  ///< and those found in the accumulated pay, for its letter "I".
    double sal_pro = 0;
    std::optional<double> cesantias_pag;  ///< What closed a leaver's balance, in whole pesos.
    /// The severance accrued to the date, as the liquidation gave it before a leaver's payments were sought.
    std::optional<double> accrued;
};

double buscar_ecs_ant(const Case& c, const RowSettings& pmc);

/// `buscarliqdef`: what the final settlement paid on the row's grouping.
struct Settlement {
    double paid = 0;
    bool unpaid = false;     ///< `RetSinPago#`: a leaver was not paid.
    bool looked_up = false;  ///< The settlement was read: what it paid is what the line shows as paid this year.
};
Settlement buscarliqdef(const Case& c, const RowSettings& pmc);

/// The row as it was written, and what a final settlement looked up on the way paid.
struct Written {
    BalanceRow row;
    std::optional<double> settled;
};

/// Works out the appropriation, closes a leaver's row by "Pmc:Retirados", and writes the row; an annual run writes
/// none and leaves the row as it is. What the settlement paid is what the line then shows as paid this year.
Written graba_ecs(const Case& c, bool retirado, const Figures& figures, const BalanceRow& row);

/// What the payments start from: the line's figures as the history row left them, and what the liquidation found
/// for the interest row. An employee written for their payments only has no liquidation.
struct Liquidated {
    Figures figures;
    double por_int = 0;      ///< The interest rate for the days counted.
    double int_pag_act = 0;  ///< Interest paid this year, with last year's row where the concept carries it over.
};

/// What the payments of the period left.
struct Paid {
    Figures figures;        ///< As the line lists them.
    bool retirado = false;  ///< The employee is still closed as a leaver.
    bool listed = false;    ///< False when a missing payment left the employee without rows and without a line.
};

/// `INICIA_APROPIACION`: finds the period's payments and writes both `ECS` rows.
Paid inicia_apropiacion(const Case& c, const Liquidated& liquidated);
/// For someone hired after the date under "Pmc:NctrolAnt" "S": both rows, from their payments alone.
Paid write_payments_only(const Case& c);

}  // namespace vorta::severance
