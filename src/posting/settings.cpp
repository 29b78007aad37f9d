#include "posting/settings.h"

#include "posting/variables.h"

#include "posting/posting.h"
#include "runtime/number.h"

namespace vorta::posting {
namespace {

Mode mode_of(std::string_view letter) {
    if (same(letter, "S")) return Mode::payroll_lines;
    if (same(letter, "E")) return Mode::ecse_rows;
    if (same(letter, "M")) return Mode::movements;
    return same(letter, "D") ? Mode::document : Mode::none;
}

Settings read_settings(Catalog& catalog) {
    const auto text = [&](const char* name, const char* description, const char* fallback, std::size_t width) {
        return leervsv(catalog, name, description, fallback, width);
    };
    const auto number = [&](const char* name, const char* description) {
        return whole_int(parse_number(leervsv(catalog, name, description, "", 20, VariableKind::numerica)).value_or(0));
    };
    Settings s;
    s.debug = number("pelk:WicContECS", "Visualizar pelk:WicContECS");
    s.debugemp = text("pelk:WicContECSEMP", "Visualizar pelk:WicContECS por Empleado", "", 20);
    s.descrip_cta = upper(text("Mcn:DescripCta", "Tomar la Descripcion de Ctas de PUC/TGE", "PUC", 60));
    // Our search of third parties has no use for this code, but the ledger's own window may.
    text("Pelk:CntRZDNit", "Tomar Codigo del Servicio para SS", "", 4);
    s.tipo_estruc = same(text("Ecs:TipoEstruc", "Tomar estructura del ECS - S,N (latoma del empleado", "S", 4), "S");
    s.con_cero = !same(text("Vort4:ECSConCero", "Contabiliza Ceros", "S", 4), "N");
    s.rev_emr = same(text("Vort4:ECSRevEMR", "Revisa EMR", "S", 4), "S");
    s.distri = text("Vort4:ECSDistri", "Distribuir consolidados", "N", 4);
    s.mode = mode_of(s.distri);
    s.comprob = text("Vort4:ECSComprob", "Comprobante de las provisiones", "", 20);
    s.graba_tasa = text("Vort:RZDDistrbDNOM", "Distribuir y grabar % DNOM", "N", 5) == "S";
    s.distri_ptq = text("Brek:DistriPTQ", "Codigo Dts para Distribucion Cresp - Sucursal", "", 20);
    s.agrupa = text("Vort:Agrupa", "Agrupacion Distribuir Contabilizacion AMA", "", 20);
    s.integral_cons = !text("Cta:IntegralCons", "Integral", "", 10).empty();
    s.cns_dnom = text("Liq:CnsDNOMECS", "Aplicar Distribucion a Todos los conceptos ECS", "", 20);
    s.tp_cbte = text("Vrt4:CbteCCU_ECS", "Comprobante De Contabilizacion para filtrar el CCU ? F/Blanco", "", 1);
    s.clave_sap = same(text("Vort:CLAVESAP", "clave SAP PARA TIPOS DE TERCERO 01,21,31,50,40", "", 5), "S");
    s.distri_dnom_cpr = text("Liq:DistriDNOM_CPR", "Crear distribuir Nomina", "N", 20);
    if (!one_of(upper(s.distri_dnom_cpr), {"S", "M", ""})) s.distri_dnom_cpr = "N";
    s.redondeo_cont = text("Vort:RedondeoContECS", "Redondear contabilidad ECS", "S", 1);
    s.gen_prv_dat_rzd = text("Pelk:GenPrvDatRZD", "Generar datos del RZD Proceso de Contabilizavion Nomina", "N", 4);
    s.nativa = number("Vort:NativaMCH", "Nativa") == 1;
    s.cpt_dnom = text("VORT:CPTECSDNOM", "Concepto de distribucion Dnom , rzd", "", 4);
    return s;
}

}  // namespace

std::string leervsv(Catalog& catalog, std::string_view name, std::string_view description, std::string_view fallback,
                    std::size_t width, VariableKind kind) {
    return std::string{trim_right(left(catalog.leervsv(name, description, fallback, kind, wiccontecs_proceso), width))};
}

Settings leer_variables(Context& ctx) {
    Catalog catalog{ctx.db};
    Settings s = read_settings(catalog);
    const Trace trace{ctx.log, s.debug};
    trace(" Entrando Liq:DistriDNOM_CPR ", s.distri_dnom_cpr, " Pelk:GenPrvDatRZD ", s.gen_prv_dat_rzd,
          " loc:VSVCnsDNOM ", s.cns_dnom, " Liq:CnsDNOMECS_O ", s.cns_dnom, " loc:CnsDNOM ", s.cns_dnom);
    if (s.distri_dnom_cpr != "N") return s;

    // The payroll shares the first variable; this one distributes the provisions alone.
    const std::string only_provisions = leervsv(catalog, "Liq:DistriDNOM_CPRECS", "Crear distribuir Nomina", "N", 20);
    if (only_provisions == "M") s.distri_dnom_cpr = "M";
    trace(" Liq:DistriDNOM_CPR ", s.distri_dnom_cpr, " Liq:DistriDNOM_CPRECS ", only_provisions);
    return s;
}

ConceptSettings::ConceptSettings(const ConceptVariables& v)
    : ver_emr{v.is(pmc("Pmc:VerEMR"), "S")},
      agr_cpt_retiro{v.text(pmc("Pmc:AgrCptRetiro"))},
      redondeo{v.code(pmc("Pmc:Redondeo"))},
      cont_vlr_neg{v.is(pmc("Pmc:ContVlrNeg"), "S")},
      cns_dnom_cont{v.text(pmc("Liq:CnsDNOMCont"))},
      cns_dnom{v.text(pmc("ECS:CnsDNOM"))} {}

double ConceptSettings::rounded(double part) const { return round_to(part, redondeo == "T" ? -2 : 0); }

}  // namespace vorta::posting
