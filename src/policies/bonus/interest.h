#pragma once

// Interest on the bonus balance. It is listed, never stored.

#include "policies/bonus/figures.h"

namespace vorta::bonus {

struct Interest {
    double int_con_cau = 0;  ///< Accrued.
    double int_con_pag = 0;  ///< Paid in the month.
};

/// The interest on the balance that the row holds, and what of it was paid in the month.
Interest intereses_prima(const Case& c, const Figures& f);

}  // namespace vorta::bonus
