#pragma once

// The one frame of all policies. A policy is a function that takes a `PolicyRun` and
//
//   1. reads its settings, asks for the device, and throws `Refused` if it cannot start;
//   2. calls `consolidate` with its listing and its rule.
//
// Scope, locks, the deletion of earlier rows, batching, progress, tracing, the transaction and the outputs are here.

#include "frame/scope.h"
#include "policies/common/employee.h"
#include "policies/common/listing.h"
#include "policies/common/variables.h"

namespace vorta {

class Outputs;

/// Whose turns are traced.
struct TraceSwitch {
    int debug = 0;          ///< "Pmc:Debug"
    std::string debug_emp;  ///< "Pmc:DebugEmp": when not blank it decides alone, and traces only that employee.

    static TraceSwitch for_all(const ConceptVariables& v) { return {v.integer(shared("Pmc:Debug"))}; }
    static TraceSwitch by_employee(const ConceptVariables& v) {
        return {v.integer(shared("Pmc:Debug")), std::string{trim(v.text(shared("Pmc:DebugEmp")))}};
    }
    int level(const Emp& emp) const { return debug_emp.empty() ? debug : same(emp.empleado, debug_emp); }
};

/// How a policy goes over its employees.
struct Walk {
    Order order;
    TraceSwitch trace;
    /// Runs inside the transaction, before the first employee.
    std::function<void()> begin;
    /// Runs inside the transaction, after the last employee.
    std::function<void()> finish;
    /// Columns of the employee's row that the policy never reads, besides those that only their readers judge
    /// (`Emp::judged_where_read`): one that cannot be read does not cost it the employee.
    std::span<const std::string_view> unread_columns;
};

/// What a concept's run left in the tables.
struct Tally {
    std::int64_t rows = 0;  ///< Of the run's own concept, as `WrittenRows::own` counts them.
    double total = 0;
    WrittenRows written;
    std::int64_t employees_in_error = 0;
    std::int64_t not_yet_hired = 0;  ///< Employees in scope hired after the run's date.
    std::string note;                ///< Anything else that the policy has to say of its result.
};

/// Whose vacation days and holidays an employee has, as the system row's `MNJ_VACAC` says in either case.
enum class VacationsBy {
    payroll_class,  ///< "C": the days and the holidays of the payroll class.
    vacation_code,  ///< "E": those of the employee's vacation code.
    other,          ///< Any other letter, or none: the days of the payroll class and the holidays of the vacation code.
};

/// `MNJ_VACAC`, taken once per run.
struct VacationHandling {
    explicit VacationHandling(const Vsy& vsy);

    VacationsBy by;
    /// It is "E" exactly as stored. The vacation bonus balance takes the vacation code's days only then, for a company
    /// that stores "e" relies on the figures that it gives.
    bool vacation_code_as_stored;
};

/// One concept's run.
class PolicyRun {
public:
    /// `written` are the concepts whose rows the run writes, `cpt`'s first.
    PolicyRun(Context& ctx, Drumo& drumo, const Cpt& cpt, std::vector<std::string> written, const Scope& scope,
              const Vsy& vsy);

    Context& ctx;
    RunLog& log;
    Drumo& drumo;
    const Cpt& cpt;
    const std::string& concepto;
    const std::vector<std::string> written;
    const Scope& scope;
    const Vsy& vsy;  ///< With the legal minimum salary of the run's year.
    const VacationHandling vacations;
    const Date f_cierre;
    const ConceptVariables variables;
    const Time started;
    Tally tally;

    /// Asks where the listing goes; throws `Cancelled`. `proceso` names a headless host's file.
    const Device& o_getdev(std::string_view proceso, const std::optional<Device::Font>& font = {});
    /// The order of the run's criteria.
    Order criteria_order() const;
    /// That, or without criteria the order of the concept's "Pmc:Orden".
    Order orden_clasificacion() const;
    /// The statement that reads the first batch of employees; log rows echo it.
    sql::Statement employee_statement() const;
    /// How many employees are in scope. Known from `Walk::begin` on.
    std::int64_t employee_count() const { return employee_count_; }
    Time now() const { return ctx.clock().time; }

    /// Logs the row unless this run already has, and tells the user when the run is over.
    void warn_once(const std::string& row);
    /// Logs the row unless this run already has.
    void log_once(const std::string& row);

    /// In one transaction, refuses a date closed for any concept that it writes, deletes the concept's earlier rows and
    /// applies `rule` to each employee in scope; then presents the listing. `rule(Employee&)` returns an
    /// `std::optional<Line>`, or a vector of them.
    template <class Line, class Rule>
    void consolidate(const Listing<Line>& listing, const Walk& walk, Rule rule) {
        consolidate(shape_of(listing), walk, [&](Employee& employee, Wanted wanted, std::vector<RenderedLine>& lines) {
            const auto listed = rule(employee);
            if constexpr (std::ranges::range<decltype(listed)>) {
                for (const Line& line : listed) lines.push_back(render(listing, line, wanted.text, wanted.page));
            } else if (listed) {
                lines.push_back(render<Line>(listing, *listed, wanted.text, wanted.page));
            }
        });
    }

private:
    struct Wanted {
        bool text, page;
    };
    using Turn = std::function<void(Employee&, Wanted, std::vector<RenderedLine>&)>;

    void consolidate(ListingShape shape, const Walk& walk, const Turn& turn);
    void walk_employees(const std::string& title, const Walk& walk, const Turn& turn, Store& store, Breaks& breaks,
                        Outputs& outputs);
    std::int64_t lock_employees();

    Device device_;
    std::int64_t employee_count_ = 0;
    std::vector<std::string> warnings_, logged_;
};

/// Throws `Refused`, naming the concept and the setting, unless `value`, what the policy reads of the setting, is
/// above 0: with such a setting every employee would fail, so the concept is refused once instead.
void require_above_zero(const PolicyRun& run, const Declared& variable, double value);

/// On `ECS`: the rows of the concept that a run over `scope` replaces.
sql::Statement replaced_rows(const Context& ctx, const std::string& concepto, const Scope& scope);

}  // namespace vorta
