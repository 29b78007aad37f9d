#pragma once

#include "policies/common/breaks.h"
#include "policies/common/store.h"
#include "suite/drumo/drumo.h"

namespace vorta {

class PolicyRun;

/// One employee's turn in a run: all that a rule may read, and the only way it writes. It is made afresh for each
/// employee, so nothing carries over from the one before.
///
/// A rule that cannot go on throws `BadData`, or calls `error` and returns. With `BadData` nothing of the employee
/// is written. Either way the log gets a row that names the employee, and the run goes on.
class Employee {
public:
    Employee(PolicyRun& run, const Emp& stored, Trace trace, Store& store, Breaks& breaks);

    PolicyRun& run;
    Drumo& drumo;
    RunLog& log;  ///< For rows that are always written and are not errors.
    Trace trace;
    /// The employee as stored, for a rule that needs to know what `emp` no longer says.
    const Emp& stored;
    /// A copy that the rule may change; it is never written back. A leaving date that closes an earlier period of
    /// employment (`Emp::left_an_earlier_period`) is not in it: every policy takes the employee as active.
    Emp emp;

    /// Writes an error row and counts the employee as in error.
    template <class... Values>
    void error(const Values&... values) {
        report(concat(values...));
    }
    bool in_error() const { return in_error_; }

    // Reading.

    /// All the employee's rows of `Emr`, `Emv`, `Hsl`, `Ape`, `Vac`, `Lqe`, `Ase` or `Ogr`, or of any record with
    /// some of a table's columns and an `order`.
    template <class Record>
    std::span<const Record> rows() {
        return drumo.batch().rows<Record>(emp.empleado);
    }
    template <class Record>
    std::span<const Record> rows(const BatchQuery<Record>& query) {
        return drumo.batch().rows(query, emp.empleado);
    }
    /// The stored `ECS` rows of a concept dated in the window, in date order. Keep the window as short as the rule
    /// allows: each date in it costs a statement per batch.
    template <class Record = Balance>
    std::vector<Record> balances(const std::string& concepto, Period window) {
        return store_.balances<Record>(emp, concepto, [&](const Slice& slice) { return window.holds(slice.f_cons); });
    }
    /// The latest stored row of a concept dated before `before`, however old.
    template <class Record = Balance>
    std::optional<Record> latest_balance(const std::string& concepto, Date before) {
        return store_.latest<Record>(emp, concepto, before);
    }
    /// Those of an accounting period, whatever their date.
    template <class Record = Balance>
    std::vector<Record> balances(const std::string& concepto, const std::string& ano, const std::string& mes) {
        return store_.balances<Record>(emp, concepto,
                                       [&](const Slice& slice) { return slice.ano == ano && slice.mes == mes; });
    }
    /// The statement that read the rows last asked for; trace rows echo it.
    const sql::Statement& last_statement() const { return drumo.batch().last_statement(); }

    /// `Drumo::o_promsal`, telling the user once per concept of each setting that it does not apply.
    AverageSalary o_promsal(const Prs& prs);
    const Break& rompimiento() { return breaks_.of(emp); }

    // Writing.

    /// The `ECS` row of that concept and date, to be filled in. It comes with its key, and with what every policy
    /// copies from the employee as it now stands: the three dates, the state, the classification snapshot without
    /// `tp_contr`, and `cnstarv`. Its other fields are blank, or as stored when the row exists.
    Ecs& ecs(const std::string& concepto, Date f_cons);
    /// The stored `CES` row of that date, or null.
    const Ces* stored_ces(Date f_liq) { return store_.stored_ces(emp, f_liq); }
    /// Adds or replaces the `CES` row of that date, with the employee's snapshot. A paid row stays as it is.
    void write_ces(Date f_liq, Ces row);
    /// `rows<Vac>` goes on showing the rows as they were.
    void correct_vacations(const VacCorrection& correction) { store_.correct(emp, correction); }

private:
    void report(std::string row);

    Store& store_;
    Breaks& breaks_;
    bool in_error_ = false;
};

}  // namespace vorta
