#pragma once

// The tables that hold something for each employee. `order` is the order in which one employee's rows are read; it
// ends in tie-breakers so that both engines add them up alike.

#include "runtime/number.h"
#include "runtime/sql/record.h"
#include "suite/zedra/structure.h"

namespace vorta {

/// An employee.
struct Emp : Structure {
    std::string empleado, apellido, nombre, docto_ident;
    std::string estado;  ///< Blank while active, "R" once retired.
    Date f_antiguedad;   ///< Hire date, from which seniority counts.
    Date f_retiro;       ///< Leaving date.
    Date fch_l50;        ///< When the employee came under the Ley 50 severance regime.
    Date f_jubilado;     ///< Pension date.
    Date f_ult_salar;    ///< Last salary change.
    Date f_vcmt_contr;   ///< Expiry of a fixed-term contract.
    std::string nrocontrato;
    std::string jornada;      ///< "P" is part time.
    double hrs_contrato = 0;  ///< Hours per pay period.
    std::string cod_vac;      ///< Vacation code, in `TVA`.
    Date f_ingreso;           ///< Alternative start date.
    std::string banco, suc_banco, cta_banco, emp_tercero;
    VORTA_RECORD("EMP", empleado, apellido, nombre, docto_ident, estado, f_antiguedad, f_retiro, fch_l50, f_jubilado,
                 f_ult_salar, f_vcmt_contr, nrocontrato, jornada, hrs_contrato, cod_vac, f_ingreso, banco, suc_banco,
                 cta_banco, emp_tercero, VORTA_STRUCTURE)

    /// Surnames and given names.
    std::string apenmb() const { return nombre.empty() ? apellido : apellido + ' ' + nombre; }

    /// The leaving date closes an earlier period of employment, not this one: an active employee whose leaving date
    /// is not after his hire date was hired again, and is active.
    bool left_an_earlier_period() const { return estado.empty() && f_retiro && f_retiro <= f_antiguedad; }

    /// Not a column: the values of the stored row that cannot be read or mean nothing, such as a date that does not
    /// exist. Each is left blank in its field.
    sql::Flaws flaws;
    /// Throws `BadData` for a flaw in a column that every policy decides with, or copies into each row it writes:
    /// all but the few that only some read, which `judged_where_read` names and their readers judge, and those that
    /// the reader names as `unread`.
    void require_sound(std::span<const std::string_view> unread = {}) const;
    /// "F_VCMT_CONTR" and "F_INGRESO" (SINDM), "HRS_CONTRATO" (part time, `Drumo::o_factor`).
    static const std::string_view judged_where_read[3];
};

/// An earlier period of employment.
struct Emr : Structure {
    std::string empleado;
    Date f_antiguedad, f_retiro;
    VORTA_RECORD("EMR", empleado, f_antiguedad, f_retiro, VORTA_STRUCTURE)
    static constexpr auto order = "F_ANTIGUEDAD NULLS FIRST, F_RETIRO NULLS FIRST";
};

/// An employee variable.
struct Emv {
    std::string empleado, variable_, dato;
    VORTA_RECORD("EMV", empleado, variable_, dato)
    static constexpr auto order = "VARIABLE_";
};

/// An employer substitution, from the company `delacia` to `alacia`.
struct Emsp {
    std::string empleado;
    Date f_sustitucion;
    std::string delacia, alacia;
    Date f_antiguedad;
    VORTA_RECORD("EMSP", empleado, f_sustitucion, delacia, alacia, f_antiguedad)
};

/// A salary, in force from `f_aumento`.
struct Hsl {
    std::string empleado;
    std::int64_t cnshsl = 0;
    Date f_aumento;
    double salario = 0;  ///< Per pay period.
    int otra_moneda = 0;
    std::string moneda;
    VORTA_RECORD("HSL", empleado, cnshsl, f_aumento, salario, otra_moneda, moneda)
    static constexpr auto order = "F_AUMENTO NULLS FIRST, CNSHSL, SALARIO";

    /// A salary without a date would be in force since always.
    const char* missing_date() const { return f_aumento ? nullptr : "F_AUMENTO"; }
    /// A salary that is 0 at the peso is none, as 0 is: a trace of a figure would otherwise pass for a salary.
    void take_as_meant() {
        if (round_to(salario) == 0) salario = 0;
    }
};

/// " EMP:Tipo_Nom 'X'": what follows a policy's own words for a payroll type that is not defined, naming the value.
std::string named_tipo_nom(const Emp& emp);

/// Throws `BadData` if another of the employee's salary rows, ordered as `Hsl::order` has them, says something else
/// of `chosen`'s day: which of them holds cannot be told. Rows that repeat it change nothing.
void require_one_salary(std::span<const Hsl> rows, const Hsl& chosen);

/// Accumulated pay.
struct Acu {
    std::string empleado, concepto, ano, mes;
    double valor = 0;
    double horas = 0;  ///< The concept's own quantity: hours of overtime, days of a bonus.
    Date fecha;        ///< First day of the pay period that paid it, or the hire date if later.
    VORTA_RECORD("ACU", empleado, concepto, ano, mes, valor, horas, fecha)
    static constexpr auto order = "FECHA NULLS FIRST, CONCEPTO, VALOR, HORAS";
};

/// An absence.
struct Ape {
    std::string empleado;
    Date f_ini;
    std::string ausencia;  ///< Its type, in `APT`.
    int n_ausencia = 0;
    double horas = 0, horas_desc = 0;  ///< Hours absent, and hours deducted.
    VORTA_RECORD("APE", empleado, f_ini, ausencia, n_ausencia, horas, horas_desc)
    static constexpr auto order = "F_INI NULLS FIRST, AUSENCIA, N_AUSENCIA, HORAS, HORAS_DESC";

    /// Each reader judges the absences of the types it counts (`judge`), and passes over the others unread.
    static constexpr bool judged_by_readers = true;
    /// Throws `BadData` if the absence starts on no day, which covers none, or its hours cannot be read.
    void judge() const;
    /// Not a column: what could not be read.
    sql::Flaws flaws;
};

/// The days of a vacation year, which a correction writes, are the payroll class's vacation days per year; the
/// vacation balance listing shows those in "n7.2b".
inline constexpr sql::ColumnPicture vac_pictures[] = {{"DIAS_P", "n7.2b"}};

/// A vacation.
struct Vac {
    std::int64_t cnsvac = 0;
    std::string empleado;
    int ano = 0;  ///< The year of service that it is taken against.
    int cns = 0;  ///< Its number within that year.
    std::string estado;
    Date f_sal_p, f_sal_r, f_reg_r;  ///< Planned departure, real departure, real return.
    Date f_id;
    double vlr_id = 0;
    double dias_p = 0, dias_t = 0;  ///< Days of the period, and days taken.
    double dias_vac = 0, dias_dinero = 0, dias_susp = 0;
    std::string susp, ind_susp, clase, indadic, indiad, indper, anop, mesp, tipo_pag, nro_rel;
    VORTA_RECORD("VAC", cnsvac, empleado, ano, cns, estado, f_sal_p, f_sal_r, f_reg_r, f_id, vlr_id, dias_p, dias_t,
                 dias_vac, dias_dinero, dias_susp, susp, ind_susp, clase, indadic, indiad, indper, anop, mesp, tipo_pag,
                 nro_rel)
    static constexpr auto order = "ANO, CNS, CNSVAC";
    static constexpr std::span<const sql::ColumnPicture> pictures = vac_pictures;

    /// Days taken on no planned date fall before every walk of the periods, and would be owed again.
    const char* missing_date() const { return dias_t != 0 && !f_sal_p ? "F_SAL_P" : nullptr; }
    /// `dias_t`, for a rule that counts with it. Days taken that cannot be read, or below 0, which would be owed
    /// again: throws `BadData`.
    double taken_days() const;
    /// `f_sal_p`, for a walk that places the row by it: throws `BadData` if it cannot be read, or if it is missing on
    /// a row with days taken (`missing_date`), whose days would otherwise be owed again.
    Date planned_departure() const;
    /// Not a column: what could not be read, for a reader that judges its own selection.
    sql::Flaws flaws;
};

/// A final settlement.
struct Lqe {
    std::int64_t cns = 0;
    std::string empleado;
    Date f_retiro;
    std::string estado;        ///< "2" paid, "X" postponed.
    std::string per_pro_acum;  ///< Year, month and period in which it was processed.
    std::string mot_retiro;
    std::string indreliq;  ///< "1" marks a re-settlement.
    VORTA_RECORD("LQE", cns, empleado, f_retiro, estado, per_pro_acum, mot_retiro, indreliq)
    static constexpr auto order = "CNS";
};

/// A line of a final settlement.
struct Lqd {
    std::int64_t cns_lqe = 0;
    std::string concepto;
    double valor = 0, horas = 0, dias = 0;
    VORTA_RECORD("LQD", cns_lqe, concepto, valor, horas, dias)
};

/// Membership of an association.
struct Ase {
    std::string empleado, concepto, asociacion;
    double porcent = 0;
    VORTA_RECORD("ASE", empleado, concepto, asociacion, porcent)
    static constexpr auto order = "CONCEPTO, ASOCIACION, PORCENT";
};

/// Membership of a group.
struct Ogr {
    std::string empleado, grupo, valor;
    VORTA_RECORD("OGR", empleado, grupo, valor)
    static constexpr auto order = "GRUPO, VALOR";
};

/// The next `count` employees after the code `after` that meet `condition`, in code order, read by `read_employee`.
std::vector<Emp> read_employees(sql::Database& db, const sql::Statement& condition,
                                const std::optional<std::string>& after, int count);

/// Fills `emp`, or a record of some of its columns, from an `EMP` row. A hire, alternative start, leaving, pension or
/// Ley 50 date in the year 1900, which the suite stores for "none", comes back as no date. A value that cannot be read
/// or means nothing comes back blank, and says so in `flaws`: it is that employee's problem, not the others', where a
/// reader decides with it.
template <class Record>
void read_employee(const sql::Row& row, Record& emp) {
    sql::read_tolerating(row, emp, 0, sql::Taking::meant);
    for (Date* date : {&emp.f_antiguedad, &emp.f_retiro, &emp.f_jubilado})
        if (date->year() == 1900) *date = {};
    if constexpr (requires { emp.f_ingreso; })
        if (emp.f_ingreso.year() == 1900) emp.f_ingreso = {};
    if constexpr (requires { emp.fch_l50; })
        if (emp.fch_l50.year() == 1900) emp.fch_l50 = {};
}
/// The statement that `read_employees` runs.
sql::Statement employees_statement(const sql::Statement& condition, const std::optional<std::string>& after, int count);

}  // namespace vorta
