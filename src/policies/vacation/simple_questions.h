#pragma once

// What SVA01 and SVA02 ask the user before they start.

#include <optional>
#include <string>

#include "runtime/date.h"

namespace vorta::vacation::simple {

/// `LOC:SAL_P`.
enum class SalaryKind { basic_plus_average, average, average_by_hours };

struct Answers {
    Date f_consol;            ///< The date of the calculation.
    Date fch_ult_pag;         ///< Payments and vacations after it do not count.
    bool anos_ant = false;    ///< SVA02 adds the days pending from earlier years, and corrects their `VAC` rows.
    std::string agr_pag_vac;  ///< The grouping that SVA01 lists as the year's payments.
    SalaryKind sal_p = SalaryKind::basic_plus_average;
};

enum class Asker { sva01, sva02 };

/// A screen that can ask.
class Questions {
public:
    /// Nothing when the user cancels.
    virtual std::optional<Answers> ask_vacation_parameters(Asker asker, const Answers& proposal) = 0;

protected:
    ~Questions() = default;
};

}  // namespace vorta::vacation::simple
