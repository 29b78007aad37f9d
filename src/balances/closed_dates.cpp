/*
 * Answers whether a consolidation date is closed for an employee and a concept, and builds the SQL
 * condition that leaves closed companies out of a query on ECS. Both answers come from one state
 * per date and concept, read from the database at the first question and kept in a map from then
 * on. A later closing is not noticed by the same object.
 */
#include "balances/closed_dates.h"

#include "frame/date_state.h"

namespace vorta::balances {

ClosedDates::ClosedDates(const Context& ctx)
    : ctx_{ctx}, company_{ctx.consol_cia ? find_classifier(ctx.cia.indice_cia) : nullptr} {}

bool ClosedDates::closed(const Emp& emp, Date f_cons, const std::string& concepto) {
    const State& state = state_of(f_cons, concepto);
    // Two employees belong to the same company when their sort keys over the company fields are
    // equal.
    return state.in_menu || (company_ && state.companies.contains(Order{{company_}}.sort_key(emp)));
}

sql::Statement ClosedDates::outside_closed_companies(Date f_cons, const std::string& concepto) {
    return sql::all_of(state_of(f_cons, concepto).outside);
}

const ClosedDates::State& ClosedDates::state_of(Date f_cons, const std::string& concepto) {
    auto known = known_.find({f_cons, concepto});
    // References into a std::map survive later insertions, so the state handed back stays valid
    // while others are added.
    if (known == known_.end()) known = known_.emplace(std::pair{f_cons, concepto}, read(f_cons, concepto)).first;
    return known->second;
}

ClosedDates::State ClosedDates::read(Date f_cons, const std::string& concepto) const {
    State state{is_closed(ctx_, f_cons, concepto)};
    // A date closed in the menu is closed for every employee, so the companies are not read and
    // both lists stay empty.
    if (state.in_menu || !company_) return state;

    const Order by_company{{company_}};
    const sql::Statement companies = "SELECT " + by_company.text() +
                                     " FROM ECS JOIN EMP ON EMP.EMPLEADO = ECS.EMPLEADO WHERE ECS.ESTADO = '2' AND " +
                                     ctx_.db.on_day("ECS", "ECS.F_CONS", f_cons, "ECS.ESTADO = '2'") +
                                     sql::Statement{" AND ECS.CONCEPTO = ?", concepto} + " UNION SELECT " +
                                     by_company.text() +
                                     " FROM CIERRE JOIN EMP ON EMP.EMPLEADO = CIERRE.EMPLEADO WHERE " +
                                     ctx_.db.on_day("CIERRE", "CIERRE.F_CONS", f_cons);
    ctx_.db.query(companies, [&](const sql::Row& row) {
        Emp member;
        // Columns are read by position, so the selected text must list the company's fields in the
        // order of `fields`.
        int column = 0;
        sql::Statement belongs = "SELECT 1 FROM EMP WHERE EMP.EMPLEADO = ECS.EMPLEADO";
        for (const EmpField& field : company_->fields) {
            member.*field.member = row.text(column++);
            belongs += {concat(" AND EMP.", field.column, " = ?"), member.*field.member};
        }
        state.outside.push_back("NOT EXISTS (" + belongs + ")");
        state.companies.insert(by_company.sort_key(member));
    });
    return state;
}

std::string closed_text(Date f_cons, const std::string& concepto) {
    return concat("La consolidacion del ", f_cons, " esta cerrada para el concepto ", concepto);
}

}  // namespace vorta::balances
