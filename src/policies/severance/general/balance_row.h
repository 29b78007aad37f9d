#pragma once

#include "policies/severance/general/case.h"

namespace vorta::severance {

/// The figures of an `ECS` row, of either concept, on their way to it.
struct BalanceRow {
    const RowSettings& pmc;
    double vlr_cons = 0, dias_cons = 0;                        ///< The balance, and its days.
    double vlr_con_tt = 0;                                     ///< Total consolidated.
    double vlr_sal_act_ant = 0;                                ///< Previous balance.
    double vlr_pag_ant = 0, vlr_pag_acu = 0, vlr_pag_act = 0;  ///< Payments: earlier, accumulated, of the period.
    double pagos = 0;                                          ///< The payments that the appropriation may add back,
    double vlr_pag = 0;         ///< and those found in the accumulated pay, for its letter "I".
    double counted_before = 0;  ///< Of the period's payments, those that an earlier row already counted.
    double sal_pro = 0;
    std::optional<double> cesantias_pag;  ///< What closed a leaver's balance, in whole pesos.
};

double buscar_ecs_ant(Case& c, const RowSettings& pmc);

/// `buscarliqdef`: what the final settlement paid on the row's grouping. It also goes onto the line.
struct Settlement {
    double paid = 0;
    bool unpaid = false;  ///< `RetSinPago#`: a leaver was not paid.
};
Settlement buscarliqdef(Case& c, const RowSettings& pmc);

/// For a leaver of an earlier month paid this month in `grouping`: the part of the payment that the rows since the
/// month of leaving already showed as paid becomes `counted_before`, and leaves the period's payments.
void count_settlement_once(Case& c, BalanceRow& row, std::string_view grouping);

/// Works out the appropriation and writes the row; an annual run writes none.
void graba_ecs(Case& c, BalanceRow& row);

}  // namespace vorta::severance
