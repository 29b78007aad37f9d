#pragma once

// The seniority bonus. SPRAN and SPRV1 are one rule; where they differ, their `Dialect` says how.

#include "policies/other/admission.h"
#include "policies/other/line.h"
#include "policies/other/movements.h"
#include "policies/other/pay.h"
#include "runtime/legal.h"

namespace vorta::other::seniority {

enum class Scheme {
    percentage,  ///< SPRAN: a percentage of the average salary, accruing towards the next step of several years.
    days,        ///< SPRV1: days of average salary, accruing towards the next anniversary.
};

/// How SPRAN and SPRV1 differ where they share a step.
struct Dialect {
    Scheme scheme;
    bool classes_by_hire_date;  ///< "Pmc:FechaLim1" and "Pmc:FechaLim2" choose the class, or none.
    int average_days;           ///< The average's window when the concept gives none.
    bool ep_takes_leavers;      ///< "Pmc:Retirados" "EP" takes this month's leavers, who keep their days.
    bool p_appropriates;        ///< "Pmc:TpApropiacion" "P" appropriates the balance less the previous one.
    /// The balance is the value shown whatever the appropriation; otherwise, except under "I", the month's payments
    /// come off it.
    bool balance_is_shown;
    std::string_view days_label;     ///< Starts the trace rows of the days accrued.
    std::string_view average_label;  ///< Names the average in the row of a salary in another currency.
    std::string_view title, reference;
    std::string_view pay_caption, pay_text_caption;  ///< Of the column of the percentage, or of the days to pay.
};

inline constexpr Dialect spran_dialect{
    .scheme = Scheme::percentage,
    .classes_by_hire_date = false,
    .average_days = legal::commercial_year.only(),
    .ep_takes_leavers = false,
    .p_appropriates = false,
    .balance_is_shown = false,
    .days_label = " Dias Proporcionales ",
    .average_label = " SALARIO PROMEDIO ",
    .title = "Consolidacion Prima de Antiguedad",
    .reference = "Ref - SPRAN",
    .pay_caption = "% a pagar",
    .pay_text_caption = " % a Pagar",
};

inline constexpr Dialect sprv1_dialect{
    .scheme = Scheme::days,
    .classes_by_hire_date = true,
    .average_days = 180,
    .ep_takes_leavers = true,
    .p_appropriates = true,
    .balance_is_shown = true,
    .days_label = " Dias de Prima ",
    .average_label = " Loc:PromMes ",
    .title = "Consolidacion Prima de Vacaciones",
    .reference = "Ref - SPRV1",
    .pay_caption = "Pagar",
    .pay_text_caption = " Dias a Pagar",
};

/// How the bonus accrues.
struct Settings {
    Settings(PolicyRun& run, const ConceptVariables& v, const Dialect& dialect);

    bool in_days() const { return dialect.scheme == Scheme::days; }

    const Dialect& dialect;
    bool npag;                 ///< Nobody is consolidated.
    std::string tip_cld;       ///< Blank takes the payroll's calendar.
    std::string tip_cld_prom;  ///< The average's; blank takes the former.
    Prs prs;
    AbsenceSettings absences;
    Date f_ul_pag;            ///< The last payment, if given.
    double dias_semestre;     ///< Days of a year of seniority, if given.
    double dias_minimos;      ///< Least service.
    double div_dias;          ///< Divides the table's value.
    int divisor;              ///< Years of a step.
    bool completes_february;  ///< To 30 days.
    bool calcula_dias;        ///< "Prs:CalculaDias" "S": the days accrued are those of the average.
    StoredNumber sal_min_lega;

    /// The letters as the trace rows show them.
    struct {
        std::string npag, calcula_dias;
    } shown;
};

/// One employee's case under the policy: set up and gated by the policy's rule, and only read from then on.
struct Case {
    Employee& e;
    const Settings& pmc;
    std::string clase_antg;
    Calendar tip_cld;          ///< The calendar in force.
    std::string tip_cld_prom;  ///< The average's letter in force, as stored.
    Date f_consol;             ///< The calculation date.
    Standing standing;
    const Tnm& tnm;
};

/// The seniority that the bonus accrues towards, and what the table gives for it.
struct Step {
    double period = 0;    ///< Days in which the whole bonus accrues.
    double tiempo = 0;    ///< The seniority, in years.
    double dias_pag = 0;  ///< The table's percentage or days for it.
};

/// What an employee has accrued since the last payment.
struct Accrual {
    Step step;
    Date f_ul_pag;
    double dia_aus = 0;
    double slr_bsc_mes = 0, prom_mes = 0;  ///< Basic and average monthly salary.
    double dias_prima = 0;                 ///< Days accrued since the last payment, less absences.
    double dias_cons = 0;                  ///< The percentage, or the days earned so far.
    double value = 0;                      ///< 0 for a leaver.
};

/// Nothing for an employee who is not consolidated.
std::optional<Accrual> accrue_seniority_bonus(const Case& c);

struct SeniorityLine : EmployeeLine {
    double slr_bsc_mes = 0, prom_mes = 0;
    double tiempo = 0;    ///< The seniority, in years, towards which the bonus accrues.
    double dias_pag = 0;  ///< The table's percentage or days for it.
    double period = 0;
    Date f_ul_pag;
    double dia_aus = 0;
    double dias_prima = 0;
    double dias_cons = 0;
    Rounded<0> vlr_sld_emp;
    double int_con_pag = 0;  ///< Interest paid in the month.
};

/// "Pmc:Retirados", two letters: which leavers are consolidated, and how their row is closed.
enum class Leavers {
    none,                  ///< Any other letters.
    settled_in_its_month,  ///< "P": those of the year; a settlement counts only in its own month.
    kept_for_the_year,     ///< "N": those of the year keep their days and appropriation; the month's pay accumulates.
    kept,                  ///< "S": this month's, likewise; the previous balance is paid.
    settled,               ///< "L": this month's; their settlement pays the balance.
    accumulated,           ///< "W": this month's; the accumulated payments pay it.
    paid_or_accumulated,   ///< "CW": this month's; the month's payments, or failing them the accumulated ones.
    kept_days,             ///< "EP": this month's keep their days and appropriation.
};

/// "Pmc:TpApropiacion": what the month appropriates, besides the settlements of earlier periods of employment.
enum class Appropriation {
    none,                 ///< Any other letter.
    shown_and_paid,       ///< Blank or "G": the value shown less the previous balance, and the month's payments.
    shown_as_balance,     ///< "I": the same; the balance is the value shown.
    accumulating,         ///< "A": the same; the month's payments are the accumulated ones.
    on_balance,           ///< "H": the balance less the previous one.
    on_shown,             ///< "C": the value shown less the previous balance; the month's payments accumulate.
    on_balance_and_paid,  ///< "T": the balance less the previous one, and the month's payments.
    on_balance_alone,     ///< "P": the balance less the previous one, without earlier settlements.
};

/// How the bonus is paid and booked.
class Ledger {
public:
    Ledger(const ConceptVariables& v, const Dialect& dialect);

    const LeaverGate& gate() const { return gate_; }
    /// Writes the employee's row, and answers with the interest paid in the month.
    double book(const Case& c, const Accrual& accrual) const;

private:
    Movements month_movements(const Case& c, double earlier) const;
    double appropriation(const Case& c, double shown, double vlr_cons, double earlier, const Movements& m) const;
    double accumulated_payments(const Case& c, double of_month) const;
    Movements closed(const Case& c, Movements m) const;
    double interest_rate(double dias_prima, Date f_cierre) const;
    double intereses_prima(const Case& c, double vlr_cons, double dias_prima) const;
    bool leaver_keeps_accrual() const;

    const Dialect& dialect_;
    Leavers retirados_;
    LeaverGate gate_;
    Settlements settlements_;
    Appropriation tp_apropiacion_;
    bool apropia_posit_;           ///< The appropriation is never negative.
    bool ano_fiscal_;              ///< The previous balance restarts in January and July.
    std::string agr_pag_prm_act_;  ///< Payments of the month,
    Date f_ini_pag_;               ///< and their first day if it is not the month's.
    std::string agr_pag_prm_;      ///< Payments of the year,
    Date fch_ini_pag_;             ///< and their first day if it is not the year's.
    bool half_year_payments_;      ///< "Pmc:TpInfCnsl" is "P".
    bool pagos_acu_;               ///< Under "P", a leaver keeps the accumulated payments.
    bool paga_int_, porc_fijo_;    ///< The bonus earns interest; at the legal rate on severance.
    double porc_int_, dia_int_;    ///< The rate, and the days in which it is earned.
    std::string agr_pag_int_;      ///< Interest payments,
    Date f_ini_pag_int_;           ///< and their first day if it is not the month's.
};

}  // namespace vorta::other::seniority
