#pragma once

// What a concept says to SCEGN, read once per run into meanings. Letters that are matched whatever their case are
// upper-cased first; the few flags that are compared exactly are case-sensitive on purpose, since stored settings
// rely on it. Where a trace row shows a letter as it was read, the letter is kept beside its meaning, for that row
// only.

#include "frame/currency.h"
#include "policies/common/calendars.h"
#include "policies/common/routines.h"
#include "policies/common/variables.h"
#include "runtime/text.h"

namespace vorta::severance {

/// The system variables.
struct SystemOptions {
    explicit SystemOptions(Catalog& catalog);

    std::string carga_acu;      ///< "liq:CargaAcu" as read, for the trace rows.
    bool rel_sind;              ///< The listing shows the union relation.
    std::string rev_sal_ant;    ///< "Pmc:RevSalAnt" as read, for the trace rows.
    bool rev_emsp;              ///< "S": those who later pass to their present division are left out.
    int limite_retiro;          ///< Days after leaving during which an employee is still consolidated.
    std::string rev_liq_aplaz;  ///< "S": postponed and repeated settlements are looked at.

    /// "liq:CargaAcu" is "S": pay is loaded per employee, which here only moves its start.
    bool loads_pay() const { return carga_acu == "S"; }
    /// "Pmc:RevSalAnt" is "S" or "P": even someone hired this month may have a previous balance.
    bool previous_balance_of_hires() const { return one_of(rev_sal_ant, {"S", "P"}); }
};

/// "Pmc:LiqFechaFinMes": what runs to the end of the employee's pay period of the month.
enum class ToPeriodEnd {
    nothing,
    everything,  ///< "S"
    average,     ///< "P"
    payments,    ///< "M"
};

/// Who is consolidated, and between which dates.
struct GateSettings {
    explicit GateSettings(const ConceptVariables& v);

    UnionSections sections;
    std::string emv_seccion2;  ///< Already part of `sections`.
    bool emp_sena_ley50;       ///< Seniority counts from a later Ley 50 date.
    bool sal_int;              ///< Integral salaries are consolidated too.
    bool npag;                 ///< Only those who changed regime this month are.
    bool condition_fails;      ///< "Pmc:Origen" is set and "Pmc:Condicion" is not: nobody is.
    ToPeriodEnd to_period_end;
    std::string liq_fecha_fin_mes;  ///< Its letters as read, for the trace rows.
    std::string tip_cld;            ///< Calendar of the average; blank, the payroll's.
    std::string tip_cld_ces;        ///< Calendar of the severance, if another.
    Date f_fin_acu, fini_acu;       ///< Fixed end and start of the accumulated pay.
    std::string mnj_fechas_inf;     ///< As read, for the trace rows.
    Date f_ult_cons;                ///< Takes the place of the last annual consolidation.
    bool tipo_pag_pr;               ///< The average ends with the payroll's last period of the month.
    std::string tip_carga_acu;      ///< "Liq:TipCargaAcu" as read, for the trace rows.

    /// "Pmc:MnjFechasInf" is "ANUAL": a start of 99 is 1 January.
    bool from_january() const { return mnj_fechas_inf == "ANUAL"; }
    /// "Liq:TipCargaAcu" is "A": accumulated pay starts at the hire date.
    bool since_hiring() const { return tip_carga_acu == "A"; }
};

/// "Pmc:Retirados": which leavers are consolidated, and how their rows are closed. Operators know it by its letters,
/// each kept beside its meaning; `none` is blank or any letter not listed, which consolidates no leaver. Outside an
/// annual run, leavers "of the month" are those who left in the run's month, and leavers "of the year" in its year.
enum class Retirados {
    none,
    previous_balance_paid,    ///< "S": of the month, by any leaving date; the previous balance is shown as paid.
    closed_as_paid,           ///< "L": of the year, by any leaving date; the row closes at 0 against what was paid.
    closed_not_negative,      ///< "P": as "L", but by date, and the appropriation is never negative.
    appropriated_to_leaving,  ///< "E": of the month, by date; the usual appropriation, the days counted to leaving.
    appropriated_in_year,     ///< "N": as "E", of the year.
    paid_keeping_balance,     ///< "G": as "L", but by date, and the balance is kept.
    closed_when_paid,         ///< "A": as "L", but by date; the month's payments decide whether one counts as left.
    paid_in_month,            ///< "M": as "P"; a leaver of an earlier month only in a month that pays them.
    appropriated_at_zero,     ///< "EP": as "N", the balance 0.
};

/// Under these letters a leaving counts only once its date is reached ("by date"); under the others any leaving
/// date does.
inline bool leaving_by_date(Retirados letter) {
    using enum Retirados;
    return among(letter, {closed_not_negative, appropriated_to_leaving, appropriated_in_year, paid_keeping_balance,
                          closed_when_paid, paid_in_month, appropriated_at_zero});
}

/// "Pmc:NctrolAnt": someone hired after the date.
enum class LateHire {
    left_out,
    payments_only,  ///< "S": their payments are written.
    rehired,        ///< "E": consolidated when an earlier period of employment was settled in the month.
};

/// "Pmc:RevPagoRet": a leaver paid nothing in the month.
enum class UnpaidLeaver {
    as_leaver,
    keeps_balance,  ///< "S"
    as_active,      ///< "C": also counted as active for the run.
};

struct LeaverSettings {
    explicit LeaverSettings(const ConceptVariables& v);

    bool new_process;             ///< A leaver is consolidated when they have income in the month.
    Retirados retirados;          ///< Which leavers are consolidated, and how.
    std::string retirados_shown;  ///< Its letters as read, for the trace rows.
    Date fctrol_ret;              ///< Leavers before it are not, and later ones only with a payment.
    LateHire nctrol_ant;
    bool ctrol_ret;         ///< Someone who leaves after the date counts as active.
    bool maneja_sust;       ///< Someone who leaves within the month counts as active up to that day.
    bool no_pag31_ing;      ///< Someone hired on a 31st starts the next day.
    bool mostrar_dias_ret;  ///< A leaver's row keeps its days.
    bool grabar_ret;        ///< A leaver's annual `CES` row keeps its amounts.
    UnpaidLeaver rev_pago_ret;
    std::string rev_pago_ret_shown;                ///< Its letters as read, for the trace rows.
    std::string agrup_ing_prest, agrup_ing_horas;  ///< Income in value and in hours, for `new_process`.
    std::string agrup_cpt_pag, agrup_cpt_pliq;     ///< What shows that a leaver was paid; the second comes first.
    bool pagos_mes;  ///< That is sought in the whole month, whatever the employee's dates.
};

/// "Pmc:ConsolidadoAnt": how last year's paid row enters this year's figures. Operators know it by its letters, each
/// kept beside its meaning. Last year's row is the one of the last annual consolidation; the payment window ends at
/// the last date whose payments the run takes.
enum class ConsolidadoAnt {
    last_year_unpaid,          ///< Blank: under Ley 50 last year's row counts with nothing paid; rows past the payment
                               ///< window are left out.
    carried_in_january,        ///< "P": as blank; in January a Ley 50 employee's last year's severance and interest
                               ///< are carried as the previous regime's.
    last_year_not_carried,     ///< "X": as blank, but last year's severance is not carried, and rows past the payment
                               ///< window count.
    interest_paid_kept,        ///< "S": as blank, but under Ley 50 last year's row keeps its interest paid.
    last_year_paid_this_year,  ///< "E": as "S"; last year's row is paid this year, its interest paid is the previous
                               ///< interest, a Ley 50 employee's severance is carried, and rows past the window count.
    interest_paid_after_last,  ///< "SI": as "S"; a partial row's interest paid counts only after last year's row,
                               ///< whose interest paid is the previous interest, and rows past the window count.
    last_year_interest_counted,  ///< "A": as "S"; last year's interest counts as paid, its interest paid is taken off
                                 ///< this year's, interest paid on earlier rows does not count, and rows past the
                                 ///< window count.
    old_regime,                  ///< "C": every row counts, even at 0; under Ley 50 last year's row is left out, and
                                 ///< under the old regime the interest paid up to it.
    other,                       ///< Any other letter: under Ley 50 last year's row is left out; rows past the window
                                 ///< count.
};

struct HistorySettings {
    explicit HistorySettings(const ConceptVariables& v);

    ConsolidadoAnt consolidado_ant;
    std::string consolidado_ant_shown;  ///< Its letters as read, for the trace rows.
    bool ley50;                         ///< Everybody is under Ley 50.
    bool rev_ano_ant, rev_ano_l50;      ///< Rows before the hire date, or the Ley 50 date, count within that year.
    bool cons_reg_ant;                  ///< Last year's figure of the old regime is net of its payment.
    bool sum_ces_acu;                   ///< A rewritten row adds to what it held.
    bool int_pag;                       ///< The row's interest paid is what was paid, not what has accrued.
};

/// "Pmc:MnjDiaSalpro": where the window of the average starts.
enum class AverageStart {
    given_days,                    ///< Any other letter: the window lasts "Pmc:DiaSlrPrm" days.
    after_last_annual,             ///< "U"
    at_fini_acu,                   ///< "F"
    after_last_annual_to_leaving,  ///< "R": and a leaver's ends at the end of the consolidation.
};

/// Which absences a count takes off: "Pmc:APlicaAu" says so with "A" and "T", "Pmc:ApliAUInt" with "A" and "S".
enum class AbsencesOff { none, of_the_year, all };

/// "Pmc:ClaseSal": what the average salary is an average of.
enum class SalaryClass {
    month,  ///< Blank or "M".
    hour,   ///< "H"
    day,    ///< "D"
    unknown,
};

struct SalarySettings {
    explicit SalarySettings(const ConceptVariables& v);

    Prs prs;
    SalaryClass clase_sal;  ///< Of `prs.clasesal`.
    AverageStart mnj_dia_salpro;
    std::string mnj_dia_salpro_shown;  ///< Its letter as read, for the trace rows.
    std::string sum_feb;               ///< "Pmc:SumFeb" as read, for the trace rows.
    bool clase_salario_d;              ///< The month is 30 daily averages.
    CurrencyHandling mnj_moneda;

    std::string tip_au;  ///< "Pmc:TipAu" as read, for the trace rows.
    std::string agrup_cpt_au;
    AbsencesOff aplica_au;        ///< Those that lower the average's divisor.
    std::string aplica_au_shown;  ///< Its letter as read, for the trace rows.
    Date fi_au, ff_au;            ///< Fixed window of all absences.
    Date fi_au_ano;               ///< Fixed start of the year's.

    // These only reach trace rows: the average does not apply them.
    double dias_bsv, ext_dias, ext_div;
    std::string diasbsv_iprm;  ///< "Pmc:DiasbsvIPrm" as read, which the trace rows show.

    /// "Pmc:SumFeb" is not "N": February is made up to 30 days in the window.
    bool completes_february() const { return sum_feb != "N"; }
    /// "Pmc:TipAu" is not blank.
    bool counts_absences() const { return !tip_au.empty(); }
    /// "Pmc:DiasbsvIPrm" is "S": the average's days are traced again once the absences are known.
    bool traces_new_days() const { return diasbsv_iprm == "S"; }
};

/// "Pmc:caldiasT": what the days worked are, besides the calendar's count.
enum class DaysWorked {
    by_calendar,
    by_hours,    ///< "HT": the hours of "Pmc:AgrupHrsTTL" over "Pmc:DivHrsTTL".
    as_average,  ///< "IS": the days of the average's window.
};

struct AccrualSettings {
    explicit AccrualSettings(const ConceptVariables& v);

    double dias_pag;             ///< Days of pay per year of service; a month's when not above 0.
    int n_var_cons, n_var_trab;  ///< Employee variables that replace them.
    double dia_ces;              ///< Days of a year of service.
    double dia_ctl_trb;          ///< Most days that Ley 50 counts.
    bool dia_lab_ig_acu;         ///< Ley 50 counts the average's window.
    DaysWorked caldias_t;
    std::string caldias_t_shown;  ///< Its letters as read, for the trace rows.
    std::string agrup_hrs_ttl;    ///< Those hours.
    double div_hrs_ttl;           ///< Hours per day for them.
    bool calcula_dias;            ///< Both day counts are the average's divisor.
    double porc_doce;             ///< The basic salary divided by this is added.
    bool consol_neg;              ///< A negative balance stays negative.
};

struct InterestSettings {
    InterestSettings(const ConceptVariables& v, Date f_cierre);

    double porc_int;          ///< Yearly rate.
    bool porc_fijo;           ///< The whole rate is due however few the days.
    double dia_int;           ///< Days of the interest year.
    double dia_ctl_int;       ///< Most days that bear interest.
    std::string tip_cld_int;  ///< Calendar, if not the severance's.
    AbsencesOff apli_au_int;
    std::string apli_au_int_shown;  ///< Its letter as read, for the trace rows.
    bool int_total;  ///< After a payment before `f_int_total`, all that accrued in the period bears interest.
    Date f_int_total;
    bool rev_int_comp;  ///< It always does.
};

/// "Pmc:TpInfCnsl": what the column of accumulated payments shows.
enum class PaidShown {
    year_less_month,       ///< Any other letter: the year's payments but the month's.
    month_else_last_year,  ///< "P": the month's, when they are all or part of the year's; else last year's row.
    year,                  ///< "E"
    all_paid,              ///< "T": severance paid in all.
};

struct PaymentSettings {
    explicit PaymentSettings(const ConceptVariables& v);

    bool bus_ces_acu, bus_int_ces_acu;           ///< Payments are sought in pay and settlements, not only in `CES`.
    std::string agrup_cpt_ces, agrup_cpt_int;    ///< Severance and interest paid.
    std::string agrup_cpt_cesp, agrup_cpt_intp;  ///< Those paid in the month.
    bool resta_pag_acu;                          ///< The period's payments are taken off the balance.
    std::string pignorar;                        ///< "Pmc:Pignorar" as read, which the trace rows show.
    bool val_reliq;                              ///< A settlement counts no more than what the month paid.
    PaidShown tp_inf_cnsl;
    std::string tp_inf_cnsl_shown;  ///< Its letters as read, for the trace rows.
    bool pag_pag_par_lqe;           ///< A settlement adds to that column.
    bool sal_ant_amo;               ///< The previous balance is that of the last annual consolidation.
    bool apropia_posit;             ///< The appropriation is never negative.
    std::string redondeo;           ///< "Pmc:Redondeo" as read, which the trace rows show.
    bool dias_int;                  ///< The interest row's days are days, not the rate.

    /// "Pmc:Pignorar" is set: in December the `CES` row is written after the appropriation, net of the payments.
    bool written_net_in_december() const { return !pignorar.empty(); }
    /// It is "S": in December the period's payments are also taken off the balance.
    bool deducts_in_december() const { return pignorar == "S"; }
    /// "Pmc:Redondeo" is "T": amounts are rounded to hundreds.
    bool hundreds() const { return redondeo == "T"; }
};

/// "Pmc:ConsolidadoMes": how a row's payments are found and shown, and which leavers it takes. Operators know it by its
/// letters, each kept beside its meaning; `other` is blank or any letter not listed, under which the final settlement
/// takes the place of what the history holds and "Pmc:Retirados" alone chooses the leavers.
enum class ConsolidadoMes {
    other,
    settlement_added,    ///< "S": a leaver only in the month of leaving, unless "Pmc:FctrolRet" is set; the final
                         ///< settlement adds to what the year paid.
    leaving_month_only,  ///< "C": a leaver only in the month of leaving; the payments are found as under a blank.
    leaving_month,       ///< "I": leavers as under "S"; the payments are found as under a blank.
    by_accumulated_pay,  ///< "A": the payments are those that the accumulated pay holds.
    month_by_month,      ///< "M": month by month; a leaver of an earlier month only in a month that pays them.
};

/// "Pmc:TpApropiacion": what the appropriation adds to the growth of the balance.
enum class Appropriation {
    earlier_settlements,     ///< Blank or any other letter: only what settlements of earlier employments paid.
    payments,                ///< "G": and the period's payments.
    month_and_settlement,    ///< "X": and the month's payments with the final settlement's.
    payments_of_old_regime,  ///< "R": and the period's payments; an old regime leaver starts from last year's row.
    year_payments,           ///< "A": and, under Ley 50, those of the year.
    accumulated_pay,         ///< "I": and those found in the accumulated pay, which are also the row's.
    growth,                  ///< "P": nothing more.
    whole_balance,           ///< "C": the whole balance, without the previous one.
};

/// What the severance concept and the interest concept each say of their own `ECS` row.
struct RowSettings {
    RowSettings(std::string concepto, const ConceptVariables& v, const std::string& inherited_mode = {});

    /// January starts from no previous balance. A row qualified "RL" sets it for one labour relation.
    bool ano_fiscal(const Emp& emp) const;

    std::string concepto;
    std::string consolidado_mes_shown;  ///< "Pmc:ConsolidadoMes" as read, or as inherited: the trace rows show it.
    ConsolidadoMes consolidado_mes;
    Appropriation tp_apropiacion;
    std::string agr_cpt_retiro;  ///< Its lines in a final settlement.
    bool ver_emr;                ///< Settlements of earlier periods of employment count.
    bool solo_pag_mes;           ///< Interest only: the row's payments are just the month's.

    bool monthly() const { return consolidado_mes == ConsolidadoMes::month_by_month; }

private:
    ConceptVariables variables_;
};

struct Settings {
    explicit Settings(PolicyRun& run);

    SystemOptions system;
    bool debug_all;  ///< Timing rows.
    GateSettings gates;
    LeaverSettings leavers;
    HistorySettings history;
    SalarySettings salary;
    AccrualSettings accrual;
    InterestSettings interest;
    PaymentSettings payments;
    RowSettings severance_row, interest_row;
};

}  // namespace vorta::severance
