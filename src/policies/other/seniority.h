#pragma once

// The seniority bonus. SPRAN and SPRV1 are one rule; each place where they differ asks for the `Scheme`.

#include "policies/other/admission.h"
#include "policies/other/line.h"
#include "policies/other/movements.h"
#include "policies/other/pay.h"

namespace vorta::other {

enum class Scheme {
    percentage,  ///< SPRAN: a percentage of the average salary, accruing towards the next step of several years.
    days,        ///< SPRV1: days of average salary, accruing towards the next anniversary.
};

/// How the bonus accrues.
struct SenioritySettings {
    SenioritySettings(PolicyRun& run, const ConceptVariables& v, Scheme which);

    bool in_days() const { return scheme == Scheme::days; }

    Scheme scheme;
    std::string npag;          ///< "S": nobody is consolidated.
    std::string tip_cld;       ///< Blank takes the payroll's calendar.
    std::string tip_cld_prom;  ///< The average's; blank takes the former.
    Prs prs;
    AbsenceSettings absences;
    Date f_ul_pag;             ///< The last payment, if given.
    double dias_semestre;      ///< Days of a year of seniority, if given.
    double dias_minimos;       ///< Least service.
    double div_dias;           ///< Divides the table's value.
    int divisor;               ///< Years of a step.
    bool completes_february;   ///< To 30 days.
    std::string calcula_dias;  ///< "S": the days accrued are those of the average.
    double sal_min_lega;
};

/// What is known of an employee who has been admitted.
struct SeniorityCase {
    std::string clase_antg;
    std::string tip_cld, tip_cld_prom;
    Date f_consol;  ///< The calculation date.
    Standing standing = Standing::active;
    const Tnm* tnm = nullptr;

    bool commercial() const { return same(tip_cld, "C"); }
};

struct SeniorityLine : EmployeeLine {
    double slr_bsc_mes = 0, prom_mes = 0;  ///< Basic and average monthly salary.
    double tiempo = 0;                     ///< The seniority, in years, towards which the bonus accrues.
    double dias_pag = 0;                   ///< The table's percentage or days for it.
    double period = 0;                     ///< Days in which the whole bonus accrues.
    Date f_ul_pag;
    double dia_aus = 0;
    double dias_prima = 0;  ///< Days accrued since the last payment, less absences.
    double dias_cons = 0;   ///< The percentage, or the days earned so far.
    Rounded<0> vlr_sld_emp;
    double int_con_pag = 0;  ///< Interest paid in the month.
};

/// Nothing for an employee who is not consolidated.
std::optional<SeniorityLine> accrue_seniority_bonus(Employee& e, const SenioritySettings& pmc,
                                                    const SeniorityCase& who);

/// How the bonus is paid and booked.
class SeniorityLedger {
public:
    SeniorityLedger(const ConceptVariables& v, Scheme scheme);

    const LeaverGate& gate() const { return gate_; }
    /// Writes the employee's row, and fills in the line's interest.
    void book(Employee& e, const SeniorityCase& who, SeniorityLine& line) const;

private:
    double appropriation(const Employee& e, double shown, double vlr_cons, double earlier, const Movements& m) const;
    double accumulated_payments(Employee& e, Date f_consol, double of_month) const;
    void close_leaver(Employee& e, Date f_consol, Movements& m) const;
    double intereses_prima(Employee& e, Date f_consol, double vlr_cons, double dias_prima) const;
    bool leaver_keeps_accrual() const;

    bool in_days_;
    std::string retirados_;  ///< The leaver letter.
    LeaverGate gate_;
    Settlements settlements_;
    std::string tp_apropiacion_;
    bool apropia_posit_;           ///< The appropriation is never negative.
    bool ano_fiscal_;              ///< The previous balance restarts in January and July.
    std::string agr_pag_prm_act_;  ///< Payments of the month,
    Date f_ini_pag_;               ///< and their first day if it is not the month's.
    std::string agr_pag_prm_;      ///< Payments of the year,
    Date fch_ini_pag_;             ///< and their first day if it is not the year's.
    bool half_year_payments_;      ///< "Pmc:TpInfCnsl" is "P".
    bool pagos_acu_;               ///< Under "P", a leaver keeps the accumulated payments.
    bool paga_int_, porc_fijo_;    ///< The bonus earns interest; always 12 %.
    double porc_int_, dia_int_;    ///< The rate, and the days in which it is earned.
    std::string agr_pag_int_;      ///< Interest payments,
    Date f_ini_pag_int_;           ///< and their first day if it is not the month's.
};

}  // namespace vorta::other
