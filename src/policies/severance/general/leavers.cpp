/*
 * Decides whether an employee is consolidated, left out or listed for payments only, and whether
 * they count as active or as a leaver. `valida_retiro` sends the case either through the new
 * process, which looks at the month's income, or through `proceso_actual`, which weighs the
 * leaving date, the concept's letters and the payments found. The steps change the case as they
 * go: its record, the dates in `c.loc` and the flags in `c.leaver`, so a later step depends on the
 * earlier ones. `changed_regime` sets the status and leaving date that `valida_retiro` reads.
 */
#include "policies/severance/general/case.h"
#include "policies/severance/general/variables.h"

namespace vorta::severance {
namespace {

bool left_an_earlier_month(const Case& c) { return c.emp.f_retiro.year_month() < c.f_cierre.year_month(); }

/// The new process: a leaver is consolidated in any month that brings them income.
bool ingresos_mes(Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    // Both groupings are checked before the return, so one run reports both if both are unset.
    if (pmc.agrup_ing_prest.empty()) c.e.error("No se encontro la agrupacion de Ingresos en Valores Pmc:AgrupIngPrest");
    if (pmc.agrup_ing_horas.empty()) c.e.error("No se encontro la agrupacion de Ingresos en Horas Pmc:AgrupIngHoras");
    if (pmc.agrup_ing_prest.empty() || pmc.agrup_ing_horas.empty()) return false;

    // Someone hired within the month is searched from their hiring date only.
    const Date from = std::max(c.loc.f_inimes, c.emp.f_antiguedad), to = c.loc.fch_fnl_cns;
    const double valores = c.e.drumo.o_salpro(c.emp, pmc.agrup_ing_prest, from, to);
    const double horas = c.e.drumo.o_salpro(c.emp, pmc.agrup_ing_horas, from, to, Measure::horas);
    c.trace("    Busca Valor DE Ingresos por Acumulados Pmc:AgrupIngPrest ", pmc.agrup_ing_prest,
            " IngresosMesValores$ ", valores, " del ", from, " al ", to);
    c.trace("    Busca Horas DE Ungresos por Acumulados Pmc:AgrupIngHoras ", pmc.agrup_ing_horas, " IngresosMesHoras$ ",
            horas, " del ", from, " al ", to);
    if (valores + horas <= 0) {
        c.e.error("No se encontraron Ingresos del mes ");
        return false;
    }
    // Income in value without hours is money paid with no time worked. The average then ends on
    // the leaving date, and someone who left on 20 May is marked in a June consolidation as having
    // left before.
    if (valores > 0 && horas <= 0) {
        c.loc.f_finacu = c.emp.f_retiro;
        c.leaver.retirado_antes = c.emp.f_retiro < c.loc.f_inimes;
        if (c.leaver.retirado_antes) c.trace(" RETIRO ANTES Del Empleado ", c.emp.empleado);
    }
    return true;
}

/// An employer substitution within the month is no leaving: the employee is active up to that day.
void apply_substitution(Case& c) {
    // The first day of the month is outside the range: with a consolidation from 1 to 30 June, a
    // substitution on the 2nd to the 30th counts. The end of the consolidation moves back to that
    // day, and the later date checks compare against it.
    const Date left_on = c.emp.f_retiro;
    if (c.pmc.leavers.maneja_sust && c.emp.estado == "R" && left_on > c.loc.f_iniconsol &&
        left_on <= c.loc.fch_fnl_cns) {
        c.loc.fch_fnl_cns = c.loc.f_finacu = left_on;
        c.count_as_active();
    }
    c.trace(" Proceso_actual Empleado ", c.emp.empleado, " Loc:FchFnlCns ", c.loc.fch_fnl_cns, " LOC:F_FINACU ",
            c.loc.f_finacu, " EMP:F_RETIRO ", c.emp.f_retiro, " EMP:ESTADO ", c.emp.estado);
}

// A status without a date, or a letter that does not go by date, is enough to make a leaver; only
// the remaining cases compare the date with the consolidation's end.
bool leaves_in_this_consolidation(const Case& c) {
    const Emp& emp = c.emp;
    if (emp.estado.empty() && !emp.f_retiro) return false;
    if (!emp.f_retiro || !leaving_by_date(c.pmc.leavers.retirados)) return true;

    // Under these two calendars a leaving on a 31st is taken as on the 30th; under the others it is not.
    const bool caps_31st = c.loc.tip_cld.known();
    // With an end on 30 May, someone who left on the 31st is a leaver of this consolidation when
    // capped, and still active when not.
    const Date left_on = caps_31st ? emp.f_retiro.at_most_30th() : emp.f_retiro;
    c.trace(" Ver retiro en el dia 31 loc:empF_Retiro ", left_on);
    return left_on <= c.loc.fch_fnl_cns;
}

// The liquidation grouping is used where it is set, else the payments one. The test is for any
// non-zero amount, and the answer is no for a row that is not monthly, because `valida_pagos`
// gives 0 there.
bool paid_in_month(Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    return valida_pagos(c, c.pmc.severance_row, pmc.agrup_cpt_pliq.empty() ? pmc.agrup_cpt_pag : pmc.agrup_cpt_pliq) !=
           0;
}

bool buscar_qlqea(const Case& c) {
    const bool found = c.data.settlements.postponed(c.emp);
    c.trace(" BUSCAR_QLQEA EMPLEADO ", c.emp.empleado, " seguirRet# ", 0, " LIQAPLAZA# ", 0);
    if (found) c.trace(" ENCONTRO QLQEA EMPLEADO ", c.emp.empleado, " seguirRet# ", 1, " LIQAPLAZA# ", 1);
    return found;
}

bool buscar_qlqer(const Case& c) {
    const bool found = c.data.settlements.resettled(c.emp);
    c.trace(" **BUSCAR_QLQER EMPLEADO ", c.emp.empleado, " RELIQLQE# ", 0);
    if (found) c.trace(" **ENCONTRO QLQER EMPLEADO ", c.emp.empleado, " RELIQLQE# ", 1);
    return found;
}

// `as_active` means that `pago_mes` has already switched the case to active; `proceso_actual` then
// consolidates at once, without the hiring date checks.
enum class Treatment { left_out, as_leaver, as_active };

Treatment only_if(bool taken) { return taken ? Treatment::as_leaver : Treatment::left_out; }

/// Under "Pmc:RevPagoRet" "C", a leaver stays active until the month in which they are paid.
Treatment pago_mes(Case& c) {
    // The wait for payment concerns those who left this month, or earlier with a postponed
    // settlement; others are leavers right away.
    if (!c.leaver.ret_mes && !(buscar_qlqea(c) && left_an_earlier_month(c))) return Treatment::as_leaver;
    if (c.pmc.leavers.rev_pago_ret != UnpaidLeaver::as_active || paid_in_month(c)) return Treatment::as_leaver;

    c.count_as_active();
    c.loc.f_finacu = c.f_cierre;
    c.trace(" **CAMBIA EL ESTADO A BLANCO EMP:ESTADO ", c.emp.estado, " retirado# ", 0, label("Pmc:AnoFiscal"),
            c.pmc.severance_row.ano_fiscal(c.emp), " INRETIRO# ", 0, " LOC:F_FINACU ", c.loc.f_finacu, " GLO:F_Cierre ",
            c.f_cierre);
    return Treatment::as_active;
}

// With a payroll period from 26 May to 25 June closed on 30 June, someone who left on 28 May
// belongs to an earlier calendar month but still falls in the period. Unless late payment applies,
// they reach the last line and are taken as a leaver. `f_finmes` is read only under the rule that
// sets it.
Treatment under_letter_a(Case& c) {
    const bool by_payroll_period = c.pmc.gates.to_period_end == ToPeriodEnd::everything;
    if (by_payroll_period && c.emp.f_retiro < c.loc.f_inimes) return Treatment::left_out;
    const bool may_be_paid_late =
        left_an_earlier_month(c) && c.pmc.severance_row.monthly() && !c.pmc.leavers.agrup_cpt_pag.empty();
    if (c.leaver.ret_mes || may_be_paid_late) return pago_mes(c);
    return only_if(by_payroll_period && c.emp.f_retiro <= c.loc.f_finmes);
}

Treatment treatment_of_leaver(Case& c) {
    const LeaverSettings& pmc = c.pmc.leavers;
    const Retirados letter = pmc.retirados;
    const ConsolidadoMes mode = c.pmc.severance_row.consolidado_mes;
    const Date left_on = c.emp.f_retiro;

    // Without a control date the limit is the day after the last consolidation: following one on
    // 31 December 2022, a leaving before 1 January 2023 is out. Letter `closed_when_paid` lets
    // December leavings through to the tests below.
    const Date f_lmt_ret = date_or(pmc.fctrol_ret, c.loc.f_ult_cons + 1);
    c.trace(" **EMP:F_Retiro  VERIFICA SI MENOR QUE F_lmtRet$ ", left_on, " ", f_lmt_ret, " Loc:TipCns ",
            c.anual() ? "C" : "P", label("Pmc:FctrolRet"), pmc.fctrol_ret, " MONTH(EMP:F_Retiro) ", left_on.month(),
            label("Pmc:Retirados"), pmc.retirados_shown);
    if (left_on < f_lmt_ret && !(letter == Retirados::closed_when_paid && left_on.month() == 12))
        return Treatment::left_out;
    if (letter == Retirados::none) return Treatment::left_out;

    // The row's mode is tested before the remaining letters, so for these modes the letter no
    // longer matters once it is not `none`.
    if (mode == ConsolidadoMes::settlement_added || mode == ConsolidadoMes::leaving_month)
        return only_if(pmc.fctrol_ret || c.leaver.ret_mes);
    if (mode == ConsolidadoMes::leaving_month_only) return only_if(c.leaver.ret_mes);
    if (letter == Retirados::paid_in_month) return only_if(c.leaver.ret_mes || paid_in_month(c));
    if (letter == Retirados::closed_when_paid) return under_letter_a(c);

    c.trace(" Para el Empleado ", c.emp.empleado, " loc:AnoMesC ", c.f_cierre.year_month(), " loc:AnoMesR ",
            left_on.year_month());
    const bool by_month =
        !c.anual() && (letter == Retirados::previous_balance_paid || letter == Retirados::appropriated_to_leaving);
    // Month by month, the month that pays a leaver of an earlier month shows the payment; "S" has shown it as paid.
    const bool paid_late =
        letter == Retirados::appropriated_to_leaving && c.pmc.severance_row.monthly() && paid_in_month(c);
    // In a June closing, someone who left in March of the same year is taken under the yearly
    // test. Month by month they are not, unless `paid_late` holds or a control date is set.
    return only_if(pmc.fctrol_ret || (by_month ? c.leaver.ret_mes || paid_late : left_on.year() == c.f_cierre.year()));
}

// A leaver of an earlier month goes on if not resettled and, in a monthly row, only if paid this
// month or with a postponed settlement.
bool earlier_leaver_goes_on(Case& c) {
    if (buscar_qlqer(c)) {
        c.trace("   SE SALE PORQUE ES UN RETIRADO CON RELIQUIDACION cONSOLIDAeMPLEADO# ", 0);
        return false;
    }
    const bool by_payroll_period = c.pmc.gates.to_period_end == ToPeriodEnd::everything;
    // Someone who left inside the payroll period is not marked as having left before, even when
    // the calendar month differs.
    c.leaver.retirado_antes = !(by_payroll_period && c.emp.f_retiro >= c.loc.f_inimes);
    return !c.pmc.severance_row.monthly() || paid_in_month(c) || buscar_qlqea(c);
}

/// Someone hired after the date may have been settled for an earlier period of employment.
Verdict for_late_hire(Case& c) {
    const std::string& settlement = c.pmc.severance_row.agr_cpt_retiro;
    if (c.pmc.leavers.nctrol_ant == LateHire::payments_only) return Verdict::payments_only;
    if (c.pmc.leavers.nctrol_ant != LateHire::rehired) return Verdict::leave_out;

    c.trace(" VerEMR Empleado ", c.emp.empleado);
    // Without an earlier settlement there is nothing to consolidate for someone hired after the
    // end date.
    if (earlier_settlements(c.e, settlement, c.loc.fch_fnl_cns, c.loc.tip_cld) <= 0) return Verdict::leave_out;
    // The amount stays on the case for later steps; if nothing was paid since the last
    // consolidation, the employee counts as active.
    c.vlr_ces_pag = c.e.drumo.o_salpro(c.emp, settlement, c.loc.fch_ini, c.f_cierre);
    if (c.vlr_ces_pag == 0) c.count_as_active();
    return Verdict::consolidate;
}

void note_months(Case& c) {
    c.leaver.ret_mes = c.emp.f_retiro.year_month() == c.f_cierre.year_month();
    c.leaver.hired_this_month = c.emp.f_antiguedad.year_month() == c.f_cierre.year_month();
}

Verdict proceso_actual(Case& c) {
    Emp& emp = c.record();
    apply_substitution(c);
    if (c.pmc.leavers.no_pag31_ing && emp.f_antiguedad.day() == 31) {
        // A hiring on 31 May becomes 1 June. This has to come before `note_months`, which would
        // otherwise not see a June hiring.
        emp.f_antiguedad = emp.f_antiguedad + 1;
        c.trace(" Nueva EMP:F_ANTIGUEDAD ", emp.f_antiguedad);
    }
    c.leaver.in_retiro = leaves_in_this_consolidation(c);
    note_months(c);
    c.trace(" **INRETIRO# ", c.leaver.in_retiro, label("Pmc:FctrolRet"), c.pmc.leavers.fctrol_ret, " loc:AnoMesANTG ",
            emp.f_antiguedad.year_month(), " loc:AnoMesConsol ", c.f_cierre.year_month(), " Loc:FchFnlCns_O ",
            c.f_cierre);

    if (c.leaver.in_retiro) {
        // Stored before `treatment_of_leaver`, which may turn the employee active; the listing
        // takes its leaving date from here.
        c.leaver.f_retiro = emp.f_retiro;
        const Treatment treatment = treatment_of_leaver(c);
        if (treatment == Treatment::left_out) return Verdict::leave_out;
        if (treatment == Treatment::as_active) return Verdict::consolidate;
        c.leaver.retirado = true;
        if (left_an_earlier_month(c) && !earlier_leaver_goes_on(c)) return Verdict::leave_out;
    }

    // The second condition rescues a hiring on the 31st when the consolidation ends on the 30th:
    // 31 May becomes 30 May, which is not after the end, so it is no late hire. A hiring on 1 June
    // is left unchanged.
    if (c.loc.tip_cld_prm.ends_on_30th() || emp.f_antiguedad == c.loc.fch_fnl_cns + 1)
        emp.f_antiguedad = emp.f_antiguedad.at_most_30th();
    return emp.f_antiguedad > c.loc.fch_fnl_cns ? for_late_hire(c) : Verdict::consolidate;
}

}  // namespace

// Returns true only for an employee who has the run's labour relation and is in the `qcreg` set;
// they are then recorded as leaving on the consolidation's last day.
bool changed_regime(Case& c) {
    const std::string& rel_salin = c.e.run.vsy.rel_salin;
    c.trace(" Concepto no Liquidado  por Pmc:Npag S RECORDS(QCREG) ", c.data.qcreg.size());
    if (c.data.qcreg.empty()) return false;
    c.trace(" EMP:REL_LABORAL ", c.emp.rel_laboral, " VSY:REL_SALIN ", rel_salin);
    if (c.emp.rel_laboral != rel_salin || !c.data.qcreg.contains(c.emp.empleado)) return false;
    c.record().estado = "R";
    c.record().f_retiro = c.loc.fch_fnl_cns;
    c.trace(" NPAG# ", 0, " EMP:ESTADO ", c.emp.estado, " EMP:F_RETIRO ", c.emp.f_retiro);
    return true;
}

Verdict valida_retiro(Case& c) {
    if (!c.pmc.leavers.new_process) return proceso_actual(c);
    // `proceso_actual` calls this itself, after its own changes to the dates.
    note_months(c);
    if (!c.emp.f_retiro && c.emp.estado.empty()) return Verdict::consolidate;
    c.leaver.retirado = ingresos_mes(c);
    return c.leaver.retirado ? Verdict::consolidate : Verdict::leave_out;
}

double valida_pagos(const Case& c, const RowSettings& row, std::string_view agrupa) {
    // Leaves before any pay is read, so callers see no payment for rows that are not monthly.
    if (!row.monthly()) return 0;
    agrupa = trim_right(left(agrupa, 5));
    // The normal window starts no earlier than hiring and stops at the consolidation's end.
    // `pagos_mes` drops both limits: with a closing on 31 March and an end capped to the 30th, a
    // payment on the 31st is found only that way.
    Period window{std::max(c.loc.f_inimes, c.emp.f_antiguedad), c.loc.fch_fnl_cns};
    c.trace("    BuscaPagoMes LOC:Agrupa ", agrupa);
    c.trace("    --Pmc:PagosMes ", c.pmc.leavers.pagos_mes, " FchIni$ ", window.from, " FchFin$ ", window.to);
    if (c.pmc.leavers.pagos_mes) {
        window = {c.loc.f_inimes, c.f_cierre};
        c.trace("    --Despues Pmc:PagosMes ", 1, " FchIni$ ", window.from, " FchFin$ ", window.to);
    }
    const double ces_pag_mes = c.e.drumo.o_salpro(c.emp, agrupa, window.from, window.to);
    c.trace("    Busca Valor Pagadas por Acumulados agrupacion ", agrupa, " CesPagMES$ ", ces_pag_mes);
    c.trace(" --EN VALIDA_PAGOS Despues de ir BuscaPagoMes LOC:Agrupa ", agrupa, " CesPagMES$ ", ces_pag_mes,
            " seguirRet# ", ces_pag_mes != 0);
    return ces_pag_mes;
}

}  // namespace vorta::severance
