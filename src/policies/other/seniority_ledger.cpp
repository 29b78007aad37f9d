/*
 * Turns an accrual into the employee's stored row: balance, appropriation, payments and days.
 * Booking first looks for settlements of earlier employment, because they decide whether the
 * month's payments are read at all. From those movements it derives the balance and the
 * appropriation, then the accumulated payments, and for a leaver it rewrites the result according
 * to the leaver letter. The letters are decoded once, on construction, and the booking methods
 * only read them. Interest is worked out last, from the balance just stored.
 */
#include "policies/other/seniority.h"

namespace vorta::other::seniority {
namespace {

// The gate needs only the span in which a leaver still counts; how the row is closed is decided
// later from the letter itself.
LeaverGate::Reach reach_of(Leavers leavers) {
    switch (leavers) {
        case Leavers::settled_in_its_month:
        case Leavers::kept_for_the_year: return LeaverGate::Reach::year;
        case Leavers::kept:
        case Leavers::settled:
        case Leavers::accumulated:
        case Leavers::paid_or_accumulated:
        case Leavers::kept_days: return LeaverGate::Reach::month;
        case Leavers::none: break;
    }
    return LeaverGate::Reach::none;
}

}  // namespace

// The gate is built from retirados_, so that member must stay declared before gate_. Letters not
// listed, and those the dialect does not accept, become none. The interest rate is stored as a
// fraction: 12 becomes 0.12.
Ledger::Ledger(const ConceptVariables& v, const Dialect& dialect)
    : dialect_{dialect},
      // Two letters here, where the other policies read one.
      retirados_{meaning(v.code(cut_to(2, pmc("Pmc:Retirados"))),
                         {{"P", Leavers::settled_in_its_month},
                          {"N", Leavers::kept_for_the_year},
                          {"S", Leavers::kept},
                          {"L", Leavers::settled},
                          {"W", Leavers::accumulated},
                          {"CW", Leavers::paid_or_accumulated},
                          {"EP", dialect.ep_takes_leavers ? Leavers::kept_days : Leavers::none}},
                         Leavers::none)},
      gate_{reach_of(retirados_), v.is(pmc("Pmc:Jubilados"), "S"), " ATENCION Empleado Retirado "},
      settlements_{v},
      tp_apropiacion_{meaning(v.code(pmc("Pmc:TpApropiacion")),
                              {{"", Appropriation::shown_and_paid},
                               {"G", Appropriation::shown_and_paid},
                               {"I", Appropriation::shown_as_balance},
                               {"A", Appropriation::accumulating},
                               {"H", Appropriation::on_balance},
                               {"C", Appropriation::on_shown},
                               {"T", Appropriation::on_balance_and_paid},
                               {"P", dialect.p_appropriates ? Appropriation::on_balance_alone : Appropriation::none}},
                              Appropriation::none)},
      apropia_posit_{v.is(pmc("Pmc:ApropiaPosit"), "S")},
      // Read whole, where SCPTG reads four letters.
      ano_fiscal_{v.is(cut_to(ConceptVariable::any_width, pmc("Pmc:AnoFiscal")), "S")},
      agr_pag_prm_act_{v.text(pmc("Pmc:AgrPagPrmAct"))},
      f_ini_pag_{v.date(pmc("Pmc:F_iniPag"))},
      agr_pag_prm_{v.text(pmc("Pmc:Agr_Pag_Prm"))},
      fch_ini_pag_{v.date(pmc("Pmc:Fch_Ini_Pag"))},
      half_year_payments_{v.is(pmc("Pmc:TpInfCnsl"), "P")},
      pagos_acu_{v.is(pmc("Pmc:PagosACU"), "S")},
      paga_int_{v.is(pmc("Pmc:Paga_Int"), "S")},
      porc_fijo_{v.is(pmc("Pmc:PorcFijo"), "S")},
      porc_int_{v.number(pmc("Pmc:Porc_int")) / 100},
      dia_int_{v.number(pmc("Pmc:DiaInt"))},
      agr_pag_int_{v.text(pmc("Pmc:AgrPagInt"))},
      f_ini_pag_int_{v.date(pmc("Pmc:F_iniPagInt"))} {}

/// The month's payments and the previous balance.
Movements Ledger::month_movements(const Case& c, double earlier) const {
    Movements m;
    // What an earlier settlement paid is among the month's pay too, and must not count twice.
    if (earlier <= 0)
        m.vlr_pag_act =
            c.e.drumo.o_salpro(c.e.emp, agr_pag_prm_act_, date_or(f_ini_pag_, c.f_consol.first_of_month()), c.f_consol);
    // At the start of a half-year under "Pmc:AnoFiscal" the earlier balance is not looked up, so
    // the appropriation does not take it off.
    if (!ano_fiscal_ || !starts_half_year(c.f_consol))
        m.vlr_sal_act_ant = previous_balance(c.e, c.e.run.concepto, c.f_consol);
    return m;
}

// Take 1000 shown, 900 previous, 50 paid, no earlier settlement, and a balance of 950 after
// payments. "G" gives 1000 - 900 + 50 = 150, "H" 50, "C" 100 and "T" 950 - 900 + 50 = 100. Where
// the balance is the value shown, "H" equals "C" and "T" equals "G".
double Ledger::appropriation(const Case& c, double shown, double vlr_cons, double earlier, const Movements& m) const {
    const double previous = m.vlr_sal_act_ant;
    switch (tp_apropiacion_) {
        case Appropriation::shown_and_paid:
        case Appropriation::shown_as_balance:
        case Appropriation::accumulating: return shown - previous + earlier + m.vlr_pag_act;
        case Appropriation::on_balance: return vlr_cons - previous + earlier;
        case Appropriation::on_shown: return shown - previous + earlier;
        case Appropriation::on_balance_and_paid: return vlr_cons - previous + earlier + m.vlr_pag_act;
        case Appropriation::on_balance_alone:
            c.e.trace(" Apropiacion$ ", vlr_cons - previous, " vlr_cons$ ", vlr_cons, " VlrSalActAnt$ ", previous);
            return vlr_cons - previous;
        case Appropriation::none: break;
    }
    return 0;
}

// A payment group given by the concept wins over the appropriation letter, and the half-year
// balance is consulted only when neither settles the figure.
double Ledger::accumulated_payments(const Case& c, double of_month) const {
    if (!agr_pag_prm_.empty())
        return c.e.drumo.o_salpro(c.e.emp, agr_pag_prm_, date_or(fch_ini_pag_, {c.f_consol.year(), 1, 1}), c.f_consol);
    if (tp_apropiacion_ == Appropriation::on_shown || tp_apropiacion_ == Appropriation::accumulating) return of_month;
    return half_year_payments_ ? half_year_balance(c.e, c.e.run.concepto, c.f_consol) : 0;
}

/// Under these letters a leaver's row keeps its days and its appropriation.
bool Ledger::leaver_keeps_accrual() const {
    // Both the closing of the movements and the days stored by book rest on this test, so the
    // row's appropriation and days are kept or dropped together.
    return retirados_ == Leavers::kept_for_the_year || retirados_ == Leavers::kept || retirados_ == Leavers::kept_days;
}

/// A leaver's movements, as the leaver letter closes them.
Movements Ledger::closed(const Case& c, Movements m) const {
    // This must come before the switch, where "S" overwrites the month's payments with the
    // previous balance. With 80 paid and 300 previous, the row ends with 80 accumulated and 300
    // paid.
    if (retirados_ == Leavers::kept_for_the_year || retirados_ == Leavers::kept) m.vlr_pag_acu = m.vlr_pag_act;
    // Cleared before the switch, so a settlement starts from zero, while "W" and "CW" set their
    // own figure afterwards.
    if (!leaver_keeps_accrual()) m.apropiacion = 0;

    switch (retirados_) {
        case Leavers::kept: m.vlr_pag_act = m.vlr_sal_act_ant; break;
        case Leavers::settled: return settlements_.close(c.e, m);
        case Leavers::settled_in_its_month: return settlements_.close_in_its_month(c.e, c.f_consol, pagos_acu_, m);
        case Leavers::accumulated:
            m.vlr_pag_act = m.vlr_pag_acu;
            // The appropriation covers what the previous balance did not: 320 paid against 300
            // gives 20, and 300 + 20 - 320 leaves the balance at 0.
            m.apropiacion = m.vlr_pag_act - m.vlr_sal_act_ant;
            break;
        case Leavers::paid_or_accumulated:
            if (m.vlr_pag_act <= 0) m.vlr_pag_act = m.vlr_pag_acu;
            m.apropiacion = m.vlr_pag_act - m.vlr_sal_act_ant;
            break;
        case Leavers::none:
        case Leavers::kept_for_the_year:
        case Leavers::kept_days: break;
    }
    return m;
}

double Ledger::interest_rate(double dias_prima, Date f_cierre) const {
    if (porc_fijo_) return legal::severance_interest.at(f_cierre);
    // 90 days accrued over 360 at 0.12 give a rate of 0.03. Without a number of days the rate is
    // 0, which avoids dividing by zero.
    return dia_int_ > 0 ? dias_prima / dia_int_ * porc_int_ : 0;
}

/// The interest paid. That accrued shows only in the trace.
double Ledger::intereses_prima(const Case& c, double vlr_cons, double dias_prima) const {
    if (!paga_int_ || porc_int_ <= 0 || dias_prima <= 0 || vlr_cons <= 0) return 0;
    const double accrued = vlr_cons * interest_rate(dias_prima, c.e.run.f_cierre);
    const double paid =
        c.e.drumo.o_salpro(c.e.emp, agr_pag_int_, date_or(f_ini_pag_int_, c.f_consol.first_of_month()), c.f_consol);
    c.e.trace(" Intereses RPT:Int_Con_Cau ", accrued, " RPT:Int_Con_Pag ", paid, " RPT:Int_Con_Act ", accrued - paid);
    return paid;
}

double Ledger::book(const Case& c, const Accrual& accrual) const {
    // The balance is worked from the value as the line shows it, in whole units.
    const double shown = Rounded<0>{accrual.value};
    // Needed before the movements are read: a positive amount here stops the month's payments from
    // being counted as well.
    const double earlier = settlements_.of_earlier_periods(c.e, c.f_consol);

    Movements m = month_movements(c, earlier);
    const bool balance_is_shown = dialect_.balance_is_shown || tp_apropiacion_ == Appropriation::shown_as_balance;
    const double vlr_cons = balance_is_shown ? shown : shown - m.vlr_pag_act;
    // A leaver's value is 0, so this reverses the previous balance: under "G", 300 previous and
    // 320 paid give 0 - 300 + 320 = 20.
    m.apropiacion = appropriation(c, shown, vlr_cons, earlier, m);
    if (apropia_posit_) m.apropiacion = std::max(m.apropiacion, 0.0);
    // Filled in before a leaver's row is closed, because "W" and "CW" take their payment from it.
    m.vlr_pag_acu = accumulated_payments(c, m.vlr_pag_act);

    const bool active = c.standing == Standing::active;
    const Movements movements = active ? m : closed(c, m);
    Ecs& row = c.e.ecs(c.e.run.concepto, c.e.run.f_cierre);
    movements.store_in(row);
    row.vlrsldact = active ? vlr_cons : 0;
    // These days follow the leaver letter, while dias_t_t below records the accrued days in either
    // case.
    row.prdsldact = (active || leaver_keeps_accrual()) ? accrual.dias_prima : 0;
    row.dias_t_t = accrual.dias_prima;
    row.diar_r = accrual.dia_aus;
    row.sal_pro = round_to(accrual.prom_mes);
    row.sal_bas = accrual.slr_bsc_mes;
    row.nrocontrato = c.e.emp.nrocontrato;
    trace_graba_ecs(c.e, row, row.prdsldact);

    // The stored balance is passed, which is 0 for a leaver, so a leaver's interest is 0 and the
    // payments are not read.
    return intereses_prima(c, row.vlrsldact, accrual.dias_prima);
}

}  // namespace vorta::other::seniority
