#pragma once

// What moves a balance: the month before, payments and final settlements.

#include "policies/common/routines.h"
#include "policies/other/variables.h"

namespace vorta::other {

struct Movements {
    double vlr_sal_act_ant = 0;  ///< Previous balance.
    double apropiacion = 0;
    double vlr_pag_act = 0;  ///< Payments of the month.
    double vlr_pag_acu = 0;  ///< Accumulated payments.

    void store_in(Ecs& row) const;
};

inline bool starts_half_year(Date date) { return date.month() == 1 || date.month() == 7; }

/// `Buscar_ecs_ant`: the last balance dated in the month before that of `f_consol`, or 0.
double previous_balance(Employee& e, const std::string& concepto, Date f_consol);

/// `buscarecsconperant`: in January and July, the balance that closed the half-year; otherwise 0.
double half_year_balance(Employee& e, const std::string& concepto, Date f_consol);

/// What a concept says about final settlements.
struct Settlements {
    explicit Settlements(const ConceptVariables& v)
        : agr_cpt_retiro{v.text(pmc("Pmc:AgrCptRetiro"))}, ver_emr{v.is(pmc("Pmc:VerEMR"), "S")} {}

    /// `VerEMR`: those of earlier periods of employment that ended this month.
    double of_earlier_periods(Employee& e, Date f_consol) const;
    /// `buscarliqdef`: the employee's own.
    double on_leaving(Employee& e) const;

    /// Leaver letter "L": the settlement, or failing that the previous balance, is the month's payment.
    Movements close(Employee& e, Movements m) const;
    /// Leaver letter "P": as "L", but the settlement counts only in its own month and nothing is given back.
    Movements close_in_its_month(Employee& e, Date f_consol, bool keep_accumulated, Movements m) const;

    std::string agr_cpt_retiro;  ///< The settlement's lines that pay this concept.
    bool ver_emr;
};

/// The trace row that shows a filled row.
void trace_move_ecs(const Employee& e, const Ecs& row, double dias_cons);
/// That, between the two rows that tell of its writing.
void trace_graba_ecs(const Employee& e, const Ecs& row, double dias_cons);

}  // namespace vorta::other
