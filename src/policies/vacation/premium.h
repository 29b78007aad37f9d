#pragma once

// SPRVA, SVPRG and SVEXT are one rule, a reduced form of the vacation balance. `Variant` is all that tells them apart.

#include "policies/vacation_balance/liquidation.h"

namespace vorta::vacation_premium {

using namespace vacation_balance;

/// Which vacation rows use up the balance.
enum class RowsTaken {
    ordinary,        ///< Those with a period's days, unless extralegal.
    second_of_year,  ///< Those with `VAC:CNS` 2.
};

struct Variant {
    std::string_view proceso;
    Dialect dialect;
    RetiradosLetters leaver_letters = "PENSLW";
    RowsTaken rows_taken = RowsTaken::ordinary;
    ValuePremiumDays value_premium_days = ValuePremiumDays::money;
    bool converts_currency = true;
    bool accumulates_to_run_date = false;  ///< "Pmc:BusPagAno" searches up to a 31st, even on the commercial calendar.
    bool scales_by_prop_dias = false;
    bool rounds_rows = false;
    bool stores_contract = true;
    bool short_trace = false;  ///< It writes none of the rows of `long_trace`, and shorter labels.
};

/// The days of a period changed in some year, and pending periods from before it keep the old number.
struct YearCap {
    explicit YearCap(const ConceptVariables& v);

    bool mnj_tope_ano;
    double ano_tope;  ///< The first year with the concept's days.
    int dias_tope;    ///< The days of the periods before it.
};

Admission sigueemp(Case& c, const Variant& variant);
/// Nothing for an employee who has no balance.
std::optional<Liquidation> liquida(const Case& c, const Variant& variant, const YearCap& cap);
/// Writes the employee's rows and returns the line.
Line pagos(const Liquidation& liq, const Case& c, const Variant& variant);

/// For the trace rows that only SPRVA and SVPRG write.
inline Trace long_trace(const Case& c, const Variant& variant) {
    return variant.short_trace ? Trace{c.e.log, 0} : c.trace;
}

inline Date accumulation_end(const Case& c, const Variant& variant) {
    return variant.accumulates_to_run_date ? c.f_cierre : vacation_balance::accumulation_end(c);
}

}  // namespace vorta::vacation_premium
