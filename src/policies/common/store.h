#pragma once

#include <algorithm>
#include <deque>
#include <map>

#include "frame/context.h"
#include "suite/zedra/balances.h"
#include "suite/zedra/batch.h"

namespace vorta {

/// A stored balance, as much of it as most rules look at.
struct Balance {
    std::string empleado;
    Date f_cons;
    double vlrsldact = 0;
    VORTA_RECORD("ECS", empleado, f_cons, vlrsldact)
};

/// A stored balance, what its period paid and whether it was written while the employee stood as a leaver, as a
/// leaver's ledger reads them. The statement that reads the `Balance` rows of a date reads these too.
struct PaidBalance {
    std::string empleado;
    Date f_cons;
    double vlrsldact = 0, vlrpagact = 0;
    std::string estacttrb;
    VORTA_RECORD("ECS", empleado, f_cons, vlrsldact, vlrpagact, estacttrb)

    bool as_leaver() const { return !estacttrb.empty(); }
};

/// All an employee's vacations, for a reader that judges the rows of its own selection (`Vac::flaws`) by the columns
/// that decide there, and what it needs of them, the correction of earlier years among them. Each reader that shares
/// it shares its statement.
inline const BatchQuery<Vac> vacations_judged_by_reader{.order = Vac::order, .judged_by_reader = true};

/// Brings an employee's `VAC` rows of some years into line: their days of the period become `dias_p`, and those that
/// are only planned lose their days.
struct VacCorrection {
    int first_ano = 0, last_ano = 0;
    double dias_p = 0;

    bool changes(const Vac& row) const;
    /// Throws `BadData` for a flaw in what decides whether and how the row is rewritten: its year, and in the years
    /// corrected its days of the period and, of a row only planned, its days. Any other column keeps its stored text,
    /// since the rewrite sets those alone.
    void judge(const Vac& row) const;
    friend auto operator<=>(const VacCorrection&, const VacCorrection&) = default;
};

/// The rows that a run wrote.
struct WrittenRows {
    struct Concept {
        std::string concepto;
        std::int64_t rows = 0;
        double total = 0;
    };
    std::vector<Concept> concepts;  ///< The `ECS` rows of each concept that the run writes, its own first.
    std::int64_t ces_rows = 0;
    double ces_total = 0;
    std::int64_t vac_rows = 0;  ///< Corrected.

    /// It wrote `CES` rows and no `ECS` row: its figures are those of the severance history, as in the older severance
    /// policies.
    bool history_only() const;
    /// The rows of the run's own concept: its `ECS` rows, or its `CES` rows when it is `history_only`.
    Concept own() const;
};

/// `ECS`, `CES` and `VAC` as one run sees them. Stored rows are read a batch at a time. New rows wait here until their
/// employee is done, when they are kept or dropped together, and are written when their batch is.
class Store {
public:
    /// `written` are the concepts whose rows the run writes, its own first, and that it has found open on its date in
    /// this transaction. The run has just deleted its own concept's rows of `cleared`, if any.
    Store(Context& ctx, const std::vector<std::string>& written, std::optional<Slice> cleared);

    void use(Batch& batch) {
        batch_ = &batch;
        every_date_.clear();
    }

    /// The employee's stored rows of a concept, in date order, from the slices that `wanted` accepts. `Record` is
    /// `Ecs` or any record with some of its columns.
    template <class Record>
    std::vector<Record> balances(const Emp& emp, const std::string& concepto, auto wanted) {
        std::vector<Record> found;
        for (const Slice& slice : slices_)
            if (wanted(slice))
                for (const Record& row : stored<Record>(slice, concepto, emp)) found.push_back(row);
        return found;
    }

    /// The employee's latest stored row of a concept dated before `before`, however old. The latest date before it
    /// holds most; beyond it, one statement per batch seeks every date that holds rows for the batch's leavers.
    template <class Record>
    std::optional<Record> latest(const Emp& emp, const std::string& concepto, Date before) {
        const auto last = std::ranges::find_if(slices_.rbegin(), slices_.rend(),
                                               [&](const Slice& slice) { return slice.f_cons < before; });
        if (last == slices_.rend()) return std::nullopt;
        if (const std::span<const Record> rows = stored<Record>(*last, concepto, emp); !rows.empty())
            return rows.back();
        const std::span<const Record> rows = batch_->rows(every_date_query<Record>(emp, concepto), emp.empleado);
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if (row->f_cons < before) return *row;
        return std::nullopt;
    }

    /// The employee's row of that concept and date, to be filled in: the stored one if there is one, else a blank one
    /// with its key, and either way under the run's user. Throws `Refused` if the date is closed for the concept, and
    /// `Failure` for a concept that the run was not to write: the menu, the question before a run and the extraction
    /// would not know of its rows.
    Ecs& ecs(const Emp& emp, const std::string& concepto, Date f_cons);

    /// The employee's stored `CES` row of that date, or null.
    const Ces* stored_ces(const Emp& emp, Date f_liq);
    /// Adds the row, or replaces the stored one unless that is paid. Throws `Refused` if the severance history of the
    /// date is closed (`require_history_open`).
    void write(const Emp& emp, Ces row);

    /// `VAC` is not kept by concept: once any concept of the run's date is closed, as the menu shows it, a correction
    /// that would change a row throws `Refused`.
    void correct(const Emp& emp, const VacCorrection& correction);

    /// Throws `Refused` if `date` is closed for the concept, or without one for any concept. Asked once per run.
    void require_open(Date date, const std::optional<std::string>& concepto = {});

    /// Throws `BadData` if a row of the current employee cannot be stored.
    void keep_employee();
    void drop_employee();
    /// Written with the batch, whatever became of the employee's rows.
    void refuse(Rechazo refusal) { refused_.push_back(std::move(refusal)); }
    void write_batch();

    const WrittenRows& written() const { return written_; }

private:
    template <class Record>
    struct Pending {
        struct Entry {
            Record row;
            bool replaces = false;
        };
        std::deque<Entry> entries;
        std::size_t kept = 0;  ///< Those before the current employee's.

        auto current() { return std::ranges::subrange{entries.begin() + kept, entries.end()}; }
    };

    template <class Record>
    const BatchQuery<Record>& query(const Slice& slice, const std::string& concepto) {
        std::shared_ptr<const void>& made = queries_[{&Record::member_names, &slice, concepto}];
        if (!made) made = std::make_shared<BatchQuery<Record>>(BatchQuery<Record>{slice.condition(concepto)});
        return *static_cast<const BatchQuery<Record>*>(made.get());
    }

    /// The employee's rows of the concept and date. Those of `Balance` and `PaidBalance` come from one statement.
    template <class Record>
    std::span<const Record> stored(const Slice& slice, const std::string& concepto, const Emp& emp) {
        const BatchQuery<Record>& asked = query<Record>(slice, concepto);
        if constexpr (std::is_same_v<Record, Balance> || std::is_same_v<Record, PaidBalance>)
            if (!batch_->holds(asked))
                batch_->load_together(query<Balance>(slice, concepto), query<PaidBalance>(slice, concepto));
        return batch_->rows(asked, emp.empleado);
    }

    /// Of the batch's leavers, and of `emp`, their rows of every stored date, in date order.
    template <class Record>
    const BatchQuery<Record>& every_date_query(const Emp& emp, const std::string& concepto) {
        auto& [codes, made] = every_date_[{&Record::member_names, concepto}];
        if (!std::ranges::binary_search(codes, emp.empleado)) {
            codes = leavers_and(emp, codes);
            made = std::make_shared<BatchQuery<Record>>(
                BatchQuery<Record>{.order = "ECS.F_CONS, ECS.ANO, ECS.MES", .source = every_date(concepto, codes)});
        }
        return *static_cast<const BatchQuery<Record>*>(made.get());
    }
    /// In code order, the batch's employees who have a leaving date, `emp` and those `asked` already.
    sql::List leavers_and(const Emp& emp, const sql::List& asked) const;
    /// The rows of the concept and those employees, of every stored date, each seeking by the key.
    sql::Statement every_date(const std::string& concepto, const sql::List& codes) const;

    void write_ecs();
    /// Deletes the rows of `cleared` of the other concepts that the run writes, of every employee of the batch, in one
    /// statement per concept: those that it writes again are inserted next, and one in error, or one whom the policy
    /// no longer writes them for, keeps no earlier row of them.
    void clear_others();
    void write_ces();
    void write_vac();

    Context& ctx_;
    std::string concepto_;
    std::optional<Slice> cleared_;
    std::vector<Slice> slices_;
    Batch* batch_ = nullptr;
    std::map<std::tuple<const void*, const Slice*, std::string>, std::shared_ptr<const void>> queries_;
    /// Of this batch: the employees that each asks for, and the query.
    std::map<std::pair<const void*, std::string>, std::pair<sql::List, std::shared_ptr<const void>>> every_date_;
    std::map<Date, BatchQuery<Ces>> ces_queries_;
    std::vector<std::pair<std::optional<std::string>, Date>> known_open_;
    std::vector<Date> history_open_;
    Pending<Ecs> ecs_;
    Pending<Ces> ces_;
    Pending<std::pair<VacCorrection, std::string>> vac_;  ///< Each with its employee.
    std::vector<Rechazo> refused_;
    WrittenRows written_;
};

}  // namespace vorta
