/*
 * Sets up the working `Case` of an employee, adjusts its dates, status and calendars, and answers
 * the questions that decide whether the employee is handled. The adjusting functions write to
 * `c.emp`, `c.f_consol` and the calendars, which later ones read, so their order changes the
 * result. For example, `apply_substitution` blanks the status that `ignore_leaving_after` tests,
 * and sets the mark that `end_commercial_month` respects. `payroll_of` collects the payroll data
 * and throws `BadData` if a needed part is missing.
 */
#include "policies/vacation_balance/case.h"

#include <algorithm>

#include "runtime/number.h"

namespace vorta::vacation_balance {

// Members are initialised in the order the class declares them, so `e`, `pmc`, `f_cierre` and
// `tip_cld` have to be declared before the members that read them here. The working dates all
// start from the closing date.
Case::Case(Employee& employee, const Settings& settings)
    : e{employee},
      emp{e.emp},
      trace{e.trace},
      pmc{settings},
      f_cierre{e.run.f_cierre},
      tip_cld{read_calendar(CalendarReader::vacation_balance, pmc.salary.prs.tipcld.letter())},
      tip_cld_vac{pmc.service.tip_cld_vac.empty()
                      ? tip_cld
                      : read_calendar(CalendarReader::vacation_balance, pmc.service.tip_cld_vac)},
      f_consol{f_cierre},
      f_inimes{f_cierre.first_of_month()},
      fch_fnl_cns{f_cierre} {}

std::string payroll_calendar(const Case& c) {
    const Nom* nom = c.e.drumo.nom(c.emp);
    // Without a payroll the calendar letter is empty rather than an error; `payroll_of` is where a
    // missing payroll throws.
    return nom ? std::string{left(nom->calendario, 1)} : "";
}

void default_to_payroll_calendar(Case& c) {
    if (c.tip_cld.letter().empty()) c.tip_cld = read_calendar(CalendarReader::vacation_balance, payroll_calendar(c));
    // Has to follow the line above, so that a blank vacation calendar takes the main one after it
    // has been filled in.
    if (c.tip_cld_vac.letter().empty()) c.tip_cld_vac = c.tip_cld;
}

void trace_period_dates(const Case& c, Period period) {
    c.trace(" Glo:F_Cierre ", c.f_cierre, " loc:F_CierreA ", c.f_cierre, " loc:F_CierreD ", period.to, " GLO:F_F ",
            period.to);
    c.trace(" DESPUES Recalcular Fechas Glo:F_Final ", " LOC:F_FINACU ", c.f_finacu, " LOC:F_FINMES ", period.to,
            " Loc:FchFnlCns ", c.fch_fnl_cns.number(), c.pmc[pmc("Pmc:LiqFechaFinMes")]);
}

void choose_union_section(Case& c) {
    c.trace(" **----------INICIA CONCEPTO ", c.e.run.concepto, " EMPLEADO ", c.emp.empleado, " EMP:ESTADO ",
            c.emp.estado, " Pmc:EMVSeccion ", c.pmc.sections.emv_seccion, c.pmc[pmc("Pmc:EMVSeccion2")]);
    c.pmc.sections.apply(c.e);
    c.trace(" **----------INICIA CONCEPTO ", c.e.run.concepto, " EMPLEADO ", c.emp.empleado, " EMP:ESTADO ",
            c.emp.estado, " EMP:SECCION ", c.emp.seccion);
}

void choose_ley50_hire_date(Case& c) {
    c.trace(" **EMPLEADO ", c.emp.empleado, c.pmc[pmc("Pmc:EmpSenaLey50")], " GLO:EMPSenaLEY50 ", c.pmc.emp_sena_ley50,
            " EMP:F_ANTIGUEDAD ", c.emp.f_antiguedad, " EMP:FCH_L50 ", c.emp.fch_l50);
    if (c.pmc.emp_sena_ley50) count_seniority_from_ley50(c.e);
}

void skip_hire_on_31st(Case& c) {
    c.trace(" Revisa Antiguedad Empleado ", c.emp.empleado, " EMP:F_ANTIGUEDAD ", c.emp.f_antiguedad,
            c.pmc[pmc("Pmc:NoPag31Ing")]);
    if (!c.pmc.no_pag31_ing || c.emp.f_antiguedad.day() != 31) return;
    // The day after a 31st is the first of the next month: 31 January becomes 1 February. After
    // this, the cap to the 30th in `admit` no longer affects the date.
    c.emp.f_antiguedad = c.emp.f_antiguedad + 1;
    c.trace(" Nueva EMP:F_ANTIGUEDAD ", c.emp.f_antiguedad);
}

void apply_substitution(Case& c, Date after) {
    if (!c.pmc.leavers.maneja_sust) return;
    // `after` itself is excluded and `f_consol` included. With `after` on 30 April and `f_consol`
    // on 31 May, someone who left on 20 May is calculated up to 20 May as if still employed. The
    // leaving date stays in place; only the status is blanked.
    if (c.emp.estado == "R" && c.emp.f_retiro > after && c.emp.f_retiro <= c.f_consol) {
        c.f_consol = c.emp.f_retiro;
        c.emp.estado.clear();
        c.substituted = true;
    }
    c.trace(" Empleado ", c.emp.empleado, " Fecha Consolidado ", c.f_consol, " Fecha Cierre ", c.f_cierre,
            " EMP:ESTADO ", c.emp.estado, " EMP:F_RETIRO ", c.emp.f_retiro);
}

void ignore_leaving_after(Case& c, Date last_day) {
    // Reading a 31st as the 30th keeps someone who left on 31 May a leaver when `last_day` is 30
    // May. Someone who left on 1 June loses both status and leaving date.
    if (!c.pmc.leavers.ctrol_ret || c.emp.estado != "R" || c.emp.f_retiro.at_most_30th() <= last_day) return;
    c.emp.f_retiro = {};
    c.emp.estado.clear();
}

void end_commercial_month(Case& c) {
    // A substituted employee's `f_consol` holds the leaving date, which the line below would
    // overwrite.
    if (c.substituted) return;
    // Only a closing on a 31st moves, so the end of February stays as it is. `f_cierre` itself
    // doesn't change.
    if (c.tip_cld.ends_on_30th() && c.f_cierre.day() == 31) c.f_consol = c.f_cierre - 1;
}

bool left_recently(const Case& c, bool december_too) {
    const Date left_on = c.emp.f_retiro;
    // A configured control date decides alone; the tests on year and month are reached only
    // without one.
    if (c.pmc.leavers.fctrol_ret) return left_on >= c.pmc.leavers.fctrol_ret;
    return left_on.year() >= c.f_cierre.year() || (december_too && left_on.month() == 12);
}

bool admit_pensioner(Case& c) {
    if (!c.pmc.leavers.jubilados || !c.in_month(c.emp.f_jubilado)) return false;
    // The standing changes only on success, so a refused pensioner leaves the case as it was.
    c.standing = Standing::pensioner;
    return true;
}

bool paid_in_month(const Case& c, const std::string& agrupa) {
    c.trace("    BuscaPagoMes LOC:Agrupa ", agrupa, " PagosMes$ ", 0, " Loc:FchFnlCns ", c.fch_fnl_cns,
            " EMP:F_ANTIGUEDAD ", c.emp.f_antiguedad);
    if (agrupa.empty()) return false;
    // Starting at the hire date leaves out pay from before it: for someone hired on 15 May, a May
    // search begins on the 15th.
    const Date from = std::max(c.f_inimes, c.emp.f_antiguedad);
    c.trace("  **Glo:F_Cierre ", c.f_cierre, " Loc:FchFnlCns ", c.fch_fnl_cns, c.pmc[pmc("Pmc:LiqFechaFinMes")],
            " LOC:F_INIMES ", c.f_inimes);
    c.trace("  --FchIni$ ", from, " FchFin$ ", c.fch_fnl_cns);
    const double pagos_mes = c.e.drumo.o_salpro(c.emp, agrupa, from, c.fch_fnl_cns);
    c.trace("    Busca Valor Pagadas por Acumulados agrupacion ", agrupa, " PagosMes$ ", pagos_mes, " FchIni$ ", from,
            " FchFin$ ", c.fch_fnl_cns);
    c.trace(" VALIDA_PAGOS Despues de ir BuscaPagoMes Pmc:Agrup_Cpt_Pag ", agrupa, " PagosMes$ ", pagos_mes,
            " Loc:FchFnlCns ", c.fch_fnl_cns, " EMP:F_ANTIGUEDAD ", c.emp.f_antiguedad);
    // A negative total also counts as paid, while amounts that cancel out to 0 count as unpaid.
    return pagos_mes != 0;
}

bool settlement_postponed(const Case& c, const PostponedSettlements& settlements) {
    c.trace(" BUSCAR_QLQEA EMPLEADO ", c.emp.empleado, " seguirRet# ", 0, " LIQAPLAZA# ", 0);
    const bool found = settlements.postponed(c.emp);
    if (found) c.trace(" ENCONTRO QLQEA EMPLEADO ", c.emp.empleado, " seguirRet# ", 1, " LIQAPLAZA# ", 1);
    return found;
}

bool resettled(const Case& c, const PostponedSettlements& settlements) {
    c.trace(" **BUSCAR_QLQER EMPLEADO ", c.emp.empleado, " RELIQLQE# ", 0);
    const bool found = settlements.resettled(c.emp);
    if (found) c.trace(" **ENCONTRO QLQER EMPLEADO ", c.emp.empleado, " RELIQLQE# ", 1);
    c.trace("   --DESPUES BUSCAR_QLQER PMC:RevLiqAplaz RELIQLQE# ", found);
    if (found) c.trace("   SE SALE PORQUE ES UN RETIRADO CON RELIQUIDACION CONTINUAR# ", 1);
    return found;
}

bool valida_pagos(const Case& c) { return paid_in_month(c, c.pmc.leavers.agrupa); }

bool reinstate_if_unpaid(Case& c) {
    c.trace("  4.1 PAGO_MES Empleado Retirado ", c.emp.empleado, c.pmc[pmc("Pmc:Retirados")], " loc:AnoMesCO ",
            c.f_consol.year_month(), " loc:AnoMesRO ", c.emp.f_retiro.year_month(), c.pmc[pmc("Pmc:RevPagoRet")],
            c.pmc[pmc("Pmc:Agrup_Cpt_PLiq")], c.pmc[pmc("Pmc:Agrup_Cpt_Pag")], " LOC:Agrupa ", c.pmc.leavers.agrupa);
    // The payroll is searched only if the setting asks for reinstatement. True is returned just
    // when the case has been changed.
    if (c.pmc.leavers.rev_pago_ret != UnpaidLeaver::reinstated || valida_pagos(c)) return false;
    c.emp.estado.clear();
    // The leaving date becomes the closing date instead of being emptied, so later code that reads
    // it, such as `buscarliqdef`, finds a date even though the status is blank.
    c.emp.f_retiro = c.f_cierre;
    c.trace(" **CAMBIA EL ESTADO A BLANCO EMP:ESTADO ", c.emp.estado, " retirado# ", c.retirado(),
            c.pmc[pmc("Pmc:AnoFiscal")], " FORMAT(MONTH(EMP:F_RETIRO),@N02) ", c.emp.f_retiro.mes());
    return true;
}

double Payroll::daily(double monthly) const {
    // A monthly 3,000,000 with 8 hours a day and 240 hours a month gives 100,000 a day.
    return divide(monthly * tnm.hrs_dia, tnm.hors_por_mes, "TNM:HORS_POR_MES");
}

const Tva* vacation_code(Catalog& catalog, const std::string& cod_vac) {
    const std::vector<Tva>& codes = catalog.all<Tva>();
    const auto found = std::ranges::find(codes, cod_vac, &Tva::cod_vac);
    // Null if no row has the code. The pointer leads into the catalog's own vector, so it lasts
    // only as long as that vector is unchanged.
    return found == codes.end() ? nullptr : &*found;
}

Payroll payroll_of(const Case& c) {
    Drumo& drumo = c.e.drumo;
    const std::string& empleado = c.emp.empleado;

    const Cnm* cnm = drumo.cnm(c.emp);
    if (!cnm) throw BadData{"Clase de nomina no definida " + empleado};
    // A count of none, or below it, is missing, as the row says; any other is judged.
    double dias_vac = 0;
    // The two sources don't back each other up: with vacations by code, a missing code leaves 0
    // days and throws below, even if the payroll class has a count.
    if (c.e.run.vacations.by == VacationsBy::vacation_code) {
        const Tva* tva = vacation_code(drumo, c.emp.cod_vac);
        dias_vac = tva ? tva->dias_vac : 0;
    } else if (cnm->dias_vac.stored() > 0) {
        dias_vac = cnm->dias_vac;
    }
    if (dias_vac <= 0) throw BadData{"Empleado " + empleado + " sin # de dias de vacaciones"};

    const Tnm* tnm = drumo.tnm(c.emp);
    if (!tnm) throw BadData{"Tipo de nomina no definida " + empleado};
    if (!drumo.nom(c.emp)) throw BadData{"nomina no definida " + empleado};
    if (tnm->dias_p.stored() <= 0) throw BadData{" tipo de nomina sin # de dias del periodo " + empleado};
    return {*tnm, dias_vac};
}

std::span<const Cpr> pay_periods(const Case& c) {
    // The same key is taken from the employee and from the rows. The binary search works only if
    // the `Cpr` rows are sorted by `tipo_nom` and then `clase_nom`. The result is a view into the
    // catalog, empty if no period matches.
    const auto payroll = [](const auto& row) { return std::tie(row.tipo_nom, row.clase_nom); };
    return std::ranges::equal_range(c.e.drumo.all<Cpr>(), payroll(c.emp), {}, payroll);
}

Stopwatch::Stopwatch(const Case& c, std::string_view step) : c_{c}, step_{step} {
    if (!c.pmc.debug_all) return;
    start_ = c.e.run.now();
    c.e.log("         ");
    c.e.log(" Antes   ", step, " locHraini$ ", start_);
}

void Stopwatch::stop() const {
    // Tests the same flag as the constructor, because `start_` gets a time only when the flag is
    // on.
    if (!c_.pmc.debug_all) return;
    const Time end = c_.e.run.now();
    c_.e.log(" Despues ", step_, " locHraini$ ", start_, " locHraFIN$ ", end, " tiempo = ", end - start_);
}

}  // namespace vorta::vacation_balance
