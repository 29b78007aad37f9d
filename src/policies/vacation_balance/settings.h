#pragma once

// What a vacation concept says, read once per run. The six policies of the family read the same variables, bar the
// differences that each one names in its `Dialect`.

#include "frame/currency.h"
#include "policies/common/routines.h"
#include "policies/vacation_balance/variables.h"

namespace vorta::vacation_balance {

/// Where the policies trace a shared step differently.
struct TraceWording {
    enum class Rounding { full, brief, none };

    bool dias_a_pagar = false;  ///< The count of periods also shows the days of one.
    Rounding rounding = Rounding::full;
};

/// How one policy reads its concept.
struct Dialect {
    std::vector<Declared> unknown_variables;      ///< They read blank, whatever the concept holds.
    std::string_view tipo_pag_letters;            ///< The values of "Pmc:TipoPag" that it tells apart.
    std::string_view apropiacion_letters;         ///< Those of "Pmc:TpApropiacion".
    std::string_view tp_prim_letters = "DV";      ///< Those of "Pmc:Tp_Prim".
    std::string_view au_promedio_letters = "UN";  ///< Those of "Pmc:AUPromedio".
    std::size_t anticipos_width = 4;              ///< With 1, "FV" reads "F" and "No" reads "N".
    std::size_t redondeo_width = 4;               ///< With 1, only the first letter of "Pmc:Redondeo" counts.
    bool no_names_no_concept = false;             ///< A "Pmc:cpto_p" of "No" is as good as blank.
    TraceWording wording{};
};

/// "Pmc:APlicaAu" and "Pmc:AUPromedio": which count of absences is meant.
enum class AbsenceCount { none, average_window, total, deducted };

struct AbsenceSettings {
    AbsenceSettings(const ConceptVariables& v, const Dialect& dialect);

    bool tip_au;               ///< Absences are counted at all.
    Date fi_au, ff_au;         ///< The span of the total count, when fixed.
    std::string agrup_cpt_au;  ///< Limits the types of absence.
    AbsenceCount aplica_au;    ///< Those taken off the service.
    AbsenceCount au_promedio;  ///< Those taken off the divisor of the average salary.
};

struct SalarySettings {
    explicit SalarySettings(const ConceptVariables& v);

    Prs prs;
    Date fini_acu_prom;   ///< Fixed first day of the average.
    Date ffin_acu;        ///< Fixed last day of the average and of the accumulated payments.
    bool ult_per_cer;     ///< The average ends with the last closed pay period.
    int dias_bsv;         ///< Only shown in the trace.
    bool dias_bsv_i_acu;  ///< `dias_bsv` is the window's length.
    double sal_fijo;      ///< A monthly salary that takes the place of the average.
    double dias_div_slr;  ///< Divides the month into days, instead of the payroll type's hours.
    bool mnj_tabla_imp;   ///< The salary is looked up in `tabla_imp`, by minimum salaries.
    std::string tabla_imp;
    CurrencyHandling mnj_moneda;
};

struct ServiceSettings {
    explicit ServiceSettings(const ConceptVariables& v);

    std::string tip_cld_vac;   ///< Calendar of the count; "C" is commercial.
    double dia_ano;            ///< Days of service that earn one period.
    double dias_vac, per_vac;  ///< Vacation days that a year earns, and that a period lasts.
    int dias_minimos;          ///< With less service there is no balance.
    bool whole_periods;        ///< "Pmc:Tipo_Pag" "F": the last period counts only from `1 - fraccion` on.
    double fraccion;
    int nro_per_ano;  ///< Periods earned in a year.
    bool by_hours;    ///< "Pmc:caldiasT" "HT": service is the hours of `agrup_hrs_ttl` over `div_hrs_ttl`.
    std::string agrup_hrs_ttl;
    double div_hrs_ttl;
    bool calcula_dias;  ///< The balance starts from the days that the average was divided by.
    double fact_pago;   ///< Scales the pending days.
    double prop_dias;   ///< Of `dias_vac`, the days that this concept pays.
};

/// "Pmc:Anticipos": which vacations count although they lie ahead.
enum class Advances {
    all,
    within_year,         ///< Blank or "N".
    none,                ///< "F"
    if_paid,             ///< "FV": by `VAC:ANOP` and `VAC:MESP`.
    if_in_paid_payroll,  ///< "R": by `VAC:NRO_REL`.
};

/// "Pmc:RevVacPar": vacations that are paid in parts.
enum class PartPaid {
    by_payment_kind,
    by_period_mark,    ///< "A"
    by_payment_month,  ///< "T"
    in_full,           ///< "N"
};

/// "Pmc:ConsVacDinero": vacations paid in money.
enum class InMoney { no, dated /* "S" */, dated_or_days /* "D" */ };

/// "Pmc:ExcVacExt": extralegal vacations.
enum class ExtralegalVacations { included, excluded /* "S" */, only /* "U" */ };

struct TakenSettings {
    TakenSettings(const ConceptVariables& v, const Dialect& dialect);

    Advances anticipos;
    PartPaid rev_vac_par;
    InMoney cons_vac_dinero;
    ExtralegalVacations exc_vac_ext;
    bool rev_ano_antig;               ///< Vacations of the first year of service count.
    bool antipo_prima;                ///< Those that are only planned count.
    bool val_fec_sal_rea;             ///< Those before the hire date, not just its year, do not.
    bool suspension;                  ///< Suspended days count as taken.
    bool pag_prim_sal;                ///< Any vacation counts as the days of a year's vacation.
    bool saldo_per;                   ///< Days taken are measured against `per_vac`.
    bool buscar_dias_reg;             ///< Count working days even of a vacation that lies wholly ahead.
    bool revisa31;                    ///< Under "VAC:DIA31" 3, a 31st is a working day.
    std::optional<double> ctrol_ano;  ///< Vacations of earlier years count as whole periods.
    bool desc_dia_def;                ///< A leaver's balance loses the days of `agr_cpt_retiro_hrs` in the settlement.
    std::string agr_cpt_retiro_hrs;
};

/// "Pmc:Tp_Prim": what `prim_vac` stands for.
enum class PremiumKind { none, days /* "D" */, value /* "V" */, monthly_salary /* "F" */ };

struct PremiumSettings {
    PremiumSettings(const ConceptVariables& v, const Dialect& dialect);

    bool nprima;  ///< There is no premium.
    PremiumKind tp_prim;
    double prim_vac;       ///< Earned by a year of service.
    bool on_basic;         ///< "Pmc:TipSlr_Prim" "B": its days are worth the basic salary.
    std::string tbl_antg;  ///< The seniority class that adds to it.
    int dias_antg;         ///< Days of a year of seniority.
};

/// "Pmc:Retirados", upper-cased, its first letter: which leavers a policy consolidates, and how their row is closed.
/// Each policy knows some of the letters, lists them as operators know them (`RetiradosLetters`) and gives them rules
/// of its own; each meaning is named for what it pays a leaver, and its letter kept beside it.
enum class Retirados {
    none,
    excess_appropriated,          ///< "P": what the settlement paid beyond the balance is appropriated.
    settlement_of_month,          ///< "E": the month's final settlement is paid; the service ends at the leaving.
    settlement_or_balance,        ///< "N": as "E"; without a settlement, the previous balance.
    payroll_or_settlement,        ///< "W": what "Pmc:AgrCptRetiro" found in the payroll, or else as "L".
    previous_balance_paid,        ///< "S": the previous balance is paid, and nothing is appropriated.
    settlement_closes_balance,    ///< "L": the final settlement, or else the previous balance, closes the balance.
    settlement_appropriated,      ///< "T": the final settlement is appropriated.
    settlement_for_the_year,      ///< "A": as "L", and a leaver belongs to the run for the rest of the year.
    month_payments_for_the_year,  ///< "G": the month's payments, and a leaver belongs to the run for the year.
};

/// The meaning of a letter of "Pmc:Retirados"; `none` for a blank or a letter that no policy knows.
constexpr Retirados retirados_of(char letter) {
    using enum Retirados;
    return meaning(std::string_view{&letter, 1},
                   {{"P", excess_appropriated},
                    {"E", settlement_of_month},
                    {"N", settlement_or_balance},
                    {"W", payroll_or_settlement},
                    {"S", previous_balance_paid},
                    {"L", settlement_closes_balance},
                    {"T", settlement_appropriated},
                    {"A", settlement_for_the_year},
                    {"G", month_payments_for_the_year}},
                   none);
}

/// Some letters of "Pmc:Retirados", written as the rules list them.
class RetiradosLetters {
public:
    consteval RetiradosLetters(const char* letters) {  // NOLINT: a rule's list of letters is its set
        for (const char letter : std::string_view{letters}) {
            if (retirados_of(letter) == Retirados::none) throw "not a letter of Pmc:Retirados";
            bits_ |= bit(retirados_of(letter));
        }
    }

    constexpr bool has(Retirados retirados) const { return (bits_ & bit(retirados)) != 0; }

private:
    static constexpr unsigned bit(Retirados retirados) { return 1U << static_cast<unsigned>(retirados); }

    unsigned bits_ = 0;
};

/// "Pmc:ConsNormRet".
enum class LeaverTreatment {
    by_letter,
    keep_balance,        ///< "S"
    settle_own,          ///< "L"
    settle_with_earlier  ///< "T"
};

/// "Pmc:RevPagoRet": someone who left this month and has been paid nothing.
enum class UnpaidLeaver { leaver, as_active /* "S" */, reinstated /* "C" */ };

/// "Pmc:NctrolAnt": someone hired after the date.
enum class LateHire { skipped, payments_only /* "S" */, rehired /* "E" */ };

struct LeaverSettings {
    explicit LeaverSettings(const ConceptVariables& v);

    char retirados_letter;  ///< As the trace shows it: upper-cased, a blank when there is none.
    Retirados retirados;
    bool jubilados;   ///< Pensioners are consolidated in the month of their pension.
    Date fctrol_ret;  ///< Those who left earlier are passed over.
    LeaverTreatment cons_norm_ret;
    UnpaidLeaver rev_pago_ret;
    LateHire nctrol_ant;
    bool consolidado_mes;   ///< An earlier month's leaver is consolidated only if paid in this one.
    std::string agrupa;     ///< What counts as paid for that.
    bool solo_ret_mes;      ///< Only this month's leavers are.
    bool ctrol_ret;         ///< Service ends on the leaving date, and one that lies ahead is ignored.
    bool maneja_sust;       ///< This month's leavers pass to another employer, with their balance.
    bool mostrar_dias_ret;  ///< A leaver's row keeps its days.
    bool val_pago_mes;      ///< Under "A" and "L", the month's payments stand for the settlement.

    bool settles() const {
        return cons_norm_ret == LeaverTreatment::settle_own || cons_norm_ret == LeaverTreatment::settle_with_earlier;
    }
};

/// "Pmc:ApropiaPosit": when a negative appropriation becomes 0.
enum class NegativeAppropriation {
    kept,
    dropped,         ///< "S", under the usual rules.
    dropped_always,  ///< "G": in SVGEN under "Pmc:NewProcess" too; the other policies do not know it.
};

/// "Pmc:TipoPag": where a search for payments starts.
enum class PaymentsFrom { usual, month /* "M" */, year /* "A" */, fixed_date /* "F" */ };

/// "Pmc:TpApropiacion": what is added to the growth of the balance.
enum class Appropriation { payments /* blank, "G" */, settlements /* "H", "C" */, nothing /* "P" */, unknown };

/// The concept of the premium's row, as "Pmc:cpto_p" names it; blank when there is none.
std::string premium_concept(const ConceptVariables& v, const Dialect& dialect);

/// What a balance row takes from its own concept, which for the premium's row is not the run's.
struct RowConcept {
    RowConcept(std::string code, const ConceptVariables& v, const Dialect& dialect);

    std::string cpt_cns;
    std::string agr_pag_vac, agr_pag_vac_act;  ///< The payments of the year, and of the month.
    std::string agr_cpt_retiro;                ///< What a final settlement pays.
    bool ver_emr;                              ///< Settlements of earlier periods of employment count.
    std::string tipo_pag, tp_apropiacion;
    PaymentsFrom payments_from;
    Appropriation appropriation;
};

struct PaymentSettings {
    explicit PaymentSettings(const ConceptVariables& v);

    Date fch_ult_pag;  ///< Fixed last day of the year's payments.
    bool bus_pag_ano;  ///< Accumulated payments are those of `agrup_cpt_vac`.
    std::string agrup_cpt_vac;
    Date fini_acu, fini_acu_p;  ///< Their fixed first day: the usual one, and under "F".
    Date fini_acu_pag_m;        ///< Fixed first day of the month's payments, under "F".
    bool validapagomes;         ///< Under `settle_own` the month's payments stay on the row.
    bool pag_ano_acu;           ///< The row stores the year's payments as listed.
    bool december_as_paid;      ///< "Pmc:TpInfCnsl" "P": it stores December's balance instead, and only in January.
    bool bus_con_ano_ant;       ///< The previous balance is that of a year ago.
    NegativeAppropriation apropia_posit;
};

/// "Pmc:Redondeo".
enum class Rounding { units, whole_days /* "U" */, hundreds /* "T" */ };

/// "Pmc:LiqFechaFinMes": what runs to the end of the employee's pay period.
enum class ToPeriodEnd { nothing, everything /* "S" */, average /* "P" */ };

/// A variable as a row of the run log shows it: its name and what is stored, whole. It is looked up only if
/// written.
struct Labelled {
    const ConceptVariables& variables;
    Declared variable;
    std::string_view label;  ///< The name as the row spells it.
};
void append_value(std::string& row, const Labelled& labelled);

struct Settings {
    Settings(PolicyRun& run, const Dialect& dialect);

    Labelled operator[](const Declared& variable) const { return {variables, variable, variable.declaration().name}; }
    /// The same, for a row that spells the name otherwise than it is declared.
    Labelled spelt(std::string_view label, const Declared& variable) const { return {variables, variable, label}; }
    /// As stored, cut to `width`: what a row of the run log shows of it.
    std::string stored(const Declared& variable, std::size_t width = ConceptVariable::any_width) const {
        return variables.stored(variable, width);
    }

    ConceptVariables variables;
    AbsenceSettings absences;
    SalarySettings salary;
    ServiceSettings service;
    TakenSettings taken;
    PremiumSettings premium;
    LeaverSettings leavers;
    PaymentSettings payments;
    UnionSections sections;
    RowConcept own_row;
    std::optional<RowConcept> premium_row;  ///< "Pmc:cpto_p"
    bool npag;                              ///< Nobody is consolidated.
    bool emp_sena_ley50;                    ///< Service counts from the Ley 50 date.
    bool no_pag31_ing;                      ///< A hire date on a 31st is the next day.
    ToPeriodEnd liq_fecha_fin_mes;
    Rounding redondeo;
    bool debug_all;  ///< The costly steps are timed in the run log.
    TraceWording wording;
};

}  // namespace vorta::vacation_balance
