// Whom SVGEN consolidates, and whether as a leaver.

#include "policies/vacation_balance/balance_row.h"
#include "policies/vacation_balance/svgen.h"

namespace vorta::vacation_balance::general {
namespace {

/// `as_is` goes straight to the liquidation, past the rules on the hire date.
enum class Gate { skip, go_on, as_is };

// What the gates make of the letters of "Pmc:Retirados".
constexpr RetiradosLetters known_letters{"PENWSLAG"};  ///< Under any other a leaver is passed over.
// These are four of the eight known letters. Under the other four, P, E, N and W,
// `leaving_in_force` has to compare the leaving date with the cut-off.
constexpr RetiradosLetters always_in_force{"SLAG"};    ///< The leaving is in force whatever its date.
constexpr RetiradosLetters for_the_year{"NGA"};        ///< A leaver belongs to the run for the rest of the year.
constexpr RetiradosLetters any_december{"GA"};         ///< A leaver of any December passes the gate of the year.
constexpr RetiradosLetters december_in_january{"NG"};  ///< Under monthly rules December's leavers come back in January.

/// Under the letters `for_the_year` a leaver belongs to the run for the rest of the year, under the others for the
/// month.
int period_key(const Case& c, Date date) {
    // Both sides of the comparison in `leaver` must come from this function, so that years are
    // matched with years and months with months. Someone who left in March and is consolidated in
    // July of the same year shares the period under N, G or A, and does not under S.
    return for_the_year.has(c.pmc.leavers.retirados) ? date.year() : date.year_month();
}

/// `PAGO_MES`. Someone who left in an earlier month is reinstated only if their settlement is postponed.
bool reinstated(Case& c, const Options& options) {
    // A leaver of the month passes without a look at the postponed settlements. One outside the
    // month needs a postponed settlement and also a leaving date before the consolidation date, so
    // a later leaving date ends here even if the settlement is postponed.
    if (!c.in_month(c.emp.f_retiro) && !(settlement_postponed(c, options.settlements) && c.emp.f_retiro < c.f_consol))
        return false;
    // This call receives the case itself and gives the final answer, so it is made only once the
    // date tests above have passed.
    return reinstate_if_unpaid(c);
}

// A leaver of the same period either is reinstated, and then skips the rules on the hire date, or
// goes on as a leaver to `review_month_payments`. With another period, the letters N and G let
// through only December's leavers in a January run. Consolidating in January, a December leaver
// goes on and a November one is skipped; consolidating in February, both are skipped.
Gate monthly_leaver(Case& c, const Options& options, bool same_period) {
    const Emp& emp = c.emp;
    if (same_period) return reinstated(c, options) ? Gate::as_is : Gate::go_on;

    c.trace(" 4. Empleado Retirado ", emp.empleado, " MONTH(loc:f_consol) ", c.f_consol.month(),
            " MONTH(EMP:F_Retiro) ", emp.f_retiro.month());
    // Under the remaining letters, or when everything to the end of the period is settled, the
    // month is not tested here. `review_month_payments` decides about these leavers later.
    if (!december_in_january.has(c.pmc.leavers.retirados) || c.pmc.liq_fecha_fin_mes == ToPeriodEnd::everything)
        return Gate::go_on;
    // Of another year's leavers only December's come back, and only in January.
    if (c.f_consol.month() != 1) return Gate::skip;
    c.trace(" 5. Empleado Retirado ", emp.empleado, " MONTH(EMP:F_Retiro) ", emp.f_retiro.month());
    if (emp.f_retiro.month() != 12) return Gate::skip;
    c.trace(" 6. Empleado Retirado ", emp.empleado, " MONTH(EMP:F_Retiro) ", emp.f_retiro.month());
    return Gate::go_on;
}

// The two settings act separately. `fctrol_ret` lets in leavers of another period, but
// `solo_ret_mes` still holds them to the month, so with both set an earlier leaver is skipped.
Gate leaver_of_period(const Case& c, bool same_period) {
    const LeaverSettings& leavers = c.pmc.leavers;
    c.trace(" 7. Empleado Retirado ", c.emp.empleado, " Pmc:FctrolRet ", leavers.fctrol_ret, " loc:AnoMesC ",
            period_key(c, c.f_consol), " loc:AnoMesR ", period_key(c, c.emp.f_retiro));
    if (!leavers.fctrol_ret && !same_period) return Gate::skip;
    c.trace(" 8. Empleado Retirado ", c.emp.empleado, c.pmc[pmc("Pmc:SoloRetMes")], " loc:AnoMesCO ",
            c.f_consol.year_month(), " loc:AnoMesRO ", c.emp.f_retiro.year_month());
    if (leavers.solo_ret_mes && !c.in_month(c.emp.f_retiro)) return Gate::skip;
    c.trace("  8. Continua Empleado Retirado ", c.emp.empleado);
    return Gate::go_on;
}

// The letter is tested before the date, so under S, L, A or G even an empty leaving date counts as
// in force. Under the others an empty date means not in force.
bool leaving_in_force(const Case& c) {
    const Date left_on = c.emp.f_retiro;
    if (always_in_force.has(c.pmc.leavers.retirados)) return true;
    if (!left_on) return false;
    c.trace(" EMP:F_Retiro ", left_on, c.pmc[pmc("Pmc:Retirados")], " EMPF_Retiro ", left_on.at_most_30th(),
            " loc:f_consol ", c.f_consol);
    // The leaving date is capped at the 30th so that a 31st fits a run dated on the 30th. Someone
    // who left on 31 May is in force for a consolidation date of 30 May, which the uncapped date
    // would miss.
    const bool in_force = left_on.at_most_30th() <= c.f_consol;
    c.trace(" INRETIRO# ", in_force);
    return in_force;
}

// The checks go from the general to the particular: a recent leaving, a known letter, a leaving in
// force, and then the rules of the month or of the period. `fch_retiro` and `inretiro` are stored
// on the way, so they can be set even for someone who is skipped further down.
Gate leaver(Case& c, const Options& options) {
    const LeaverSettings& leavers = c.pmc.leavers;
    const Date left_on = c.emp.f_retiro;
    c.trace(" Por Estado EMP:F_Retiro ", left_on, " < Pmc:FctrolRet ", leavers.fctrol_ret, " Year(EMP:F_Retiro) ",
            left_on.year(), " Year(loc:f_consol_O) ", c.f_cierre.year(), " Year(loc:f_consol) ", c.f_consol.year());
    if (!leavers.fctrol_ret)
        c.trace(" 2. Por Estado EMP:F_Retiro ", left_on, " MONTH(EMP:F_Retiro) ", left_on.month(),
                c.pmc[pmc("Pmc:Retirados")]);
    if (!left_recently(c, any_december.has(leavers.retirados))) return Gate::skip;

    c.fch_retiro = left_on;
    c.trace(" 1. EMP:F_Retiro ", left_on, c.pmc[pmc("Pmc:Retirados")], " loc:f_consol ", c.f_consol);
    if (!known_letters.has(leavers.retirados)) return Gate::skip;
    c.inretiro = leaving_in_force(c);
    c.trace(" 2. Empleado ", c.emp.empleado, " EMP:F_Retiro ", left_on, " Fecha Calculos ", c.f_consol, " INRETIRO# ",
            c.inretiro, c.pmc[pmc("Pmc:Retirados")]);
    // A leaving that is not yet in force sends the employee on to the hire date rules without
    // marking them as a leaver.
    if (!c.inretiro) return Gate::go_on;

    const int ano_mes_c = period_key(c, c.f_consol);
    const int ano_mes_r = period_key(c, left_on);
    c.trace(" 3. Empleado Retirado ", c.emp.empleado, " loc:AnoMesC ", ano_mes_c, " loc:AnoMesR ", ano_mes_r,
            " Pmc:FctrolRet ", leavers.fctrol_ret, c.pmc[pmc("Pmc:ConsolidadoMes")], " loc:AnoMesCO ",
            c.f_consol.year_month(), " loc:AnoMesRO ", left_on.year_month(), " loc:AnoMesCI ", c.f_cierre.year_month());
    const bool same_period = ano_mes_c == ano_mes_r;
    const Gate gate =
        leavers.consolidado_mes ? monthly_leaver(c, options, same_period) : leaver_of_period(c, same_period);
    // Only those who go on are marked. A reinstated employee comes back as `as_is` and keeps the
    // standing they had, so the rows do not treat them as a leaver on account of this gate.
    if (gate == Gate::go_on) c.standing = Standing::leaver;
    return gate;
}

// With `jubilados` set, a pension that began in an earlier year than the consolidation is skipped:
// 2022 against 2023 is out, 2023 against 2023 is not. For the rest, a false from `admit_pensioner`
// does not exclude; it sends the case to the liquidation without the hire date rules.
Gate pensioner(Case& c) {
    if (c.pmc.leavers.jubilados && c.emp.f_jubilado.year() < c.f_consol.year()) return Gate::skip;
    return admit_pensioner(c) ? Gate::go_on : Gate::as_is;
}

/// Under monthly rules a leaver stays in the run only while something is being paid. False passes them over.
bool review_month_payments(Case& c, const Options& options) {
    const Emp& emp = c.emp;
    c.trace(" 10. Empleado Retirado ", emp.empleado, c.pmc[pmc("Pmc:Retirados")], " EMP:F_RETIRO ", emp.f_retiro,
            " LOC:F_INIMES ", c.f_inimes, c.pmc[pmc("Pmc:LiqFechaFinMes")]);
    if (c.pmc.liq_fecha_fin_mes == ToPeriodEnd::everything && emp.f_retiro < c.f_inimes) return false;

    // Payments are looked up first, and the postponed settlements are consulted only when
    // `valida_pagos` finds nothing.
    const auto paid_or_postponed = [&](std::string_view label) {
        const bool seguir_ret = valida_pagos(c) || settlement_postponed(c, options.settlements);
        c.trace(label, seguir_ret, " PMC:RevLiqAplaz ", options.rev_liq_aplaz);
        return seguir_ret;
    };
    const int left_in = emp.f_retiro.year_month();
    // This branch is for leavers of a month before the consolidation's that is not the closing
    // month either. They must not have been resettled, and they need a payment or a postponed
    // settlement to stay. If consolidation falls in June and closing in May, a leaver of April
    // comes here and one of May goes to the other branch.
    if (left_in < c.f_consol.year_month() && left_in != c.f_cierre.year_month()) {
        c.trace("   el Empleado ", emp.empleado, " Loc:retiradoAntes  ", 1, " loc:AnoMesRO ", left_in, " loc:AnoMesCO ",
                c.f_consol.year_month(), " loc:f_consol ", c.f_consol, c.pmc[pmc("Pmc:ConsolidadoMes")],
                " liq:CargaAcu ", options.carga_acu);
        if (resettled(c, options.settlements) || !paid_or_postponed(" **1. seguirRet# ")) return false;
    } else if (c.pmc.leavers.rev_pago_ret == UnpaidLeaver::as_active) {
        // Finding no payment here does not pass the employee over. They become active again and go
        // on to the hire date rules, and their row is then written by the rules for active staff.
        if (!paid_or_postponed(" **2. seguirRet# ")) c.standing = Standing::active;
        c.trace(" RetSinPago# ", c.active(), " retirado# ", c.retirado());
    }
    c.trace(" DESPUES DE VER RETIRADO Para el Empleado ", emp.empleado, " EMP:F_Antiguedad ", emp.f_antiguedad,
            " Loc:FchFnlCns ", c.fch_fnl_cns, " EMP:Tipo_Nom ", emp.tipo_nom, " EMP:Clase_Nom ", emp.clase_nom);
    return true;
}

/// Someone settled this month and hired again is active, unless the payroll also paid the settlement's concepts.
void review_rehired(Case& c) {
    const RowConcept& cpt = c.pmc.own_row;
    const double settled = ver_emr(c, cpt, Day31::as_30th);
    c.trace("      Despues de VerEMR VlrPagmESlQD$ ", settled);
    if (settled <= 0) return;

    const Date fini_acu = c.fch_fnl_cns.first_of_month();
    const double vlr_pag_mes = c.e.drumo.o_salpro(c.emp, cpt.agr_cpt_retiro, fini_acu, c.f_cierre);
    c.trace("      Busca Vacaciones Pagadas por Acumulados agrupación ", cpt.agr_cpt_retiro, " VlrPagMes$ ",
            vlr_pag_mes, " FINI_ACU$ ", fini_acu, " Fecha Final ", c.f_cierre);
    // Only a payroll total of exactly zero clears the leaving. `by_standing` has already run by
    // now, so blanking these two fields affects just the code that reads them afterwards.
    if (vlr_pag_mes == 0) {
        c.emp.estado.clear();
        c.emp.f_retiro = {};
    }
    c.trace("      EMP:ESTADO ", c.emp.estado, " EMP:F_RETIRO ", c.emp.f_retiro);
}

Admission by_hire_date(Case& c) {
    Emp& emp = c.emp;
    c.trace(" Empleado ", emp.empleado, " Fecha Consolidado ", c.f_consol, " EMP:F_Antiguedad ", emp.f_antiguedad,
            " Pmc:TipCld ", c.tip_cld, c.pmc[pmc("Pmc:NctrolAnt")]);
    // The adjusted date replaces the hire date in the case itself, so the rows of SVGEN read it
    // too. Cases that end with `as_is`, or that follow the new process, do not pass through here.
    emp.f_antiguedad = c.tip_cld.closing(emp.f_antiguedad);
    c.trace(" **Empleado ", emp.empleado, " Fecha Consolidado ", c.f_consol, " EMP:F_ANTIGUEDAD ", emp.f_antiguedad,
            " Pmc:TipCld ", c.tip_cld, c.pmc[pmc("Pmc:NctrolAnt")]);
    // Only a late hire under the `rehired` setting avoids `admit_by_hire_date`, and that case is
    // liquidated whatever `review_rehired` finds.
    if (!c.hired_later() || c.pmc.leavers.nctrol_ant != LateHire::rehired)
        return admit_by_hire_date(c, accumulation_end(c));
    review_rehired(c);
    return Admission::liquidate;
}

/// A leaver by their letter, a pensioner by "Pmc:Jubilados"; anyone else goes on.
Gate by_standing(Case& c, const Options& options) {
    // The state is looked at first, so someone who has both a state and a pension date is handled
    // as a leaver and never reaches the pension rules.
    if (!c.emp.estado.empty()) return leaver(c, options);
    if (c.emp.f_jubilado) return pensioner(c);
    return Gate::go_on;
}

Admission proceso_actual(Case& c, const Options& options) {
    const Gate gate = by_standing(c, options);
    if (gate != Gate::go_on) return gate == Gate::skip ? Admission::skip : Admission::liquidate;

    c.trace(" 9. Empleado DESPUES DE VALIDAR Retirado ", c.emp.empleado, " loc:AnoMesRO  ", c.emp.f_retiro.year_month(),
            " loc:AnoMesCO  ", c.f_consol.year_month(), " EMP:F_Retiro ", c.emp.f_retiro, " loc:f_consol ", c.f_consol,
            " retirado# ", c.retirado(), " loc:AnoMesCI ", c.f_cierre.year_month());
    // `standing` was set by `leaver` just above, so this review must come after the gates and
    // before the hire date rules.
    if (c.standing == Standing::leaver && c.pmc.leavers.consolidado_mes && !review_month_payments(c, options))
        return Admission::skip;
    return by_hire_date(c);
}

Admission new_process(Case& c) {
    // Either a leaving date or a state is enough to need a payment. The letters of "Pmc:Retirados"
    // are not consulted on this path.
    if (!c.emp.f_retiro && c.emp.estado.empty()) return Admission::liquidate;
    const bool paid = valida_pagos(c);
    c.trace(" nUEVO PROCESO EN VALIDA_PAGOS Despues de ir BuscaPagoMes", c.pmc[pmc("Pmc:Agrup_Cpt_Pag")],
            " Loc:FchFnlCns ", c.fch_fnl_cns, " EMP:F_ANTIGUEDAD ", c.emp.f_antiguedad);
    if (!paid) return Admission::skip;
    c.standing = Standing::leaver;
    return Admission::liquidate;
}

}  // namespace

// Besides its answer, this leaves its findings in `c`: the standing, the leaving in force and the
// adjusted hire date. `pagos` receives the case as const and depends on them, so this has to run
// first.
Admission sigueemp(Case& c, const Options& options) {
    c.trace(" INICIA SIGUEEMP EMP:EMPLEADO ", c.emp.empleado, " EMP:F_Retiro ", c.emp.f_retiro, " EMP:Estado ",
            c.emp.estado, c.pmc[pmc("Pmc:Retirados")]);
    const Admission admission = options.new_process ? new_process(c) : proceso_actual(c, options);
    c.trace(" CONTINUAR# ", admission == Admission::liquidate, " EMP:F_Retiro ", c.emp.f_retiro, " EMP:Estado ",
            c.emp.estado, c.pmc[pmc("Pmc:Retirados")]);
    return admission;
}

}  // namespace vorta::vacation_balance::general
