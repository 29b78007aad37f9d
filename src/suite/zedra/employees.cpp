/*
 * Refuses stored values that a rule cannot count with, throwing `BadData` when the rule asks for
 * them, and fetches employees in pages by code. Reading a row leaves a bad value blank and notes
 * it in `flaws`, so the checks consult the flaws before they trust a blank.
 */
#include "suite/zedra/employees.h"

#include <algorithm>
#include <cmath>

#include "suite/zedra/reference.h"

namespace vorta {

double Vac::taken_days() const {
    flaws.judge("DIAS_T");
    if (dias_t < 0) throw BadData{"Numero negativo en VAC:DIAS_T '" + plain(dias_t) + "'"};
    return dias_t;
}

Date Vac::planned_departure() const {
    flaws.judge("F_SAL_P");
    if (f_sal_p) return f_sal_p;
    // Whether the date may be missing depends on the days taken, so those must be readable first:
    // a blank count would pass for 0. No date with 0 days returns a blank date; with 5 days it
    // throws.
    flaws.judge("DIAS_T");
    if (missing_date()) sql::require_date(*this, f_sal_p, "F_SAL_P");
    return f_sal_p;
}

void refuse_count(const CountBound& bound, double value) {
    throw BadData{(value < 0 ? std::string{"Numero negativo"} : std::string{bound.beyond}) + " en " +
                  std::string{bound.field} + " '" + plain(value) + "'"};
}

std::string named_tipo_nom(const Emp& emp) { return " EMP:Tipo_Nom '" + emp.tipo_nom + "'"; }

// The binary search needs the rows sorted by date. `chosen` may be among them, as it agrees with
// itself; two rows of 1000 pass, 1000 and 1200 throw.
void require_one_salary(std::span<const Hsl> rows, const Hsl& chosen) {
    // The rows of a day lie together.
    const auto day = std::ranges::equal_range(rows, chosen.f_aumento, {}, &Hsl::f_aumento);
    for (const Hsl& other : day)
        if (other.salario != chosen.salario || other.otra_moneda != chosen.otra_moneda || other.moneda != chosen.moneda)
            throw BadData{"Dos salarios del mismo dia en HSL:SALARIO '" + plain(other.salario) + "' y '" +
                          plain(chosen.salario) + "' del " + chosen.f_aumento.iso()};
}

void Ape::judge() const {
    sql::require_date(*this, f_ini, "F_INI");
    flaws.judge("HORAS");
    flaws.judge("HORAS_DESC");
}

const std::string_view Emp::judged_where_read[3] = {"F_VCMT_CONTR", "F_INGRESO", "HRS_CONTRATO"};

void Emp::require_sound(std::span<const std::string_view> unread) const {
    const auto of = [](const sql::BadValue& bad) {
        // The colon makes the whole column name match, not just the end of a longer one.
        return [&](std::string_view column) { return bad.field.ends_with(':' + std::string{column}); };
    };
    for (const sql::BadValue& bad : flaws.all())
        if (std::ranges::none_of(judged_where_read, of(bad)) && std::ranges::none_of(unread, of(bad)))
            throw BadData{bad.what()};
}

// Pages follow one another by key: over codes 10, 20, 30 with a count of 2, the first page gives
// 10 and 20, and `after` 20 gives 30.
sql::Statement employees_statement(const sql::Statement& condition, const std::optional<std::string>& after,
                                   int count) {
    // First among the conditions: of two lower bounds on the key, SQLite seeks by the first.
    const sql::Statement onward = after ? sql::Statement{"EMP.EMPLEADO > ?", *after} : sql::Statement{};
    return sql::select_from<Emp>(sql::where(sql::all_of({onward, condition})) +
                                 sql::Statement{" ORDER BY EMP.EMPLEADO LIMIT ?", count});
}

std::vector<Emp> read_employees(sql::Database& db, const sql::Statement& condition,
                                const std::optional<std::string>& after, int count) {
    std::vector<Emp> employees;
    // The count is also the statement's limit, so the vector need not grow while it is filled.
    employees.reserve(count);
    db.query(employees_statement(condition, after, count),
             [&](const sql::Row& row) { read_employee(row, employees.emplace_back()); });
    return employees;
}

}  // namespace vorta
