/*
 * Turns the shares of an entry into voucher lines and holds them in memory until their batch is
 * inserted. A share passes from `crea_cpbte` through `make_line`, which starts from a heading
 * common to the whole posting and adds the account, the third party, the side and the structure;
 * the equivalences come last, as they depend on the finished structure. `start_employee` marks a
 * point in the pending lines to which `drop_employee` can return, and `write_batch` must not come
 * between the two. Totals and voucher types are counted only when a batch has been inserted.
 */
#include "posting/line.h"

#include <cmath>

namespace vorta::posting {
namespace {

constexpr std::size_t account_name_width = 60;
constexpr std::size_t payroll_code_width = 4;

/// The third party that another employee names.
struct Beneficiary {
    std::string empleado, docto_ident;
    VORTA_RECORD("BENEFICIARY", empleado, docto_ident)
};

// EMPLEADO is the employee who names somebody, and DOCTO_IDENT belongs to the one named. The inner
// join gives no row when the named employee does not exist.
const BatchQuery<Beneficiary> beneficiaries{
    .source =
        "(SELECT EMP.EMPLEADO, A_EMP.DOCTO_IDENT FROM EMP JOIN EMP AS A_EMP ON A_EMP.EMPLEADO = EMP.EMP_TERCERO)"};

// Only views, into the rule, the employee or the batch. They are meant to be copied into a line at
// once, as `make_line` does.
struct ThirdParty {
    std::string_view idtercero, nit;
};

// The rule's indicator decides: "N" leaves both fields empty, "E" takes the employee or the one
// that the employee names, and any other value takes the rule's own third party for both.
ThirdParty third_party(const Entry& entry) {
    const std::string& indicator = entry.rule.ccu.ind_tercero;
    if (indicator == "N") return {};
    if (indicator != "E") return {entry.rule.tercero, entry.rule.tercero};

    const Emp& emp = entry.emp;
    ThirdParty party{emp.empleado, emp.docto_ident};
    // When the named employee is not found the loop does not run, and the party remains the
    // employee.
    if (!emp.emp_tercero.empty())
        for (const Beneficiary& named : entry.job.drumo.batch().rows(beneficiaries, emp.empleado))
            party = {emp.emp_tercero, named.docto_ident};
    // Must follow the lookup, so that the identifier is the document of the party finally chosen.
    if (entry.job.settings.nativa) party.idtercero = party.nit;
    return party;
}

/// The posting key of that nature which pairs with `key`; a key without a pair stays.
std::string sap_key(const std::string& key, bool debit) {
    // With "40", a credit gives "50" and a debit gives "40" again. The key may come from either
    // side of its pair, so the result depends on `debit` alone.
    static constexpr std::pair<std::string_view, std::string_view> pairs[] = {{"01", "11"}, {"21", "31"}, {"40", "50"}};
    for (const auto& [debit_key, credit_key] : pairs)
        if (key == debit_key || key == credit_key) return std::string{debit ? debit_key : credit_key};
    return key;
}

/// What all the lines of a posting have in common.
VoucherLine heading(const Job& job) {
    // For 5 March 2024 the document is "202435" and the day "5".
    const auto [year, month, day] = job.slice.f_cons.parts();
    // Neither the document number nor the day is padded with zeros; the ledger knows them so.
    return {.compania = job.ctx.cia.compania,
            .documento = concat(year, month, day),
            .f_trans = job.slice.f_cons,
            .docto_ref = docto_ref,
            .ano = job.slice.ano,
            .mes = job.slice.mes,
            .dia = concat(day),
            .ano_n = job.slice.ano,
            .mes_n = job.slice.mes,
            .periodo_n = job.prd,
            .tipo_ppr = "C",
            .idsede = job.ctx.idsede,
            .cnstarv = job.ctx.id_web};
}

/// The share's structure, with the rule's cost centre in the field that the rule names.
void set_structure(Structure& line, const Settings& settings, const Rule& rule, const Share& share) {
    // Replaces only the structure part of the line, and has to come first, since it would undo the
    // field set below.
    line = share.structure;
    const Field field = rule.structure;
    // In these two modes the structure of the share stands as it is, whatever field the rule
    // names.
    const bool share_decides = settings.mode == Mode::payroll_lines || settings.mode == Mode::document;
    if (field && field != &Structure::nivel && field != &Structure::tp_contr && !share_decides) {
        const bool narrow = field == &Structure::tipo_nom || field == &Structure::clase_nom;
        // The two payroll codes take at most four characters of the cost centre: "12345" becomes
        // "1234", and "AB  7" becomes "AB".
        line.*field = narrow ? trim_right(left(share.ccosto, payroll_code_width)) : share.ccosto;
    }
    // Comes last so that the cost centre is blank even when the rule's field is `ccosto` itself.
    if (rule.ind_cco == IndCco::no) line.ccosto.clear();
}

/// The voucher line of a share. It reads no table and changes nothing.
VoucherLine make_line(const VoucherLine& heading, const Settings& settings, const Rule& rule, const Emp& emp,
                      const Share& share, const Puc& account, ThirdParty party) {
    const Ccu& ccu = rule.ccu;
    // A zero is reversed too.
    const bool reversed = share.value <= 0;
    // A value of zero or less changes the side, and the line stores the absolute amount. A "D"
    // rule with -50 gives a CR line of 50, and a rule of another type with -50 gives a DB line of
    // 50.
    const bool debit = (ccu.tipo == "D") != reversed;

    VoucherLine line = heading;
    line.comprobante = ccu.comprobante;
    line.cod_contable = share.cuenta;
    line.descripcion = account.descripcion;
    line.cnspuc = account.cnspuc;
    line.valor = std::abs(share.value);
    line.tipo = debit ? "DB" : "CR";
    line.tasa = settings.graba_tasa ? share.pordist : 0;
    line.idtercero = party.idtercero;
    line.nit = party.nit;
    // The key is exchanged only on a reversed line, as it must match the side that the line ends
    // up on.
    line.tipotercero = reversed && settings.clave_sap ? sap_key(ccu.tipotercero, debit) : ccu.tipotercero;
    line.cod_fiscal = ccu.cod_fiscal;
    line.ind_aplica = ccu.ind_aplica;
    line.concepto = ccu.concepto;
    line.empleado = emp.empleado;
    line.banco_g = emp.banco;
    line.sucursal_g = emp.suc_banco;
    line.cta_bco_g = emp.cta_banco;
    set_structure(line, settings, rule, share);
    // The branch is copied from the structure, so this must follow `set_structure`.
    line.sucursal = line.suc_cia;
    return line;
}

/// What the classification tables say of the line's cost centre and project.
void add_equivalences(VoucherLine& line, const Entry& entry) {
    // Works on the finished line: the centre looked up is the one left by `set_structure`, blank
    // if the rule wants none.
    Kesta& kesta = entry.job.kesta;
    if (entry.rule.ccu.cco_eq != 0)
        if (const Dts* centre = kesta.o_traedst_dtx(line.ccosto, "Ccosto")) line.cco_eqv = centre->equivalencia;
    if (!entry.job.settings.areas_by_project()) return;

    entry.trace(" DATOSRZD_ POR IG o_TRAEDST_DTX PROYECTO ", line.proyecto, " AREA ", line.area);
    const Dts* project = kesta.o_traedst_dtx(line.proyecto, "Proyecto");
    const std::string area = project ? project->subgrupo_contable : "";
    entry.trace(" DATOSRZD_ o_TRAEDST_DTX PROYECTO ", line.proyecto, " LOC:AREA ", area);
    // An unknown project, or one without an accounting subgroup, leaves the area of the share in
    // place.
    if (area.empty()) return;
    line.area = area;
    entry.trace(" NUEVA AREA ", area);
}

void trace_line(const Entry& entry, const Share& share, const VoucherLine& line) {
    // `POEMEPLEADO#` by origin: whose structure the line has.
    static constexpr int sources[] = {1, 0, 2, 4, 3, 1};
    // The table is indexed by the numeric value of the origin, so a change in the order or number
    // of the `Origin` values must be made there too.
    const int source = sources[static_cast<int>(share.origin)];
    const Trace& trace = entry.trace;
    const Ccu& ccu = entry.rule.ccu;
    const Settings& settings = entry.job.settings;

    trace(" inicio CREA_CPBTE Vlr_Cta$ ", line.valor, " tipo ", line.tipo, " empleado ", line.empleado);
    trace(" INICIO GRABACION MCN ECS:EMPLEADO ", line.empleado, " cuenta ", line.cod_contable, " CCosto ",
          share.ccosto);
    // The same condition under which `make_line` may exchange the key.
    if (share.value <= 0 && settings.clave_sap)
        trace("EN CREA_CPBTE CAMBIA TIPO TERCERO CUENTA ", line.cod_contable, " de ", ccu.tipotercero, " a ",
              line.tipotercero);
    trace("     POEMEPLEADO# ", source, " Ecs:TipoEstruc ", settings.tipo_estruc ? "S" : "N");
    if (share.origin == Origin::document)
        trace("---Empleado ESTRDNOX ", line.empleado, " ccosto ", share.structure.ccosto, " area ",
              share.structure.area);
    trace(" Vort4:ECSDistri ", settings.distri, " CCU:ESTRUCTURA ", ccu.estructura);
    trace(" mcn:seccion ", line.seccion, " mcn:ccosto ", line.ccosto);
    if (entry.rule.ind_cco == IndCco::no) trace(" Por CCU:ind_cco ", ccu.ind_cco, " Blanquea CCosto");
    trace("     ANTES DE BURCAR TERCERO PARA CCU:CONCEPTO  ", ccu.concepto, " CCU:IND_TERCERO ", ccu.ind_tercero,
          " CCU:NIT ", ccu.nit);
}

void trace_end(const Entry& entry, const VoucherLine& line) {
    entry.trace("-- Fin CREA_CPBTE Para ", line.empleado, " MCN:VALOR ", line.valor, " comprobante ", line.comprobante,
                " MCN:CCO_EQV ", line.cco_eqv, " cuenta ", line.cod_contable, " MCN:CCOSTO ", line.ccosto,
                " CCU:ESTRUCTURA ", entry.rule.ccu.estructura, " Vort4:ECSDistri ", entry.job.settings.distri,
                " MCN:PRODUCTO ", line.producto, " MCN:CNSTARV ", line.cnstarv);
    entry.trace();
}

}  // namespace

// Positive values always pass. With `cont_vlr_neg` set nothing else does; without it negative
// values pass, and a zero passes only if `con_cero` is set.
bool is_posted(const Entry& entry, double value) {
    if (value > 0) return true;
    const bool cont_vlr_neg = entry.rule.pmc.cont_vlr_neg;
    return !cont_vlr_neg && (value != 0 || entry.job.settings.con_cero);
}

// Keeps a reference to the job, which must outlive the writer.
Writer::Writer(const Job& job) : job_{job}, heading_{heading(job)} {}

void Writer::crea_cpbte(const Entry& entry, const Share& share) {
    entry.trace(" INICIA CREA_CPBTE EMPLEADO ", entry.emp.empleado, " concepto ", entry.concepto(), " cuenta ",
                share.cuenta, " Vlr_Cta$ ", share.value, " tipo ", entry.rule.ccu.tipo, " CREACMBTEN# ",
                static_cast<int>(share.origin));
    if (share.cuenta.empty()) return;
    if (share.value <= 0) entry.trace(" Cuentas en cero o negativas ", share.cuenta, " Vlr_Cta$ ", share.value);
    if (!is_posted(entry, share.value)) return;

    VoucherLine made =
        make_line(heading_, job_.settings, entry.rule, entry.emp, share, account(share.cuenta), third_party(entry));
    // Checked before the line joins the pending ones, so that an exception here leaves `lines_` as
    // it was.
    sql::check_storable(made);
    VoucherLine& line = lines_.emplace_back(std::move(made));
    if (entry.trace) trace_line(entry, share, line);
    // Follows `trace_line`, which therefore shows the line before its area can change.
    add_equivalences(line, entry);
    trace_end(entry, line);
}

// Cuts both lists back to the sizes noted by `start_employee`. With 40 lines noted and 43 now, the
// last three go. After a `write_batch` the noted sizes no longer fit the emptied lists, so a new
// `start_employee` is needed first.
void Writer::drop_employee() {
    lines_.resize(kept_.first);
    ecse_rows_.resize(kept_.second);
}

void Writer::write_batch() {
    sql::insert_all(job_.ctx.db, lines_);
    sql::insert_all(job_.ctx.db, ecse_rows_);
    // Counted after both insertions, so an insertion that throws adds nothing to the totals. The
    // amounts are absolute, so debits and credits each grow on their own side.
    for (const VoucherLine& line : lines_) {
        Posted::Account& account = written_.accounts[line.cod_contable];
        ++account.lines;
        (line.tipo == "DB" ? written_.debits : written_.credits) += line.valor;
        (line.tipo == "DB" ? account.debits : account.credits) += line.valor;
        qcbte_.insert(line.comprobante);
    }
    written_.lines += std::ssize(lines_);
    written_.ecse_rows += std::ssize(ecse_rows_);
    lines_.clear();
    ecse_rows_.clear();
}

// Looks each account up once per writer and remembers the result, also for an account that was not
// found. The reference stays valid because a map does not move its elements.
const Puc& Writer::account(const std::string& cuenta) {
    if (const auto known = accounts_.find(cuenta); known != accounts_.end()) return known->second;
    Puc found;
    if (job_.settings.account_names == AccountNames::general_table)
        found.descripcion = job_.drumo.vertge("Tge:CCT", cuenta);
    // An account missing from the chart does not stop the posting: the line carries this text as
    // its description.
    if (job_.settings.account_names == AccountNames::chart)
        found = job_.kesta.puc(cuenta).value_or(Puc{.descripcion = " Error cta PUC no encontrada"});
    // Copied before `descripcion` is overwritten. A name that is blank, or was never looked up
    // under the current setting, becomes "NOMINA".
    const std::string name{trim_right(left(found.descripcion, account_name_width))};
    found.descripcion = name.empty() ? "NOMINA" : name;
    return accounts_[cuenta] = found;
}

}  // namespace vorta::posting
