/*
 * Carries out one launch: checks its input, chooses criteria, concepts and employees, then
 * consolidates the concepts one after another. `consolidar` creates a `Run` and calls `prepare`,
 * which fills the scope, the system row and the concept list that the later steps read; only if it
 * succeeds does `consolidar_conceptos` start. A failure while preparing refuses the whole launch,
 * whereas a failure inside a concept is recorded in its `ConceptOutcome` and the next concept
 * still runs. `summary` and the tests of `RunOutcome` turn those outcomes into text and an overall
 * result.
 */
#include "launcher/launch.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <span>

#include "frame/date_state.h"
#include "launcher/dispatcher.h"
#include "launcher/system_variables.h"
#include "policies/common/routines.h"
#include "runtime/number.h"
#include "runtime/picture.h"

namespace vorta {
namespace {

using Status = ConceptOutcome::Status;

// Being `consteval`, it looks the name up in the declared variables while compiling, so the name
// has to be a constant.
consteval const SystemVariable& vsv(std::string_view name) { return declared::find(name, launcher_system_variables); }

/// One launch, from its validation to its last concept.
class Run {
public:
    // Keeps references to the context and the launch, so both have to outlive the `Run`.
    Run(Context& ctx, const Launch& launch) : ctx_{ctx}, log_{ctx.log}, launch_{launch}, catalog_{ctx.db} {}

    /// False, after saying why, when there is nothing to run.
    bool prepare() {
        // Preparation can stop in two ways: a step returns false after its message, or it throws a
        // `Failure`, which `consolidar` reports. The fields are checked before
        // `require_in_period`, so that it is not reached without a year, month and date.
        ctx_.require_write(winconsol_proceso);
        if (!validar_pantalla()) return false;
        require_in_period(ctx_);
        read_system_row();
        log_(" ANTES DE IR O_CarCPT ");
        // The order matters: `choose_criteria` assigns the whole scope, which `choose_employees`
        // then narrows, so the other way round the narrowing would be lost.
        return choose_criteria() && choose_concepts() && choose_employees();
    }

    /// On the desktop the run log keeps every concept's rows of the run, and opens once, after the summary.
    std::vector<ConceptOutcome> consolidar_conceptos() {
        if (!ctx_.headless()) log_.reiniciar_rru();
        std::vector<ConceptOutcome> outcomes;
        for (auto cpt = concepts_.begin(); cpt != concepts_.end(); ++cpt) {
            // Passes the concept together with all those after it, because the question about
            // deleting rows speaks for the rest of the run.
            outcomes.push_back(consolidate({cpt, concepts_.end()}));
            if (launch_.finished) launch_.finished(outcomes.back());
        }
        if (!ctx_.headless()) {
            tell_summary(outcomes);
            ctx_.show_log();
        }
        return outcomes;
    }

private:
    bool validar_pantalla() {
        const bool missing = inputs_missing(ctx_, launch_);
        if (missing)
            ctx_.message(ctx_.headless() ? "campos vienen mal diligenciados" : "Indique Campos de la Pantalla");
        return !missing;
    }

    void read_system_row() {
        const sql::Statement statement = sql::select_from<Vsy>(" LIMIT 1");
        // If the table has no row, `vsy_` keeps its initial values.
        ctx_.db.query(statement, [&](const sql::Row& row) { sql::read(row, vsy_); });
        echo(statement);
        // One that reads as no number is judged where a policy reads it.
        const StoredNumber esso = catalog_.leeresso_p(ctx_.ano_a);
        if (const sql::BadValue* unreadable = esso.flaw()) {
            // The unreadable value is kept, flaw included, instead of becoming 0, and the launch
            // goes on after the warning.
            vsy_.sal_min_lega = esso;
            ctx_.message(unreadable->what(), "Atencion");
            return;
        }
        // A negative wage becomes 0, so a stored -5 gives the same warning as a 0. The warning
        // does not stop the run.
        vsy_.sal_min_lega = std::max<double>(0.0, esso);
        if (vsy_.sal_min_lega == 0) ctx_.message("Tabla ESSO SAL_MIN_LEGA = 0  ", "Atencion");
    }

    bool choose_criteria() {
        // Criteria left in the context by something earlier must not filter a launch that did not
        // ask for any.
        if (!ctx_.consol_cia && !launch_.clasifica) ctx_.qcl = {};
        // Without an `ask_criteria` callback, a classified launch takes the criteria that the
        // context already holds.
        if (!ctx_.consol_cia && launch_.clasifica && launch_.ask_criteria && !launch_.ask_criteria()) {
            ctx_.message("No indico Clasificacion ", "Proceso No continuado");
            return false;
        }
        // Copied after the question, so that criteria chosen in it are part of the scope.
        scope_ = {.range = launch_.range, .criteria = ctx_.qcl, .anual = launch_.anual};
        return true;
    }

    bool choose_concepts() {
        // A concept asked for by name runs even if its variable PMC:NOGENERAR is 'S'; that mark
        // only keeps it out of a run of all concepts. A blank policy leaves a concept out in both
        // cases.
        const sql::Statement which = launch_.concepto
                                         ? sql::Statement{"CPT.CONCEPTO = ?", *launch_.concepto}
                                         : "CPT.CONCEPTO NOT IN (SELECT CONCEPTO FROM CVR"
                                           " WHERE UPPER(CVR.VARIABLE_) = 'PMC:NOGENERAR' AND CVR.DATO = 'S')";
        const sql::Statement rest = " WHERE CPT.POL_CONSOL > ' ' AND " + which + " ORDER BY CPT.CONCEPTO";
        if (ctx_.headless()) log_("FILTRADO CPT ", sql::select_from<Cpt>(rest));
        concepts_ = sql::select<Cpt>(ctx_.db, rest);
        echo(sql::select_from<Cpt>(rest));
        if (concepts_.empty()) ctx_.message("Defina política de Consolidacion para Conceptos");
        return !concepts_.empty();
    }

    bool choose_employees() {
        const std::string prueba = catalog_.leervsv(vsv("Pmc:PruebaConsol"));
        catalog_.leervsv(vsv("LQH01:AlPromedio"));
        log_("Despues SEGURIDAD GLO:FILTRADO ", scope_.criteria.filtrado(), " Pmc:PruebaConsol ", prueba);
        log_("Despues de cargar CVR  Records(GLO:qcvr) ", catalog_.all<Cvr>().size());
        // Only a Pmc:PruebaConsol of "S" has the employees counted beforehand. Otherwise, and in
        // an annual run, the launch goes on without a count and `qemp_size_` stays 0.
        if (!same(prueba, "S") || scope_.anual) return true;

        scope_.qemp = true;
        // A range names its employees explicitly, so the limit on old leavers does not apply to
        // it. The limit has to be in the scope before the condition is built, or the count would
        // include the leavers it leaves out.
        if (!scope_.range) leave_out_old_leavers();
        const sql::Statement count = "SELECT COUNT(*) FROM EMP" + sql::where(scope_.condition());
        qemp_size_ = ctx_.db.integer(count);
        echo(count);
        if (qemp_size_ == 0) ctx_.message("NO SE CARGARON EMPLEADOS", "Atencion");
        return qemp_size_ > 0;
    }

    void leave_out_old_leavers() {
        log_(" GLO:FILTRADO ", scope_.criteria.filtrado(), " QTX:Line ");
        log_(" LOC:ORDEN  GLO:ORDEN ", Order::of(scope_.criteria).text());
        log_(" LOC:FILTER ", scope_.criteria.filtrado());
        const int days = limite_retiro(catalog_);
        // With `f_d` 2025-06-30 and a limit of 30 days this is 2025-05-31. The floor keeps a very
        // large limit from reaching the 1900 dates, which the condition below deals with.
        scope_.retired_since = std::max(ctx_.f_d - days, Date{1901, 1, 1});
        // A leaver whose date cannot be meant is judged, and so is one without a date, the 1900 of "none" included:
        // such a row contradicts itself.
        scope_.unmeant_leaving =
            sql::not_a_meant_date(ctx_.db.engine(), "EMP.F_RETIRO") + " OR EMP.F_RETIRO < '1901-01-01'";
        log_(" Pmc:limiteRetiro ", days, " FCTROLRET$ ", scope_.retired_since);
    }

    /// The first of `rest`, the concepts that the run has yet to consolidate.
    ConceptOutcome consolidate(std::span<const Cpt> rest) {
        // `consolidar_conceptos` never passes an empty span, so there is a first element.
        const Cpt& cpt = rest.front();
        ConceptOutcome outcome{cpt.concepto, cpt.pol_consol};
        const Moment start = ctx_.clock();
        log_heading(cpt, start.date);
        try {
            // Inside the `try` because finding the second concept reads the concept's variables: a
            // setting that cannot be read then costs this concept, not the run.
            const std::vector<std::string> written = written_concepts(catalog_, cpt);
            require_runnable(ctx_, catalog_, cpt);
            if (!deletion_confirmed(written, rest)) {
                ctx_.message("Consolidando  para Concepto " + cpt.concepto + " Existe y no Borro",
                             "Proceso No Realizado");
                // This status is set by hand because a no is not an exception. The return also
                // skips the closing log lines, since no policy ran.
                outcome.status = Status::cancelled;
                return outcome;
            }
            if (launch_.status) launch_.status("Consolidando   " + cpt.concepto);
            log_(" EJECUTAR PROCESO ", cpt.pol_consol, " Por App - VORTA ");
            outcome.tally = ejecutar_politica(cpt, written);
            outcome.status = Status::done;
        } catch (const UnreadableSetting& unreadable) {
            // A system variable belongs to no concept, so the one that it refuses is named here.
            ctx_.report(Refused{unreadable.of_concept(cpt.concepto)});
            outcome.status = Status::refused;
        } catch (const Failure& failure) {
            // Only a `Failure` or an unreadable setting is absorbed so that the next concept can
            // run. An exception of another type leaves `consolidar` and ends the run.
            ctx_.report(failure);
            outcome.status = status_of(failure);
        }
        log_("TERMINO DE EJECUTAR ", upper(cpt.pol_consol));
        const Time end = ctx_.clock().time;
        log_(" Despues de la politica ", cpt.pol_consol, " del concepto ", cpt.concepto, " locHraini$ ", start.time,
             " locHraFIN$ ", end, " tiempo = ", end - start.time);
        return outcome;
    }

    static Status status_of(const Failure& failure) {
        // An unknown outcome is kept apart from a failure, because the rows may have been written
        // after all. What none of the tests recognises counts as failed.
        if (dynamic_cast<const OutcomeUnknown*>(&failure)) return Status::unknown;
        if (dynamic_cast<const Cancelled*>(&failure)) return Status::cancelled;
        if (dynamic_cast<const Refused*>(&failure) || dynamic_cast<const FileRefused*>(&failure))
            return Status::refused;
        return Status::failed;
    }

    /// A concept left out must not go unnoticed: its earlier rows, or none, would be posted and closed as they are.
    void tell_summary(const std::vector<ConceptOutcome>& outcomes) {
        std::vector<std::string> lines;
        for (const ConceptOutcome& outcome : outcomes) std::ranges::copy(summary(outcome), std::back_inserter(lines));
        // One concept not done, or one employee in error, is enough to change the icon to an
        // exclamation mark.
        const bool all_done = std::ranges::all_of(outcomes, [](const ConceptOutcome& c) {
            return c.status == Status::done && c.tally.employees_in_error == 0;
        });
        ctx_.message(join(lines, "\n"), "Consolidación terminada", all_done ? Icon::information : Icon::exclamation);
    }

    void log_heading(const Cpt& cpt, Date today) {
        log_();
        log_("Para el Proceso Consolidacion VORTa:WinConsol - ", cpt.pol_consol, " del concepto ", cpt.concepto, " ",
             today);
        log_("        El Usuario ", ctx_.usuario, " De la Empresa ", ctx_.cia.nombre);
        // The employee count logged here is 0 when `choose_employees` did not count.
        log_("        version ", cnfopcion(), " Records(GLO:qcvr) ", catalog_.all<Cvr>().size(), " Records(LOMB:QEMP) ",
             qemp_size_);
        log_(" Antes limpiar ECS concepto ", cpt.concepto, " politica ", cpt.pol_consol, " glo:F_cierre ", ctx_.f_d);
    }

    /// Asks before the rows of `written`, the concepts that the first of `rest` writes, are replaced. One yes covers
    /// the rest of the run, so the question names every concept whose rows the rest replaces. A no leaves this concept
    /// out, and the next one that has rows asks again. The deletion itself is part of the policy's transaction.
    bool deletion_confirmed(const std::vector<std::string>& written, std::span<const Cpt> rest) {
        // Returning true means that the policy may go ahead. A headless run has no one to ask, an
        // annual run does not ask, and an earlier yes still holds.
        if (ctx_.headless() || scope_.anual || may_delete_) return true;
        // With nothing to replace there is no question, and `may_delete_` stays false, so this
        // cannot pass for consent to a later deletion.
        if (replaced(written).empty()) return true;
        std::vector<std::string> named;
        const ClosedConcepts closed = closed_concepts(ctx_, ctx_.f_d);
        const ClosedConcepts history = history_closers(closed, ctx_);
        for (const Cpt& later : rest) {
            // A concept whose run the date refuses is refused before anything of it is deleted.
            if (run_bar(catalog_, later, closed, history).refuses()) continue;
            // Two concepts may write the same second one. If 010 and 020 both also write 030 and
            // all have rows, the question names 010, 030 and 020, each once.
            for (const std::string& concepto : replaced(written_concepts(catalog_, later)))
                if (std::ranges::find(named, concepto) == named.end()) named.push_back(concepto);
        }
        // `screen` can be used without a test because a headless run has already returned.
        may_delete_ = ctx_.screen->confirm("Borra Consolidacion para " + enumerated(named) + "  - Continua?",
                                           "Consolidacion Existe");
        return may_delete_;
    }

    /// Those of `concepts` that have rows that a run replaces.
    std::vector<std::string> replaced(const std::vector<std::string>& concepts) const {
        // The query takes the scope, so rows that fall outside this launch raise no question.
        std::vector<std::string> found;
        for (const std::string& concepto : concepts)
            if (ctx_.db.exists("SELECT 1 FROM ECS WHERE " + replaced_rows(ctx_, concepto, scope_)))
                found.push_back(concepto);
        return found;
    }

    Tally ejecutar_politica(const Cpt& cpt, const std::vector<std::string>& written) {
        const Policy* policy = find_policy(cpt.pol_consol);
        // The code comes from stored data and may match no policy. Refusing it here costs only
        // this concept, because `consolidate` catches the exception.
        if (!policy) throw Refused{"POLITICA DE CONSOLIDACION " + cpt.pol_consol + " NO UBICADA"};
        if (scope_.anual && !policy->annual)
            throw Refused{"La politica " + cpt.pol_consol + " no tiene consolidacion anual"};
        // Each concept gets a new `Drumo` and a new `PolicyRun`, so their state does not pass from
        // one policy to the next. If the procedure throws, its tally is lost and the outcome keeps
        // an empty one.
        Drumo drumo{ctx_.db};
        PolicyRun run{ctx_, drumo, cpt, written, scope_, vsy_};
        policy->procedure(run);
        return run.tally;
    }

    void echo(const sql::Statement& statement) {
        if (ctx_.headless()) log_(statement);
    }

    Context& ctx_;
    RunLog& log_;
    const Launch& launch_;
    Catalog catalog_;
    Vsy vsy_;
    Scope scope_;
    std::vector<Cpt> concepts_;
    std::int64_t qemp_size_ = 0;
    // Set by the first yes and not cleared afterwards, so one consent lasts until the end of this
    // `Run` and no longer.
    bool may_delete_ = false;
};

}  // namespace

std::vector<std::string> summary(const ConceptOutcome& outcome) {
    // Binds the fields by position: changing their order in `ConceptOutcome` would silently change
    // what the names below stand for if the types still fitted.
    const auto& [concepto, politica, status, tally] = outcome;
    const std::string named = concepto + " " + politica + ": ";
    // For anything but `done` the tally says nothing of use, so a single line with the reason is
    // the whole summary.
    switch (status) {
        case Status::done: break;
        case Status::cancelled: return {named + "no se consolidó, cancelado por el usuario"};
        case Status::refused: return {named + "no se consolidó, rechazado"};
        case Status::failed: return {named + "no se consolidó, falló"};
        case Status::unknown: return {named + "no se sabe si se consolidó"};
    }
    const WrittenRows& written = tally.written;
    const auto rows = [](std::int64_t count, double total) {
        return counted(count, "fila", "filas") + ", total " + amount(total);
    };
    const auto count = [](std::int64_t n, std::string_view one, std::string_view many) {
        // A count of zero yields no text at all, comma included, so the line lists only what
        // occurred.
        return n > 0 ? ", " + counted(n, one, many) : std::string{};
    };
    // A run that wrote only history passes 0 for its `CES` rows, which drops that part from the
    // line.
    std::vector<std::string> lines{
        named + rows(tally.rows, tally.total) + ", " +
        counted(tally.employees_in_error, "empleado con error", "empleados con error") +
        count(tally.not_yet_hired, "empleado sin ingresar a la fecha", "empleados sin ingresar a la fecha") +
        count(written.history_only() ? 0 : written.ces_rows, "fila de CES", "filas de CES") +
        count(written.vac_rows, "fila de VAC corregida", "filas de VAC corregidas") + (tally.note.empty() ? "" : "; ") +
        tally.note};
    // The first entry is skipped because the line above already gives the concept's own rows. A
    // second concept gets its own line only if rows were written for it.
    for (const WrittenRows::Concept& other : written.concepts | std::views::drop(1))
        if (other.rows > 0)
            lines.push_back(other.concepto + " (con " + concepto + " " + politica +
                            "): " + rows(other.rows, other.total));
    return lines;
}

bool RunOutcome::failed() const {
    // A concept that the user cancelled counts as failed too, since its rows were not renewed.
    return refused || std::ranges::any_of(concepts, [](const ConceptOutcome& c) { return c.status != Status::done; });
}

bool RunOutcome::has_employee_errors() const {
    return std::ranges::any_of(concepts, [](const ConceptOutcome& c) { return c.tally.employees_in_error > 0; });
}

bool inputs_missing(const Context& ctx, const Launch& launch) {
    // A launch without a concept means all of them and is complete; one with an empty concept is
    // not. A range needs both of its ends.
    return launch.concepto == "" || (launch.range && (launch.range->e_d.empty() || launch.range->e_h.empty())) ||
           ctx.ano_a.empty() || ctx.mes_m.empty() || !ctx.f_d;
}

RunOutcome consolidar(Context& ctx, const Launch& launch) {
    Run run{ctx, launch};
    try {
        if (!run.prepare()) return {.refused = true};
    } catch (const Failure& failure) {
        ctx.report(failure);
        return {.refused = true};
    }
    // Outside the `try`, because `consolidate` handles the failures of each concept itself.
    // Catching them here would lose the outcomes of the concepts already done.
    return {.concepts = run.consolidar_conceptos()};
}

}  // namespace vorta
