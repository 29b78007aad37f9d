/*
 * Turns the stored texts of the system variables and of a concept's variables into the typed
 * values that the posting branches on. `leer_variables` is the way in: it reads everything through
 * `leervsv`, opens the trace at the level just read, and settles the payroll split last, since a
 * second variable may still change its letter. Several letters stay in `Settings` beside the enum
 * made from them, because some rules compare the text exactly as stored while the enum ignores
 * case.
 */
#include "posting/settings.h"

#include "posting/system_variables.h"
#include "posting/variables.h"

#include "posting/posting.h"
#include "runtime/number.h"

namespace vorta::posting {
namespace {

Mode mode_of(std::string_view letter) {
    if (same(letter, "S")) return Mode::payroll_lines;
    if (same(letter, "E")) return Mode::ecse_rows;
    if (same(letter, "M")) return Mode::movements;
    if (same(letter, "D")) return Mode::document;
    return same(letter, "N") ? Mode::none : Mode::other;
}

DocumentSplit document_split_of(const std::string& letter) {
    const std::string code = upper(letter);
    if (code.empty() || code == "N") return DocumentSplit::left_to_concept;
    if (code == "S") return DocumentSplit::every_concept;
    return code == "D" ? DocumentSplit::hours : DocumentSplit::other;
}

/// Of a letter that is "S", "M", blank or "N", in either case but for "N"; any other was made "N" as it was read.
PayrollSplit payroll_split_of(const std::string& letter) {
    if (one_of(letter, {"", "N"})) return PayrollSplit::none;
    return same(letter, "M") ? PayrollSplit::by_month : PayrollSplit::by_period;
}

AccountNames account_names_of(const std::string& text) {
    const std::string code = upper(text);
    if (code == "PUC") return AccountNames::chart;
    return code == "TGE" ? AccountNames::general_table : AccountNames::none;
}

DocumentReach reach_of(std::string_view text) {
    if (same(text, "Sucursal")) return DocumentReach::branch;
    return same(text, "Grupo") ? DocumentReach::group : DocumentReach::plain;
}

Settings read_settings(Catalog& catalog) {
    const auto text = [&](const DeclaredSystemVariable& variable) { return leervsv(catalog, variable); };
    const auto number = [&](const DeclaredSystemVariable& variable) {
        // Text that does not parse as a number counts as 0, which leaves tracing off and `nativa`
        // false.
        return whole_int(parse_number(leervsv(catalog, variable)).value_or(0));
    };
    Settings s;
    s.debug = number(vsv("pelk:WicContECS"));
    s.debugemp = text(vsv("pelk:WicContECSEMP"));
    s.account_names = account_names_of(text(vsv("Mcn:DescripCta")));
    // Our search of third parties has no use for this code, but the ledger's own window may.
    text(vsv("Pelk:CntRZDNit"));
    s.tipo_estruc = same(text(vsv("Ecs:TipoEstruc")), "S");
    // The test is turned round here: blank or any letter other than "N" posts zeros, while the
    // neighbouring switches need an "S" to be on.
    s.con_cero = !same(text(vsv("Vort4:ECSConCero")), "N");
    s.rev_emr = same(text(vsv("Vort4:ECSRevEMR")), "S");
    s.distri = text(vsv("Vort4:ECSDistri"));
    s.mode = mode_of(s.distri);
    s.comprob = text(vsv("Vort4:ECSComprob"));
    // Compared as stored, so a small "s" leaves this off, unlike the switches that go through
    // `same`.
    s.graba_tasa = text(vsv("Vort:RZDDistrbDNOM")) == "S";
    s.distri_ptq = text(vsv("Brek:DistriPTQ"));
    s.reach = reach_of(s.distri_ptq);
    s.agrupa = text(vsv("Vort:Agrupa"));
    s.integral_cons = !text(vsv("Cta:IntegralCons")).empty();
    s.cns_dnom = text(vsv("Liq:CnsDNOMECS"));
    s.documents = document_split_of(s.cns_dnom);
    s.tp_cbte = text(vsv("Vrt4:CbteCCU_ECS"));
    s.clave_sap = same(text(vsv("Vort:CLAVESAP")), "S");
    s.distri_dnom_cpr = text(vsv("Liq:DistriDNOM_CPR"));
    // Only the comparison is in capitals; the stored letter is kept. So "n" or "X" becomes "N",
    // while "m" stays "m": that still splits by month, but `monthly_as_stored()` is false for it.
    if (!one_of(upper(s.distri_dnom_cpr), {"S", "M", ""})) s.distri_dnom_cpr = "N";
    s.redondeo_cont = text(vsv("Vort:RedondeoContECS"));
    s.gen_prv_dat_rzd = text(vsv("Pelk:GenPrvDatRZD"));
    s.nativa = number(vsv("Vort:NativaMCH")) == 1;
    s.cpt_dnom = text(vsv("VORT:CPTECSDNOM"));
    return s;
}

}  // namespace

std::string leervsv(Catalog& catalog, const DeclaredSystemVariable& variable) {
    return catalog.leervsv(variable, wiccontecs_proceso);
}

Settings leer_variables(Context& ctx) {
    Catalog catalog{ctx.db};
    Settings s = read_settings(catalog);
    const Trace trace{ctx.log, s.debug};
    trace(" Entrando Liq:DistriDNOM_CPR ", s.distri_dnom_cpr, " Pelk:GenPrvDatRZD ", s.gen_prv_dat_rzd,
          " loc:VSVCnsDNOM ", s.cns_dnom, " Liq:CnsDNOMECS_O ", s.cns_dnom, " loc:CnsDNOM ", s.cns_dnom);
    // A blank letter does not come here and splits nothing. For example, "X" was made "N" as it
    // was read; if the second variable then holds "M", the result is "M" and the split is by
    // month. A small "m" in the second variable changes nothing.
    if (s.distri_dnom_cpr == "N") {
        // The payroll shares the first variable; this one distributes the provisions alone.
        const std::string only_provisions = leervsv(catalog, vsv("Liq:DistriDNOM_CPRECS"));
        if (only_provisions == "M") s.distri_dnom_cpr = "M";
        trace(" Liq:DistriDNOM_CPR ", s.distri_dnom_cpr, " Liq:DistriDNOM_CPRECS ", only_provisions);
    }
    // Must follow the fallback above, or a letter taken from the second variable would not reach
    // the enum.
    s.payroll_split = payroll_split_of(s.distri_dnom_cpr);
    return s;
}

ConceptSettings::ConceptSettings(const ConceptVariables& v)
    : ver_emr{v.is(pmc("Pmc:VerEMR"), "S")},
      agr_cpt_retiro{v.text(pmc("Pmc:AgrCptRetiro"))},
      redondeo{v.code(pmc("Pmc:Redondeo"))},
      cont_vlr_neg{v.is(pmc("Pmc:ContVlrNeg"), "S")},
      cns_dnom_cont{v.text(pmc("Liq:CnsDNOMCont"))},
      cns_dnom{v.text(pmc("ECS:CnsDNOM"))} {}

// With "T", 1260 becomes 1300; otherwise 1234.6 becomes 1235.
double ConceptSettings::rounded(double part) const { return round_to(part, hundreds() ? -2 : 0); }

}  // namespace vorta::posting
