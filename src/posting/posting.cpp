/*
 * Runs one posting of a consolidation date to the ledger, from the checks on the user, the period
 * and the closed concepts to the written summary. `contabilizar` drives a `Run`: `prepare` settles
 * criteria and period, `post` reads the rules, drops those of closed concepts and either hands
 * over to an external library or replaces the earlier lines itself, and `show_log` ends the run.
 * The replacing takes place in one exclusive transaction, in which the closed concepts are looked
 * up again before anything is deleted. `leer_ccu` then walks each rule with a shared writer and
 * gathers the result, and the distribution of the vouchers follows only after the commit.
 */
#include "posting/posting.h"

#include <fmt/format.h>

#include <algorithm>

#include "frame/date_state.h"
#include "posting/rule_walk.h"
#include "posting/system_variables.h"
#include "runtime/number.h"
#include "runtime/picture.h"

namespace vorta {
namespace posting {
namespace {

constexpr std::size_t status_width = 30;

// The few columns of an earlier line that the trace and the status line show.
struct EarlierLine {
    std::int64_t cnsmcn = 0;
    std::string cod_contable, descripcion;
    VORTA_RECORD("MCN", cnsmcn, cod_contable, descripcion)
};

// Holds the state of a single posting. `prepare` must succeed before `post`, since it fills the
// criteria and the period, and `read_rules` must come before `leave_closed_concepts`, which
// removes entries from its lists. The context, settings and options are held by reference and must
// outlive the run.
class Run {
public:
    Run(Context& ctx, const Settings& settings, const PostingOptions& options)
        : ctx_{ctx},
          log_{ctx.log},
          trace_{ctx.log, settings.debug},
          settings_{settings},
          options_{options},
          filtro_{trim_right(options.comprobante_filtro)},
          drumo_{ctx.db} {}

    /// False, after saying why, when the run cannot start.
    bool prepare() {
        ctx_.require_write(wiccontecs_proceso);
        if (settings_.filter_required() && filtro_.empty()) throw Refused{"Debe Indicar Comprobante Filtro  Revise "};
        // A headless run takes its criteria before the period is checked. With a user present they
        // are taken further down, after the dialogue has had its chance to change them.
        if (ctx_.headless()) take_criteria();
        constexpr SystemFamily by_filter{vsv("Ecs:ConsSldFin")};
        sld_fin_ = leervsv(drumo_, by_filter(filtro_));
        trace_(" proceso Liq:DistriDNOM_CPR ", settings_.distri_dnom_cpr, " Pelk:GenPrvDatRZD ",
               settings_.gen_prv_dat_rzd, " Ecs:ConsSldFin", filtro_, " ", sld_fin_);
        trace_(" glo:ANO_A ", ctx_.ano_a, " glo:mes_m ", ctx_.mes_m, " glo:ciausr", ctx_.cia.compania);
        // Must precede the two checks below, the second of which dereferences `cpc_`.
        if (!find_period()) return false;
        if (!ctx_.f_d) throw Refused{"campos vienen mal diligenciados: fecha"};
        if (std::string why = outside_period(ctx_, cpc_, ctx_.ano_a, ctx_.mes_m, ctx_.f_d); !why.empty())
            throw Refused{std::move(why)};
        if (std::string why = other_period_holding(ctx_, *cpc_, ctx_.f_d); !why.empty()) throw Refused{std::move(why)};
        if (!ctx_.headless()) {
            // The user is asked only if criteria matter and the caller has supplied a dialogue.
            // Declining ends the run with a message and not an exception.
            if ((options_.clasifica || ctx_.consol_cia) && options_.ask_criteria && !options_.ask_criteria()) {
                ctx_.message("No indico Clasificacion ", "Proceso No continuado", Icon::stop);
                return false;
            }
            take_criteria();
            log_.reiniciar_rru();
        }
        // Comes last because it notes the size of the log, which `show_log` later compares with.
        log_heading();
        return true;
    }

    std::optional<Posted> post() {
        read_rules();
        leave_closed_concepts();
        // Checked before the hand-over, when it is already known which closed concepts have
        // something to lose.
        if (options_.dll_ext) require_none_left();
        std::optional<Posted> posted = options_.dll_ext ? hand_over() : contabiliza_ecs();
        if (posted) posted->left = left_;
        // Outside the transaction of `contabiliza_ecs`, which has ended by now. If nothing was
        // posted, or the posting was handed over, `qcbte_` is empty and this does no more than
        // trace.
        distrib_mcn();
        return posted;
    }

    /// On the desktop, a log with nothing after its heading is not worth opening.
    void show_log() {
        // `heading_size_` has no value when `prepare` stopped early, so there is no log of this
        // run to show.
        if (ctx_.headless() || !heading_size_) return;
        if (log_size() == heading_size_) log_.reiniciar_rru();
        ctx_.show_log();
    }

private:
    /// Criteria that somebody else left in the context count only when this posting asks for them.
    void take_criteria() {
        if (options_.clasifica || ctx_.consol_cia) scope_.criteria = ctx_.qcl;
        // A consolidated company must be picked by its own classification index. Other criteria
        // alone are not enough.
        if (ctx_.consol_cia && !ctx_.qcl.find_selected(ctx_.cia.indice_cia))
            throw Refused{concat("Debe Indicar Clasificacion por ", ctx_.cia.indice_cia, " Revise ")};
        // With nobody to ask, an empty condition would widen the posting to all employees although
        // a classification was requested.
        if (ctx_.headless() && options_.clasifica && scope_.condition().empty())
            throw Refused{"Debe Indicar Clasificacion por  Revise "};
    }

    // A missing calendar is told to the user by message, and the run then stops quietly through
    // the returned false.
    bool find_period() {
        cpc_ = accounting_period(ctx_);
        if (cpc_)
            period_ = {cpc_->fechaini, cpc_->fechafin};
        else
            ctx_.message("CALENDARIO contable NO UBICADO", "Revise", Icon::exclamation);
        return cpc_.has_value();
    }

    void log_heading() {
        log_("Para Proceso Vorta:WicContECS - Contabilizacion de Consolidaciones ", ctx_.clock().date);
        log_("        El Usuario ", ctx_.usuario, " De la Empresa ", ctx_.cia.nombre);
        log_(" VERSION ", cnfopcion(), " loc:dll_ext ", options_.dll_ext, " GLO:CONSOL_CIA ", ctx_.consol_cia);
        log_("        Liq:DistriDNOM_CPR ", padded(settings_.distri_dnom_cpr, 20), " Pelk:GenPrvDatRZD ",
             settings_.gen_prv_dat_rzd, " Ecs:ConsSldFin", filtro_, " ", sld_fin_);
        log_("        loc:debug pelk:WicContECS ", settings_.debug, " loc:debugemp pelk:WicContECSEMP ",
             settings_.debugemp);
        // Flushed before it is measured, because the size is that of the file on disk.
        log_.flush();
        heading_size_ = log_size();
    }

    std::uintmax_t log_size() {
        try {
            // A failed flush is reported but does not stop the run, since the size only decides
            // how the log is shown.
            log_.flush();
        } catch (const FileError& failure) {
            ctx_.report(failure);
        }
        std::error_code missing;
        // With an error code this overload does not throw: a missing file gives the largest
        // possible value. Two failed measurements are therefore equal, and the log counts as
        // having nothing after its heading.
        return std::filesystem::file_size(log_.path(), missing);
    }

    /// The rules whose concept exists, and the variables that only a run needs.
    void read_rules() {
        const sql::Statement selection = rules_selection(filtro_);
        trace_(" FILTRO CCU ", sql::select_from<Ccu>(selection));
        for (Ccu& ccu : sql::select<Ccu>(ctx_.db, selection)) {
            // Leaves out rules of unknown concepts here, which is why `leer_ccu` can use the
            // result of `cpt` without checking it.
            if (!drumo_.cpt(ccu.concepto)) continue;
            // Compares with the last concept only, so the list is free of duplicates as long as
            // the selection returns the rules of a concept together. It must precede the move of
            // `ccu` below.
            if (concepts_.empty() || concepts_.back() != ccu.concepto) concepts_.push_back(ccu.concepto);
            rules_.push_back(std::move(ccu));
        }
        // Whatever this one says, only the columns needed are read.
        if (!rules_.empty()) leervsv(drumo_, vsv("Vort:WicContECSCampos"));
        if (settings_.mode == Mode::document) chg_dnom_ = leervsv(drumo_, vsv("Pelk:ChgDnomECS"));
        distrib_mcn_ = leervsv(drumo_, vsv("Vort:DistribMcnECS"));
    }

    /// A concept for which the date is closed is not posted, and its lines stay as they are, while the others are
    /// posted: `kept_` are the closed concepts, and `left_` those of them that a posting would otherwise write or
    /// replace, which it names. A date closed for every concept is not posted.
    void leave_closed_concepts() {
        const ClosedConcepts closed = closed_concepts(ctx_, ctx_.f_d);
        if (closed.every)
            throw Refused{concat("La consolidacion del ", ctx_.f_d,
                                 " esta cerrada para todos los conceptos: ya no se contabiliza")};
        kept_ = closed.concepts;
        left_.clear();
        if (kept_.empty()) return;
        // Asks with `sparing` false, so that lines of closed concepts are looked for on purpose.
        const std::vector<std::string> with_lines =
            ctx_.db.texts("SELECT DISTINCT MCN.CONCEPTO FROM MCN" + where_earlier(false) +
                          sql::Statement{" AND MCN.CONCEPTO IN (?) ORDER BY MCN.CONCEPTO", kept_});
        // A closed concept with neither a rule nor earlier lines is not named, since the posting
        // would not have touched it anyway.
        for (const std::string& concepto : kept_)
            if (std::ranges::find(concepts_, concepto) != concepts_.end() ||
                std::ranges::find(with_lines, concepto) != with_lines.end())
                left_.push_back(concepto);
        // Counted before the closed ones are removed. It separates a posting that never had rules,
        // which goes on, from one whose rules are all closed, which is refused.
        const std::size_t ruled = concepts_.size();
        std::erase_if(rules_, [&](const Ccu& ccu) { return closed.has(ccu.concepto); });
        std::erase_if(concepts_, [&](const std::string& concepto) { return closed.has(concepto); });
        if (ruled > 0 && concepts_.empty())
            throw Refused{
                concat("La consolidacion del ", ctx_.f_d, " esta cerrada para ", which_closed(),
                       ruled == 1 ? ", el único con reglas contables" : ", todos los que tienen reglas contables",
                       ": ya no se contabiliza")};
        if (!left_.empty()) log_(" Cerrada para ", join(left_, ", "), ": sus lineas quedan como estaban");
    }

    /// The ledger's own window posts the date whole, and cannot be told to leave a closed concept's lines.
    void require_none_left() const {
        if (!left_.empty())
            throw Refused{concat("La consolidacion del ", ctx_.f_d, " esta cerrada para ", which_closed(),
                                 ": la contabilidad externa no deja sus lineas como estaban")};
    }

    /// "el concepto INTC" or "los conceptos CESA y INTC", of `left_`.
    std::string which_closed() const {
        // Needs at least one concept in `left_`, which both callers ensure.
        return (left_.size() == 1 ? "el concepto " : "los conceptos ") + enumerated(left_);
    }

    /// Inside the transaction, the date must still be closed for no concept that the posting writes; one that has
    /// closed since, and that it does not write, keeps its lines all the same.
    void require_open_concepts() {
        // Another user may have closed the date while this run waited for the confirmation or the
        // lock, so the check made in `leave_closed_concepts` is repeated.
        require_open(ctx_, ctx_.f_d, concepts_);
        const ClosedConcepts closed = closed_concepts(ctx_, ctx_.f_d);
        if (closed.every) require_open(ctx_, ctx_.f_d, std::nullopt);
        // Refreshed before `procese_queue`, whose deletion reads `kept_` through `where_earlier`.
        kept_ = closed.concepts;
    }

    std::optional<Posted> hand_over() const {
        // The entry point is optional, so its absence is refused before anything is attempted.
        if (!ctx_.kesta.winslcdll) throw Refused{"La contabilizacion externa PEK:WINSLCDLL no esta disponible"};
        ctx_.kesta.winslcdll();
        // All counts stay at zero, because the external library does not report its lines back
        // here.
        return Posted{};
    }

    // Looks for earlier lines and asks the user first, and only then opens the transaction, so
    // that no exclusive lock is held while a dialogue waits for its answer.
    std::optional<Posted> contabiliza_ecs() {
        const std::optional<EarlierLine> earlier = limpiar_mcn();
        trace_("Records(RecordQue) ", earlier.has_value());
        const std::string staying =
            left_.empty()
                ? ""
                : concat("\n\nLas líneas de ", enumerated(left_), " quedan como están: la fecha está cerrada ",
                         left_.size() == 1 ? "para ese concepto." : "para esos conceptos.");
        // Without a screen there is nobody to ask, and the earlier lines are replaced without
        // confirmation.
        if (earlier && ctx_.screen &&
            !ctx_.screen->confirm(concat("Borra Contabilizacion del ", ctx_.f_d, " y contabiliza con el periodo de ",
                                         "nómina ", payroll_period(ctx_), " - Continua?", staying),
                                  "Contabilizacion Existe")) {
            ctx_.message("Contablizacion Existe y no la Borro", "Proceso No Realizado", Icon::stop);
            return std::nullopt;
        }
        if (earlier) show_status("Borrando " + earlier->cod_contable + " " + earlier->descripcion);

        sql::Transaction transaction{ctx_.db, sql::Lock::exclusive};
        // The order matters: the closed concepts are settled, the earlier lines are deleted, and
        // only then are the new ones written. Deleting later would remove the new lines too, since
        // they meet the same condition.
        require_open_concepts();
        procese_queue(earlier.has_value());
        trace_(" Despues de borrado ");
        const Posted posted = leer_ccu();
        // Flushed before the commit, so that a log that cannot be written stops the posting while
        // it can still be undone.
        log_.flush();
        transaction.commit();
        return posted;
    }

    /// Without criteria, also the rows of employees who no longer exist.
    sql::Statement in_scope(const std::string& empleado) const {
        return scope_.condition().empty() ? sql::Statement{} : scope_.includes(empleado);
    }

    /// The earlier lines that the posting replaces: all of them but those of the closed concepts, unless `sparing` is
    /// false.
    sql::Statement where_earlier(bool sparing = true) const {
        // In SQL, a test for NOT IN on a null concept is neither true nor false, and the line
        // would escape the deletion. COALESCE turns the null into text, so such a line is replaced
        // like the others.
        return sql::where(sql::all_of(
            {posted_lines(ctx_, scope_),
             filtro_.empty() ? sql::Statement{} : sql::Statement{"MCN.COMPROBANTE = ?", filtro_},
             !sparing || kept_.empty() ? sql::Statement{}
                                       : sql::Statement{"NOT (COALESCE(MCN.CONCEPTO, '') IN (?))", kept_}}));
    }

    /// The first line of an earlier posting. The status line tells of it only once its replacing has been agreed to.
    std::optional<EarlierLine> limpiar_mcn() {
        // The same condition as the deletion, so what the user confirms is what will be removed,
        // apart from changes made in the meantime.
        const sql::Statement rest = where_earlier() + " ORDER BY MCN.CNSMCN";
        trace_(" LimpiarMCN FILTRADO MCN ", sql::select_from<EarlierLine>(rest));
        auto line = sql::select_first<EarlierLine>(ctx_.db, rest);
        if (line) {
            trace_(" MCN:CNSMCN ", line->cnsmcn, " MCN:F_TRANS ", ctx_.f_d, " glo:f_d ", ctx_.f_d);
            trace_("LimpiarMCN 1");
        }
        trace_("LimpiarMCN 2");
        return line;
    }

    /// Deletes even when nothing was found: another posting may have ended while this one waited for its turn.
    void procese_queue(bool found) {
        const sql::Statement deletion = "DELETE FROM MCN" + where_earlier();
        if (found) {
            trace_("Procese_queue Records(RecordQue) 1");
            trace_(" 1 FILTRADO ", deletion);
        }
        ctx_.db.execute(deletion);
        // The ECSE rows are replaced only in the mode that writes them. The deletion is limited to
        // `concepts_`, from which the closed ones have already been removed.
        if (settings_.mode != Mode::ecse_rows) return;
        ctx_.db.execute(
            "DELETE FROM ECSE WHERE " +
            sql::all_of({ctx_.db.on_day("ECSE", "ECSE.F_CONS", ctx_.f_d),
                         {"ECSE.CONCEPTO IN (?) AND ECSE.ANO = ? AND ECSE.MES = ?", concepts_, ctx_.ano_a, ctx_.mes_m},
                         in_scope("ECSE.EMPLEADO")}));
    }

    Posted leer_ccu() {
        Kesta kesta{drumo_, ctx_.cia.compania};
        // The job refers to `kesta`, the settings and this run's members, and the writer in turn
        // refers to the job. They are declared in this order so that each outlives its users.
        const Job job{.ctx = ctx_,
                      .settings = settings_,
                      .drumo = drumo_,
                      .kesta = kesta,
                      .slice = {ctx_.ano_a, ctx_.mes_m, ctx_.f_d},
                      .slice_rows = Slice{ctx_.ano_a, ctx_.mes_m, ctx_.f_d}.condition(ctx_.db),
                      .scope = scope_,
                      .period = period_,
                      .prd = payroll_period(ctx_),
                      .rel_salin = sql::select_first<Vsy>(ctx_.db).value_or(Vsy{}).rel_salin,
                      .cons_sld_fin = sld_fin_ == "S",
                      .lines_by_employee = !same(chg_dnom_, "N")};
        const PayrollDistributions payroll_distributions{job};
        Writer writer{job};
        // Shared by all the walks and made a set, so an employee who fails under three rules
        // counts once.
        std::set<std::string> in_error;

        const std::int64_t employees = ctx_.db.integer("SELECT COUNT(*) FROM EMP" + sql::where(scope_.condition()));
        std::set<std::string> with_rows;
        // A first pass over the rules finds the concepts with balances. It serves both the size of
        // the progress bar and the list of concepts without rows.
        for (const Ccu& ccu : rules_)
            if (has_balances(job, ccu)) with_rows.insert(ccu.concepto);
        const auto walks =
            std::ranges::count_if(rules_, [&](const Ccu& ccu) { return with_rows.contains(ccu.concepto); });
        // With 200 employees and three rules, two of them with balances, the total is 400. Two
        // rules of the same concept count twice, since each one is walked.
        Progress progress{ctx_, "Contabilizando", employees * walks};
        for (const Ccu& ccu : rules_) {
            const std::string doing = "Contabilizando " + ccu.concepto + " " + drumo_.cpt(ccu.concepto)->descripcion;
            show_status(doing);
            const Rule rule{ccu, drumo_, kesta};
            RuleWalk{job, rule, payroll_distributions, writer, in_error}.leer_qecs1([&] { progress.advance(doing); });
        }
        // Kept in the run because the writer is gone by the time `distrib_mcn` needs the voucher
        // types.
        qcbte_.assign(writer.qcbte().begin(), writer.qcbte().end());
        Posted posted = writer.written();
        posted.prd = job.prd;
        posted.employees_in_error = std::ssize(in_error);
        std::ranges::copy_if(concepts_, std::back_inserter(posted.without_rows),
                             [&](const std::string& concepto) { return !with_rows.contains(concepto); });
        // Grouped by concept for the summary, with the employees of each in the order of the
        // query.
        for (const Rechazo& refusal : refused_without_rows(job))
            posted.refused[refusal.concepto].push_back(refusal.empleado);
        return posted;
    }

    /// Those of the rules' concepts, in scope, who have no row of the concept that a rule would read.
    std::vector<Rechazo> refused_without_rows(const Job& job) const {
        // Without rules there is no concept to look for, and so nobody to name.
        if (concepts_.empty()) return {};
        // Ties the inner ECS row to the outer refusal. An employee who was refused but still has a
        // row of the concept in the posted slice is not listed.
        const sql::Statement their_row = " AND ECS.CONCEPTO = RECHAZO.CONCEPTO AND ECS.EMPLEADO = RECHAZO.EMPLEADO";
        return sql::select<Rechazo>(
            ctx_.db, sql::where(sql::all_of(
                         {{"RECHAZO.F_CONS = ? AND RECHAZO.CONCEPTO IN (?)", ctx_.f_d, concepts_},
                          scope_.includes("RECHAZO.EMPLEADO"),
                          "NOT EXISTS (SELECT 1 FROM ECS WHERE " + job.slice.condition() + their_row + ")"})) +
                         " ORDER BY RECHAZO.CONCEPTO, RECHAZO.EMPLEADO");
    }

    /// The lines stand whatever the ledger then makes of them, so its failure is told but is not the posting's.
    void distrib_mcn() {
        trace_(" Inicia distrib_mcn Vort:DistribMcnECS ", distrib_mcn_, " RECORDS(QCBTE) ", qcbte_.size());
        // The distribution runs only when its variable is set to "S" and some voucher was written.
        if (!same(distrib_mcn_, "S") || qcbte_.empty()) return;
        if (!ctx_.kesta.distribmcn)
            return ctx_.message("KESTA:DISTRIBMCN no esta disponible: el comprobante quedo sin distribuir", "Revise",
                                Icon::exclamation);
        // The commit has been made, so a failure is reported and swallowed here. Letting it out
        // would make `contabilizar` return nothing for a posting that exists.
        try {
            ctx_.kesta.distribmcn(ctx_.ano_a, ctx_.mes_m, sql::fnsqlfmt(qcbte_), settings_.debug);
        } catch (const Failure& failure) {
            ctx_.report(failure);
        }
    }

    void show_status(const std::string& text) const {
        if (options_.status) options_.status(std::string{left(text, status_width)});
    }

    Context& ctx_;
    RunLog& log_;
    const Trace trace_;
    const Settings& settings_;
    const PostingOptions& options_;
    // Trimmed once, so a filter made up of blanks counts as none, also in the check for a required
    // filter.
    const std::string filtro_;
    Drumo drumo_;
    Scope scope_;
    std::optional<Cpc> cpc_;  ///< The accounting period of the date, read once.
    Period period_;
    std::string sld_fin_, chg_dnom_, distrib_mcn_;  ///< The system variables read during the run.
    std::vector<Ccu> rules_;
    sql::List concepts_;             ///< Of the rules, but those of `kept_`.
    sql::List kept_;                 ///< The concepts that the date is closed for.
    std::vector<std::string> left_;  ///< Those of `kept_` with rules or earlier lines.
    sql::List qcbte_;                ///< The voucher types written.
    // Empty until `log_heading` has run.
    std::optional<std::uintmax_t> heading_size_;
};

}  // namespace
}  // namespace posting

// Sums of decimals in binary leave tiny residues: 0.1 + 0.2 - 0.3 is not zero. Rounding to cents
// lets the callers compare the result with 0 directly.
double Posted::difference() const { return round_to(debits - credits, 2); }

// Compared as text: "06" is taken as it is, while "00" falls back to the month.
std::string payroll_period(const Context& ctx) { return ctx.prd > "00" ? ctx.prd : ctx.mes_m; }

// Recognises the lines that this posting makes by the same type "C" and reference that the
// writer's heading gives them, so other lines of that day are left out. Criteria narrow it to
// their employees; without them no employee is required to exist.
sql::Statement posted_lines(const Context& ctx, const Scope& scope) {
    return sql::all_of({{"MCN.ANO = ? AND MCN.MES = ?", ctx.ano_a, ctx.mes_m},
                        ctx.db.on_day("MCN", "MCN.F_TRANS", ctx.f_d,
                                      {"MCN.ANO = ? AND MCN.MES = ? AND MCN.TIPO_PPR = 'C'", ctx.ano_a, ctx.mes_m}),
                        {"MCN.TIPO_PPR = 'C' AND MCN.DOCTO_REF = ?", std::string{posting::docto_ref}},
                        scope.condition().empty() ? sql::Statement{} : scope.includes("MCN.EMPLEADO")});
}

// Turns the outcome into lines for the user. No value means that nothing was posted, while
// `unknown` means that it cannot be told, and neither has figures to show.
std::vector<std::string> summary(const std::optional<Posted>& posted) {
    if (!posted || posted->unknown)
        return {posted ? "Contabilización: no se sabe si se hizo" : "Contabilización: no se hizo"};
    const auto rows = [](std::int64_t count) { return counted(count, "fila", "filas"); };
    // The number of rows includes those of ECSE, which are then named apart: 10 voucher lines and
    // 2 ECSE rows give 12 rows, of which 2 are of ECSE. The debits and credits come from the
    // voucher lines alone.
    std::vector<std::string> lines = {
        fmt::format("Contabilización: {}{}, total {} al débito y {} al crédito, {}{}",
                    posted->prd.empty() ? "" : "periodo de nómina " + posted->prd + ", ",
                    rows(posted->lines + posted->ecse_rows), amount(posted->debits), amount(posted->credits),
                    counted(posted->employees_in_error, "empleado con error", "empleados con error"),
                    posted->ecse_rows == 0   ? ""
                    : posted->ecse_rows == 1 ? "; 1 fila es de ECSE"
                                             : fmt::format("; {} filas son de ECSE", posted->ecse_rows))};
    for (const auto& [cuenta, account] : posted->accounts)
        lines.push_back(fmt::format("  {}: {}, {} al débito y {} al crédito", cuenta, rows(account.lines),
                                    amount(account.debits), amount(account.credits)));
    const double difference = posted->difference();
    lines.push_back(difference == 0
                        ? "Débitos y créditos cuadran"
                        : fmt::format("Débitos y créditos no cuadran: {} de diferencia", amount(difference)));
    if (!posted->without_rows.empty())
        lines.push_back("Sin saldos en la fecha, y con reglas contables: " + join(posted->without_rows, ", "));
    for (const auto& [concepto, employees] : posted->refused)
        lines.push_back(
            fmt::format("Sin las líneas de {}, por error en la consolidación: {}", concepto, join(employees, ", ")));
    if (!posted->left.empty())
        lines.push_back(fmt::format("Cerrada para {}: sus líneas quedan como estaban", enumerated(posted->left)));
    return lines;
}

// The result is empty when the run was stopped or failed, and has `unknown` set when the outcome
// could not be established. Callers must look at that flag before they use any figure.
std::optional<Posted> contabilizar(Context& ctx, const posting::Settings& settings, const PostingOptions& options) {
    posting::Run run{ctx, settings, options};
    std::optional<Posted> posted;
    try {
        if (run.prepare()) posted = run.post();
    } catch (const OutcomeUnknown& unknown) {
        ctx.report(unknown);
        // A value and not an empty result, so that the caller does not take the posting for undone
        // and simply repeat it.
        posted = Posted{.unknown = true};
    } catch (const Failure& failure) {
        ctx.report(failure);
    }
    if (ctx.screen && posted && !posted->unknown) {
        const std::vector<std::string> lines = summary(posted);
        // Concepts left alone because they were closed do not count against the result. They
        // appear in the text but do not change the icon.
        const bool sound = posted->employees_in_error == 0 && posted->difference() == 0 &&
                           posted->without_rows.empty() && posted->refused.empty();
        ctx.message(join(lines, "\n"), "Contabilización terminada", sound ? Icon::information : Icon::exclamation);
    }
    // Reached after a reported failure too, so the user can read the log of a run that ended
    // badly.
    run.show_log();
    return posted;
}

}  // namespace vorta
