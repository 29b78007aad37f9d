#include "policies/other/seniority.h"

namespace vorta::other {

SeniorityLedger::SeniorityLedger(const ConceptVariables& v, Scheme scheme)
    : in_days_{scheme == Scheme::days},
      retirados_{v.code(cut_to(2, pmc("Pmc:Retirados")))},
      gate_{LeaverGate::Reach::none, v.is(pmc("Pmc:Jubilados"), "S"), " ATENCION Empleado Retirado "},
      settlements_{v},
      tp_apropiacion_{v.code(pmc("Pmc:TpApropiacion"))},
      apropia_posit_{v.is(pmc("Pmc:ApropiaPosit"), "S")},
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
      f_ini_pag_int_{v.date(pmc("Pmc:F_iniPagInt"))} {
    if (one_of(retirados_, {"P", "N"})) gate_.reach = LeaverGate::Reach::year;
    if (one_of(retirados_, {"S", "L", "W", "CW"}) || (in_days_ && retirados_ == "EP"))
        gate_.reach = LeaverGate::Reach::month;
}

double SeniorityLedger::appropriation(const Employee& e, double shown, double vlr_cons, double earlier,
                                      const Movements& m) const {
    const double previous = m.vlr_sal_act_ant;
    if (one_of(tp_apropiacion_, {"", "G", "I", "A"})) return shown - previous + earlier + m.vlr_pag_act;
    if (tp_apropiacion_ == "H") return vlr_cons - previous + earlier;
    if (tp_apropiacion_ == "C") return shown - previous + earlier;
    if (tp_apropiacion_ == "T") return vlr_cons - previous + earlier + m.vlr_pag_act;
    if (tp_apropiacion_ != "P" || !in_days_) return 0;
    e.trace(" Apropiacion$ ", vlr_cons - previous, " vlr_cons$ ", vlr_cons, " VlrSalActAnt$ ", previous);
    return vlr_cons - previous;
}

double SeniorityLedger::accumulated_payments(Employee& e, Date f_consol, double of_month) const {
    if (!agr_pag_prm_.empty())
        return e.drumo.o_salpro(e.emp, agr_pag_prm_, date_or(fch_ini_pag_, {f_consol.year(), 1, 1}), f_consol);
    if (one_of(tp_apropiacion_, {"C", "A"})) return of_month;
    return half_year_payments_ ? half_year_balance(e, e.run.concepto, f_consol) : 0;
}

/// Under these letters a leaver's row keeps its days and its appropriation.
bool SeniorityLedger::leaver_keeps_accrual() const {
    return one_of(retirados_, {"N", "S"}) || (in_days_ && retirados_ == "EP");
}

void SeniorityLedger::close_leaver(Employee& e, Date f_consol, Movements& m) const {
    if (one_of(retirados_, {"N", "S"})) m.vlr_pag_acu = m.vlr_pag_act;
    if (!leaver_keeps_accrual()) m.apropiacion = 0;

    if (retirados_ == "S") {
        m.vlr_pag_act = m.vlr_sal_act_ant;
    } else if (retirados_ == "L") {
        m = settlements_.close(e, m);
    } else if (retirados_ == "P") {
        m = settlements_.close_in_its_month(e, f_consol, pagos_acu_, m);
    } else if (one_of(retirados_, {"W", "CW"})) {
        if (retirados_ == "W" || m.vlr_pag_act <= 0) m.vlr_pag_act = m.vlr_pag_acu;
        m.apropiacion = m.vlr_pag_act - m.vlr_sal_act_ant;
    }
}

/// The interest paid. That accrued shows only in the trace.
double SeniorityLedger::intereses_prima(Employee& e, Date f_consol, double vlr_cons, double dias_prima) const {
    if (!paga_int_ || porc_int_ <= 0 || dias_prima <= 0 || vlr_cons <= 0) return 0;
    const double rate = porc_fijo_ ? 0.12 : dia_int_ > 0 ? dias_prima / dia_int_ * porc_int_ : 0;
    const double accrued = vlr_cons * rate;
    const double paid =
        e.drumo.o_salpro(e.emp, agr_pag_int_, date_or(f_ini_pag_int_, f_consol.first_of_month()), f_consol);
    e.trace(" Intereses RPT:Int_Con_Cau ", accrued, " RPT:Int_Con_Pag ", paid, " RPT:Int_Con_Act ", accrued - paid);
    return paid;
}

void SeniorityLedger::book(Employee& e, const SeniorityCase& who, SeniorityLine& line) const {
    const Date f_consol = who.f_consol;
    const double shown = line.vlr_sld_emp;
    const double earlier = settlements_.of_earlier_periods(e, f_consol);

    Movements m;
    // What an earlier settlement paid is among the month's pay too, and must not count twice.
    if (earlier <= 0)
        m.vlr_pag_act =
            e.drumo.o_salpro(e.emp, agr_pag_prm_act_, date_or(f_ini_pag_, f_consol.first_of_month()), f_consol);
    if (!ano_fiscal_ || !starts_half_year(f_consol)) m.vlr_sal_act_ant = previous_balance(e, e.run.concepto, f_consol);

    const double vlr_cons = in_days_ || tp_apropiacion_ == "I" ? shown : shown - m.vlr_pag_act;
    m.apropiacion = appropriation(e, shown, vlr_cons, earlier, m);
    if (apropia_posit_) m.apropiacion = std::max(m.apropiacion, 0.0);
    m.vlr_pag_acu = accumulated_payments(e, f_consol, m.vlr_pag_act);

    const bool active = who.standing == Standing::active;
    if (!active) close_leaver(e, f_consol, m);

    Ecs& row = e.ecs(e.run.concepto, e.run.f_cierre);
    m.store_in(row);
    row.vlrsldact = active ? vlr_cons : 0;
    row.prdsldact = active || leaver_keeps_accrual() ? line.dias_prima : 0;
    row.dias_t_t = line.dias_prima;
    row.diar_r = line.dia_aus;
    row.sal_pro = round_to(line.prom_mes);
    row.sal_bas = line.slr_bsc_mes;
    row.nrocontrato = e.emp.nrocontrato;
    trace_graba_ecs(e, row, row.prdsldact);

    line.int_con_pag = intereses_prima(e, f_consol, row.vlrsldact, line.dias_prima);
}

}  // namespace vorta::other
