#pragma once

// What a bonus concept says, read once per run: each letter becomes its meaning here, and the rules test only the
// meanings. SPRES looks only at the members above each "SPRGN only".

#include "frame/currency.h"
#include "policies/bonus/variables.h"
#include "policies/common/calendars.h"
#include "policies/common/routines.h"

namespace vorta::bonus {

/// A letter that some rules take in either case and others only as the capital. Stored concepts rely on both.
template <class Meaning>
struct Letter {
    Meaning meaning{};
    bool capital = false;  ///< Stored as the capital.

    bool is(Meaning m) const { return meaning == m; }
    bool is_capital(Meaning m) const { return meaning == m && capital; }
};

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

/// "Pmc:RevdiasCPR": how the payroll's month bounds the count.
enum class PeriodBound {
    none,
    consolidate_at_end,  ///< "A": consolidate at the end of the payroll's month.
    average_to_end,      ///< "P": only average up to it.
    never,               ///< "N": never look at the pay periods.
};

struct CalendarSettings {
    std::string tip_cld;       ///< Calendar of the bonus days: "C" commercial, "J" real; blank for the payroll's.
    std::string tip_cld_prom;  ///< Calendar of the average; blank for the same.
    Date f_fin_acu, ffin_acu;  ///< End of the pay that is averaged; the second wins.

    // SPRGN only.
    Letter<PeriodBound> revdias_cpr;
    std::string revdias_cpr_shown;  ///< As stored, for the trace.

    bool by_payroll_month() const {
        return revdias_cpr.is(PeriodBound::consolidate_at_end) || revdias_cpr.is(PeriodBound::average_to_end);
    }
};

/// "Pmc:Retirados", upper-cased: the leaver letters of the bonus, each kept beside its meaning. They are not SCEGN's.
/// Most close a leaver's balance at 0 and differ in what they appropriate; they also choose what a payment does to an
/// active employee's balance.
enum class Retirados {
    none,
    against_settlement_not_negative,  ///< "P": as "L", never negative, whatever the year of leaving.
    settled_in_year,                  ///< "N": as "S", for leavers of the year.
    settled_in_month,                 ///< "S": the final settlement is shown as paid.
    against_settlement,               ///< "L": what the final settlement paid beyond the balance is appropriated.
    against_accumulated,              ///< "W": what the accumulated payments hold beyond the balance is appropriated.
    against_month_or_accumulated,     ///< "CW": as "W", the month's payments first.
    cleared_to_leaving,               ///< "AR": as "A", whatever the year of leaving; the days run to the leaving.
    cleared_in_month,                 ///< "AS": as "A", for leavers of the month only.
    emptied,                          ///< "EP": balance 0, and an active employee's too once paid.
    unappropriated,                   ///< "LA": nothing is appropriated; a payment keeps an active one's balance.
    cleared_in_year,                  ///< "G": as "A", for leavers of the year.
    cleared,                          ///< "A": balance 0, except in the month of leaving under mode "M".
};

/// "Pmc:Respetadias", as stored: the days that a row keeps once the bonus has been paid.
enum class RespectDays { none, worked /* "C" */, accrued /* "S" */ };

/// "Pmc:RevPagoRet", as stored: a leaver who has not been paid yet.
enum class UnpaidLeaver {
    leaver,
    keeps_balance,  ///< "S": keeps the balance.
    as_active,      ///< "C": keeps it, as an active employee.
};

/// The system variable "Pmc:RevSalAnt": whose balance a leaver's consolidation zeroes.
enum class RevSalAnt {
    earlier_months,  ///< Any other letter: those who left in an earlier month.
    all,             ///< "S"
    this_month,      ///< "P": those who left in this month.
};

struct LeaverSettings {
    Retirados retirados = Retirados::none;  ///< They also choose what a payment does to an active employee.
    bool jubilados = false;                 ///< Pensioners are consolidated in the month of their pension.
    bool maneja_sust = false;  ///< Leaving within the month is an employer substitution: active up to that day.
    bool ctrol_ret = false;    ///< A later leaving is ignored.
    RespectDays respetadias = RespectDays::none;

    // SPRGN only.
    bool new_process = false;        ///< A leaver is consolidated if, and only if, paid in the month.
    bool consolidado_mes = false;    ///< Mode "M": leavers follow the month of payment, not that of leaving.
    Date fctrol_ret;                 ///< Whoever left before is left out; by default, before the month.
    bool has_agrup_cpt_pag = false;  ///< "Pmc:Agrup_Cpt_Pag" is set.
    std::string agrupa;              ///< The pay that shows that a leaver was settled in the month.
    bool cpt_sin_pago = false;       ///< An earlier period's leaver is consolidated, at 0, even if not paid.
    UnpaidLeaver rev_pago_ret = UnpaidLeaver::leaver;
    bool nctrol_ant = false;        ///< Someone re-hired after the date counts if settled in the month.
    bool valida_ret = false;        ///< A leaver's consolidated value is 0.
    bool mostrar_dias_ret = false;  ///< Leavers keep their days.
    RevSalAnt rev_sal_ant = RevSalAnt::earlier_months;

    /// The letters as read, which the trace rows show.
    struct {
        std::string retirados, respetadias, rev_pago_ret, rev_sal_ant;
    } shown;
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
    bool ctrol_facu = true;     ///< A short window shortens the average.
    bool respeta_antg = false;  ///< The half-year counts whole, whenever the employee was hired.
    bool minimum_on_bonus_days =
        false;                  ///< "Pmc:TpCtlDiasMinimos" "P"; otherwise the minimum is on the days of service.
    bool control_aus = false;   ///< Any absence forfeits the bonus.
    bool by_hours = false;      ///< "Pmc:caldiasT" "HT": days come from the hours worked.
    std::string agrup_hrs_ttl;  ///< Those hours.
    double div_hrs_ttl = 0;     ///< Hours of a day; by default the payroll type's.

    /// The letters as read, which the trace rows show.
    struct {
        std::string tp_ctl_dias_minimos, caldias_t;
    } shown;
};

/// "Pmc:TipoSalario", upper-cased: a bonus that is a fixed amount for the whole half-year.
enum class FixedSalary {
    none,
    basic_days,        ///< "SMA": days of the basic salary.
    minimum_salaries,  ///< "SML": minimum salaries.
    by_division,       ///< "FD": the amount of the employee's division.
};

/// "Pmc:CLaseSalario", upper-cased: what a day of the base is worth.
enum class DayOfBase {
    by_hours,    ///< The payroll type's hours of a day over those of a month.
    whole_base,  ///< "M": the whole base.
    thirtieth,   ///< "D": a day by the hours, and the base is 30 of them.
};

struct SalarySettings {
    Prs prs;
    double sal_fijo = 0;  ///< A fixed bonus for the whole half-year, instead of days of the average.
    double ila = 0;       ///< SPRES only: the average is multiplied by this many twelfths.

    // SPRGN only.
    FixedSalary tipo_salario = FixedSalary::none;
    DayOfBase clase_salario = DayOfBase::by_hours;
    CurrencyHandling mnj_moneda;
    std::string tipo_salario_shown;  ///< Upper-cased, for the trace.
};

struct PaymentSettings {
    std::string agr_pag_prm_act;  ///< The bonus paid in the month,
    Date f_ini_pag;               ///< or since this day.
    bool bsq_anticipos = false;   ///< Advances of earlier months count too.
    std::string agr_pag_prm;      ///< The bonus paid in the year,
    Date fch_ini_pag;             ///< from this day.
    std::string agr_cpt_retiro;   ///< The bonus paid in a final settlement.
    bool ver_emr = false;         ///< Settlements of earlier periods of employment count as payments.
    /// The month in which the bonus is paid, 1 to 12, if "Pmc:MesPago" holds it in two digits; otherwise 0.
    int mes_pago = 0;
    std::string mes_pago_shown;  ///< As stored, for the trace.

    // SPRGN only.
    bool busc_pagos_ano = false;  ///< The year's payments count even in the first month of a half-year.
    bool mnj_mes_pago = false;    ///< `mes_pago` is the run's month in January and July, and none in the others.
    bool liq_neg = false;         ///< An overpayment leaves a negative balance.

    bool paid_in(std::initializer_list<int> months) const { return among(mes_pago, months); }
};

/// "Pmc:TpApropiacion", upper-cased: the formula of the appropriation, and what it does to the balance and to the
/// accumulated payments. Operators know it by its letters, each kept beside its meaning; `unknown` is any letter not
/// listed, which appropriates nothing. Unless a letter says otherwise, the appropriation is the growth of the balance,
/// the earlier periods' settlements and the month's payments, and the accumulated payments are cleared, or under
/// "Pmc:TpInfCnsl" taken from the balance of the half-year before. Under blank, "G", "I" and "A" a payment in May or
/// November is reviewed first.
enum class Appropriation {
    net_of_year_payments,        ///< Blank: as "T"; SPRGN then nets the balance of the year's payments too, and keeps
                                 ///< the accumulated payments as found.
    year_payments_kept,          ///< "G": SPRGN keeps the accumulated payments as found; under the leaver letter "P" an
                                 ///< active employee's balance is the printed value net of the month's payments.
    accrued_value,               ///< "I": the balance is the accrued value, whatever the leaver letters said.
    month_payments_accumulated,  ///< "A": the accumulated payments are the month's.
    net_of_month_payments,       ///< "T": SPRGN nets the accrued value of the month's payments and advances, whatever
                                 ///< the leaver letters said.
    without_month_payments,      ///< "H": the month's payments are not appropriated.
    printed_value,               ///< "C": the printed value less the previous balance, and the earlier settlements; the
                                 ///< accumulated payments are the month's.
    growth_only,                 ///< "P": the growth of the balance alone.
    unknown,
};

/// "Pmc:AnoFiscal", upper-cased: when the balance starts again.
enum class FiscalYear {
    continuous,
    half_year,  ///< "S": each half-year.
    year,       ///< "A": in SPRGN, each year.
};

struct RowSettings {
    Appropriation tp_apropiacion = Appropriation::net_of_year_payments;
    bool apropia_posit = false;  ///< It is never negative.
    FiscalYear ano_fiscal = FiscalYear::continuous;
    bool tp_inf_cnsl = false;  ///< The accumulated payments are the balance that closed the last half-year.
    bool pagos_acu = false;    ///< Under letter "P": SPRGN keeps the accumulated payments, SPRES replaces them.

    // SPRGN only.
    bool whole_days = false;  ///< The row holds the days worked instead of the days of pay.
    bool redondeo = false;    ///< Balance and appropriation are rounded to hundreds.

    /// The letters, upper-cased, which the trace rows and the warning about an unknown formula show.
    struct {
        std::string tp_apropiacion, ano_fiscal;
    } shown;

    bool appropriates(std::initializer_list<Appropriation> types) const { return among(tp_apropiacion, types); }
};

struct InterestSettings {
    bool paga_int = false;
    double porc_int = 0;  ///< The rate for `dia_int` days.
    double dia_int = 0;
    bool porc_fijo = false;   ///< Twelve per cent, whatever the days and the rate.
    std::string agr_pag_int;  ///< The interest paid in the month,
    Date f_ini_pag_int;       ///< or since this day.
};

/// How the base of the bonus reaches pesos.
enum class Conversion {
    as_concept_says,  ///< SPRGN: as "Pmc:MnjMoneda" says, with the base traced before and after.
    always,           ///< SPRES: a salary in another currency is always converted, whatever "Pmc:MnjMoneda" says.
};

/// Where SPRGN and SPRES take a step that they share differently.
struct Dialect {
    double dias_pag_per_day = 1;  ///< "Pmc:Dias_Pag" holds hundredths of a day in SPRGN, whole days in SPRES.
    Declared ffin_acu;            ///< The variable in which their concepts hold the last day of the average.
    /// A leaving that "Pmc:CtrolRet" ignores, for it lies ahead of the consolidation date.
    bool (*leaves_later)(Date f_retiro, Date f_consol) = nullptr;
    std::string_view sin_salario;  ///< The error for a base not above 0, up to the employee's code.
    bool ila_twelfths = false;     ///< The base is "Pmc:ILA" twelfths of the average; SPRGN reads it and ignores it.
    Conversion conversion = Conversion::as_concept_says;
};

struct Settings {
    Dialect dialect;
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
