/*
 * Reads and checks the settings a severance run depends on before any employee is processed, and
 * refuses the run when a required one is missing. The constructor takes the Pce first, then the
 * concept it names, that concept's variables and the labour relations. walk then supplies the
 * steps that read the Pce again at the start and, for an annual run, move its date at the end. The
 * message texts also steer the checks: an empty one can switch a check off.
 */
#include "policies/severance/older/parameters.h"

#include "policies/severance/history.h"

namespace vorta::severance::older {
namespace {

// An empty caption means that the policy shows no message box, so the warning goes to the log.
void warn_of_missing_row(PolicyRun& run, const std::string& table, const StartMessages& messages) {
    if (messages.caption.empty())
        run.log(table, " no existe  Revise");
    else
        run.ctx.message(table + " no existe", "Revise", Icon::exclamation);
}

// The checks for CES and VSY refuse only if the policy has a text for them; without one, a missing
// VSY is just a warning. Both warnings come before the last refusal, so the user learns which
// table is missing and not only that there is no date.
Pce checked_pce(PolicyRun& run, const StartMessages& messages) {
    sql::Database& db = run.ctx.db;
    if (!messages.no_history.empty() && !db.exists("SELECT 1 FROM CES"))
        throw Refused{messages.no_history, messages.caption};
    const bool has_vsy = db.exists("SELECT 1 FROM VSY");
    if (!messages.no_vsy.empty() && !has_vsy) throw Refused{messages.no_vsy, messages.caption};

    const std::optional<Pce> pce = read_pce(run);
    if (!pce) warn_of_missing_row(run, "PCE", messages);
    if (!has_vsy) warn_of_missing_row(run, "VSY", messages);
    if (!pce || !pce->f_ult_cons) throw Refused{messages.no_date, messages.caption};
    return *pce;
}

// Anything but "N" counts as yes, a blank included.
bool restarts_interest(const Pce& pce) { return pce.pag_int != "N"; }

const Cpt& severance_concept(PolicyRun& run, const Pce& pce, const StartMessages& messages) {
    if (const Cpt* found = run.drumo.cpt(pce.cpto_ces_par)) return *found;
    throw Refused{messages.no_concept, messages.caption};
}

}  // namespace

const char* spelt(Spelling spelling, const char* plain, const char* damaged, const char* accented) {
    switch (spelling) {
        case Spelling::plain: return plain;
        case Spelling::damaged: return damaged;
        case Spelling::accented: return accented;
    }
    return plain;
}

void append_value(std::string& row, const Shown& shown) {
    row.append(" ").append(shown.variable.declaration().name).append(" ").append(shown.variables.text(shown.variable));
}

StartMessages StartMessages::of(Spelling s) {
    return {
        .no_history = spelt(s, "No hay Cesantias Consolidadas Disponibles", "No hay Cesantias Consolidadas Disponibles",
                            "No hay Cesantías Consolidadas Disponibles"),
        .no_vsy = spelt(s, "Faltan parametros generales del Modulo", "Faltan parAmetros generales del M_dulo",
                        "Faltan parámetros generales del Módulo"),
        // Read on its own as the reason a run was refused, so it keeps its accent where the others lose theirs.
        .no_date = spelt(s, "Sin Fecha de Ultima Consolidacion", "Sin Fecha de Ultima Consolidación",
                         "Sin Fecha de Ultima Consolidación"),
        .no_concept = spelt(s, "No se encontro el Concepto de Cesantias", "No se encontr_ el Concepto de Cesant_as",
                            "No se encontró el Concepto de Cesantías"),
        .caption = spelt(s, "Error de Informacion", "Error de Informaci_n", "Error de Información"),
    };
}

// Members are initialised in the order the class declares them, so pce must be declared before the
// members built from it, and cpt before variables.
Parameters::Parameters(PolicyRun& run, const StartMessages& messages)
    : pce{checked_pce(run, messages)},
      payments_restart_interest{restarts_interest(pce)},
      cpt{severance_concept(run, pce, messages)},
      variables{run.drumo.variables(cpt.concepto)} {
    run.ctx.db.query("SELECT CODIGO, DESCRIPCION FROM REL",
                     [&](const sql::Row& row) { relations.emplace(row.text(0), row.text(1)); });
}

// The steps capture this object and the run by reference, so both must outlive the Walk and stay
// where they are.
Walk Parameters::walk(PolicyRun& run, MovesDate moves_date) {
    Walk steps;
    steps.begin = [this, &run] {
        // If the row has gone since the constructor read it, the earlier one is kept. The flag
        // below derives from pce and must be worked out again with it, and the date check has to
        // see the new date.
        pce = read_pce(run).value_or(pce);
        payments_restart_interest = restarts_interest(pce);
        require_new_year(run, pce.f_ult_cons);
    };
    // A partial run never moves the date, so later runs still count from the last annual one.
    if (run.scope.anual && moves_date == MovesDate::yes) steps.finish = [&run] { record_annual_date(run); };
    return steps;
}

}  // namespace vorta::severance::older
