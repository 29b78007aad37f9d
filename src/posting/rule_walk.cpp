#include "posting/rule_walk.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace vorta::posting {
namespace {

/// Every rule walks the employees again, so on a server, where each statement is a round trip, batches are large.
/// Otherwise they are small enough that employees, balances and lines stay in the cache together.
int batch_size(const sql::Database& db) { return db.engine() == sql::Engine::postgresql ? 4000 : 500; }

/// All that a line takes from the employee when its structure comes from elsewhere, and the dates by which the
/// employee's row is judged, as every policy judges it (`Emp::require_sound`).
struct BriefEmp : Emp {
    VORTA_RECORD("EMP", empleado, docto_ident, banco, suc_banco, cta_banco, emp_tercero, ccosto, rel_laboral,
                 f_antiguedad, f_retiro, fch_l50, f_jubilado, f_ult_salar)
};

/// Whether the rule's lines, or the trace, can show more of an employee than `BriefEmp` holds.
bool needs_whole_employee(const Settings& settings, const Rule& rule) {
    return !settings.tipo_estruc || settings.mode == Mode::movements || settings.mode == Mode::document ||
           (rule.ind_cco == IndCco::empleado && rule.structure != &Structure::ccosto) || settings.debug != 0 ||
           !settings.debugemp.empty();
}

/// The batch of employees in scope that follows the code `after`.
std::vector<Emp> next_employees(const Job& job, const Rule& rule, const std::optional<std::string>& after) {
    sql::Database& db = job.ctx.db;
    if (needs_whole_employee(job.settings, rule))
        return read_employees(db, job.scope.condition(), after, batch_size(db));

    const sql::Statement onward = after ? sql::Statement{"EMP.EMPLEADO > ?", *after} : sql::Statement{};
    std::vector<Emp> employees;
    employees.reserve(batch_size(db));
    db.query(sql::select_from<BriefEmp>(sql::where(sql::all_of({onward, job.scope.condition()})) +
                                        sql::Statement{" ORDER BY EMP.EMPLEADO LIMIT ?", batch_size(db)}),
             [&](const sql::Row& row) {
                 BriefEmp emp;
                 read_employee(row, emp);
                 employees.push_back(std::move(emp));
             });
    return employees;
}

void trace_start(const Entry& entry) {
    const Trace& trace = entry.trace;
    const Ccu& ccu = entry.rule.ccu;
    const Slice& slice = entry.job.slice;
    const std::string& empleado = entry.emp.empleado;
    const Field field = entry.rule.structure;
    trace("  CREANDO RECORDS(QECS1) EMPLEADO ", empleado, " ANO ", slice.ano, " MES ", slice.mes, " CONCEPTO ",
          ccu.concepto, " ECS:F_CONS ", slice.f_cons, " ECS:VLRAPRACT ", entry.ecs.vlrapract, " CCU:TIPO ", ccu.tipo,
          " CUENTA ", ccu.cuenta, " CONCEPTO ", ccu.concepto);
    trace("   --INICIO ECS:EMPLEADO ", empleado, " concepto ", ccu.concepto);
    trace("   EN BUSCAREST_CCU Empleado ", empleado, " CCU:ESTRUCTURA ", ccu.estructura);
    trace("   FIN BUSCAREST_CCU Empleado ", empleado, " loc:CAMPOEMP ", field ? entry.emp.*field : "", " loc:CAMPORZD ",
          field ? entry.ecs.*field : "");
    trace("   DESPUES DE BUSCAREST_CCU Empleado ", empleado, " CCU:IND_CCO ", ccu.ind_cco, " CCosto ", entry.ccosto);
    trace("   salario Integral ", entry.salin, " EMP:REL_LABORAL ", entry.emp.rel_laboral);
    trace("   ***Inicio  Leyo el ECS Ccu:tipo ", ccu.tipo, " cuenta ", entry.cuenta);
}

bool is_finite(const Balance& ecs) {
    return std::isfinite(ecs.vlrsldant + ecs.prdapract + ecs.vlrapract + ecs.vlrsldact);
}

}  // namespace

bool has_balances(const Job& job, const Ccu& ccu) {
    return job.ctx.db.exists("SELECT 1 FROM ECS WHERE " + job.slice.condition(ccu.concepto));
}

RuleWalk::RuleWalk(const Job& job, const Rule& rule, const PayrollDistributions& payroll_distributions, Writer& writer,
                   std::set<std::string>& in_error)
    : job_{job},
      settings_{job.settings},
      rule_{rule},
      payroll_distributions_{payroll_distributions},
      writer_{writer},
      in_error_{in_error},
      balances_{job.slice_rows + sql::Statement{" AND ECS.CONCEPTO = ?", rule.ccu.concepto}},
      terminated_{.order = Emr::order, .within = DateWindow{"F_RETIRO", job.period.from, job.period.to}},
      payroll_lines_{job, rule},
      movements_{job},
      documents_{job, rule} {}

void RuleWalk::leer_qecs1(const std::function<void()>& step) {
    sql::Database& db = job_.ctx.db;
    const Ccu& ccu = rule_.ccu;
    const Trace trace{job_.ctx.log, settings_.debugemp.empty() ? settings_.debug : 0};
    trace(" ----------INICIO CCU TIPO ", ccu.tipo, " CUENTA ", ccu.cuenta, " CONCEPTO ", ccu.concepto, " CCU:TP_FTE ",
          ccu.tp_fte, " CCU:IDF_PRV ", ccu.idf_prv);
    if (trace)
        trace("  LEER_QECS1 RECORDS(QECS1) ",
              db.integer("SELECT COUNT(*) FROM ECS WHERE " +
                         sql::all_of({balances_.condition, job_.scope.includes("ECS.EMPLEADO")})));

    std::optional<std::string> last;
    for (bool more = has_balances(job_, ccu); more;) {
        Batch batch{db, next_employees(job_, rule_, last), job_.scope.contiguous()};
        job_.drumo.use(batch);
        for (const Emp& emp : batch.employees()) {
            step();
            writer_.start_employee();
            try {
                const auto balances = batch.rows(balances_, emp.empleado);
                if (&emp == &batch.employees().front()) trace("   FILTRO ECS ", batch.last_statement());
                if (!balances.empty()) emp.require_sound();
                for (const Balance& ecs : balances) {
                    Entry entry = entry_of(emp, ecs);
                    post(entry);
                }
            } catch (const BadData& cause) {
                // Thrown by the employee's rows or by what a line is made of: none of his lines of the rule is kept.
                writer_.drop_employee();
                const std::string_view row = cause.what();
                job_.ctx.log(" ERROR concepto ", ccu.concepto, " ", row,
                             row.ends_with(" Empleado " + emp.empleado) ? "" : " Empleado " + emp.empleado);
                in_error_.insert(emp.empleado);
            }
        }
        writer_.write_batch();
        more = std::ssize(batch.employees()) == batch_size(db);
        if (more) last = batch.employees().back().empleado;
    }
    trace(" ----------FIN ccu tipo ", ccu.tipo, " cuenta ", ccu.cuenta, " concepto ", ccu.concepto);
    trace(" ");
}

Entry RuleWalk::entry_of(const Emp& emp, const Balance& ecs) const {
    const int level = settings_.debugemp.empty() ? settings_.debug : same(settings_.debugemp, emp.empleado);
    return {.job = job_,
            .rule = rule_,
            .emp = emp,
            .ecs = ecs,
            .trace = {job_.ctx.log, level},
            .ccosto = rule_.cost_centre(emp, ecs, emp.ccosto),
            .salin = settings_.integral_cons && emp.rel_laboral == job_.rel_salin,
            .cuenta = rule_.ccu.cuenta};
}

void RuleWalk::post(Entry& entry) {
    const Trace& trace = entry.trace;
    const std::string& empleado = entry.emp.empleado;
    if (trace) trace_start(entry);
    if (!is_finite(entry.ecs)) {
        job_.ctx.log(" ERROR Empleado ", empleado, " concepto ", entry.concepto(), " El saldo en ECS no es un numero");
        in_error_.insert(empleado);
        return;
    }
    sql::check_storable(entry.ecs);

    // These two modes substitute each share's account instead, and leave an undivided value on the rule's own.
    const bool substitutes = settings_.mode != Mode::payroll_lines && settings_.mode != Mode::movements;
    trace("   ----Empleado ", empleado, " Vort4:ECSDistri ", settings_.distri, " cuenta ", entry.cuenta);
    if (substitutes) {
        entry.cuenta = entry.par_sust(entry.cuenta, entry.ccosto, "EMP");
        trace("   --1. Despues de la Sustitucion Normal ", empleado, " cuenta ", entry.cuenta);
    }
    // Without an account the value goes on only in case a distribution finds one for its shares.
    const bool forced = substitutes && entry.cuenta.empty() && settings_.forces_account();
    if (forced) entry.cuenta = rule_.ccu.cuenta;
    trace("   ----2. Empleado ", empleado, " cuenta ", entry.cuenta, " CONTINUAFORZADO# ", forced);
    const bool monthly = settings_.monthly_as_stored() && payroll_distributions_.any();
    trace("   ----3. Empleado ", empleado, " Liq:DistriDNOM_CPR ", settings_.distri_dnom_cpr, " CONTINUA# ", monthly);
    if (entry.cuenta.empty() && !monthly) return;

    const int nro_emr = settings_.rev_emr && rule_.pmc.ver_emr ? ver_emr(entry) : 0;
    trace("   ---4. Empleado ", empleado, " NroEmr# ", nro_emr);
    entry.value = nro_emr > 0 || job_.cons_sld_fin ? entry.ecs.vlrsldact : entry.ecs.vlrapract;
    trace("   ---Empleado ", empleado, " Vlr_Cta$ ", entry.value);
    if (entry.value <= 0) trace("   Cuentas en cero o negativas ", entry.cuenta, " Vlr_Cta$ ", entry.value);
    if (!is_posted(entry, entry.value)) return;

    trace(" LEER_QECS1 ANTES DE DISTRIBUIR cuenta ", entry.cuenta, " Vlr_Cta$ ", entry.value);
    if (distribuir(entry) || write(entry, payroll_distributions_.shares(entry), "QLDNOMX")) return;
    if (forced) return job_.ctx.log("   NO SE CREA_CPBTE POR NORMAL POR CUENTA FORZADA cuenta ", entry.cuenta);
    trace("   CREA_CPBTE POR NORMAL  cuenta ", entry.cuenta, " Vlr_Cta$ ", entry.value);
    writer_.crea_cpbte(
        entry, {Origin::balance, entry.value, entry.cuenta, entry.ccosto, entry.own_structure(entry.emp, entry.ecs)});
}

int RuleWalk::ver_emr(const Entry& entry) {
    const std::string& grouping = rule_.pmc.agr_cpt_retiro;
    if (grouping.empty()) {
        job_.ctx.log(" EN VerEMR ERROR ==> Debe Indicar Pmc:AgrCptRetiro para el concepto  ", entry.concepto(),
                     " O la variable de Usuario Vort4:ECSRevEMR pongale N");
        in_error_.insert(entry.emp.empleado);
        return 0;
    }
    entry.trace(" VerEMR CPC:FECHAINI ", job_.period.from, " CPC:FECHAFIN ", job_.period.to);
    const auto periods = entry.rows(terminated_, " FILTRADO ");
    // What each period's settlement paid. One whose settlement is not recorded yet was paid, as far as the row knows,
    // what the row shows paid beyond the settlements that are: the payroll may have paid it before it was recorded.
    // The row adds up, so it shows paid its previous balance and appropriation less its balance.
    std::vector<std::optional<double>> settled;
    double recorded = 0;
    for (const Emr& emr : periods) {
        settled.push_back(job_.drumo.settled(entry.emp, emr.f_retiro)
                              ? std::optional{job_.drumo.o_baseld(entry.emp, emr.f_retiro, grouping)}
                              : std::nullopt);
        recorded += settled.back().value_or(0);
    }
    const double shown_paid = entry.ecs.vlrsldant + entry.ecs.vlrapract - entry.ecs.vlrsldact;
    bool shown = false;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const Emr& emr = periods[i];
        const double paid = settled[i]                    ? *settled[i]
                            : !std::exchange(shown, true) ? std::max(shown_paid - recorded, 0.0)
                                                          : 0;
        // What the earlier period's settlement paid beyond the balance carried in, with its sign: less than the
        // balance gives the rest back. With the row's current balance beside it, the lines book the appropriation.
        const double value = paid - std::max(entry.ecs.vlrsldant, 0.0);
        entry.trace(" Encontro VerEMR CPC:FECHAINI ", job_.period.from, " EMR:F_RETIRO ", emr.f_retiro,
                    " ECS:VLRSLDANT ", entry.ecs.vlrsldant, " VlrPagmESlQD$ ", paid);
        entry.trace("   CREA_CPBTE POR EMR  cuenta ", entry.cuenta, " Vlr_Cta$ ", value);
        writer_.crea_cpbte(entry, {Origin::terminated_period, value, entry.cuenta, entry.ccosto,
                                   Structure{static_cast<const Classification&>(emr)}});
    }
    return static_cast<int>(periods.size());
}

bool RuleWalk::distribuir(Entry& entry) {
    entry.trace(" DISTRIBUIR Vort4:ECSDistri ", settings_.distri, " EMPLEADO ", entry.emp.empleado, " CONCEPTO ",
                entry.concepto(), " cuenta ", entry.cuenta, " VALOR ", entry.value);
    bool done = false;
    switch (settings_.mode) {
        case Mode::none: return false;
        case Mode::other: break;
        case Mode::payroll_lines: {
            Shares shares = payroll_lines_.shares(entry);
            if (shares.empty()) return false;
            std::erase_if(shares, [](const Share& share) { return share.cuenta.empty(); });
            done = write(entry, shares, "QECS");
            // When every group has lost its account, so has the undivided value.
            if (!done) entry.cuenta.clear();
            break;
        }
        case Mode::ecse_rows:
            for (Ecse& row : payroll_lines_.ecse_rows(entry)) {
                writer_.graba_ecse(std::move(row));
                done = true;
            }
            if (!done) return false;
            break;
        case Mode::movements:
            done = write(entry, movements_.shares(entry), "QRZDD");
            if (!done) return false;
            break;
        case Mode::document: done = write(entry, documents_.shares(entry), "QDNOX"); break;
    }
    entry.trace(" FINTDISTRIBUIR Vort4:ECSDistri ", settings_.distri, " EMPLEADO ", entry.emp.empleado, " CONCEPTO ",
                entry.concepto(), " VALOR ", entry.value, " CONTINUA# ", !done);
    return done;
}

bool RuleWalk::write(const Entry& entry, const Shares& shares, std::string_view source) {
    for (const Share& share : shares) {
        entry.trace("   CREA_CPBTE POR ", source, "  cuenta ", share.cuenta, " Vlr_Cta$ ", share.value,
                    " CREACMBTEN#  ", static_cast<int>(share.origin));
        writer_.crea_cpbte(entry, share);
    }
    return !shares.empty();
}

}  // namespace vorta::posting
