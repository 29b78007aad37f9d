/*
 * Sets the dates that one employee's severance is measured between and keeps them in `c.loc`,
 * where the other steps read them. `set_month_dates` comes first: it starts from the closing date
 * and, if the concept asks, moves some dates to the payroll period's end. `set_final_dates` builds
 * on those values, adding the start dates and the calendars. `start_liquidation` then reads the
 * severance calendar again, and `february_days` serves the day counts.
 */
#include "policies/severance/general/case.h"
#include "policies/severance/general/variables.h"
#include "runtime/day_count.h"
#include "runtime/legal.h"

namespace vorta::severance {
namespace {

/// The "Pmc:FiniAcu" that stands for 1 January rather than for a day.
constexpr int start_of_year = 99;

// Needs `f_ult_cons` and `fch_fnl_cns` already set. Accumulation starts no earlier than hiring:
// the later of the two dates wins, unless the concept counts since hiring outright.
void cargar_acumulados(Case& c) {
    const GateSettings& pmc = c.pmc.gates;
    Dates& loc = c.loc;
    c.trace(" INICIO CARGAR_ACUMULADOS Pmc:FiniAcu ", pmc.fini_acu.number(), " PCE:F_Ult_Cons ", loc.f_ult_cons,
            label("Pmc:MnjFechasInf"), pmc.mnj_fechas_inf);
    loc.fini_acu = date_or(pmc.fini_acu, loc.f_ult_cons);
    // The year is that of the consolidation's end, so an end of 30 June 2023 gives 1 January 2023.
    if (pmc.from_january() && loc.fini_acu.number() == start_of_year) loc.fini_acu = {loc.fch_fnl_cns.year(), 1, 1};

    const bool since_hiring = c.pmc.system.loads_pay() && pmc.since_hiring();
    loc.fch_ini_acm = since_hiring ? c.emp.f_antiguedad : std::max(loc.fini_acu, c.emp.f_antiguedad);
    if (loc.fini_acu < c.emp.f_antiguedad) c.trace(" Fecha por Antiguedad Loc:FchIniAcm ", loc.fch_ini_acm);

    // Pay is read for the whole batch when first needed, so this step takes no time of its own.
    if (c.pmc.debug_all)
        c.e.log(" Despues liq:CargaAcu ", c.pmc.system.carga_acu, " tiempo = ", Time{},
                " GLO:ACUANOINI & GLO:ACUMESINI ", loc.fch_ini_acm.ano(), loc.fch_ini_acm.mes(), " EMP:F_ANTIGUEDAD ",
                c.emp.f_antiguedad);
}

/// No date for a payroll without a period in the month.
Date buscar_emp_cpr(Case& c) {
    const std::optional<Period> found = c.e.drumo.o_prdact(c.emp, c.f_cierre);
    const Period period = found.value_or(Period{});
    c.trace(" BUSCAR_EMP_CPR RECORDS(QCPRDL) ", found.has_value());
    c.trace(" FIN BUSCAR_EMP_CPR LOC:NOMEMP ", c.emp.tipo_nom, c.emp.clase_nom, " LOC:FINIEMP ", period.from,
            " LOC:FFINEMP ", period.to);
    return period.to;
}

}  // namespace

void set_month_dates(Case& c) {
    Dates& loc = c.loc;
    // The closing date is the starting value for all four; the rules below move only some of them.
    loc.fch_fnl_cns = loc.fch_fnl_cns_pag = loc.f_cierre_d = loc.f_finacu = c.f_cierre;
    loc.f_inimes = c.f_cierre.first_of_month();

    const ToPeriodEnd rule = c.pmc.gates.to_period_end;
    if (rule == ToPeriodEnd::nothing) return;
    const Period period = payroll_month(c.e, c.f_cierre);
    loc.f_inimes = period.from;
    // `f_finmes` is set only past the early return, so a reader must first check that a period
    // rule applies, as `under_letter_a` does.
    loc.f_finmes = loc.f_finacu = period.to;
    if (rule == ToPeriodEnd::everything) loc.f_cierre_d = loc.fch_fnl_cns = period.to;
    if (rule == ToPeriodEnd::payments) loc.fch_fnl_cns_pag = period.to;
}

void set_final_dates(Case& c, const Nom& nom) {
    const GateSettings& pmc = c.pmc.gates;
    Dates& loc = c.loc;

    c.trace(label("Pmc:F_Ult_Cons"), pmc.f_ult_cons, " PCE:F_Ult_Cons ", c.data.pce.f_ult_cons, label("Pmc:RevPagoRet"),
            c.pmc.leavers.rev_pago_ret_shown, label("Pmc:Agrup_Cpt_PLiq"), c.pmc.leavers.agrup_cpt_pliq);
    loc.f_ult_cons = date_or(pmc.f_ult_cons, c.data.pce.f_ult_cons);
    if (pmc.f_ult_cons) c.trace(" Despues Pmc:F_Ult_Cons ", loc.f_ult_cons);
    // The count starts the day after the last consolidation but skips a 31st: after 30 December it
    // starts on 1 January, two days on, and after 31 December also on 1 January, one day on.
    loc.fch_ini = loc.f_ult_cons + ((loc.f_ult_cons + 1).day() > legal::commercial_month.only() ? 2 : 1);
    cargar_acumulados(c);

    // Until the liquidation, an unset "Pmc:TipCldCes" means the payroll's calendar even where "Pmc:TipCld" is set.
    loc.tip_cld_prm = read_calendar(CalendarReader::severance, calendar_letter(pmc.tip_cld, nom));
    const std::string severance_calendar = calendar_letter(pmc.tip_cld_ces, nom);
    loc.tip_cld = read_calendar(CalendarReader::severance,
                                severance_calendar.empty() ? loc.tip_cld_prm.letter() : severance_calendar);

    // Only the `average` rule keeps the payroll period's end here; under `payments` the average
    // goes back to the consolidation's end.
    if (pmc.to_period_end != ToPeriodEnd::average) loc.f_finacu = loc.fch_fnl_cns;
    loc.f_finacu = date_or(pmc.tipo_pag_pr ? buscar_emp_cpr(c) : pmc.f_fin_acu, loc.f_finacu);
    // This comes after `f_finacu` was copied: for a closing on 31 March the consolidation ends on
    // the 30th, while a copied `f_finacu` stays on the 31st.
    if (loc.tip_cld.ends_on_30th() && c.f_cierre.day() == 31) loc.fch_fnl_cns = c.f_cierre - 1;
    loc.f_iniconsol = loc.fch_fnl_cns.first_of_month();
}

// Needs `tip_cld_prm` from `set_final_dates`. The dates that were capped under the earlier
// calendar are not worked out again.
void start_liquidation(Case& c) {
    const std::string& severance_calendar = c.pmc.gates.tip_cld_ces;
    c.loc.tip_cld = read_calendar(CalendarReader::severance,
                                  severance_calendar.empty() ? c.loc.tip_cld_prm.letter() : severance_calendar);
}

// The calendar is the caller's, since interest may be counted on another one than severance, but
// the end date is always the consolidation's.
int february_days(const Case& c, const Calendar& calendar) {
    const Date end = c.loc.fch_fnl_cns;
    if (end.month() == 2) c.trace(" manejofebrero loc:tipocalenadrio ", calendar.letter());
    return manejofebrero(c.trace, calendar, end, " Loc:FchFnlCns ");
}

}  // namespace vorta::severance
