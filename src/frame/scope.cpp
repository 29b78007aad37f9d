/*
 * Builds the SQL that picks the employees of a scope: `condition` for `EMP` itself, and `includes`
 * for another table, which wraps the first in an `EXISTS` subquery.
 */
#include "frame/scope.h"

namespace vorta {

sql::Statement Scope::condition() const {
    std::vector<sql::Statement> conditions;
    if (range) conditions.emplace_back("EMP.EMPLEADO >= ? AND EMP.EMPLEADO <= ?", range->e_d, range->e_h);
    // The outer brackets keep the alternatives together when other conditions are joined to them.
    // An employee whose state is not R stays in whatever the leaving date.
    if (retired_since)
        conditions.emplace_back("(EMP.ESTADO <> 'R' OR EMP.F_RETIRO >= ?" +
                                    (unmeant_leaving.empty() ? "" : " OR (" + unmeant_leaving + ")") + ")",
                                retired_since);
    conditions.push_back(criteria.filtrado());
    return sql::all_of(conditions);
}

sql::Statement Scope::includes(const std::string& empleado) const {
    // The range is repeated outside the subquery so that the other table's key can use it.
    const sql::Statement within =
        range ? sql::Statement{empleado + " BETWEEN ? AND ?", range->e_d, range->e_h} : sql::Statement{};
    const sql::Statement employee = sql::all_of({"EMP.EMPLEADO = " + empleado, condition()});
    return sql::all_of({within, "EXISTS (SELECT 1 FROM EMP WHERE " + employee + ")"});
}

}  // namespace vorta
