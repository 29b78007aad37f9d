#pragma once

// What passes between the walk over the balances, the distributions and the making of a line.

#include "frame/scope.h"
#include "posting/rule.h"
#include "suite/drumo/drumo.h"
#include "suite/zedra/balances.h"

namespace vorta::posting {

/// What holds for a whole posting.
struct Job {
    Context& ctx;
    const Settings& settings;
    Drumo& drumo;
    Kesta& kesta;
    Slice slice;
    /// Its rows, named as plainly as ECS holds its day (`Slice::condition(db)`), asked once for every rule.
    sql::Statement slice_rows;
    Scope scope;
    Period period;           ///< The days of the accounting period.
    std::string prd;         ///< The payroll period.
    std::string rel_salin;   ///< The labour relation of integral salaries.
    bool cons_sld_fin;       ///< The current balance is posted instead of the appropriation.
    bool lines_by_employee;  ///< A document of several structures keeps its lines under the employee's code.
};

/// The columns of a balance that a posting reads.
struct Balance : Structure {
    std::string empleado;
    double vlrsldant = 0, prdapract = 0, vlrapract = 0, vlrsldact = 0;
    VORTA_RECORD("ECS", empleado, vlrsldant, prdapract, vlrapract, vlrsldact, VORTA_STRUCTURE)
    /// A row stored before its figures were bounded may hold one that no page shows whole.
    static constexpr std::span<const sql::ColumnPicture> pictures = ecs_pictures;
};

/// The numbers are those that the trace shows as `CREACMBTEN#`.
enum class Origin { balance, terminated_period, payroll_lines, movements, document, payroll_distribution };

/// A value on its way to one voucher line.
struct Share {
    Origin origin;
    double value;
    std::string cuenta;  ///< Blank writes no line.
    std::string ccosto;  ///< The rule's `cost_centre`.
    Structure structure;
    double pordist = 0;  ///< Its percentage in a distribution document.
};

/// One balance under one rule.
struct Entry {
    const Job& job;
    const Rule& rule;
    const Emp& emp;  ///< Only a few of its columns, unless the walk's `needs_whole_employee` says otherwise.
    const Balance& ecs;
    Trace trace;
    std::string ccosto;  ///< The rule's `cost_centre` for the undivided value.
    bool salin;          ///< It takes the account substitutions of integral salaries.
    std::string cuenta;
    double value = 0;

    const std::string& concepto() const { return rule.ccu.concepto; }
    /// What stands for `account`, or for the rule's own when that is blank, in that cost centre. It may be blank.
    std::string par_sust(const std::string& account, const std::string& centre, std::string_view fuente) const;
    /// The structure of an undivided line: the balance's or the employee's, less the contract type.
    Structure own_structure(const Structure& employee, const Structure& balance) const;

    template <class Record>
    std::span<const Record> rows(const BatchQuery<Record>& query, std::string_view trace_label) const {
        const auto found = job.drumo.batch().rows(query, emp.empleado);
        trace(trace_label, job.drumo.batch().last_statement());
        return found;
    }
};

}  // namespace vorta::posting
