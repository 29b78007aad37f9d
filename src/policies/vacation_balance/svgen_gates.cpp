// Whom SVGEN consolidates, and whether as a leaver.

#include "policies/vacation_balance/balance_row.h"
#include "policies/vacation_balance/svgen.h"

namespace vorta::vacation_balance::general {
namespace {

/// `as_is` goes straight to the liquidation, past the rules on the hire date.
enum class Gate { skip, go_on, as_is };

// What the gates make of the letters of "Pmc:Retirados".
constexpr RetiradosLetters known_letters{"PENWSLAG"};  ///< Under any other a leaver is passed over.
constexpr RetiradosLetters always_in_force{"SLAG"};    ///< The leaving is in force whatever its date.
constexpr RetiradosLetters for_the_year{"NGA"};        ///< A leaver belongs to the run for the rest of the year.
constexpr RetiradosLetters any_december{"GA"};         ///< A leaver of any December passes the gate of the year.
constexpr RetiradosLetters december_in_january{"NG"};  ///< Under monthly rules December's leavers come back in January.

/// Under the letters `for_the_year` a leaver belongs to the run for the rest of the year, under the others for the
/// month.
int period_key(const Turn& t, Date date) {
    return for_the_year.has(t.pmc.leavers.retirados) ? date.year() : date.year_month();
}

/// `PAGO_MES`. Someone who left in an earlier month is reinstated only if their settlement is postponed.
bool reinstated(Turn& t, const Options& options) {
    if (!t.in_month(t.emp.f_retiro) && !(settlement_postponed(t, options.settlements) && t.emp.f_retiro < t.f_consol))
        return false;
    return reinstate_if_unpaid(t);
}

Gate monthly_leaver(Turn& t, const Options& options, bool same_period) {
    const Emp& emp = t.emp;
    if (same_period) return reinstated(t, options) ? Gate::as_is : Gate::go_on;

    t.trace(" 4. Empleado Retirado ", emp.empleado, " MONTH(loc:f_consol) ", t.f_consol.month(),
            " MONTH(EMP:F_Retiro) ", emp.f_retiro.month());
    if (!december_in_january.has(t.pmc.leavers.retirados) || t.pmc.liq_fecha_fin_mes == ToPeriodEnd::everything)
        return Gate::go_on;
    // Of another year's leavers only December's come back, and only in January.
    if (t.f_consol.month() != 1) return Gate::skip;
    t.trace(" 5. Empleado Retirado ", emp.empleado, " MONTH(EMP:F_Retiro) ", emp.f_retiro.month());
    if (emp.f_retiro.month() != 12) return Gate::skip;
    t.trace(" 6. Empleado Retirado ", emp.empleado, " MONTH(EMP:F_Retiro) ", emp.f_retiro.month());
    return Gate::go_on;
}

Gate leaver_of_period(const Turn& t, bool same_period) {
    const LeaverSettings& pmc = t.pmc.leavers;
    t.trace(" 7. Empleado Retirado ", t.emp.empleado, " Pmc:FctrolRet ", pmc.fctrol_ret, " loc:AnoMesC ",
            period_key(t, t.f_consol), " loc:AnoMesR ", period_key(t, t.emp.f_retiro));
    if (!pmc.fctrol_ret && !same_period) return Gate::skip;
    t.trace(" 8. Empleado Retirado ", t.emp.empleado, t.pmc["Pmc:SoloRetMes"], " loc:AnoMesCO ",
            t.f_consol.year_month(), " loc:AnoMesRO ", t.emp.f_retiro.year_month());
    if (pmc.solo_ret_mes && !t.in_month(t.emp.f_retiro)) return Gate::skip;
    t.trace("  8. Continua Empleado Retirado ", t.emp.empleado);
    return Gate::go_on;
}

bool leaving_in_force(const Turn& t) {
    const Date left_on = t.emp.f_retiro;
    if (always_in_force.has(t.pmc.leavers.retirados)) return true;
    if (!left_on) return false;
    t.trace(" EMP:F_Retiro ", left_on, t.pmc["Pmc:Retirados"], " EMPF_Retiro ", left_on.at_most_30th(),
            " loc:f_consol ", t.f_consol);
    const bool in_force = left_on.at_most_30th() <= t.f_consol;
    t.trace(" INRETIRO# ", in_force);
    return in_force;
}

Gate leaver(Turn& t, const Options& options) {
    const LeaverSettings& pmc = t.pmc.leavers;
    const Date left_on = t.emp.f_retiro;
    t.trace(" Por Estado EMP:F_Retiro ", left_on, " < Pmc:FctrolRet ", pmc.fctrol_ret, " Year(EMP:F_Retiro) ",
            left_on.year(), " Year(loc:f_consol_O) ", t.f_cierre.year(), " Year(loc:f_consol) ", t.f_consol.year());
    if (!pmc.fctrol_ret)
        t.trace(" 2. Por Estado EMP:F_Retiro ", left_on, " MONTH(EMP:F_Retiro) ", left_on.month(),
                t.pmc["Pmc:Retirados"]);
    if (!left_recently(t, any_december.has(pmc.retirados))) return Gate::skip;

    t.fch_retiro = left_on;
    t.trace(" 1. EMP:F_Retiro ", left_on, t.pmc["Pmc:Retirados"], " loc:f_consol ", t.f_consol);
    if (!known_letters.has(pmc.retirados)) return Gate::skip;
    t.inretiro = leaving_in_force(t);
    t.trace(" 2. Empleado ", t.emp.empleado, " EMP:F_Retiro ", left_on, " Fecha Calculos ", t.f_consol, " INRETIRO# ",
            t.inretiro, t.pmc["Pmc:Retirados"]);
    if (!t.inretiro) return Gate::go_on;

    const int ano_mes_c = period_key(t, t.f_consol);
    const int ano_mes_r = period_key(t, left_on);
    t.trace(" 3. Empleado Retirado ", t.emp.empleado, " loc:AnoMesC ", ano_mes_c, " loc:AnoMesR ", ano_mes_r,
            " Pmc:FctrolRet ", pmc.fctrol_ret, t.pmc["Pmc:ConsolidadoMes"], " loc:AnoMesCO ", t.f_consol.year_month(),
            " loc:AnoMesRO ", left_on.year_month(), " loc:AnoMesCI ", t.f_cierre.year_month());
    const bool same_period = ano_mes_c == ano_mes_r;
    const Gate gate = pmc.consolidado_mes ? monthly_leaver(t, options, same_period) : leaver_of_period(t, same_period);
    if (gate == Gate::go_on) t.standing = Standing::leaver;
    return gate;
}

Gate pensioner(Turn& t) {
    if (t.pmc.leavers.jubilados && t.emp.f_jubilado.year() < t.f_consol.year()) return Gate::skip;
    return admit_pensioner(t) ? Gate::go_on : Gate::as_is;
}

/// Under monthly rules a leaver stays in the run only while something is being paid. False passes them over.
bool review_month_payments(Turn& t, const Options& options) {
    const Emp& emp = t.emp;
    t.trace(" 10. Empleado Retirado ", emp.empleado, t.pmc["Pmc:Retirados"], " EMP:F_RETIRO ", emp.f_retiro,
            " LOC:F_INIMES ", t.f_inimes, t.pmc["Pmc:LiqFechaFinMes"]);
    if (t.pmc.liq_fecha_fin_mes == ToPeriodEnd::everything && emp.f_retiro < t.f_inimes) return false;

    const auto paid_or_postponed = [&](std::string_view label) {
        const bool seguir_ret = valida_pagos(t) || settlement_postponed(t, options.settlements);
        t.trace(label, seguir_ret, " PMC:RevLiqAplaz ", options.rev_liq_aplaz);
        return seguir_ret;
    };
    const int left_in = emp.f_retiro.year_month();
    if (left_in < t.f_consol.year_month() && left_in != t.f_cierre.year_month()) {
        t.trace("   el Empleado ", emp.empleado, " Loc:retiradoAntes  ", 1, " loc:AnoMesRO ", left_in, " loc:AnoMesCO ",
                t.f_consol.year_month(), " loc:f_consol ", t.f_consol, t.pmc["Pmc:ConsolidadoMes"], " liq:CargaAcu ",
                options.carga_acu);
        if (resettled(t, options.settlements) || !paid_or_postponed(" **1. seguirRet# ")) return false;
    } else if (t.pmc.leavers.rev_pago_ret == UnpaidLeaver::as_active) {
        if (!paid_or_postponed(" **2. seguirRet# ")) t.standing = Standing::active;
        t.trace(" RetSinPago# ", t.active(), " retirado# ", t.retirado());
    }
    t.trace(" DESPUES DE VER RETIRADO Para el Empleado ", emp.empleado, " EMP:F_Antiguedad ", emp.f_antiguedad,
            " Loc:FchFnlCns ", t.fch_fnl_cns, " EMP:Tipo_Nom ", emp.tipo_nom, " EMP:Clase_Nom ", emp.clase_nom);
    return true;
}

/// Someone settled this month and hired again is active, unless the payroll also paid the settlement's concepts.
void review_rehired(Turn& t) {
    const RowConcept& cpt = t.pmc.own_row;
    const double settled = ver_emr(t, cpt, Day31::as_30th);
    t.trace("      Despues de VerEMR VlrPagmESlQD$ ", settled);
    if (settled <= 0) return;

    const Date fini_acu = t.fch_fnl_cns.first_of_month();
    const double vlr_pag_mes = t.e.drumo.o_salpro(t.emp, cpt.agr_cpt_retiro, fini_acu, t.f_cierre);
    t.trace("      Busca Vacaciones Pagadas por Acumulados agrupación ", cpt.agr_cpt_retiro, " VlrPagMes$ ",
            vlr_pag_mes, " FINI_ACU$ ", fini_acu, " Fecha Final ", t.f_cierre);
    if (vlr_pag_mes == 0) {
        t.emp.estado.clear();
        t.emp.f_retiro = {};
    }
    t.trace("      EMP:ESTADO ", t.emp.estado, " EMP:F_RETIRO ", t.emp.f_retiro);
}

Admission by_hire_date(Turn& t) {
    Emp& emp = t.emp;
    t.trace(" Empleado ", emp.empleado, " Fecha Consolidado ", t.f_consol, " EMP:F_Antiguedad ", emp.f_antiguedad,
            " Pmc:TipCld ", t.tip_cld, t.pmc["Pmc:NctrolAnt"]);
    if (t.tip_cld.commercial_in_any_case()) emp.f_antiguedad = emp.f_antiguedad.at_most_30th();
    t.trace(" **Empleado ", emp.empleado, " Fecha Consolidado ", t.f_consol, " EMP:F_ANTIGUEDAD ", emp.f_antiguedad,
            " Pmc:TipCld ", t.tip_cld, t.pmc["Pmc:NctrolAnt"]);
    if (!t.hired_later() || t.pmc.leavers.nctrol_ant != LateHire::rehired)
        return admit_by_hire_date(t, accumulation_end(t));
    review_rehired(t);
    return Admission::liquidate;
}

/// A leaver by their letter, a pensioner by "Pmc:Jubilados"; anyone else goes on.
Gate by_standing(Turn& t, const Options& options) {
    if (!t.emp.estado.empty()) return leaver(t, options);
    if (t.emp.f_jubilado) return pensioner(t);
    return Gate::go_on;
}

Admission proceso_actual(Turn& t, const Options& options) {
    const Gate gate = by_standing(t, options);
    if (gate != Gate::go_on) return gate == Gate::skip ? Admission::skip : Admission::liquidate;

    t.trace(" 9. Empleado DESPUES DE VALIDAR Retirado ", t.emp.empleado, " loc:AnoMesRO  ", t.emp.f_retiro.year_month(),
            " loc:AnoMesCO  ", t.f_consol.year_month(), " EMP:F_Retiro ", t.emp.f_retiro, " loc:f_consol ", t.f_consol,
            " retirado# ", t.retirado(), " loc:AnoMesCI ", t.f_cierre.year_month());
    if (t.standing == Standing::leaver && t.pmc.leavers.consolidado_mes && !review_month_payments(t, options))
        return Admission::skip;
    return by_hire_date(t);
}

Admission new_process(Turn& t) {
    if (!t.emp.f_retiro && t.emp.estado.empty()) return Admission::liquidate;
    const bool paid = valida_pagos(t);
    t.trace(" nUEVO PROCESO EN VALIDA_PAGOS Despues de ir BuscaPagoMes", t.pmc["Pmc:Agrup_Cpt_Pag"], " Loc:FchFnlCns ",
            t.fch_fnl_cns, " EMP:F_ANTIGUEDAD ", t.emp.f_antiguedad);
    if (!paid) return Admission::skip;
    t.standing = Standing::leaver;
    return Admission::liquidate;
}

}  // namespace

Admission sigueemp(Turn& t, const Options& options) {
    t.trace(" INICIA SIGUEEMP EMP:EMPLEADO ", t.emp.empleado, " EMP:F_Retiro ", t.emp.f_retiro, " EMP:Estado ",
            t.emp.estado, t.pmc["Pmc:Retirados"]);
    const Admission admission = options.new_process ? new_process(t) : proceso_actual(t, options);
    t.trace(" CONTINUAR# ", admission == Admission::liquidate, " EMP:F_Retiro ", t.emp.f_retiro, " EMP:Estado ",
            t.emp.estado, t.pmc["Pmc:Retirados"]);
    return admission;
}

}  // namespace vorta::vacation_balance::general
