// The split by the distributions that the payroll keeps for each employee and period.

#include <algorithm>

#include "posting/distributions.h"

namespace vorta::posting {
namespace {

using S = Structure;
using Lines = std::span<const DocumentLine>;

/// Lines above 0 % of the distributions that have no period, or the posted one.
sql::Statement in_force(const Job& job) {
    // The year, month and period are compared as one joined text, so a distribution with all three
    // blank counts as undated and is in force for any posting.
    const std::string undated =
        "DNOX.TIPO = 'MultipleEstEmp' AND DNOX.PORCENTAJE > 0 AND "
        "(DNOX.ANO || DNOX.MES || DNOX.PERIODO = '' OR ";
    const std::string month = job.slice.ano + job.slice.mes;
    // For year "2024" and month "03" this compares with "202403" and ignores the period of the
    // distribution.
    if (job.settings.payroll_split == PayrollSplit::by_month) return {undated + "DNOX.ANO || DNOX.MES = ?)", month};
    // Here the period is compared as well: with period "06" the text is "20240306". The condition
    // on TOTAL stands outside the parentheses, so it holds for undated distributions too.
    return {undated + "DNOX.ANO || DNOX.MES || DNOX.PERIODO = ?) AND DNOX.TOTAL > 0", month + job.prd};
}

/// Lists the whole company's distributions, which the posting itself reads a batch at a time.
void trace_all(sql::Database& db, const sql::Statement& statement, const Trace& trace) {
    trace(" LOC:FILTRADO ", statement);
    DocumentLine line, previous;
    int rows = 0, employees = 0, of_employee = 0;
    // Counts rows, employees and documents in a single pass by comparing each row with the one
    // before. This needs the statement's order to keep the rows of an employee, and those of a
    // document, together.
    db.query(statement, [&](const sql::Row& row) {
        sql::read(row, line);
        // The first row has no predecessor, so it is new whatever its employee is.
        const bool new_employee = rows++ == 0 || line.empleado != previous.empleado;
        const bool new_document = new_employee || line.cnsdnom != previous.cnsdnom;
        employees += new_employee;
        // Numbers the documents of an employee: rows of documents 7, 7 and 9 give 1, 1 and 2.
        of_employee = new_employee ? 1 : of_employee + new_document;
        // Done before the return below, since the counts are needed at each trace level and not
        // only at level 2.
        previous = line;
        if (trace.level() != 2) return;
        trace(" GRABANDO QLDNOMX EMPLEADO ", line.empleado, " QLDNOMX:CODIGODIST ", line.codigodist, " PORCENTAJE ",
              line.porcentaje, " CCOSTO ", line.ccosto, " QLDNOMX:PROYECTO ", line.proyecto);
        if (!new_document) return;
        trace(" ADD QNOM_ EMPLEADO ", line.empleado, " QNOM_:CNSDNOM ", line.cnsdnom);
        trace(new_employee ? " ADD" : " PUT", " QEMP EMPLEADO ", line.empleado, " QEMP:NRO ", of_employee);
    });
    trace(" RECORDS QLDNOMX ", rows, " RECORDS QEMP ", employees);
}

std::vector<Lines> by_document(Lines lines) {
    std::vector<Lines> documents;
    for (auto first = lines.begin(); first != lines.end();) {
        const auto end =
            std::find_if(first, lines.end(), [&](const auto& line) { return line.cnsdnom != first->cnsdnom; });
        documents.emplace_back(first, end);
        first = end;
    }
    return documents;
}

void trace_structure(const Entry& entry, const DocumentLine& line, double value) {
    const std::string who = concat("CARGAR_EST_MULTI empleado ", entry.emp.empleado, " concepto ", entry.concepto());
    const std::string where = concat(" QLDNOMX:PROYECTO ", line.proyecto, " QLDNOMX:CCOSTO ", line.ccosto, " GRUPO ",
                                     line.grupo, " DIVISION ", line.division, " EMP:PROYECTO ");
    entry.trace(" ", who, where, entry.emp.proyecto);
    entry.trace(" FIN ", who, " ECS:CCOSTO ", line.ccosto, where, line.proyecto);
    entry.trace("    ANTES DE CARGAR_EST empleado ", entry.emp.empleado, " ECS:CCOSTO ", line.ccosto, " vlr_cta$ ",
                value, " LOC:PORDIST ", line.porcentaje, " QLDNOMX:CNSDNOM ", line.cnsdnom, " QLDNOMX:CODIGODIST ",
                line.codigodist);
}

/// The line stands for most of the balance's structure, but for only three fields of the employee's.
Share share_of(const Entry& entry, const DocumentLine& line, double value) {
    // The account starts from the rule's own `cuenta` and is substituted by the line's cost
    // centre. The two structures built here serve both the cost centre and the final structure of
    // the share, so a field added to either list changes both results.
    if (entry.trace) trace_structure(entry, line, value);
    Structure balance = line;
    // Puts back these five fields of the balance; the rest of its structure comes from the line.
    copy_fields(balance, entry.ecs, {&S::tipo_nom, &S::clase_nom, &S::rel_laboral, &S::rel_sindical, &S::oficio});
    Structure employee = entry.emp;
    copy_fields(employee, line, {&S::oficio, &S::subdivision, &S::proyecto});
    return {Origin::payroll_distribution,
            value,
            entry.par_sust(entry.rule.ccu.cuenta, line.ccosto, "DNOXM"),
            entry.rule.cost_centre(employee, balance, entry.ccosto),
            entry.own_structure(employee, balance),
            line.porcentaje};
}

/// The last line takes what is left of `whole`.
void split(const Entry& entry, Lines document, double whole, Shares& shares) {
    // `left` falls by the rounded values, not by the exact ones, so the shares add up to `whole`.
    // With 100, three lines of 33.3 % and rounding to units, the values are 33, 33 and 34.
    double left = whole;
    int ndist = 0;
    for (const DocumentLine& line : document) {
        entry.trace(" --QLDNOMX:EMPLEADO ", line.empleado, " QLDNOMX:CODIGODIST ", line.codigodist, " QLDNOMX:CCOSTO ",
                    line.ccosto, " QLDNOMX:PROYECTO ", line.proyecto, " QLDNOMX:GRUPO ", line.grupo,
                    " loc:faltantednom ", left, " ndist# ", ndist, " QLDNOMX:NRO ", document.size(), " vlr_ctaORG$ ",
                    whole, " QLDNOMX:PORCENTAJE ", line.porcentaje);
        const bool last = ++ndist == std::ssize(document);
        // The percentage of the last line is not used: lines of 40 % and 20 % of 100 give 40 and
        // 60. A document with a single line therefore takes everything.
        const double value = last ? left : entry.rule.pmc.rounded(whole * line.porcentaje / 100);
        if (!last) left -= value;
        entry.trace("    ndist# ", ndist, " QLDNOMX:NRO ", document.size(), " ultima distribucion ", left, " vlr_cta$ ",
                    value, " vlr_ctaORG$ ", whole, " QLDNOMX:PORCENTAJE ", line.porcentaje, " PMC:Redondeo ",
                    entry.rule.pmc.redondeo);
        shares.push_back(share_of(entry, line, value));
    }
}

}  // namespace

// The query is prepared here for the whole posting, and the batches read it later. One look at the
// table tells whether the company has any line in force, which saves the reading in `shares` when
// there is none.
PayrollDistributions::PayrollDistributions(const Job& job) : lines_{document_lines_query(in_force(job))} {
    const std::string& setting = job.settings.distri_dnom_cpr;
    const Trace trace{job.ctx.log, job.settings.debug};
    trace(" ----------------INICIA CARGAQLDNOMX_ Liq:DistriDNOM_CPR ", padded(setting, 20), " PARA EL EMPLEADO ");
    // Without a payroll split the table is not touched, and `any_` keeps its initial value.
    if (job.settings.payroll_split == PayrollSplit::none) return;

    // The alias is needed because the conditions name their columns by DNOX.
    const sql::Statement all = "SELECT " + sql::column_list<DocumentLine>() + " FROM " + lines_.source + " AS DNOX" +
                               sql::where(lines_.condition);
    any_ = job.ctx.db.exists(all);
    // Reads all the rows of the company, so it runs only when somebody is tracing.
    if (trace) trace_all(job.ctx.db, all + (" ORDER BY " + lines_.order), trace);
}

Shares PayrollDistributions::shares(const Entry& entry) const {
    const Trace& trace = entry.trace;
    const std::string& empleado = entry.emp.empleado;
    const ConceptSettings& pmc = entry.rule.pmc;
    if (trace) trace(padded("", 78));
    trace("*******************************CONCEPTO ", entry.concepto(),
          "***********************************************");
    // Both must hold: the company has distributions in force, and this concept is set to be split
    // by them.
    const bool applies = any_ && pmc.split_by_payroll();
    const Lines lines = applies ? entry.job.drumo.batch().rows(lines_, empleado) : Lines{};
    trace(" --DISTRIBUIR_QLDNOMX Liq:DistriDNOM_CPR ", entry.job.settings.distri_dnom_cpr, " Vlr_Cta$ ", entry.value,
          " PARA EL EMPLEADO ", empleado, " RECORDS(QLDNOMX) ", lines.size(), " concepto ", entry.concepto());
    if (any_) trace(" EMPLEADO ", empleado, " Liq:CnsDNOMCont ", pmc.cns_dnom_cont);
    // An empty result means that this split does not apply. Everything below relies on at least
    // one line.
    if (lines.empty()) return {};

    const std::vector<Lines> documents = by_document(lines);
    // The value is first divided equally among the documents, and each part is then split by the
    // lines of its document. With 300 and two documents, each one distributes 150. There is at
    // least one document here, so the divisor is not zero.
    const double each = pmc.rounded(entry.value / static_cast<double>(documents.size()));
    trace(" ENCONTRO QEMP EMPLEADO ", empleado, " QEMP:NRO ", documents.size(), " Vlr_Ctaorg1$ ", entry.value,
          " Vlr_Cta$ ", each, " vlr_ctaORG$ ", each, " loc:faltantednom ", each, " PMC:Redondeo ", pmc.redondeo);
    trace(" PARA EL EMPLEADO ", empleado, " Vlr_Ctaorg1$ ", entry.value, " Vlr_Cta$ ", each, " vlr_ctaORG$ ", each,
          " loc:faltantednom ", each);
    Shares shares;
    // The percentages of one document never affect another: `split` starts again from the same
    // amount each time.
    for (const Lines document : documents) split(entry, document, each, shares);
    trace(" ENCONTRO PORDIST ", lines.back().porcentaje, " PARA EL EMPLEADO ", empleado, " CCOSTO ",
          lines.back().ccosto, " LOC:DISTRCPTO 1");
    return shares;
}

}  // namespace vorta::posting
