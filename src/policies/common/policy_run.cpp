#include "policies/common/policy_run.h"

#include <algorithm>

#include "frame/date_state.h"
#include "policies/common/outputs.h"

namespace vorta {
namespace {

/// Large enough that statements cost little beside their rows, small enough that a batch stays in the cache.
constexpr int batch_size = 1000;

/// Throws `BadData` unless what the policy reads of the employee's own row can be trusted. Every policy counts
/// service from the hire date, and from no date it would count it from the year -4712; and every policy asks whether
/// and when the employee left, which a row that contradicts itself does not tell. His salary history is judged where a
/// policy reads it.
void require_sound(const Emp& emp, std::span<const std::string_view> unread_columns) {
    emp.require_sound(unread_columns);
    if (!emp.f_antiguedad) throw BadData{"Sin fecha de antiguedad: EMP:F_ANTIGUEDAD vacia"};
    if (emp.estado.empty()) return;
    emp.flaws.judge("F_RETIRO");
    if (!emp.f_retiro)
        throw BadData{concat("Retirado sin fecha de retiro: EMP:ESTADO '", emp.estado, "' y EMP:F_RETIRO vacia")};
    if (emp.f_retiro < emp.f_antiguedad)
        throw BadData{concat("Retiro anterior al ingreso: EMP:F_RETIRO '", emp.f_retiro.iso(),
                             "' antes de EMP:F_ANTIGUEDAD '", emp.f_antiguedad.iso(), "'")};
}

}  // namespace

void require_above_zero(const PolicyRun& run, const Declared& variable, double value) {
    if (value > 0) return;
    throw Refused{concat("Variable sin valor en el concepto ", run.concepto, ": ", variable.declaration().name, " '",
                         run.variables.stored(variable), "' no es un numero mayor que 0")};
}

sql::Statement replaced_rows(const Context& ctx, const std::string& concepto, const Scope& scope) {
    return sql::all_of(
        {Slice{ctx.ano_a, ctx.mes_m, ctx.f_d}.condition(ctx.db, concepto), scope.includes("ECS.EMPLEADO")});
}

VacationHandling::VacationHandling(const Vsy& vsy)
    : by{meaning(upper(trim_right(vsy.mnj_vacac)),
                 {{"C", VacationsBy::payroll_class}, {"E", VacationsBy::vacation_code}}, VacationsBy::other)},
      vacation_code_as_stored{vsy.mnj_vacac == "E"} {}

PolicyRun::PolicyRun(Context& context, Drumo& services, const Cpt& row, std::vector<std::string> concepts,
                     const Scope& employees, const Vsy& system)
    : ctx{context},
      log{ctx.log},
      drumo{services},
      cpt{row},
      concepto{cpt.concepto},
      written{std::move(concepts)},
      scope{employees},
      vsy{system},
      vacations{vsy},
      f_cierre{ctx.f_d},
      variables{drumo.variables(concepto)},
      started{now()} {}

const Device& PolicyRun::o_getdev(std::string_view proceso, const std::optional<Device::Font>& font) {
    return device_ = ctx.o_getdev(proceso, font);
}

Order PolicyRun::criteria_order() const { return Order::of(scope.criteria); }

Order PolicyRun::orden_clasificacion() const {
    if (scope.qemp || !scope.criteria.rows.empty()) return criteria_order();
    return Order::of_letters(variables.text(shared("Pmc:Orden")));
}

sql::Statement PolicyRun::employee_statement() const { return employees_statement(scope.condition(), {}, batch_size); }

void PolicyRun::warn_once(const std::string& row) {
    if (std::ranges::find(warnings_, row) != warnings_.end()) return;
    warnings_.push_back(row);
    log(row);
}

void PolicyRun::log_once(const std::string& row) {
    if (std::ranges::find(logged_, row) != logged_.end()) return;
    logged_.push_back(row);
    log(row);
}

std::int64_t PolicyRun::lock_employees() {
    // On PostgreSQL, runs queue on the employees that they share. Locking in code order keeps them from deadlocking.
    const bool by_rows = ctx.db.engine() == sql::Engine::postgresql;
    return ctx.db.integer("SELECT COUNT(*) FROM (SELECT 1 FROM EMP" + sql::where(scope.condition()) +
                          (by_rows ? " ORDER BY EMP.EMPLEADO FOR NO KEY UPDATE" : "") + ") AS IN_SCOPE");
}

void PolicyRun::consolidate(ListingShape shape, const Walk& walk, const Turn& turn) {
    const std::string title = shape.layout.title;
    Breaks breaks{drumo, walk.order};
    Outputs outputs{ctx, device_, std::move(shape), walk.order, breaks};

    sql::Transaction transaction{ctx.db, scope.anual ? sql::Lock::exclusive : sql::Lock::shared};
    employee_count_ = lock_employees();
    require_open(ctx, f_cierre, written);
    std::optional<Slice> cleared;
    if (!scope.anual) {
        cleared = Slice{ctx.ano_a, ctx.mes_m, ctx.f_d};
        // The other concepts' rows are replaced employee by employee, as they are written, and those of employees
        // whom the run does not write them for are deleted with each batch.
        const sql::Statement deletion =
            "DELETE FROM ECS WHERE " + replaced_rows(ctx, concepto, scope) + " AND ECS.ESTADO <> '2'";
        ctx.db.execute(deletion);
        // On a headless host the run log is all the operator sees of which earlier rows the run replaced.
        if (ctx.headless()) log(deletion);
    }
    // An employee in error misses the rows of every concept that the run writes, and the posting names him in each.
    ctx.db.execute(sql::Statement{"DELETE FROM RECHAZO WHERE RECHAZO.F_CONS = ? AND RECHAZO.CONCEPTO IN (?) AND ",
                                  f_cierre, written} +
                   scope.includes("RECHAZO.EMPLEADO"));
    Store store{ctx, written, cleared};

    if (walk.begin) walk.begin();
    walk_employees(title, walk, turn, store, breaks, outputs);
    if (walk.finish) walk.finish();
    outputs.finish();
    log.flush();
    transaction.commit();
    tally.written = store.written();
    const WrittenRows::Concept own = tally.written.own();
    tally.rows = own.rows;
    tally.total = own.total;

    for (const std::string& warning : warnings_) {
        ctx.tell_host(warning);
        if (ctx.screen) ctx.message(warning, "Atencion", Icon::exclamation);
    }
    try {
        outputs.present();
    } catch (const FileError& failure) {
        // The rows are stored by now, so the concept has not failed.
        ctx.report(failure);
        tally.note = "el listado no se pudo guardar";
    }
}

void PolicyRun::walk_employees(const std::string& title, const Walk& walk, const Turn& turn, Store& store,
                               Breaks& breaks, Outputs& outputs) {
    Progress progress{ctx, title, employee_count_};
    const sql::Statement in_scope = scope.condition();
    const Wanted wanted{outputs.wants_text(), outputs.wants_page()};
    std::vector<RenderedLine> lines;

    for (std::optional<std::string> last;;) {
        Batch batch{ctx.db, read_employees(ctx.db, in_scope, last, batch_size), scope.contiguous()};
        // The range reaches the database only inside the policy's statements, so on a headless host the run log shows
        // the read that selects its employees, once: the later batches only go on from where it stopped. Under
        // "Pmc:PruebaConsol" the launcher's count has shown the range already.
        if (!last && ctx.headless() && scope.range && !scope.qemp) log(employee_statement());
        drumo.use(batch);
        store.use(batch);
        for (const Emp& stored : batch.employees()) {
            progress.advance(wanted.page ? stored.apenmb() : "");
            Employee employee{*this, stored, Trace{log, walk.trace.level(stored)}, store, breaks};
            lines.clear();
            try {
                require_sound(stored, walk.unread_columns);
                turn(employee, wanted, lines);
                store.keep_employee();
                for (RenderedLine& line : lines) outputs.add(stored, employee.emp, std::move(line));
                // Each policy already takes such an employee as not yet hired; the summary says how many there were.
                if (stored.f_antiguedad > f_cierre) ++tally.not_yet_hired;
            } catch (const BadData& cause) {
                store.drop_employee();
                employee.error(cause.what());
            }
            if (employee.in_error())
                for (const std::string& each : written) store.refuse({f_cierre, each, stored.empleado});
            tally.employees_in_error += employee.in_error();
        }
        store.write_batch();
        if (std::ssize(batch.employees()) < batch_size) return;
        last = batch.employees().back().empleado;
    }
}

}  // namespace vorta
