#pragma once

// The two tables that the policies write.

#include "runtime/sql/record.h"
#include "suite/zedra/structure.h"

namespace vorta {

/// The widest picture in which any listing, form or export shows each figure of `ECS`: the amounts, the balance of
/// days and the salaries as the closing line of a listing's text file writes them ("n015"), the days as the severance
/// policy reads them back ("N9.2") and the days subtracted as the general listing shows them ("n-8").
/// A figure that needs more digits before the point is bad data of its employee. The earlier payments and the days of
/// the movements are shown nowhere, and are not bounded.
inline constexpr sql::ColumnPicture ecs_pictures[] = {
    {"PRDSLDANT", "n015.2"}, {"VLRSLDANT", "n015"}, {"VLRCONTT", "n015"},  {"VLRAPRACT", "n015"},
    {"VLRPAGACU", "n015"},   {"VLRPAGACT", "n015"}, {"PRDSLDACT", "n015"}, {"VLRSLDACT", "n015"},
    {"DIAS_T_T", "N9.2"},    {"DIAR_R", "n-8"},     {"SAL_PRO", "n015"},   {"SAL_BAS", "n015"},
};

/// A consolidated balance: one employee, one concept, one date. Each figure comes in days (`prd`) and value (`vlr`).
struct Ecs : Structure {
    std::string empleado, ano, mes, concepto;
    Date f_cons;
    double prdsldant = 0, vlrsldant = 0;  ///< Previous balance.
    double prdcontt = 0, vlrcontt = 0;    ///< Total consolidated.
    double prdapract = 0, vlrapract = 0;  ///< Appropriation of the period: what is posted.
    double prdpagant = 0, vlrpagant = 0;  ///< Earlier payments.
    double prdpagacu = 0, vlrpagacu = 0;  ///< Accumulated payments.
    double prdpagact = 0, vlrpagact = 0;  ///< Payments of the period.
    double prdsldact = 0, vlrsldact = 0;  ///< Current balance.
    double dias_t_t = 0, diar_r = 0;      ///< Total days, and days subtracted.
    double sal_pro = 0, sal_bas = 0;      ///< Average and basic salary.
    Date f_antiguedad, f_ley;
    Date f_ult_pag;         ///< The policies store the date of the last salary change here.
    std::string estacttrb;  ///< The employee's state.
    std::string tipo;
    std::string estado;  ///< Blank while open, "2" once closed.
    std::string convenio, cptconvenio;
    std::int64_t cnsempz = 0;
    std::string cdgcia, nrocontrato;
    std::string fch_mdf, usuario;  ///< When ("2025-06-30 14:05:09") and by whom it was last changed.
    std::int64_t cnstarv = 0;      ///< The web request that wrote it.
    VORTA_RECORD("ECS", empleado, ano, mes, concepto, f_cons, prdsldant, vlrsldant, prdcontt, vlrcontt, prdapract,
                 vlrapract, prdpagant, vlrpagant, prdpagacu, vlrpagacu, prdpagact, vlrpagact, prdsldact, vlrsldact,
                 dias_t_t, diar_r, sal_pro, sal_bas, f_antiguedad, f_ley, f_ult_pag, estacttrb, tipo, estado,
                 VORTA_STRUCTURE, convenio, cptconvenio, cnsempz, cdgcia, nrocontrato, fch_mdf, usuario, cnstarv)
    static constexpr std::span<const sql::ColumnPicture> pictures = ecs_pictures;

    bool closed() const { return estado == "2"; }
};

/// `CES` is shown nowhere itself: each figure is bounded by the widest picture of the one that it is written from, as
/// the severance listings' text files write them: amounts in "n-015", days in "n-015.2". The monthly basic salary is
/// shown nowhere, and is not bounded.
inline constexpr sql::ColumnPicture ces_pictures[] = {
    {"CES_CON", "n-015"},     {"INT_CON", "n-015"},     {"CES_PAG", "n-015"}, {"INT_PAG", "n-015"},
    {"CES_PAG_ANT", "n-015"}, {"SAL_PRO_CES", "n-015"}, {"DIAS", "n-015.2"},  {"DIAS_AUS", "n-015.2"},
    {"CES_CAU", "n-015"},     {"CES_PAG_ANO", "n-015"},
};

/// Severance history: one employee, one date.
struct Ces : Classification {
    std::string empleado;
    Date f_liq;
    double ces_con = 0, int_con = 0;  ///< Severance and interest consolidated.
    double ces_pag = 0, int_pag = 0;  ///< Severance and interest paid.
    std::string estado;               ///< "1" by a partial run, "2" by an annual one, "3" once the suite has paid it.
    std::string tipo;                 ///< "P" partial, "C" annual.
    double ces_pag_ant = 0;           ///< Severance paid before.
    double sal_bas = 0, sal_pro_ces = 0;
    double dias = 0, dias_aus = 0;
    double ces_cau = 0;      ///< Severance accrued in the period.
    double ces_pag_ano = 0;  ///< Severance paid this year.
    Date f_ini_int;          ///< First day of the interest count.
    VORTA_RECORD("CES", empleado, f_liq, ces_con, int_con, ces_pag, int_pag, estado, tipo, ces_pag_ant, sal_bas,
                 sal_pro_ces, dias, dias_aus, ces_cau, ces_pag_ano, f_ini_int, VORTA_CLASSIFICATION)
    static constexpr std::span<const sql::ColumnPicture> pictures = ces_pictures;

    bool paid() const { return estado == "3"; }
    /// Settled by an annual run ("2") or by a payment ("3"). The state is compared as text, as the suite's states grow
    /// as a row moves on: any that sorts after "1" counts, and a partial run leaves such a row alone.
    bool settled() const { return estado > "1"; }
};

/// A date that a Global close has closed for an employee: for every concept, whether or not he has rows on it then.
/// The module's own table; `ECS` keeps only the concepts that had rows.
struct Cierre {
    Date f_cons;
    std::string empleado;
    VORTA_RECORD("CIERRE", f_cons, empleado)
};

/// An employee whom a run of the concept refused on that date, and who therefore has none of its rows there: the
/// module's own table, by which the posting names the lines that it lacks. A run replaces those of its scope, as it
/// does the balances.
struct Rechazo {
    Date f_cons;
    std::string concepto, empleado;
    VORTA_RECORD("RECHAZO", f_cons, concepto, empleado)
};

/// The `ECS` rows of one period and date. The table is stored slice after slice, so that a run appends its rows and
/// reads last month's without touching the years before.
struct Slice {
    std::string ano, mes;
    Date f_cons;
    VORTA_RECORD("ECS", ano, mes, f_cons)

    /// The slice that a policy writes for `date`.
    static Slice of(Date date) { return {date.ano(), date.mes(), date}; }
    /// Its rows, for a statement that runs for each batch of employees (`sql::on_day`).
    sql::Statement condition() const;
    sql::Statement condition(const std::string& concepto) const;
    /// Its rows, as plainly as `Database::on_day` names them, which first asks how the table holds the day: for a
    /// statement that goes to the run log, or one that every batch of a whole posting sends, which then seeks the
    /// day's rows as for an equality.
    sql::Statement condition(sql::Database& db) const;
    sql::Statement condition(sql::Database& db, const std::string& concepto) const;
    friend bool operator==(const Slice&, const Slice&) = default;
};

/// Every slice that holds a row, by date and then by period. It costs one seek per slice.
std::vector<Slice> read_slices(sql::Database& db);

}  // namespace vorta
