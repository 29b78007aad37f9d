/*
 * Prepares one employee's working copy and fills the fields that rows share from that copy as it
 * stands at the call, so later changes to it do not reach a row already filled.
 */
#include "policies/common/employee.h"

#include "policies/common/policy_run.h"

namespace vorta {

// drumo and log are taken from the member run, which must therefore stay declared before them.
Employee::Employee(PolicyRun& policy_run, const Emp& as_stored, Trace tracing, Store& store, Breaks& breaks)
    : run{policy_run},
      drumo{run.drumo},
      log{run.log},
      trace{tracing},
      stored{as_stored},
      emp{as_stored},
      store_{store},
      breaks_{breaks} {
    // Only the working copy loses the date; stored keeps it for rules about the earlier period.
    if (emp.left_an_earlier_period()) emp.f_retiro = {};
}

// The blanks around both texts make the search match whole words: 12 is not found in 123.
void Employee::report(std::string row) {
    // Some of the suite's messages leave out whom they are about.
    if ((' ' + row + ' ').find(' ' + emp.empleado + ' ') == std::string::npos)
        row += (row.ends_with(' ') ? "Empleado " : " Empleado ") + emp.empleado;
    log(row);
    run.ctx.tell_host(row);
    in_error_ = true;
}

AverageSalary Employee::o_promsal(const Prs& prs) {
    for (const std::string_view setting : prs.not_applied())
        run.warn_once(concat("Concepto ", run.concepto, ": ", setting, " no se aplica al salario promedio"));
    return drumo.o_promsal(emp, prs);
}

Ecs& Employee::ecs(const std::string& concepto, Date f_cons) {
    Ecs& row = store_.ecs(emp, concepto, f_cons);
    row.f_antiguedad = emp.f_antiguedad;
    row.f_ley = emp.fch_l50;
    row.f_ult_pag = emp.f_ult_salar;
    row.estacttrb = emp.estado;
    row.take_snapshot(emp);
    row.cnstarv = run.ctx.id_web;
    return row;
}

void Employee::write_ces(Date f_liq, Ces row) {
    row.empleado = emp.empleado;
    row.f_liq = f_liq;
    row.take_snapshot(emp);
    store_.write(emp, std::move(row));
}

}  // namespace vorta
