#pragma once

// What a bonus concept says. SPRES looks only at the members above each "SPRGN only".

#include "policies/common/routines.h"

namespace vorta::bonus {

/// Whether the concept applies to an employee, and from which hire date.
struct GateSettings {
    bool npag = false;            ///< The concept is not liquidated.
    bool emp_sena_ley50 = false;  ///< Seniority counts from a later Ley 50 date.

    // SPRGN only.
    bool no_origen = false;     ///< Like `npag`, but ahead of the leaver rules.
    bool rev_apr_ant = false;   ///< A concept that is not liquidated reverses last month's balance.
    bool no_pag31_ing = false;  ///< A hire on a 31st counts from the next day.
    UnionSections sections;
    std::string asociacion, cpt_ase;  ///< With both, only the members of that association earn the bonus.
};

struct CalendarSettings {
    std::string tip_cld;       ///< Calendar of the bonus days: "C" commercial, "J" real; blank for the payroll's.
    std::string tip_cld_prom;  ///< Calendar of the average; blank for the same.
    Date f_fin_acu, ffin_acu;  ///< End of the pay that is averaged; the second wins.

    // SPRGN only.
    /// "A": consolidate at the end of the payroll's month; "P": only average up to it; "N": never look at periods.
    std::string revdias_cpr;
};

struct LeaverSettings {
    std::string retirados;     ///< The leaver letters. They also choose what a payment does to an active employee.
    bool jubilados = false;    ///< Pensioners are consolidated in the month of their pension.
    bool maneja_sust = false;  ///< Leaving within the month is an employer substitution: active up to that day.
    bool ctrol_ret = false;    ///< A later leaving is ignored.
    std::string respetadias;   ///< Days stored once paid: "C" those worked, "S" those accrued, any other none.

    // SPRGN only.
    bool new_process = false;        ///< A leaver is consolidated if, and only if, paid in the month.
    bool consolidado_mes = false;    ///< Mode "M": leavers follow the month of payment, not that of leaving.
    Date fctrol_ret;                 ///< Whoever left before is left out; by default, before the month.
    bool has_agrup_cpt_pag = false;  ///< "Pmc:Agrup_Cpt_Pag" is set.
    std::string agrupa;              ///< The pay that shows that a leaver was settled in the month.
    bool cpt_sin_pago = false;       ///< An earlier period's leaver is consolidated, at 0, even if not paid.
    std::string rev_pago_ret;        ///< "S" or "C": a leaver not yet paid keeps the balance; "C" also as active.
    bool nctrol_ant = false;         ///< Someone re-hired after the date counts if settled in the month.
    bool valida_ret = false;         ///< A leaver's consolidated value is 0.
    bool mostrar_dias_ret = false;   ///< Leavers keep their days.
    std::string rev_sal_ant;  ///< System variable: "S" zeroes all leavers, "P" this month's, others earlier ones.
};

struct DaySettings {
    double dias_pag = 0;        ///< Days of pay that a whole half-year earns.
    int dias_semestre = 0;      ///< Days of a whole half-year.
    Date f_ul_pag;              ///< The last bonus was paid up to this day.
    Date f_ini_acu;             ///< Start of the pay that is averaged.
    bool no_febrero = false;    ///< February is not completed to 30 days.
    double dias_minimos = 0;    ///< Fewer days earn nothing.
    bool calcula_dias = false;  ///< The bonus days are those that the average was divided by.
    bool tip_au = false;        ///< Absences are counted.
    Date fi_au, ff_au;          ///< Their window.
    std::string agrup_cpt_au;   ///< Their types.
    bool aplica_au = false;     ///< They also shorten the average's divisor.

    // SPRGN only.
    double dias_pag_read = 0;  ///< `dias_pag` before it is divided by `div_dias`; the log shows all three.
    double div_dias = 1;
    bool ctrol_facu = true;           ///< A short window shortens the average.
    bool respeta_antg = false;        ///< The half-year counts whole, whenever the employee was hired.
    std::string tp_ctl_dias_minimos;  ///< "P": the minimum is on the bonus days; otherwise on the days of service.
    bool control_aus = false;         ///< Any absence forfeits the bonus.
    std::string caldias_t;            ///< "HT": days come from the hours worked.
    std::string agrup_hrs_ttl;        ///< Those hours.
    double div_hrs_ttl = 0;           ///< Hours of a day; by default the payroll type's.
};

struct SalarySettings {
    Prs prs;
    double sal_fijo = 0;  ///< A fixed bonus for the whole half-year, instead of days of the average.
    double ila = 0;       ///< SPRES only: the average is multiplied by this many twelfths.

    // SPRGN only.
    std::string tipo_salario;   ///< A fixed bonus: "SMA" days of basic, "SML" minimum salaries, "FD" by division.
    std::string clase_salario;  ///< "M": a day is worth the whole base; "D": the base is 30 days.
    std::string mnj_moneda;
};

struct PaymentSettings {
    std::string agr_pag_prm_act;  ///< The bonus paid in the month,
    Date f_ini_pag;               ///< or since this day.
    bool bsq_anticipos = false;   ///< Advances of earlier months count too.
    std::string agr_pag_prm;      ///< The bonus paid in the year,
    Date fch_ini_pag;             ///< from this day.
    std::string agr_cpt_retiro;   ///< The bonus paid in a final settlement.
    bool ver_emr = false;         ///< Settlements of earlier periods of employment count as payments.
    std::string mes_pago;         ///< The month in which the bonus is paid.

    // SPRGN only.
    bool busc_pagos_ano = false;  ///< The year's payments count even in the first month of a half-year.
    bool mnj_mes_pago = false;    ///< `mes_pago` is the run's month in January and July, and blank in the others.
    bool liq_neg = false;         ///< An overpayment leaves a negative balance.
};

struct RowSettings {
    std::string tp_apropiacion;  ///< The formula of the appropriation.
    bool apropia_posit = false;  ///< It is never negative.
    std::string ano_fiscal;      ///< The balance starts again each half-year ("S") or, in SPRGN, each year ("A").
    bool tp_inf_cnsl = false;    ///< The accumulated payments are the balance that closed the last half-year.
    bool pagos_acu = false;      ///< Under letter "P": SPRGN keeps the accumulated payments, SPRES replaces them.

    // SPRGN only.
    bool whole_days = false;  ///< The row holds the days worked instead of the days of pay.
    bool redondeo = false;    ///< Balance and appropriation are rounded to hundreds.
};

struct InterestSettings {
    bool paga_int = false;
    double porc_int = 0;  ///< The rate for `dia_int` days.
    double dia_int = 0;
    bool porc_fijo = false;   ///< Twelve per cent, whatever the days and the rate.
    std::string agr_pag_int;  ///< The interest paid in the month,
    Date f_ini_pag_int;       ///< or since this day.
};

struct Settings {
    GateSettings gates;
    CalendarSettings calendar;
    LeaverSettings leavers;
    DaySettings days;
    SalarySettings salary;
    PaymentSettings payments;
    RowSettings row;
    InterestSettings interest;
};

/// It creates a system variable, so call it before the transaction.
Settings sprgn_settings(PolicyRun& run);
Settings spres_settings(const ConceptVariables& v);

inline bool opens_half_year(Date date) { return date.month() == 1 || date.month() == 7; }

}  // namespace vorta::bonus
