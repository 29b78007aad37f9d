#pragma once

// What dismissing an employee at the calculation date would cost under one concept.

#include "policies/other/admission.h"
#include "policies/other/movements.h"
#include "policies/other/pay.h"

namespace vorta::other::indemnity {

/// Which of a concept's tables applies to an employee. The trace shows these numbers.
enum class TableChange { none = 1, high_salary, hired_early, hired_earliest, hired_early_high_salary };

/// "Pmc:TipoTabla": how the legal table is read.
enum class TableReading {
    by_years,             ///< Any other letter: the first year apart and the later ones in proportion.
    tax_table,            ///< "I": the same, from `TIM`.
    flat,                 ///< "SI": the row's days, whatever the service.
    flat_unless_changed,  ///< "CH": flat while the table does not change, else by years.
};

/// "Pmc:Tbl_Cond": how the additional table is read.
enum class AdditionalReading {
    none,
    by_months,         ///< "S": by the months of seniority, on the basic salary.
    beyond_ten_years,  ///< "P": by whole years taken as days, for each year beyond ten, on the basic salary.
    beyond_top,        ///< "A": by the years, for each year beyond "Pmc:AnoTopAdc", on the average salary.
};

/// "Pmc:TpApropiacion": what the appropriation is.
enum class Appropriation {
    none,          ///< Any other letter.
    whole,         ///< Blank or "G": the indemnity, with the settlements of earlier periods.
    from_earlier,  ///< "H": those settlements alone.
};

struct Settings {
    /// `code` is the run's concept or the one it is compared with. The calendar and the concept's own table are the
    /// run's in both cases.
    Settings(PolicyRun& run, const std::string& code);

    const std::string& table(TableChange change) const;

    std::string concepto;
    Calendar calendar;  ///< "Pmc:TipCld" as stored.
    Date f_consol;      ///< The calculation date.
    int dias_sal_pro;   ///< Days back from the calculation date in which absences count.
    int dias_indem;     ///< Days of a year of seniority.
    Prs prs;
    AbsenceSettings absences;
    bool from_f_ingreso;  ///< Service counts from the alternative start date.

    bool fixed_term;     ///< The contracts are fixed-term, and paid to their expiry.
    bool forza_sal_mes;  ///< Those are paid on the basic salary.
    double dias_pag;     ///< Their least days to pay.

    std::string tabla;                                  ///< The legal table.
    std::string otr_tbl, otr_tbl3, otr_tbl4, otr_tbl5;  ///< What replaces it, by `TableChange`.
    double nslmin;                                      ///< Minimum salaries above which a salary is high.
    int nro_anos;                    ///< Under "Pmc:MnjAntg", the first cut-off lies so many years back.
    Date fecha_corte, fecha_corte2;  ///< Last hire dates that are early, and earliest.
    bool earliest_hires;             ///< "Pmc:ValiRelLab" is not "N".
    TableReading tipo_tabla;
    bool interpolates;  ///< Between whole years.
    double por_exceso;  ///< Multiplies the indemnity when the table does not change.

    std::string tbl_adic;  ///< The additional indemnity's table.
    AdditionalReading tbl_cond;
    int ano_top_adc;  ///< Years that earn none, under "A".

    Settlements settlements;
    Appropriation tp_apropiacion;
    bool half_year_payments;  ///< "Pmc:TpInfCnsl" is "P".

    /// The letters as the trace rows show them: as stored, or upper-cased where the rules read them so.
    struct {
        std::string crt_fijo, mnj_antg, vali_rel_lab, tbl_cond;
    } shown;
};

/// One employee's case under the policy: set up and gated by the policy, and only read from then on. Each concept
/// compared is worked out for it.
struct Case {
    Employee& e;
    const Tnm& tnm;
    Standing standing;
};

struct Indemnity {
    double slr_bsc_mes = 0, prom_mes = 0;  ///< Basic and average monthly salary.
    double absence_days = 0;
    double dias_indemnizacion = 0;  ///< Days counted, before any deduction.
    double dias_t_t = 0;            ///< Those less absences and, under some tables, the first year.
    double dias_porc = 0;           ///< Days to pay.
    double w_valor = 0;
    bool lacks_expiry = false;      ///< A fixed-term contract that cannot be valued.
    std::string pay_below_nothing;  ///< `AverageSalary::pay_below_nothing`.
};

Indemnity indemnity_of(const Case& c, const Settings& pmc);

}  // namespace vorta::other::indemnity
