#pragma once

// The tables that describe the company rather than its employees. They are small, and read once per run.

#include <memory>

#include "runtime/failure.h"
#include "runtime/sql/record.h"

namespace vorta {

/// A number of a reference table, as stored. One that reads as no number, a text or NaN or an infinity, is kept
/// with what it says, and costs the employee where a rule decides with it: read, it throws `BadData` naming table,
/// column and value, on either engine alike.
class StoredNumber {
public:
    StoredNumber(double value = 0) : value_{value} {}  // NOLINT: a figure of the table's own
    operator double() const {                          // NOLINT
        judge();
        return value_;
    }
    /// The number as read, judged by no one: for a trace or a listing.
    double stored() const { return value_; }
    /// Throws `BadData` if it reads as no number.
    void judge() const {
        if (flaw_) throw BadData{flaw_->what()};
    }
    /// What the reader of the row found in place of a number, if it reads as none.
    const sql::BadValue* flaw() const { return flaw_.get(); }
    void keep_flaw(sql::BadValue flaw) { flaw_ = std::make_shared<const sql::BadValue>(std::move(flaw)); }

private:
    double value_;
    std::shared_ptr<const sql::BadValue> flaw_;
};

inline void read_field(const sql::Row& row, int column, StoredNumber& field) { field = row.real(column); }

/// The most that a count of a payroll type or class can be: what a month, a day or a year holds.
struct CountBound {
    std::string_view field;  ///< "TNM:DIAS_P"
    double most;
    std::string_view beyond;  ///< "Dias que no caben en un mes"
};

/// Throws `BadData` for a count beyond its bound or below 0, naming table, column and value.
[[noreturn]] void refuse_count(const CountBound& bound, double value);

/// A count of a payroll type, class or vacation code, as stored. Read where a rule decides with it, one that no month,
/// day or year can hold costs each employee of that payroll there: it throws `BadData`. 0 is left to the readers, which
/// say that the count is missing (`missing()`); so is any count below 0 that a reader asks for first, as its own
/// check does.
class BoundedCount {
public:
    BoundedCount(double value, const CountBound& bound) : number_{value}, bound_{&bound} {}
    operator double() const {  // NOLINT
        const double value = number_;
        if (!(value >= 0 && value <= bound_->most)) refuse_count(*bound_, value);
        return value;
    }
    /// Whether the count is missing: 0, or below it. One that reads as no number throws `BadData`.
    bool missing() const { return number_ <= 0; }
    /// The count as read, judged by no one: for a trace or a listing.
    double stored() const { return number_.stored(); }
    void keep_flaw(sql::BadValue flaw) { number_.keep_flaw(std::move(flaw)); }

private:
    StoredNumber number_;
    const CountBound* bound_;
};

/// The count of a column of its own bound.
template <const CountBound& bound>
struct PayrollCount : BoundedCount {
    PayrollCount(double value = 0) : BoundedCount{value, bound} {}  // NOLINT
};

template <const CountBound& bound>
void read_field(const sql::Row& row, int column, PayrollCount<bound>& field) {
    field = row.real(column);
}

inline constexpr CountBound pay_period_days{"TNM:DIAS_P", 31, "Dias que no caben en un mes"};
inline constexpr CountBound day_hours{"TNM:HRS_DIA", 24, "Horas que no caben en un dia"};
inline constexpr CountBound month_hours{"TNM:HORS_POR_MES", 31 * 24, "Horas que no caben en un mes"};
inline constexpr CountBound vacation_days_a_year{"CNM:DIAS_VAC", 366, "Dias que no caben en un año"};
inline constexpr CountBound coded_vacation_days{"TVA:DIAS_VAC", 366, "Dias que no caben en un año"};

/// A payroll concept.
struct Cpt {
    std::string concepto, descripcion;
    std::string pol_consol;  ///< Its consolidation policy; blank for none.
    StoredNumber factor, valor;
    std::string tabla, grupo, valor_grupo;
    VORTA_RECORD("CPT", concepto, descripcion, pol_consol, factor, valor, tabla, grupo, valor_grupo)
};

/// A concept variable.
struct Cvr {
    std::string concepto, variable_, dato;
    std::string relacion, argumento;  ///< A qualifier and its value; blank holds for all.
    VORTA_RECORD("CVR", concepto, variable_, dato, relacion, argumento)
};

/// A grouping of concepts.
struct Agc {
    std::string agrupacion, descripcion;
    VORTA_RECORD("AGC", agrupacion, descripcion)
};

/// A concept's part in a grouping.
struct Cad {
    std::string agrupacion, concepto;
    std::string signo;  ///< "+" adds; anything else subtracts.
    StoredNumber porcent;
    VORTA_RECORD("CAD", agrupacion, concepto, signo, porcent)
};

/// A consolidation policy.
struct Plt {
    std::string politica, descripcion;
    VORTA_RECORD("PLT", politica, descripcion)
};

/// The system row.
struct Vsy {
    std::string rel_ley50;      ///< The labour relation of the Ley 50 regime.
    std::string rel_salin;      ///< The labour relation of integral salaries.
    StoredNumber sal_min_lega;  ///< Legal minimum salary.
    std::string mnj_vacac;
    std::string cpto_parm;                       ///< The concept that holds the settlement parameters.
    int dias_cambio_sal = 0, dias_promedio = 0;  ///< Look-backs for a salary change and for the average.
    VORTA_RECORD("VSY", rel_ley50, rel_salin, sal_min_lega, mnj_vacac, cpto_parm, dias_cambio_sal, dias_promedio)
};

/// A system variable.
struct Vsv {
    std::string idvariable, dato, dato_df, descripcion, tp_variable, proceso, relacion, argumento;
    VORTA_RECORD("VSV", idvariable, dato, dato_df, descripcion, tp_variable, proceso, relacion, argumento)
};

/// The severance row.
struct Pce {
    std::string cpto_ces_par;  ///< The severance concept.
    std::string pag_int;       ///< "N": a payment does not restart the count of interest days.
    Date f_ult_cons;           ///< The last annual consolidation.
    StoredNumber divisor;
    VORTA_RECORD("PCE", cpto_ces_par, pag_int, f_ult_cons, divisor)
};

/// A payroll type.
struct Tnm {
    std::string tipo_nom;
    PayrollCount<pay_period_days> dias_p;  ///< Days of a pay period.
    PayrollCount<day_hours> hrs_dia;
    PayrollCount<month_hours> hors_por_mes;
    VORTA_RECORD("TNM", tipo_nom, dias_p, hrs_dia, hors_por_mes)
};

/// A payroll class.
struct Cnm {
    std::string clase_nom;
    PayrollCount<vacation_days_a_year> dias_vac;  ///< Vacation days a year.
    StoredNumber prim_vac;                        ///< Vacation premium, of the kind `tp_prim`.
    std::string tp_prim;
    VORTA_RECORD("CNM", clase_nom, dias_vac, prim_vac, tp_prim)
};

/// A payroll.
struct Nom {
    std::string tipo_nom, clase_nom;
    std::string calendario;  ///< By its first letter: "C" commercial, "J" real days.
    std::string descripcion;
    VORTA_RECORD("NOM", tipo_nom, clase_nom, calendario, descripcion)
};

/// A pay period.
struct Cpr {
    std::string tipo_nom, clase_nom, ano, mes, periodo;
    std::string tipoperiodo;  ///< Blank or "N" for an ordinary one.
    std::string estado;
    Date f_ini, f_fin;
    VORTA_RECORD("CPR", tipo_nom, clase_nom, ano, mes, periodo, tipoperiodo, estado, f_ini, f_fin)
};

/// An accounting period.
struct Cpc {
    std::string compania, ano, mes;
    Date fechaini, fechafin;
    VORTA_RECORD("CPC", compania, ano, mes, fechaini, fechafin)
};

/// The company row.
struct Cia {
    std::string compania, nombre, nit;
    std::string indice_cia;  ///< Caption of the classification that tells companies apart; blank when there is one.
    VORTA_RECORD("CIA", compania, nombre, nit, indice_cia)
};

/// A type of absence.
struct Apt {
    std::string ausencia, descripcion;
    std::string descuenta;  ///< "S" when it does not count as service.
    VORTA_RECORD("APT", ausencia, descripcion, descuenta)
};

/// A vacation code.
struct Tva {
    std::string cod_vac;
    PayrollCount<coded_vacation_days> dias_vac;  ///< Vacation days a year.
    VORTA_RECORD("TVA", cod_vac, dias_vac)
};

/// A holiday.
struct Dnh {
    std::string clase;
    Date fecha;
    VORTA_RECORD("DNH", clase, fecha)
};

/// A range of a seniority table.
struct Tag {
    std::string clase_antg;
    StoredNumber limite_inf, limite_sup;
    std::string tp_prim;
    StoredNumber var_antg_01;
    VORTA_RECORD("TAG", clase_antg, limite_inf, limite_sup, tp_prim, var_antg_01)
};

/// A range of a tax or indemnity table.
struct Tim {
    std::string tabla;
    StoredNumber limite_inf, limite_sup, var_imp_01, var_imp_02;
    VORTA_RECORD("TIM", tabla, limite_inf, limite_sup, var_imp_01, var_imp_02)
};

/// A year's legal minimum salary.
struct Esso {
    std::string ano;
    StoredNumber sal_min_lega;
    VORTA_RECORD("ESSO", ano, sal_min_lega)
};

/// An exchange rate.
struct Mndc {
    std::string moneda, tipo_tasa;
    Date fecha;
    StoredNumber tasa;
    VORTA_RECORD("MNDC", moneda, tipo_tasa, fecha, tasa)
};

/// The tables that are no more than a `CODIGO` and its `DESCRIPCION`.
inline constexpr std::string_view code_lists[] = {"REL", "RSI", "ARE", "DPT", "CCO", "OFI", "PRO", "CBT"};

/// An entry of a general code list.
struct Tge {
    std::string tabla, codigo, descripcion;
    VORTA_RECORD("TGE", tabla, codigo, descripcion)
};

/// A classification.
struct Dtr {
    std::string clasifica;
    int por_cia = 0;  ///< Its values are held per company, in `DTX`.
    VORTA_RECORD("DTR", clasifica, por_cia)
};

/// A classification's value.
struct Dts {
    std::string clasifica, codigo, descripcion, equivalencia, subgrupo_contable, empresa, nit, logo;
    VORTA_RECORD("DTS", clasifica, codigo, descripcion, equivalencia, subgrupo_contable, empresa, nit, logo)
};

/// A classification's value in one company.
struct Dtx : Dts {
    std::string compania;
    VORTA_RECORD("DTX", compania, clasifica, codigo, descripcion, equivalencia, subgrupo_contable, empresa, nit, logo)
};

/// A user's rights over a procedure; the procedure "*" stands for all.
struct Der {
    std::string usuario, proceso;
    int a_adi = 0, a_mod = 0, a_bor = 0, a_veronly = 0;  ///< Add, change, delete, view.
    VORTA_RECORD("DER", usuario, proceso, a_adi, a_mod, a_bor, a_veronly)
};

}  // namespace vorta
