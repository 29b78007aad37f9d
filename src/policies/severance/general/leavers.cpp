#include "policies/severance/general/worksheet.h"

namespace vorta::severance {
namespace {

bool left_an_earlier_month(const Worksheet& w) { return w.emp.f_retiro.year_month() < w.f_cierre.year_month(); }

/// The new process: a leaver is consolidated in any month that brings them income.
bool ingresos_mes(Worksheet& w) {
    const LeaverSettings& pmc = w.pmc.leavers;
    if (pmc.agrup_ing_prest.empty()) w.e.error("No se encontro la agrupacion de Ingresos en Valores Pmc:AgrupIngPrest");
    if (pmc.agrup_ing_horas.empty()) w.e.error("No se encontro la agrupacion de Ingresos en Horas Pmc:AgrupIngHoras");
    if (pmc.agrup_ing_prest.empty() || pmc.agrup_ing_horas.empty()) return false;

    const Date from = std::max(w.loc.f_inimes, w.emp.f_antiguedad), to = w.loc.fch_fnl_cns;
    const double valores = w.e.drumo.o_salpro(w.emp, pmc.agrup_ing_prest, from, to);
    const double horas = w.e.drumo.o_salpro(w.emp, pmc.agrup_ing_horas, from, to, Measure::horas);
    w.trace("    Busca Valor DE Ingresos por Acumulados Pmc:AgrupIngPrest ", pmc.agrup_ing_prest,
            " IngresosMesValores$ ", valores, " del ", from, " al ", to);
    w.trace("    Busca Horas DE Ungresos por Acumulados Pmc:AgrupIngHoras ", pmc.agrup_ing_horas, " IngresosMesHoras$ ",
            horas, " del ", from, " al ", to);
    if (valores + horas <= 0) {
        w.e.error("No se encontraron Ingresos del mes ");
        return false;
    }
    if (valores > 0 && horas <= 0) {
        w.loc.f_finacu = w.emp.f_retiro;
        w.leaver.retirado_antes = w.emp.f_retiro < w.loc.f_inimes;
        if (w.leaver.retirado_antes) w.trace(" RETIRO ANTES Del Empleado ", w.emp.empleado);
    }
    return true;
}

/// An employer substitution within the month is no leaving: the employee is active up to that day.
void apply_substitution(Worksheet& w) {
    const Date left_on = w.emp.f_retiro;
    if (w.pmc.leavers.maneja_sust && w.emp.estado == "R" && left_on > w.loc.f_iniconsol &&
        left_on <= w.loc.fch_fnl_cns) {
        w.loc.fch_fnl_cns = w.loc.f_finacu = left_on;
        w.count_as_active();
    }
    w.trace(" Proceso_actual Empleado ", w.emp.empleado, " Loc:FchFnlCns ", w.loc.fch_fnl_cns, " LOC:F_FINACU ",
            w.loc.f_finacu, " EMP:F_RETIRO ", w.emp.f_retiro, " EMP:ESTADO ", w.emp.estado);
}

bool leaves_in_this_consolidation(const Worksheet& w) {
    const Emp& emp = w.emp;
    // Without a state, a leaving date up to the hire date belongs to an earlier period of employment.
    if (emp.estado.empty() && emp.f_retiro <= emp.f_antiguedad) return false;
    if (!emp.f_retiro || !leaving_by_date(w.pmc.leavers.retirados)) return true;

    const bool thirty_days = w.loc.tip_cld.commercial() || w.loc.tip_cld.real();
    const Date left_on = thirty_days ? emp.f_retiro.at_most_30th() : emp.f_retiro;
    w.trace(" Ver retiro en el dia 31 loc:empF_Retiro ", left_on);
    return left_on <= w.loc.fch_fnl_cns;
}

bool paid_in_month(Worksheet& w) {
    const LeaverSettings& pmc = w.pmc.leavers;
    return valida_pagos(w, w.pmc.severance_row, pmc.agrup_cpt_pliq.empty() ? pmc.agrup_cpt_pag : pmc.agrup_cpt_pliq) !=
           0;
}

bool buscar_qlqea(const Worksheet& w) {
    const bool found = w.data.settlements.postponed(w.emp);
    w.trace(" BUSCAR_QLQEA EMPLEADO ", w.emp.empleado, " seguirRet# ", 0, " LIQAPLAZA# ", 0);
    if (found) w.trace(" ENCONTRO QLQEA EMPLEADO ", w.emp.empleado, " seguirRet# ", 1, " LIQAPLAZA# ", 1);
    return found;
}

bool buscar_qlqer(const Worksheet& w) {
    const bool found = w.data.settlements.resettled(w.emp);
    w.trace(" **BUSCAR_QLQER EMPLEADO ", w.emp.empleado, " RELIQLQE# ", 0);
    if (found) w.trace(" **ENCONTRO QLQER EMPLEADO ", w.emp.empleado, " RELIQLQE# ", 1);
    return found;
}

enum class Treatment { left_out, as_leaver, as_active };

/// Under "Pmc:RevPagoRet" "C", a leaver stays active until the month in which they are paid.
Treatment pago_mes(Worksheet& w) {
    if (!w.leaver.ret_mes && !(buscar_qlqea(w) && left_an_earlier_month(w))) return Treatment::as_leaver;
    if (w.pmc.leavers.rev_pago_ret != UnpaidLeaver::as_active || paid_in_month(w)) return Treatment::as_leaver;

    w.count_as_active();
    w.loc.f_finacu = w.f_cierre;
    w.trace(" **CAMBIA EL ESTADO A BLANCO EMP:ESTADO ", w.emp.estado, " retirado# ", 0, " Pmc:AnoFiscal ",
            w.pmc.severance_row.ano_fiscal(w.emp), " INRETIRO# ", 0, " LOC:F_FINACU ", w.loc.f_finacu, " GLO:F_Cierre ",
            w.f_cierre);
    return Treatment::as_active;
}

Treatment under_letter_a(Worksheet& w) {
    const bool by_payroll_period = w.pmc.gates.to_period_end == ToPeriodEnd::everything;
    if (by_payroll_period && w.emp.f_retiro < w.loc.f_inimes) return Treatment::left_out;
    const bool may_be_paid_late =
        left_an_earlier_month(w) && w.pmc.severance_row.monthly() && !w.pmc.leavers.agrup_cpt_pag.empty();
    if (w.leaver.ret_mes || may_be_paid_late) return pago_mes(w);
    return by_payroll_period && w.emp.f_retiro <= w.loc.f_finmes ? Treatment::as_leaver : Treatment::left_out;
}

Treatment treatment_of_leaver(Worksheet& w) {
    const LeaverSettings& pmc = w.pmc.leavers;
    const Retirados letter = pmc.retirados;
    const ConsolidadoMes mode = w.pmc.severance_row.consolidado_mes;
    const Date left_on = w.emp.f_retiro;
    const auto only_if = [](bool taken) { return taken ? Treatment::as_leaver : Treatment::left_out; };

    const Date f_lmt_ret = date_or(pmc.fctrol_ret, w.loc.f_ult_cons + 1);
    w.trace(" **EMP:F_Retiro  VERIFICA SI MENOR QUE F_lmtRet$ ", left_on, " ", f_lmt_ret, " Loc:TipCns ",
            w.anual() ? "C" : "P", " Pmc:FctrolRet ", pmc.fctrol_ret, " MONTH(EMP:F_Retiro) ", left_on.month(),
            " Pmc:Retirados ", pmc.retirados_shown);
    if (left_on < f_lmt_ret && !(letter == Retirados::A && left_on.month() == 12)) return Treatment::left_out;
    if (letter == Retirados::none) return Treatment::left_out;

    if (mode == ConsolidadoMes::S || mode == ConsolidadoMes::I) return only_if(pmc.fctrol_ret || w.leaver.ret_mes);
    if (mode == ConsolidadoMes::C) return only_if(w.leaver.ret_mes);
    if (letter == Retirados::M) return only_if(w.leaver.ret_mes || paid_in_month(w));
    if (letter == Retirados::A) return under_letter_a(w);

    w.trace(" Para el Empleado ", w.emp.empleado, " loc:AnoMesC ", w.f_cierre.year_month(), " loc:AnoMesR ",
            left_on.year_month());
    const bool by_month = !w.anual() && (letter == Retirados::S || letter == Retirados::E);
    return only_if(pmc.fctrol_ret || (by_month ? w.leaver.ret_mes : left_on.year() == w.f_cierre.year()));
}

bool earlier_leaver_goes_on(Worksheet& w) {
    if (buscar_qlqer(w)) {
        w.trace("   SE SALE PORQUE ES UN RETIRADO CON RELIQUIDACION cONSOLIDAeMPLEADO# ", 0);
        return false;
    }
    const bool by_payroll_period = w.pmc.gates.to_period_end == ToPeriodEnd::everything;
    w.leaver.retirado_antes = !(by_payroll_period && w.emp.f_retiro >= w.loc.f_inimes);
    return !w.pmc.severance_row.monthly() || paid_in_month(w) || buscar_qlqea(w);
}

/// Someone hired after the date may have been settled for an earlier period of employment.
Verdict for_late_hire(Worksheet& w) {
    const std::string& settlement = w.pmc.severance_row.agr_cpt_retiro;
    if (w.pmc.leavers.nctrol_ant == LateHire::payments_only) return Verdict::payments_only;
    if (w.pmc.leavers.nctrol_ant != LateHire::rehired) return Verdict::leave_out;

    w.trace(" VerEMR Empleado ", w.emp.empleado);
    if (earlier_settlements(w.e, settlement, w.loc.fch_fnl_cns, w.loc.tip_cld.commercial()) <= 0)
        return Verdict::leave_out;
    w.vlr_ces_pag = w.e.drumo.o_salpro(w.emp, settlement, w.loc.fch_ini, w.f_cierre);
    if (w.vlr_ces_pag == 0) w.count_as_active();
    return Verdict::consolidate;
}

void note_months(Worksheet& w) {
    w.leaver.ret_mes = w.emp.f_retiro.year_month() == w.f_cierre.year_month();
    w.leaver.hired_this_month = w.emp.f_antiguedad.year_month() == w.f_cierre.year_month();
}

Verdict proceso_actual(Worksheet& w) {
    Emp& emp = w.emp;
    apply_substitution(w);
    if (w.pmc.leavers.no_pag31_ing && emp.f_antiguedad.day() == 31) {
        emp.f_antiguedad = emp.f_antiguedad + 1;
        w.trace(" Nueva EMP:F_ANTIGUEDAD ", emp.f_antiguedad);
    }
    w.leaver.in_retiro = leaves_in_this_consolidation(w);
    note_months(w);
    w.trace(" **INRETIRO# ", w.leaver.in_retiro, " Pmc:FctrolRet ", w.pmc.leavers.fctrol_ret, " loc:AnoMesANTG ",
            emp.f_antiguedad.year_month(), " loc:AnoMesConsol ", w.f_cierre.year_month(), " Loc:FchFnlCns_O ",
            w.f_cierre);

    if (w.leaver.in_retiro) {
        w.rpt.f_retiro = emp.f_retiro;
        const Treatment treatment = treatment_of_leaver(w);
        if (treatment == Treatment::left_out) return Verdict::leave_out;
        if (treatment == Treatment::as_active) return Verdict::consolidate;
        w.leaver.retirado = true;
        if (left_an_earlier_month(w) && !earlier_leaver_goes_on(w)) return Verdict::leave_out;
    }

    if (w.loc.tip_cld_prm.commercial() || emp.f_antiguedad == w.loc.fch_fnl_cns + 1)
        emp.f_antiguedad = emp.f_antiguedad.at_most_30th();
    return emp.f_antiguedad > w.loc.fch_fnl_cns ? for_late_hire(w) : Verdict::consolidate;
}

}  // namespace

Verdict valida_retiro(Worksheet& w) {
    if (!w.pmc.leavers.new_process) return proceso_actual(w);
    note_months(w);
    if (!w.emp.f_retiro && w.emp.estado.empty()) return Verdict::consolidate;
    w.leaver.retirado = ingresos_mes(w);
    return w.leaver.retirado ? Verdict::consolidate : Verdict::leave_out;
}

double valida_pagos(Worksheet& w, const RowSettings& row, std::string_view agrupa) {
    if (!row.monthly()) return 0;
    agrupa = trim_right(left(agrupa, 5));
    Period window{std::max(w.loc.f_inimes, w.emp.f_antiguedad), w.loc.fch_fnl_cns};
    w.trace("    BuscaPagoMes LOC:Agrupa ", agrupa);
    w.trace("    --Pmc:PagosMes ", w.pmc.leavers.pagos_mes, " FchIni$ ", window.from, " FchFin$ ", window.to);
    if (w.pmc.leavers.pagos_mes) {
        window = {w.loc.f_inimes, w.f_cierre};
        w.trace("    --Despues Pmc:PagosMes ", 1, " FchIni$ ", window.from, " FchFin$ ", window.to);
    }
    const double ces_pag_mes = w.e.drumo.o_salpro(w.emp, agrupa, window.from, window.to);
    w.trace("    Busca Valor Pagadas por Acumulados agrupacion ", agrupa, " CesPagMES$ ", ces_pag_mes);
    w.trace(" --EN VALIDA_PAGOS Despues de ir BuscaPagoMes LOC:Agrupa ", agrupa, " CesPagMES$ ", ces_pag_mes,
            " seguirRet# ", ces_pag_mes != 0);
    return ces_pag_mes;
}

}  // namespace vorta::severance
