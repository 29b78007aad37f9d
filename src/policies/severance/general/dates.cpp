#include "policies/severance/general/worksheet.h"
#include "runtime/day_count.h"

namespace vorta::severance {
namespace {

/// The "Pmc:FiniAcu" that stands for 1 January rather than for a day.
constexpr int start_of_year = 99;

void cargar_acumulados(Worksheet& w) {
    const GateSettings& pmc = w.pmc.gates;
    Dates& loc = w.loc;
    w.trace(" INICIO CARGAR_ACUMULADOS Pmc:FiniAcu ", pmc.fini_acu.number(), " PCE:F_Ult_Cons ", loc.f_ult_cons,
            " Pmc:MnjFechasInf ", pmc.mnj_fechas_inf);
    loc.fini_acu = date_or(pmc.fini_acu, loc.f_ult_cons);
    if (pmc.from_january && loc.fini_acu.number() == start_of_year) loc.fini_acu = {loc.fch_fnl_cns.year(), 1, 1};

    const bool since_hiring = w.pmc.system.loads_pay && pmc.since_hiring;
    loc.fch_ini_acm = since_hiring ? w.emp.f_antiguedad : std::max(loc.fini_acu, w.emp.f_antiguedad);
    if (loc.fini_acu < w.emp.f_antiguedad) w.trace(" Fecha por Antiguedad Loc:FchIniAcm ", loc.fch_ini_acm);

    // Pay is read for the whole batch when first needed, so this step takes no time of its own.
    if (w.pmc.debug_all)
        w.e.log(" Despues liq:CargaAcu ", w.pmc.system.carga_acu, " tiempo = ", Time{},
                " GLO:ACUANOINI & GLO:ACUMESINI ", loc.fch_ini_acm.ano(), loc.fch_ini_acm.mes(), " EMP:F_ANTIGUEDAD ",
                w.emp.f_antiguedad);
}

/// No date for a payroll without a period in the month.
Date buscar_emp_cpr(Worksheet& w) {
    const std::optional<Period> found = w.e.drumo.o_prdact(w.emp, w.f_cierre);
    const Period period = found.value_or(Period{});
    w.trace(" BUSCAR_EMP_CPR RECORDS(QCPRDL) ", found.has_value());
    w.trace(" FIN BUSCAR_EMP_CPR LOC:NOMEMP ", w.emp.tipo_nom, w.emp.clase_nom, " LOC:FINIEMP ", period.from,
            " LOC:FFINEMP ", period.to);
    return period.to;
}

}  // namespace

void set_month_dates(Worksheet& w) {
    Dates& loc = w.loc;
    loc.fch_fnl_cns = loc.fch_fnl_cns_pag = loc.f_cierre_d = loc.f_finacu = w.f_cierre;
    loc.f_inimes = w.f_cierre.first_of_month();

    const ToPeriodEnd rule = w.pmc.gates.to_period_end;
    if (rule == ToPeriodEnd::nothing) return;
    const Period period = payroll_month(w.e, w.f_cierre);
    loc.f_inimes = period.from;
    loc.f_finmes = loc.f_finacu = period.to;
    if (rule == ToPeriodEnd::everything) loc.f_cierre_d = loc.fch_fnl_cns = period.to;
    if (rule == ToPeriodEnd::payments) loc.fch_fnl_cns_pag = period.to;
}

void set_final_dates(Worksheet& w, const Nom& nom) {
    const GateSettings& pmc = w.pmc.gates;
    Dates& loc = w.loc;

    w.trace(" Pmc:F_Ult_Cons ", pmc.f_ult_cons, " PCE:F_Ult_Cons ", w.data.pce.f_ult_cons, " Pmc:RevPagoRet ",
            w.pmc.leavers.rev_pago_ret_shown, " Pmc:Agrup_Cpt_PLiq ", w.pmc.leavers.agrup_cpt_pliq);
    loc.f_ult_cons = date_or(pmc.f_ult_cons, w.data.pce.f_ult_cons);
    if (pmc.f_ult_cons) w.trace(" Despues Pmc:F_Ult_Cons ", loc.f_ult_cons);
    loc.fch_ini = loc.f_ult_cons + ((loc.f_ult_cons + 1).day() > 30 ? 2 : 1);
    cargar_acumulados(w);

    // Until the liquidation, an unset "Pmc:TipCldCes" means the payroll's calendar even where "Pmc:TipCld" is set.
    loc.tip_cld_prm = Calendar{calendar_letter(pmc.tip_cld, nom)};
    const std::string severance_calendar = calendar_letter(pmc.tip_cld_ces, nom);
    loc.tip_cld = severance_calendar.empty() ? loc.tip_cld_prm : Calendar{severance_calendar};

    if (pmc.to_period_end != ToPeriodEnd::average) loc.f_finacu = loc.fch_fnl_cns;
    loc.f_finacu = date_or(pmc.tipo_pag_pr ? buscar_emp_cpr(w) : pmc.f_fin_acu, loc.f_finacu);
    if (loc.tip_cld.commercial() && w.f_cierre.day() == 31) loc.fch_fnl_cns = w.f_cierre - 1;
    loc.f_iniconsol = loc.fch_fnl_cns.first_of_month();
}

int manejofebrero(const Worksheet& w, const Calendar& calendar) {
    const Date end = w.loc.fch_fnl_cns;
    if (end.month() != 2) return 0;
    w.trace(" manejofebrero loc:tipocalenadrio ", calendar.letter);
    if (!calendar.commercial()) return 0;
    w.trace(" DayF$ ", o_lastday(end), " datefeb$ ", end.last_of_month(), " Loc:FchFnlCns ", end);
    const int complement = february_complement(end);
    if (complement > 0) w.trace(" sumdiafebrero# ", complement);
    return complement;
}

}  // namespace vorta::severance
