#pragma once

// What dismissing an employee at the calculation date would cost under one concept.

#include "policies/other/movements.h"
#include "policies/other/pay.h"

namespace vorta::other {

/// Which of a concept's tables applies to an employee. The trace shows these numbers.
enum class TableChange { none = 1, high_salary, hired_early, hired_earliest, hired_early_high_salary };

struct IndemnitySettings {
    /// `code` is the run's concept or the one it is compared with. The calendar and the concept's own table are the
    /// run's in both cases.
    IndemnitySettings(PolicyRun& run, const std::string& code);

    const std::string& table(TableChange change) const;

    std::string concepto;
    std::string tip_cld;
    Date f_consol;  ///< The calculation date.
    int year_length;
    int dias_sal_pro;  ///< Days back from the calculation date in which absences count.
    int dias_indem;    ///< Days of a year of seniority.
    Prs prs;
    AbsenceSettings absences;
    bool from_f_ingreso;  ///< Service counts from the alternative start date.

    std::string crt_fijo;  ///< "S": the contracts are fixed-term.
    bool forza_sal_mes;    ///< Those are paid on the basic salary.
    double dias_pag;       ///< Their least days to pay.

    std::string tabla;                                  ///< The legal table.
    std::string otr_tbl, otr_tbl3, otr_tbl4, otr_tbl5;  ///< What replaces it, by `TableChange`.
    double nslmin;                                      ///< Minimum salaries above which a salary is high.
    std::string mnj_antg;                               ///< "S": the first cut-off lies `nro_anos` years back.
    int nro_anos;
    Date fecha_corte, fecha_corte2;  ///< Last hire dates that are early, and earliest.
    std::string vali_rel_lab;        ///< "N" ignores the second.
    std::string tipo_tabla;          ///< "I" in `TIM`; "SI" flat days; "CH" flat unless the table changes.
    bool interpolates;               ///< Between whole years.
    double por_exceso;               ///< Multiplies the indemnity when the table does not change.

    std::string tbl_adic, tbl_cond;  ///< The additional indemnity's table, and how it is read.
    int ano_top_adc;                 ///< Years that earn none, under "A".

    Settlements settlements;
    std::string tp_apropiacion;
    bool half_year_payments;  ///< "Pmc:TpInfCnsl" is "P".
};

struct Indemnity {
    double slr_bsc_mes = 0, prom_mes = 0;  ///< Basic and average monthly salary.
    double absence_days = 0;
    double dias_indemnizacion = 0;  ///< Days counted, before any deduction.
    double dias_t_t = 0;            ///< Those less absences and, under some tables, the first year.
    double dias_porc = 0;           ///< Days to pay.
    double w_valor = 0;
    bool lacks_expiry = false;  ///< A fixed-term contract that cannot be valued.
};

Indemnity indemnity_of(Employee& e, const IndemnitySettings& pmc, const Tnm& tnm);

}  // namespace vorta::other
