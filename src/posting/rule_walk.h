#pragma once

#include "posting/distributions.h"
#include "posting/line.h"

namespace vorta::posting {

/// Whether anybody has a balance of the rule's concept. If not, the rule does not walk the employees.
bool has_balances(const Job& job, const Ccu& ccu);

/// One rule over the balances of its concept.
class RuleWalk {
public:
    /// Employees that get an error row are added to `in_error`.
    RuleWalk(const Job& job, const Rule& rule, const PayrollDistributions& payroll_distributions, Writer& writer,
             std::set<std::string>& in_error);

    /// Posts every employee in scope, a batch at a time. `step` hears of each one.
    void leer_qecs1(const std::function<void()>& step);

private:
    Entry entry_of(const Emp& emp, const Balance& ecs) const;
    void post(Entry& entry);
    /// Posts the employment periods that ended within the accounting period, and returns how many there are.
    int ver_emr(const Entry& entry);
    /// Whether the distribution mode has dealt with the value.
    bool distribuir(Entry& entry);
    bool write(const Entry& entry, const Shares& shares, std::string_view source);

    const Job& job_;
    const Settings& settings_;
    const Rule& rule_;
    const PayrollDistributions& payroll_distributions_;
    Writer& writer_;
    std::set<std::string>& in_error_;
    const BatchQuery<Balance> balances_;
    const BatchQuery<Emr> terminated_;
    const PayrollLines payroll_lines_;
    const Movements movements_;
    const Documents documents_;
};

}  // namespace vorta::posting
