#pragma once

// What a concept says to SCEGN. Letters that are matched whatever their case are held upper-cased; the few flags
// that are read with `is_exactly` are case-sensitive on purpose, since stored settings rely on it.

#include "policies/common/routines.h"

namespace vorta::severance {

/// The system variables.
struct SystemOptions {
    explicit SystemOptions(Catalog& catalog);

    std::string carga_acu;      ///< "S": pay is loaded per employee, which here only moves the absence window.
    bool rel_sind;              ///< The listing shows the union relation.
    std::string rev_sal_ant;    ///< "S" or "P": even someone hired this month may have a previous balance.
    std::string rev_emsp;       ///< "S": those who later pass to their present division are left out.
    int limite_retiro;          ///< Days after leaving during which an employee is still consolidated.
    std::string rev_liq_aplaz;  ///< "S": postponed and repeated settlements are looked at.
};

/// Who is consolidated, and between which dates.
struct GateSettings {
    explicit GateSettings(const ConceptVariables& v);

    UnionSections sections;
    std::string emv_seccion2;       ///< Already part of `sections`.
    bool emp_sena_ley50;            ///< Seniority counts from a later Ley 50 date.
    bool sal_int;                   ///< Integral salaries are consolidated too.
    bool npag;                      ///< Only those who changed regime this month are.
    bool condition_fails;           ///< "Pmc:Origen" is set and "Pmc:Condicion" is not: nobody is.
    std::string liq_fecha_fin_mes;  ///< What follows the payroll period: "S" all, "P" the average, "M" the payments.
    std::string tip_cld;            ///< Calendar of the average: "J" real days, "C" commercial; blank, the payroll's.
    std::string tip_cld_ces;        ///< Calendar of the severance, if another.
    Date f_fin_acu, fini_acu;       ///< Fixed end and start of the accumulated pay.
    std::string mnj_fechas_inf;     ///< "ANUAL" with a start of 99: from 1 January.
    Date f_ult_cons;                ///< Takes the place of the last annual consolidation.
    bool tipo_pag_pr;               ///< The average ends with the payroll's last period of the month.
    std::string tip_carga_acu;      ///< "A": accumulated pay starts at the hire date.
};

struct LeaverSettings {
    explicit LeaverSettings(const ConceptVariables& v);

    bool new_process;        ///< A leaver is consolidated when they have income in the month.
    std::string retirados;   ///< The letter that says which leavers are consolidated, and how.
    Date fctrol_ret;         ///< Leavers before it are not, and later ones only with a payment.
    std::string nctrol_ant;  ///< For someone hired after the date: "S" writes their payments, "E" looks at `EMR`.
    bool ctrol_ret;          ///< Someone who leaves after the date counts as active.
    bool maneja_sust;        ///< Someone who leaves within the month counts as active up to that day.
    bool no_pag31_ing;       ///< Someone hired on a 31st starts the next day.
    bool mostrar_dias_ret;   ///< A leaver's row keeps its days.
    bool grabar_ret;         ///< A leaver's annual `CES` row keeps its amounts.
    std::string
        rev_pago_ret;  ///< For a leaver not paid in the month: "S" keeps the balance, "C" also makes them active.
    std::string agrup_ing_prest, agrup_ing_horas;  ///< Income in value and in hours, for `new_process`.
    std::string agrup_cpt_pag, agrup_cpt_pliq;     ///< What shows that a leaver was paid; the second comes first.
    bool pagos_mes;  ///< That is sought in the whole month, whatever the employee's dates.
};

struct HistorySettings {
    explicit HistorySettings(const ConceptVariables& v);

    std::string consolidado_ant;    ///< How last year's row enters this year's figures.
    bool ley50;                     ///< Everybody is under Ley 50.
    bool rev_ano_ant, rev_ano_l50;  ///< Rows before the hire date, or the Ley 50 date, count within that year.
    bool cons_reg_ant;              ///< Last year's figure of the old regime is net of its payment.
    bool sum_ces_acu;               ///< A rewritten row adds to what it held.
    bool int_pag;                   ///< The row's interest paid is what was paid, not what has accrued.
};

struct SalarySettings {
    explicit SalarySettings(const ConceptVariables& v);

    Prs prs;
    std::string mnj_dia_salpro;  ///< The window starts: "U" and "R" after the last annual run, "F" at `fini_acu`.
    std::string sum_feb;         ///< Unless "N", February is completed to 30 days in the window.
    bool clase_salario_d;        ///< The month is 30 daily averages.
    std::string mnj_moneda;

    std::string tip_au;  ///< Absences count unless it is blank.
    std::string agrup_cpt_au;
    std::string aplica_au;  ///< Which lower the average's divisor: "A" the year's, "T" all.
    Date fi_au, ff_au;      ///< Fixed window of all absences.
    Date fi_au_ano;         ///< Fixed start of the year's.

    // These only reach trace rows: the average does not apply them.
    double dias_bsv, ext_dias, ext_div;
    std::string diasbsv_iprm;
};

struct AccrualSettings {
    explicit AccrualSettings(const ConceptVariables& v);

    double dias_pag;             ///< Days of pay per year of service; 30 when not above 0.
    int n_var_cons, n_var_trab;  ///< Employee variables that replace them.
    double dia_ces;              ///< Days of a year of service.
    double dia_ctl_trb;          ///< Most days that Ley 50 counts.
    bool dia_lab_ig_acu;         ///< Ley 50 counts the average's window.
    std::string caldias_t;       ///< "HT" counts days from hours worked, "IS" takes the average's days.
    std::string agrup_hrs_ttl;   ///< Those hours.
    double div_hrs_ttl;          ///< Hours per day for them.
    bool calcula_dias;           ///< Both day counts are the average's divisor.
    double porc_doce;            ///< The basic salary divided by this is added.
    bool consol_neg;             ///< A negative balance stays negative.
};

struct InterestSettings {
    explicit InterestSettings(const ConceptVariables& v);

    double porc_int;          ///< Yearly rate.
    bool porc_fijo;           ///< The whole rate is due however few the days.
    double dia_int;           ///< Days of the interest year.
    double dia_ctl_int;       ///< Most days that bear interest.
    std::string tip_cld_int;  ///< Calendar, if not the severance's.
    std::string apli_au_int;  ///< Absences taken off: "S" all, "A" the year's.
    bool int_total;           ///< After a payment before `f_int_total`, all that accrued in the period bears interest.
    Date f_int_total;
    bool rev_int_comp;  ///< It always does.
};

struct PaymentSettings {
    explicit PaymentSettings(const ConceptVariables& v);

    bool bus_ces_acu, bus_int_ces_acu;           ///< Payments are sought in pay and settlements, not only in `CES`.
    std::string agrup_cpt_ces, agrup_cpt_int;    ///< Severance and interest paid.
    std::string agrup_cpt_cesp, agrup_cpt_intp;  ///< Those paid in the month.
    bool resta_pag_acu;                          ///< The period's payments are taken off the balance.
    std::string pignorar;                        ///< "S": so they are in December.
    bool val_reliq;                              ///< A settlement counts no more than what the month paid.
    std::string tp_inf_cnsl;                     ///< What the column of accumulated payments holds.
    bool pag_pag_par_lqe;                        ///< A settlement adds to that column.
    bool sal_ant_amo;                            ///< The previous balance is that of the last annual consolidation.
    bool apropia_posit;                          ///< The appropriation is never negative.
    std::string redondeo;                        ///< "T" rounds to hundreds.
    bool dias_int;                               ///< The interest row's days are days, not the rate.
};

/// What the severance concept and the interest concept each say of their own `ECS` row.
struct RowSettings {
    RowSettings(std::string concepto, const ConceptVariables& v, const std::string& inherited_mode = {});

    /// January starts from no previous balance. A row qualified "RL" sets it for one labour relation.
    bool ano_fiscal(const Emp& emp) const;

    std::string concepto;
    std::string consolidado_mes;  ///< How payments are found and shown; "M" is month by month.
    std::string tp_apropiacion;
    std::string agr_cpt_retiro;  ///< Its lines in a final settlement.
    bool ver_emr;                ///< Settlements of earlier periods of employment count.
    bool solo_pag_mes;           ///< Interest only: the row's payments are just the month's.

    bool monthly() const { return consolidado_mes == "M"; }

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
