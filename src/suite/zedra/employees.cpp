#include "suite/zedra/employees.h"

#include <algorithm>

namespace vorta {

double Vac::taken_days() const {
    flaws.judge("DIAS_T");
    if (dias_t < 0) throw BadData{"Numero negativo en VAC:DIAS_T '" + plain(dias_t) + "'"};
    return dias_t;
}

Date Vac::planned_departure() const {
    flaws.judge("F_SAL_P");
    if (f_sal_p) return f_sal_p;
    flaws.judge("DIAS_T");
    if (missing_date()) sql::require_date(*this, f_sal_p, "F_SAL_P");
    return f_sal_p;
}

void Ape::judge() const {
    sql::require_date(*this, f_ini, "F_INI");
    flaws.judge("HORAS");
    flaws.judge("HORAS_DESC");
}

const std::string_view Emp::judged_where_read[3] = {"F_VCMT_CONTR", "F_INGRESO", "HRS_CONTRATO"};

void Emp::require_sound(std::span<const std::string_view> unread) const {
    const auto of = [](const sql::BadValue& bad) {
        return [&](std::string_view column) { return bad.field.ends_with(':' + std::string{column}); };
    };
    for (const sql::BadValue& bad : flaws.all())
        if (std::ranges::none_of(judged_where_read, of(bad)) && std::ranges::none_of(unread, of(bad)))
            throw BadData{bad.what()};
}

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
    employees.reserve(count);
    db.query(employees_statement(condition, after, count),
             [&](const sql::Row& row) { read_employee(row, employees.emplace_back()); });
    return employees;
}

}  // namespace vorta
