#pragma once

// The parts of SPRVG.

#include "policies/vacation_balance/liquidation.h"

namespace vorta::vacation_balance::older {

/// "Pmc:PagPrimSal": what a vacation counts for.
enum class CountAs { days_taken, a_years_vacation /* "S" */, period_if_long /* "F" */ };

/// The variables that only SPRVG has, or that it names or reads differently.
struct Options {
    explicit Options(const ConceptVariables& v);

    Date ffin_acu;                 ///< Fixed last day of the average.
    Date f_fin_acu;                ///< Fixed last day of the year's payments of "Pmc:Agr_Pag_Vac".
    std::string agr_pag_pvac;      ///< When given, the year's payments are these instead.
    std::string agr_pag_pvac_act;  ///< The month's payments.
    char tipo_pag_letter;          ///< Upper-cased, as the trace shows it; a blank when there is none.
    /// They start with the month, on the fixed days below, or else with the year.
    PaymentsFrom tipo_pag;
    Date fini_acu_pag;
    std::string agrup_cpt_pag;  ///< What keeps a leaver in the run under "G".
    bool exc_vac_ext;           ///< Extralegal vacations do not count.
    CountAs pag_prim_sal;
    int tope_dias_prim;  ///< The days that make a vacation long.
};

void dia_vac_r(Accrual& accrual, const Case& c, const Options& options);

/// Finds the payments, writes the employee's row and gives the line to list.
Line graba_ecs(const Liquidation& liq, const Case& c, const Options& options);

}  // namespace vorta::vacation_balance::older
