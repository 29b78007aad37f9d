/*
 * Builds and runs the statements behind a listing. `filtrado` gives the count and the lines the
 * same conditions, while `concept_and_range` is shared with the queries on other months. Those
 * months are read first into maps by employee and concept, and `read_lines` then looks up each
 * line's figures there as it completes the line and hands it over.
 */
#include "reports/selection.h"

#include <fmt/format.h>

#include <unordered_map>

#include "runtime/number.h"
#include "suite/zedra/balances.h"

namespace vorta::reports {
namespace {

/// On `ECS`, of any period.
sql::Statement concept_and_range(const Context& ctx, const Selection& selection) {
    // Both conditions are optional, and the range includes its two ends. Columns are qualified
    // with `ECS` because the same text serves statements that also join `EMP`.
    std::vector<sql::Statement> conditions;
    if (ctx.por_concepto()) conditions.emplace_back("ECS.CONCEPTO = ?", ctx.cpt_ecs);
    if (const auto& range = selection.range)
        conditions.emplace_back("ECS.EMPLEADO >= ? AND ECS.EMPLEADO <= ?", range->e_d, range->e_h);
    return sql::all_of(conditions);
}

sql::Statement filtrado(const Context& ctx, const Selection& selection) {
    std::vector<sql::Statement> conditions{Slice{ctx.ano_a, ctx.mes_m, ctx.f_d}.condition(),
                                           concept_and_range(ctx, selection)};
    // The company criteria may name fields of `EMP`, so a statement with this condition needs the
    // join in `listed_from`.
    if (ctx.consol_cia) conditions.push_back(ctx.qcl.filtrado());
    if (selection.honours_no_imprimir)
        conditions.emplace_back(
            "ECS.CONCEPTO NOT IN (SELECT CONCEPTO FROM CVR WHERE UPPER(VARIABLE_) = 'ECS:NOIMPRIMIR')");
    return sql::all_of(conditions);
}

std::string orden(const Context& ctx, const Selection& selection) {
    // The criteria come first to keep each group's rows together. In surname order the employee
    // code follows the names, so that two namesakes' concepts do not interleave.
    std::string order = ctx.consol_cia ? Order::of(ctx.qcl).text() : "";
    if (!order.empty()) order += ',';
    if (selection.by_surname) order += "EMP.APELLIDO,EMP.NOMBRE,EMP.EMPLEADO,";
    return order + "ECS.CONCEPTO,ECS.EMPLEADO";
}

std::string key_of(std::string_view empleado, std::string_view concepto) {
    // The null character keeps pairs apart that would otherwise join alike, such as `12` with `3`
    // and `1` with `23`.
    return std::string{empleado}.append(1, '\0').append(concepto);
}

/// That column of each row of `months`, oldest first, as `take` adds it up by employee and concept.
Months read_months(const Context& ctx, const Selection& selection, std::string_view column,
                   const sql::Statement& months, void (*take)(double& figure, double value)) {
    // A new key starts at 0, which lets `take` add without a first case. `column` is pasted into
    // the statement, not bound, so it must be a fixed name from the code. The maps may hold
    // concepts that the listing leaves out; these are simply not looked up.
    Months figures;
    ctx.db.query(fmt::format("SELECT EMPLEADO, CONCEPTO, {} FROM ECS", column) +
                     sql::where(sql::all_of({months, concept_and_range(ctx, selection)})) +
                     " ORDER BY ANO, MES, F_CONS",
                 [&](const sql::Row& row) { take(figures[key_of(row.text(0), row.text(1))], row.real(2)); });
    return figures;
}

double figure_of(const std::optional<Months>& months, const Line& line) {
    // `months` must hold a map, which `read_lines` checks before calling.
    const auto found = months->find(key_of(line.empleado, line.concepto));
    return found == months->end() ? 0 : found->second;
}

constexpr auto listed_from = " FROM ECS JOIN EMP ON EMP.EMPLEADO = ECS.EMPLEADO";

}  // namespace

OtherMonths read_other_months(const Context& ctx, const Selection& selection, bool saldo_inicial, bool pagos) {
    OtherMonths months;
    if (saldo_inicial) {
        // For `2024` this asks for December of `2023`. Rows arrive oldest first and each
        // overwrites the one before, so balances of 100 and then 120 leave 120.
        const std::string year_before = plain(parse_number(ctx.ano_a).value_or(0) - 1);
        months.saldo_inicial = read_months(ctx, selection, "VLRSLDACT", {"ANO = ? AND MES = '12'", year_before},
                                           [](double& figure, double balance) { figure = balance; });
    }
    // Here the figures add up: for month `03`, payments of 10, 20 and 5 in the year's first three
    // months give 35.
    if (pagos)
        months.pagos = read_months(ctx, selection, "VLRPAGACU", {"ANO = ? AND MES <= ?", ctx.ano_a, ctx.mes_m},
                                   [](double& figure, double paid) { figure += paid; });
    return months;
}

std::size_t count_lines(const Context& ctx, const Selection& selection) {
    // Unless the criteria narrow it by the employees' fields, `ECS` alone is counted: going through `EMP` would take a
    // quarter of the time of the listing itself. A row whose employee is missing, and is not listed, is then counted.
    const std::string from = ctx.consol_cia ? listed_from : " FROM ECS";
    return static_cast<std::size_t>(ctx.db.integer("SELECT COUNT(*)" + from + sql::where(filtrado(ctx, selection))));
}

void read_lines(const Context& ctx, const Selection& selection, Catalog& catalog, GroupHeaders& groups,
                const OtherMonths& months, const std::function<void(Line&)>& take) {
    // The order of the columns is a contract with the reading below: balance, holder, then the
    // criteria's fields. A column added to one side alone would shift the values after it.
    std::string columns = sql::column_list<Balance>() + ", " + sql::column_list<Holder>();
    for (const std::string_view column : groups.columns()) columns.append(", EMP.").append(column);

    std::vector<std::string> classified(groups.columns().size());
    ctx.db.query("SELECT " + columns + listed_from + sql::where(filtrado(ctx, selection)) +
                     (" ORDER BY " + orden(ctx, selection)),
                 [&](const sql::Row& row) {
                     Line line;
                     // The inner read runs first and returns the index where the holder's columns
                     // begin; the outer one returns where the criteria's begin.
                     int column = sql::read<Holder>(row, line, sql::read<Balance>(row, line));
                     for (std::string& value : classified) value = row.text(column++);
                     if (const Cpt* cpt = catalog.cpt(line.concepto)) line.descripcion = cpt->descripcion;
                     line.group = groups.disrmptoecs(classified, line);
                     if (months.saldo_inicial) line.saldo_inicial = figure_of(months.saldo_inicial, line);
                     if (months.pagos) line.pagos = figure_of(months.pagos, line);
                     // The line is complete by now and belongs to this row alone, so `take` may
                     // move from it.
                     take(line);
                 });
}

}  // namespace vorta::reports
