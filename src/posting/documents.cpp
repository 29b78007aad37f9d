// The split by the percentages of one distribution document, or of the hours worked.

#include <algorithm>

#include "posting/distributions.h"
#include "runtime/number.h"

namespace vorta::posting {
namespace {

using S = Structure;
using Document = Documents::Document;

/// The type of a document whose lines each have a whole structure.
constexpr std::string_view multiple = "MultipleEstEmp";
/// The code of a part that comes from a movement.
constexpr std::string_view from_movement = "RZD";
/// Enough for any stored percentage, and too few for the noise of adding them up.
constexpr int percentage_decimals = 9;

// Ordering by number makes "the first that fits" the same document on each run. `CODIGO` is also
// exposed as `EMPLEADO`, the column that the record reads.
const BatchQuery<Document> documents{.order = "DNOM.CNSDNOM",
                                     .source = "(SELECT DNOM.*, CODIGO AS EMPLEADO FROM DNOM)"};
// Holds the lines of all the documents of an employee together, so whoever reads it must still
// pick those of one document.
const BatchQuery<DocumentLine> lines_under_number = document_lines_query({});
// For lines stored directly under an employee: their `CNSDNOM` holds the employee's code instead
// of a document's number, so there is no document to join.
const BatchQuery<DocumentLine> lines_under_employee{.order = sql::column_list<DocumentLine>(),
                                                    .source = "(SELECT DNOX.*, CNSDNOM AS EMPLEADO FROM DNOX)"};

// One slice of the value, from a document line or from a movement. It owns neither text nor
// structure, so the rows it was made from must outlive it.
struct Part {
    std::string_view codigodist;
    double porcentaje;
    // Never null: a part without a structure of its own points to a blank one, since the traces
    // read through it untested.
    const Structure* structure;
};

bool fits(const Document& document, const Entry& entry) {
    const Settings& settings = entry.job.settings;
    // With this reach only a document of the employee's own type counts, and only if it
    // distributes by the index that the installation sets.
    if (settings.reach == DocumentReach::branch)
        return same(document.tipo, "Empleado") && same(document.indicetrc, settings.distri_ptq);
    // Otherwise every type fits, except that a "Concepto" document must carry the code of the
    // entry's concept.
    return !same(document.tipo, "Concepto") || same(document.empleado, entry.concepto());
}

/// A blank one when none fits.
Document carga_dnom(const Entry& entry) {
    for (const Document& document : entry.rows(documents, "    FILTRADO DE DNOM ")) {
        if (!fits(document, entry)) continue;
        // Tested first so that the upper-case copies are not built for nothing when there is no
        // trace.
        if (entry.trace)
            entry.trace("   DNOM:TIPO ", document.tipo, " DNOM:CODIGO", upper(document.empleado), " EMPLEADO ",
                        upper(entry.emp.empleado));
        return document;
    }
    // The empty `cnsdnom` is what tells the caller that no document was found.
    return {};
}

/// The document's lines above 0 %, cut so that together they do not pass 100.
std::vector<Part> carga_qdnox(const Entry& entry, const Document& document) {
    // Static, because the parts keep its address after this function returns.
    static const Structure none;
    const Trace& trace = entry.trace;
    trace("   CARGA_QDNOX loc:CnsDNOM ", document.cnsdnom, " Dnom:CnsDnom ", document.cnsdnom);
    const bool structured = document.tipo == multiple;
    // Only documents with whole structures can have their lines under the employee; the others are
    // looked up by number whatever the setting.
    const bool by_employee = structured && entry.job.lines_by_employee;
    const std::string& key = by_employee ? entry.emp.empleado : document.cnsdnom;
    if (by_employee) trace("CAMBIAR loc:CnsDNOM ", key, " Dnom:CnsDnom ", document.cnsdnom, " POR EMPLEADO ", key);

    std::vector<Part> parts;
    // What is still free of the 100. Lines of 60, 50 and 20 give parts of 60 and 40: the second is
    // cut to what is left, and the third finds 0 and is dropped.
    double left = 100;
    for (const DocumentLine& line :
         entry.rows(by_employee ? lines_under_employee : lines_under_number, "     FILTRADO DE DNOX ")) {
        if (line.cnsdnom != key) continue;
        trace("   DNOX:PORCENTAJE ", line.porcentaje);
        const double porcentaje = std::min(line.porcentaje, left);
        // A zero or negative line is skipped before the subtraction, so it cannot enlarge what is
        // left for the lines after it.
        if (porcentaje <= 0) continue;
        // Without the rounding, binary noise could leave a tiny remainder above 0 and let one line
        // too many through.
        left = round_to(left - porcentaje, percentage_decimals);
        parts.push_back({line.codigodist, porcentaje, structured ? &line : &none});
        if (structured) trace(" GRABANDO MULTIPLE ESTRUCTURA CCOSTO ", line.ccosto);
        trace("    ADICIONANDO QDNOX CODIGODIST ", line.codigodist, " QDNOX:PORCENTAJE ", porcentaje);
        trace("  ");
    }
    return parts;
}

/// The movements that get more than 0 % of the hours.
std::vector<Part> carga_qdnox_rzd(const Entry& entry, const BatchQuery<Rzd>& hours) {
    // Two passes are needed: a percentage depends on the total hours, and the last movement must
    // be known before it can take the remainder.
    std::vector<const Rzd*> movements;
    double total = 0;
    for (const Rzd& rzd : entry.rows(hours, " FILTRO RZD ")) {
        if (!of_own_payroll(rzd, entry.emp)) continue;
        movements.push_back(&rzd);
        total = round_to(total + rzd.horas, percentage_decimals);
    }
    // Also covers an employee without movements, and keeps a zero total from being divided by.
    if (total <= 0) return {};

    std::vector<Part> parts;
    WholePercentages percentages{total};
    for (const Rzd* rzd : movements) {
        // Three movements of 8 hours each get 33, 33 and 34: the last takes what the others leave
        // of 100.
        const double porcentaje = percentages.of(rzd->horas, rzd == movements.back());
        // Must follow each calculation, as the last percentage is worked out from the sum given so
        // far.
        percentages.give(porcentaje);
        // A movement with few hours can round to 0 % and gets no part; its hours still counted in
        // the total.
        if (porcentaje > 0) parts.push_back({from_movement, porcentaje, rzd});
    }
    return parts;
}

/// The structure that a part is charged to: what the part does not give is blank, but for the cost centre and for
/// what belongs to the employee's contract.
Structure cargar_est_qdnox(const Entry& entry, const Document& document, const Part& part) {
    // The fields that a document may distribute by. An index that names any other field changes
    // nothing in the structure.
    static constexpr Field distributable[] = {&S::ccosto,    &S::dpto,    &S::area,    &S::grupo, &S::subgrupo,
                                              &S::ubicacion, &S::suc_cia, &S::seccion, &S::nivel};
    Structure structure;
    // The starting value, which stays unless the part brings a cost centre.
    structure.ccosto = entry.ccosto;
    copy_fields(structure, entry.emp,
                {&S::producto, &S::tipo_nom, &S::clase_nom, &S::division, &S::clase_emp, &S::rel_laboral,
                 &S::rel_sindical, &S::cdg_ccf});
    if (same(document.tipo, multiple)) {
        // Copied even when blank, so the part's cost centre replaces the entry's in any case.
        for (const Field field : distributable) structure.*field = part.structure->*field;
        copy_fields(structure, *part.structure, {&S::oficio, &S::subdivision, &S::proyecto});
    } else if (const Field field = field_named(document.indicetrc); std::ranges::count(distributable, field) > 0) {
        // Only the field that the document's index names takes the part's code. With an index for
        // the area, the area gets the code, the cost centre stays the entry's, and the department
        // stays blank.
        structure.*field = part.codigodist;
    }
    return structure;
}

// Writes to the trace only; it takes the finished structure and changes nothing, so the caller can
// skip it when there is no trace.
void trace_structure(const Entry& entry, const Document& document, const Part& part, const Structure& s, double value) {
    const Trace& trace = entry.trace;
    const std::string who = concat("empleado ", entry.emp.empleado, " concepto ", entry.concepto());
    trace("   Antes de CARGAR_EST_DNOX empleado ", entry.emp.empleado, " DNOM:INDICETRC ", document.indicetrc,
          " QDNOX:CODIGODIST ", part.codigodist, " QDNOX:PORCENTAJE ", part.porcentaje, " Vlr_Cta$ ", value);
    if (same(document.tipo, multiple))
        trace(" POR MULTIPLEESTEMP QDNOX ", who, " EmpSUBDIVISION ", s.subdivision, " Empproyecto ", s.proyecto,
              " loc:CnsDNOM ", document.cnsdnom, " carga area ", s.area, " grupo ", s.grupo, " EmpSeccion ", s.seccion);
    trace(" Fin CARGAR_EST_QDNOX ", who, " loc:CnsDNOM ", document.cnsdnom, " area ", s.area, " EMPDPTO ", s.dpto,
          " grupo ", s.grupo, " EmpSeccion ", s.seccion, " DNOM:TIPO ", document.tipo, " QDNOX:SECCION ",
          part.structure->seccion);
    trace(" ", who, " loc:CnsDNOM ", document.cnsdnom, " QDNOX:AREA ", part.structure->area, " QDNOX:GRUPO ",
          part.structure->grupo, " QDNOX:SECCION ", part.structure->seccion, " QDNOX:CCOSTO ", part.structure->ccosto,
          " DNOM:TIPO ", document.tipo, " DNOM:INDICETRC ", document.indicetrc, " QDNOX:CODIGODIST ", part.codigodist);
    trace(" A VERCCU ", who, " loc:CnsDNOM ", document.cnsdnom, " DNOM:TPDISTRIBUYE ", document.tpdistribuye,
          " Vlr_Cta$ ", value, " QDNOX:PORCENTAJE ", part.porcentaje, " DNOM:INDICETRC ", document.indicetrc,
          " empccosto ", s.ccosto);
}

// Turns a part and its amount into a share. The account is settled from the part's structure
// first, and only then may the employee's own structure take its place.
Share share_of(const Entry& entry, const Document& document, const Part& part, double value) {
    Structure structure = cargar_est_qdnox(entry, document, part);
    if (entry.trace) trace_structure(entry, document, part, structure, value);
    const bool movement = part.codigodist == from_movement;
    // With the group reach, a document's part decides the account but leaves the employee in their
    // own structure. Parts from movements are exempt and keep the movement's structure.
    const bool keeps_structure = !movement && entry.job.settings.reach == DocumentReach::group;
    const std::string_view fuente = movement ? "RZD" : keeps_structure ? "EMP" : "DNOX";
    entry.trace(" loc:FUENTE ", fuente);

    // Must come before the structure is replaced below, since the substitution depends on the cost
    // centre that the part gave.
    std::string cuenta = entry.par_sust(entry.cuenta, structure.ccosto, fuente);
    if (keeps_structure) {
        structure = entry.own_structure(entry.emp, entry.ecs);
        // A rule that posts by cost centre still needs the part's code there, or its shares could
        // not be told apart by it.
        if (entry.rule.structure == &S::ccosto) structure.ccosto = part.codigodist;
    }
    return {Origin::document, value, std::move(cuenta), entry.ccosto, std::move(structure), part.porcentaje};
}

/// Whole units whatever the concept's rounding; the last part takes what is left.
Shares distribucion_dnox(const Entry& entry, const Document& document, const std::vector<Part>& parts) {
    Shares shares;
    double left = entry.value;
    for (const Part& part : parts) {
        // Compares addresses, which works only because the loop takes each part by reference.
        const bool last = &part == &parts.back();
        // The last part ignores its own percentage. For 1000 split 33.33, 33.33 and 33.34, the
        // first two round to 333 and the last gets 334, so the shares add up to the value. A
        // single part of 40 % gets all of it.
        const double exact = last ? left : entry.value * part.porcentaje / 100;
        const double value = last ? left : round_to(exact);
        // Not done for the last part, so that the trace below shows the amount it received.
        if (!last) left -= value;
        entry.trace("   QDNOX# ", shares.size() + 1, " RECORDS(QDNOX) ", parts.size(),
                    last ? " ultima distribucion " : " falta por distribuir ", left, " mcnValor$ ", value, " Vlr_Cta$ ",
                    exact, " Vort:RedondeoContECS ", entry.job.settings.redondeo_cont);
        shares.push_back(share_of(entry, document, part, value));
    }
    return shares;
}

}  // namespace

// The join and the renamed columns sit in a subquery so that the condition can use them by their
// short names; `TOTAL` keeps the document's percentage apart from the line's. Ordering by all the
// record's columns fixes which line comes last, and so which one takes the remainder.
BatchQuery<DocumentLine> document_lines_query(const sql::Statement& condition) {
    return {.condition = condition,
            .order = sql::column_list<DocumentLine>(),
            .source =
                "(SELECT DNOX.*, DNOM.CODIGO AS EMPLEADO, DNOM.TIPO, DNOM.ANO, DNOM.MES, DNOM.PERIODO, "
                "DNOM.PORCENTAJE AS TOTAL FROM DNOM JOIN DNOX ON DNOX.CNSDNOM = DNOM.CNSDNOM)"};
}

// The initializers rely on the order of the members in the class: `cns_dnom_` must be set before
// the two flags that compare it. With a setting that turns on neither flag, `shares` yields
// nothing.
Documents::Documents(const Job& job, const Rule& rule)
    : cns_dnom_{job.settings.documents == DocumentSplit::left_to_concept ? rule.pmc.cns_dnom : job.settings.cns_dnom},
      // A concept's own "D" goes straight to the hours.
      search_{same(cns_dnom_, "S") || job.settings.documents == DocumentSplit::hours},
      to_hours_{same(cns_dnom_, "D")},
      hours_{movements_query(job, {"RZD.ESTADO = '' AND RZD.CONCEPTO = ?", job.settings.cpt_dnom})} {}

// Tries the document first and the hours second, then turns the parts found into shares. An empty
// result means that there was nothing to split by.
Shares Documents::shares(const Entry& entry) const {
    const Settings& settings = entry.job.settings;
    entry.trace(" INICIA CargaDNOM empleado ", entry.emp.empleado, " concepto ", entry.concepto(), " loc:CnsDNOM ",
                settings.cns_dnom, " Liq:CnsDNOMECS_O ", settings.cns_dnom, " CVR ECS:CnsDNOM ",
                entry.rule.pmc.cns_dnom, " Brek:DistriPTQ ", settings.distri_ptq, " LOC:CNSDNOM_O ", cns_dnom_);
    Document document = search_ ? carga_dnom(entry) : Document{};
    std::vector<Part> parts;
    if (!document.cnsdnom.empty()) parts = carga_qdnox(entry, document);
    entry.trace(" Inicia DISTRIBUCION_DNOX empleado ", entry.emp.empleado, " concepto ", entry.concepto(),
                " LOC:CNSDNOM_O ", cns_dnom_, " RECORDS(QDNOX) ", parts.size(), " VLR_dist ", entry.value);
    // Reached also when a document was found but none of its lines is above 0 %.
    if (parts.empty() && to_hours_) {
        document.cnsdnom = cns_dnom_;
        // Each movement brings a whole structure, and this type is what makes it be copied instead
        // of a single field.
        document.tipo = multiple;
        parts = carga_qdnox_rzd(entry, hours_);
    }
    // Returns before the parts are split, so the split can count on having a last one.
    if (parts.empty()) return {};

    entry.trace(" 1.1 Inicia DISTRIBUCION_DNOX empleado ", entry.emp.empleado, " concepto ", entry.concepto(),
                " VORT:CPTECSDNOM ", settings.cpt_dnom, " loc:CnsDNOM ", document.cnsdnom, " DNOM:TPDISTRIBUYE ",
                document.tpdistribuye, " cuenta ", entry.cuenta, " DNOM:INDICETRC ", document.indicetrc);
    // A document marked "IGUAL" gives no share here, even though it has parts.
    return same(document.tpdistribuye, "IGUAL") ? Shares{} : distribucion_dnox(entry, document, parts);
}

}  // namespace vorta::posting
