#pragma once

#include "frame/context.h"
#include "suite/drumo/catalog.h"

namespace vorta::posting {

/// How "Vort4:ECSDistri" splits a value.
enum class Mode {
    none,           ///< "N", in either case: nothing is split.
    other,          ///< Blank, or a letter that is none of these: nothing is split either, but the run log shows the
                    ///< distribution ending.
    payroll_lines,  ///< "S": as the employee's payroll voucher lines.
    ecse_rows,      ///< "E": the same, but into `ECSE`, with no voucher line.
    movements,      ///< "M": as the values of the employee's payroll movements.
    document        ///< "D": by the percentages of the employee's distribution document.
};

/// What "Liq:CnsDNOMECS" says, in either case.
enum class DocumentSplit {
    left_to_concept,  ///< Blank or "N": the concept's "ECS:CnsDNOM" stands for it.
    every_concept,    ///< "S": documents split every concept.
    hours,            ///< "D": or else the hours do.
    other,            ///< Any other letter: documents split nothing.
};

/// How "Liq:DistriDNOM_CPR" applies the payroll distributions.
enum class PayrollSplit {
    none,       ///< "N" or blank, as stored.
    by_period,  ///< "S", in either case.
    by_month,   ///< "M", in either case.
};

/// Where "Mcn:DescripCta", in either case, says a line's description comes from.
enum class AccountNames {
    none,           ///< Any other text: the line is described as "NOMINA".
    chart,          ///< "PUC": the chart of accounts.
    general_table,  ///< "TGE": the general tables.
};

/// How "Brek:DistriPTQ" reads a distribution document, in either case, trailing blanks aside.
enum class DocumentReach {
    plain,   ///< Any other text: a document for a concept fits that concept only.
    branch,  ///< "Sucursal": only an employee's document marked so fits.
    group,   ///< "Grupo": a share of the document keeps the row's structure.
};

/// The system variables that the posting reads as it starts.
struct Settings {
    int debug = 0;         ///< Trace level; 2 also lists the payroll distributions.
    std::string debugemp;  ///< When set, only this employee is traced.

    AccountNames account_names = AccountNames::none;
    bool tipo_estruc = true;      ///< A line takes the balance's structure, not the employee's present one.
    bool con_cero = true;         ///< Zeros are posted.
    bool rev_emr = true;          ///< Concepts may ask for lines of terminated employment periods.
    bool integral_cons = false;   ///< Integral salaries have account substitutions of their own.
    bool clave_sap = false;       ///< A reversed line swaps its posting key.
    bool nativa = false;          ///< An employee as third party is named by the identity document.
    bool graba_tasa = false;      ///< A line keeps the percentage of its distribution.
    std::string gen_prv_dat_rzd;  ///< As stored, which the trace rows show.
    std::string tp_cbte;          ///< "F": a posting is always of one voucher type.

    std::string distri;  ///< The letter of `mode`, as stored.
    Mode mode = Mode::other;
    std::string comprob;     ///< Voucher type of the payroll lines.
    std::string agrupa;      ///< Grouping of the movements whose values split.
    std::string cpt_dnom;    ///< Concept of the movements whose hours split.
    std::string distri_ptq;  ///< The text of `reach`, as stored.
    DocumentReach reach = DocumentReach::plain;
    std::string cns_dnom;  ///< The letter of `documents`, as stored.
    DocumentSplit documents = DocumentSplit::left_to_concept;
    std::string redondeo_cont;    ///< Only traced: the parts of a document are whole units either way.
    std::string distri_dnom_cpr;  ///< The letter of `payroll_split`, as stored.
    PayrollSplit payroll_split = PayrollSplit::none;

    /// `distri` is "M" as stored: only then are the movements searched. A small "m" chooses the movements all the
    /// same, and finds none.
    bool movements_as_stored() const { return distri == "M"; }
    /// `cns_dnom` is "S" as stored: an entry without an account goes on with the rule's, for a distribution to find
    /// its shares. Unlike the documents, this takes the letter in capitals only, for stored postings rely on it.
    bool forces_account() const { return cns_dnom == "S"; }
    /// `distri_dnom_cpr` is "M" as stored: an entry without an account goes on for the payroll distributions. This
    /// takes the letter in capitals only, where the distributions take "m" by month too, for stored postings rely on
    /// it.
    bool monthly_as_stored() const { return distri_dnom_cpr == "M"; }
    bool filter_required() const { return same(tp_cbte, "F"); }
    /// `gen_prv_dat_rzd` is "IG": a line's area follows from its project.
    bool areas_by_project() const { return same(gen_prv_dat_rzd, "IG"); }
};

/// Reads them, creating those that are missing. Throws `Failure`.
Settings leer_variables(Context& ctx);

/// One more system variable of the posting, cut to its width and created if it is missing.
std::string leervsv(Catalog& catalog, const DeclaredSystemVariable& variable);

/// What a concept says about its posting.
struct ConceptSettings {
    explicit ConceptSettings(const ConceptVariables& v);

    /// A part of a split value, to the nearest hundred or unit.
    double rounded(double part) const;

    bool ver_emr;                ///< Terminated employment periods get lines of their own.
    std::string agr_cpt_retiro;  ///< Grouping of what their settlements paid.
    std::string redondeo;        ///< As read, which the trace rows show.
    bool cont_vlr_neg;           ///< Despite its name, it keeps zeros and negative values from being posted.
    std::string cns_dnom_cont;   ///< As stored, which the trace rows show.
    std::string cns_dnom;        ///< Stands for `Settings::cns_dnom` when that is blank or "N".

    /// `redondeo` is "T": parts are rounded to hundreds, or else to units.
    bool hundreds() const { return redondeo == "T"; }
    /// `cns_dnom_cont` is "S": the payroll distributions split this concept.
    bool split_by_payroll() const { return cns_dnom_cont == "S"; }
};

}  // namespace vorta::posting
