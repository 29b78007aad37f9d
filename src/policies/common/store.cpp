#include "policies/common/store.h"

#include <algorithm>

#include "frame/date_state.h"

namespace vorta {

bool VacCorrection::changes(const Vac& row) const {
    const bool planned_with_days = row.estado.empty() && (row.dias_vac > 0 || row.dias_t != 0);
    return first_ano <= row.ano && row.ano <= last_ano && (row.dias_p != dias_p || planned_with_days);
}

void VacCorrection::judge(const Vac& row) const {
    row.flaws.judge("ANO");
    if (row.ano < first_ano || row.ano > last_ano) return;
    row.flaws.judge("DIAS_P");
    if (!row.estado.empty()) return;
    row.flaws.judge("DIAS_VAC");
    row.flaws.judge("DIAS_T");
}

bool WrittenRows::history_only() const {
    return ces_rows > 0 && std::ranges::all_of(concepts, [](const Concept& of) { return of.rows == 0; });
}

WrittenRows::Concept WrittenRows::own() const {
    if (concepts.empty()) return {};
    return history_only() ? Concept{concepts.front().concepto, ces_rows, ces_total} : concepts.front();
}

Store::Store(Context& ctx, const std::vector<std::string>& written, std::optional<Slice> cleared)
    : ctx_{ctx}, concepto_{written.front()}, cleared_{std::move(cleared)}, slices_{read_slices(ctx.db)} {
    for (const std::string& concepto : written) {
        written_.concepts.push_back({concepto});
        known_open_.push_back({concepto, ctx.f_d});
    }
}

Ecs& Store::ecs(const Emp& emp, const std::string& concepto, Date f_cons) {
    for (auto& entry : ecs_.current())
        if (entry.row.concepto == concepto && entry.row.f_cons == f_cons) return entry.row;
    if (!f_cons) throw BadData{"Sin fecha de consolidacion"};
    if (std::ranges::find(written_.concepts, concepto, &WrittenRows::Concept::concepto) == written_.concepts.end())
        throw Failure{concat("La politica del concepto ", concepto_, " escribe filas del concepto ", concepto,
                             ", que no declara")};
    require_open(f_cons, concepto);

    // Whoever last changed a row that the run rewrites, by hand perhaps, the figures are now the run's.
    const Slice slice = Slice::of(f_cons);
    if (concepto != concepto_ || slice != cleared_) {
        for (Ecs& stored : balances<Ecs>(emp, concepto, [&](const Slice& other) { return other == slice; })) {
            if (stored.closed()) throw Refused{concat("La consolidacion del ", f_cons, " esta cerrada")};
            Ecs& row = ecs_.entries.emplace_back(std::move(stored), true).row;
            row.usuario = ctx_.usuario;
            return row;
        }
    }
    Ecs& row = ecs_.entries.emplace_back().row;
    row.empleado = emp.empleado;
    row.ano = slice.ano;
    row.mes = slice.mes;
    row.concepto = concepto;
    row.f_cons = f_cons;
    row.usuario = ctx_.usuario;
    return row;
}

const Ces* Store::stored_ces(const Emp& emp, Date f_liq) {
    auto query = ces_queries_.find(f_liq);
    if (query == ces_queries_.end())
        query = ces_queries_.emplace(f_liq, BatchQuery<Ces>{sql::on_day("CES", "F_LIQ", f_liq)}).first;
    const auto rows = batch_->rows(query->second, emp.empleado);
    return rows.empty() ? nullptr : &rows.front();
}

void Store::write(const Emp& emp, Ces row) {
    const Ces* stored = stored_ces(emp, row.f_liq);
    if (stored && stored->paid()) return;
    if (std::ranges::find(history_open_, row.f_liq) == history_open_.end()) {
        require_history_open(ctx_, row.f_liq);
        history_open_.push_back(row.f_liq);
    }
    ces_.entries.emplace_back(std::move(row), stored != nullptr);
}

void Store::correct(const Emp& emp, const VacCorrection& correction) {
    bool changes = false;
    for (const Vac& row : batch_->rows(vacations_judged_by_reader, emp.empleado)) {
        correction.judge(row);
        changes = changes || correction.changes(row);
    }
    if (!changes) return;
    sql::check_fits(Vac::table, "DIAS_P", correction.dias_p, Vac::pictures);
    require_open(ctx_.f_d);
    vac_.entries.push_back({{correction, emp.empleado}});
}

void Store::require_open(Date date, const std::optional<std::string>& concepto) {
    if (const std::pair target{concepto, date}; std::ranges::find(known_open_, target) == known_open_.end()) {
        vorta::require_open(ctx_, date, concepto);
        known_open_.push_back(target);
    }
}

void Store::keep_employee() {
    for (const auto& entry : ecs_.current()) sql::check_storable(entry.row);
    for (const auto& entry : ces_.current()) {
        sql::check_storable(entry.row);
        // A salary is never below nothing: pay that makes it so is not his, and would make his severance so.
        if (entry.row.sal_pro_ces < 0)
            throw BadData{"Numero negativo en CES:SAL_PRO_CES '" + plain(entry.row.sal_pro_ces) + "'"};
    }
    ecs_.kept = ecs_.entries.size();
    ces_.kept = ces_.entries.size();
    vac_.kept = vac_.entries.size();
}

void Store::drop_employee() {
    ecs_.entries.resize(ecs_.kept);
    ces_.entries.resize(ces_.kept);
    vac_.entries.resize(vac_.kept);
}

void Store::write_batch() {
    write_ecs();
    write_ces();
    write_vac();
    sql::insert_all(ctx_.db, refused_);
    ecs_ = {};
    ces_ = {};
    vac_ = {};
    refused_.clear();
}

// A rewrite is a deletion and an insertion, both in bulk. The deletion spares closed and paid rows, so if another
// program made one so after we read it, the insertion meets its key and the run fails instead of changing it.

sql::List Store::leavers_and(const Emp& emp, const sql::List& asked) const {
    // A policy may count as a leaver someone whose record has no leaving date.
    sql::List codes;
    for (const Emp& other : batch_->employees())
        if (other.f_retiro || other.empleado == emp.empleado || std::ranges::binary_search(asked, other.empleado))
            codes.push_back(other.empleado);
    return codes;
}

sql::Statement Store::every_date(const std::string& concepto, const sql::List& codes) const {
    // One seek per date and employee: neither engine seeks a list of dates by the key's leading columns.
    sql::Statement arms;
    for (const Slice& slice : slices_) {
        if (!arms.empty()) arms += " UNION ALL ";
        arms +=
            "SELECT * FROM ECS WHERE " + slice.condition(concepto) + sql::Statement{" AND ECS.EMPLEADO IN (?)", codes};
    }
    return "(" + arms + ")";
}

void Store::write_ecs() {
    std::map<std::pair<Date, std::string>, sql::List> replaced;
    for (const auto& [row, replaces] : ecs_.entries) {
        if (replaces && !(cleared_ && Slice::of(row.f_cons) == *cleared_))
            replaced[{row.f_cons, row.concepto}].push_back(row.empleado);
        WrittenRows::Concept& of = *std::ranges::find(written_.concepts, row.concepto, &WrittenRows::Concept::concepto);
        ++of.rows;
        of.total += row.vlrsldact;
    }
    for (const auto& [where, employees] : replaced)
        ctx_.db.execute("DELETE FROM ECS WHERE " + Slice::of(where.first).condition(where.second) +
                        " AND ESTADO <> '2' AND " + among("EMPLEADO", employees));
    if (cleared_) clear_others();
    sql::insert_all(ctx_.db, ecs_.entries | std::views::transform(&Pending<Ecs>::Entry::row));
}

// The question before the run named the other concepts too, and the posting names the employees in error in each.

void Store::clear_others() {
    sql::List employees;
    for (const Emp& emp : batch_->employees()) employees.push_back(emp.empleado);
    if (employees.empty()) return;
    for (const WrittenRows::Concept& other : written_.concepts | std::views::drop(1))
        ctx_.db.execute("DELETE FROM ECS WHERE " + cleared_->condition(other.concepto) + " AND ESTADO <> '2' AND " +
                        among("EMPLEADO", employees));
}

void Store::write_ces() {
    std::map<Date, sql::List> replaced;
    for (const auto& [row, replaces] : ces_.entries) {
        if (replaces) replaced[row.f_liq].push_back(row.empleado);
        ++written_.ces_rows;
        written_.ces_total += row.ces_con;
    }
    for (const auto& [f_liq, employees] : replaced)
        ctx_.db.execute("DELETE FROM CES WHERE " + sql::on_day("CES", "F_LIQ", f_liq) + " AND ESTADO <> '3' AND " +
                        among("EMPLEADO", employees));
    sql::insert_all(ctx_.db, ces_.entries | std::views::transform(&Pending<Ces>::Entry::row));
}

// `VAC` belongs to the payroll and has no key to rely on, so its rows are changed in place and found by what they hold.
// Employees hired in the same year share a statement.

void Store::write_vac() {
    std::map<VacCorrection, sql::List> corrected;
    for (const auto& entry : vac_.entries) corrected[entry.row.first].push_back(entry.row.second);

    const std::string planned_with_days = "(ESTADO = '' AND (DIAS_VAC > 0 OR DIAS_T <> 0))";
    const auto cleared = [&](const std::string& column) {
        return column + " = CASE WHEN " + planned_with_days + " THEN 0 ELSE " + column + " END";
    };
    for (const auto& [to, employees] : corrected)
        written_.vac_rows += ctx_.db.execute(
            {"UPDATE VAC SET DIAS_P = ?, " + cleared("DIAS_VAC") + ", " + cleared("DIAS_T") +
                 " WHERE EMPLEADO IN (?) AND ANO BETWEEN ? AND ? AND (DIAS_P <> ? OR " + planned_with_days + ")",
             to.dias_p, employees, std::int64_t{to.first_ano}, std::int64_t{to.last_ano}, to.dias_p});
}

}  // namespace vorta
