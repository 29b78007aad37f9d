/*
 * Works out the interest on an employee's severance. `ces_int` chooses the calendar, has the days
 * counted and turned into a rate, and applies that rate either to all that accrued in the period
 * or to the balance. Later settings then adjust the accrued figure, and the last one may replace
 * both results. The case is only read; the outcome goes back in an `Interest`, and the trace calls
 * sit between the steps to show the values at that point.
 */
#include "policies/severance/general/liquidation.h"
#include "policies/severance/general/variables.h"
#include "runtime/day_count.h"

namespace vorta::severance {
namespace {

// The order matters: calendar days plus the February adjustment, then the cap, then the absences,
// and last the floor at zero.
double dias_interes(const Case& c, const Salary& salary, Period period, const Calendar& calendar) {
    const InterestSettings& pmc = c.pmc.interest;
    const std::string& empleado = c.emp.empleado;
    c.trace(" Inicia Dias de Interese Empleado ", empleado, " Loc:FchPagInt ", period.from, " LOC:FFINALD ", period.to,
            " Loc:FchCtlInt ", c.history.fch_ctl_int, " PCE:F_Ult_Cons ", c.loc.f_ult_cons, label("Pmc:TipCld"),
            c.loc.tip_cld_prm.letter(), label("Pmc:TipCldInt"), pmc.tip_cld_int);
    double days = calendar.interest().days(period.from, period.to);
    c.trace(" 1-.Dias Intereses Empleado ", empleado, " DiasInt$ ", days);

    const int february = february_days(c, calendar);
    // The year is the severance's, whatever the interest's calendar.
    days = std::min(days + february, positive_or(pmc.dia_ctl_int, c.loc.tip_cld.year_days(c.f_cierre)));
    if (pmc.apli_au_int == AbsencesOff::all) days -= salary.dia_aus;
    if (pmc.apli_au_int == AbsencesOff::of_the_year) days -= salary.dias_au_ulta;
    c.trace(" Aplica Ausencias Empleado ", empleado, " Dias Intereses ", days, " Menos Ausencias ", salary.dia_aus,
            " diasAuUlta$ ", salary.dias_au_ulta, label("Pmc:ApliAUInt"), pmc.apli_au_int_shown);

    // Where the concept calculates the days, the average's divisor replaces the whole count above,
    // absences included. The floor keeps absences longer than the period from giving negative
    // interest.
    days = std::max(c.pmc.accrual.calcula_dias ? salary.w_diascalctt : days, 0.0);
    c.trace(" 2-.Dias de Intereses Empleado ", empleado, " DiasInt$  ", days, " LOC:FFINALD ", period.to,
            " Loc:FchPagInt ", period.from, " sumdiafebrero# ", february, label("Prs:CalculaDias"),
            c.pmc.accrual.calcula_dias);
    return days;
}

double interest_rate(const InterestSettings& pmc, double dias_int, double days_in_year) {
    return pmc.porc_fijo ? pmc.porc_int : dias_int / days_in_year * pmc.porc_int;
}

/// `verfecha`: whether the last payment came early enough for all that accrued in the period to bear interest.
bool bears_on_all_accrued(const Case& c) {
    const InterestSettings& pmc = c.pmc.interest;
    const Date last_payment = c.history.f_ul_pag_ces;
    if (!pmc.int_total) return false;
    c.trace(" verfecha Empleado ", c.emp.empleado, " loc:fulpagces ", last_payment, label("Pmc:FIntTotal"),
            pmc.f_int_total);
    // The comparison is strict, so a payment on the limit date itself does not qualify, nor does
    // an employee without an earlier payment.
    return last_payment && pmc.f_int_total > last_payment;
}

void trace_rate(const Case& c, const Interest& i, double dias_int, double dia_int, Date f_final_d,
                const Calendar& calendar, const Accrual& accrual) {
    const InterestSettings& pmc = c.pmc.interest;
    c.trace("     Pmc:PorcInt ", pmc.porc_int, label("Pmc:PorcFijo"), pmc.porc_fijo, " DiasInt$ ", dias_int,
            label("Pmc:DiaInt"), dia_int);
    c.trace(" % de Interes Empleado ", c.emp.empleado, " Por_Int$ ", i.por_int, " DiasInt$ ", dias_int, " del ",
            i.f_ult_pag, " Al ", f_final_d, label("Pmc:DiaInt"), dia_int, " TipCldInt ", calendar.letter(),
            label("Pmc:ConsolNeg"), c.pmc.accrual.consol_neg, " RPT:Ces_Con_Act ", accrual.ces_con_act);
}

// Called before last year's interest is taken off, so the accrued figure shown here can be higher
// than the one returned.
void trace_interest(const Case& c, const Interest& i, bool calcint) {
    c.trace(" Empleado ", c.emp.empleado, " RPT:Int_Con_Cau ", i.int_con_cau, " PMC:IntTotal ",
            c.pmc.interest.int_total, " calcint# ", calcint, " RPT:Int_Con_Act ", i.int_con_act, " RPT:Int_Con_Pag ",
            c.history.int_con_pag);
}

void trace_accrued_interest(const Case& c, const Interest& i, double dias_int, double dia_int, bool calcint) {
    const InterestSettings& pmc = c.pmc.interest;
    c.trace(" Porcentaje de Intereses Empleado ", c.emp.empleado, "  Por_Int$ ", i.por_int, " Dias por Ano ", dia_int,
            " DiasInt$ ", dias_int, label("Pmc:IntTotal"), pmc.int_total, label("Pmc:FIntTotal"), pmc.f_int_total,
            " loc:fulpagces ", c.history.f_ul_pag_ces, " calcint# ", calcint, label("Pmc:ConsolidadoAnt"),
            c.pmc.history.consolidado_ant_shown, " Rpt:IntConAnt ", c.history.int_con_ant);
}

void trace_recomputed(const Case& c, const Interest& i) {
    c.trace(" Calculo de Intereses para Empleado  RPT:Int_Con_Act ", i.int_con_act, " RPT:Ces_Con_Cau ", i.ces_con_cau,
            " Por_Int$ ", i.por_int, " RPT:Int_Con_Pag ", c.history.int_con_pag, " RPT:Int_Con_Cau ", i.int_con_cau);
}

}  // namespace

Interest ces_int(const Case& c, const Salary& salary, const Accrual& accrual) {
    const InterestSettings& pmc = c.pmc.interest;
    const History& paid = c.history;
    // An unset interest calendar falls back to the severance's, so `start_liquidation` has to have
    // settled `tip_cld` by now.
    const Calendar calendar =
        read_calendar(CalendarReader::severance, pmc.tip_cld_int.empty() ? c.loc.tip_cld.letter() : pmc.tip_cld_int);
    const Date f_final_d = accrual.service.to;

    Interest i{.f_ult_pag = paid.fch_ctl_int, .ces_con_cau = accrual.ces_con_cau};
    const double dias_int = dias_interes(c, salary, {i.f_ult_pag, f_final_d}, calendar);
    // This divisor and the cap in `dias_interes` are separate settings, though both fall back to
    // the severance calendar's year.
    const double dia_int = positive_or(pmc.dia_int, c.loc.tip_cld.year_days(c.f_cierre));
    i.por_int = interest_rate(pmc, dias_int, dia_int);
    trace_rate(c, i, dias_int, dia_int, f_final_d, calendar, accrual);

    const bool calcint = bears_on_all_accrued(c);
    if (calcint) {
        i.ces_con_cau = std::max<double>(i.ces_con_cau, 0);
        i.int_con_act = i.ces_con_cau * i.por_int;
        c.trace(" RPT:Ces_Con_Cau ", i.ces_con_cau, " Por_Int$ ", i.por_int, " calcint# ", 1);
        // The accrued interest is copied before the payments come off. With 1,000,000 accrued, a
        // rate of 0.12 and 50,000 paid, it is 120,000 and the balance 70,000.
        i.int_con_cau = double{i.int_con_act};
        i.int_con_act -= paid.int_con_pag;
    } else {
        i.int_con_act = accrual.ces_con_act * i.por_int;
        c.trace(" Intereses normal Empleado ", c.emp.empleado, " RPT:Int_Con_Act ", i.int_con_act, " RPT:Ces_Con_Act ",
                accrual.ces_con_act, " Por_Int$ ", i.por_int);
        // Here the balance is worked out first and the accrued figure derived from it: 1,000,000
        // at 0.06 is a balance of 60,000, and with 20,000 already paid the accrued interest is
        // 80,000.
        i.int_con_cau = i.int_con_act + paid.int_con_pag;
    }
    // For a leaver the accrued interest is set to what was paid; the balance `int_con_act` keeps
    // the value found above.
    if (c.leaver.retirado) i.int_con_cau = paid.int_con_pag;
    trace_interest(c, i, calcint);
    // Only the accrued figure changes; the balance is left alone.
    if (c.pmc.history.consolidado_ant == ConsolidadoAnt::last_year_interest_counted) i.int_con_cau -= paid.int_con_ant;
    trace_accrued_interest(c, i, dias_int, dia_int, calcint);
    if (!pmc.rev_int_comp) return i;

    // Both figures are computed afresh, which discards the leaver's and last year's adjustments
    // above. The balance is taken from the accrued interest after its rounding to whole units, so
    // the two agree on the line.
    i.int_con_cau = i.ces_con_cau * i.por_int;
    i.int_con_act = i.int_con_cau - paid.int_con_pag;
    trace_recomputed(c, i);
    return i;
}

}  // namespace vorta::severance
