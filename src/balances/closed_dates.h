#pragma once

#include <map>
#include <set>

#include "frame/context.h"

namespace vorta::balances {

/// Which dates are closed to a hand edit or an import. These reach any employee, whichever company the menu has
/// chosen, so a date is closed to an employee when it is closed in that company or in the employee's own.
/// Each answer is kept: use one object within one transaction.
class ClosedDates {
public:
    explicit ClosedDates(const Context& ctx);

    bool closed(const Emp& emp, Date f_cons, const std::string& concepto);
    /// On `ECS`: leaves out the employees of the companies that have closed the date. Empty when none has.
    sql::Statement outside_closed_companies(Date f_cons, const std::string& concepto);

private:
    struct State {
        bool in_menu = false;
        std::set<std::string> companies;
        std::vector<sql::Statement> outside;  ///< One condition for each of them.
    };

    const State& state_of(Date f_cons, const std::string& concepto);
    State read(Date f_cons, const std::string& concepto) const;

    const Context& ctx_;
    const Classifier* company_;  ///< Null unless the menu works by company.
    std::map<std::pair<Date, std::string>, State> known_;
};

/// Why a row was refused.
std::string closed_text(Date f_cons, const std::string& concepto);

}  // namespace vorta::balances
