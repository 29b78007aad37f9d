#include "reports/selection.h"

#include <fmt/format.h>

#include <unordered_map>

#include "runtime/number.h"
#include "suite/zedra/balances.h"

namespace vorta::reports {
namespace {

/// On `ECS`, of any period.
sql::Statement concept_and_range(const Context& ctx, const Selection& selection) {
    std::vector<sql::Statement> conditions;
    if (ctx.por_concepto()) conditions.emplace_back("ECS.CONCEPTO = ?", ctx.cpt_ecs);
    if (const auto& range = selection.range)
        conditions.emplace_back("ECS.EMPLEADO >= ? AND ECS.EMPLEADO <= ?", range->e_d, range->e_h);
    return sql::all_of(conditions);
}

sql::Statement filtrado(const Context& ctx, const Selection& selection) {
    std::vector<sql::Statement> conditions{Slice{ctx.ano_a, ctx.mes_m, ctx.f_d}.condition(),
                                           concept_and_range(ctx, selection)};
    if (ctx.consol_cia) conditions.push_back(ctx.qcl.filtrado());
    if (selection.honours_no_imprimir)
        conditions.emplace_back(
            "ECS.CONCEPTO NOT IN (SELECT CONCEPTO FROM CVR WHERE UPPER(VARIABLE_) = 'ECS:NOIMPRIMIR')");
    return sql::all_of(conditions);
}

std::string orden(const Context& ctx, const Selection& selection) {
    std::string order = ctx.consol_cia ? Order::of(ctx.qcl).text() : "";
    if (!order.empty()) order += ',';
    if (selection.by_surname) order += "EMP.APELLIDO,EMP.NOMBRE,EMP.EMPLEADO,";
    return order + "ECS.CONCEPTO,ECS.EMPLEADO";
}

/// Hands `take` that column of each row of `months`, oldest first, with the line of its employee and concept.
void read_months(const Context& ctx, const Selection& selection, std::vector<Line>& lines, std::string_view column,
                 const sql::Statement& months, void (*take)(Line&, double)) {
    const auto key = [](std::string_view empleado, std::string_view concepto) {
        return std::string{empleado}.append(1, '\0').append(concepto);
    };
    std::unordered_map<std::string, Line*> listed(lines.size());
    for (Line& line : lines) listed[key(line.empleado, line.concepto)] = &line;

    ctx.db.query(fmt::format("SELECT EMPLEADO, CONCEPTO, {} FROM ECS", column) +
                     sql::where(sql::all_of({months, concept_and_range(ctx, selection)})) +
                     " ORDER BY ANO, MES, F_CONS",
                 [&](const sql::Row& row) {
                     const auto found = listed.find(key(row.text(0), row.text(1)));
                     if (found != listed.end()) take(*found->second, row.real(2));
                 });
}

}  // namespace

std::vector<Line> read_lines(const Context& ctx, const Selection& selection, Catalog& catalog, GroupHeaders& groups) {
    std::string columns = sql::column_list<Balance>() + ", " + sql::column_list<Holder>();
    for (const std::string_view column : groups.columns()) columns.append(", EMP.").append(column);

    std::vector<Line> lines;
    std::vector<std::vector<std::string>> classified;
    ctx.db.query("SELECT " + columns + " FROM ECS JOIN EMP ON EMP.EMPLEADO = ECS.EMPLEADO" +
                     sql::where(filtrado(ctx, selection)) + (" ORDER BY " + orden(ctx, selection)),
                 [&](const sql::Row& row) {
                     Line& line = lines.emplace_back();
                     int column = sql::read<Holder>(row, line, sql::read<Balance>(row, line));
                     for (std::string& value : classified.emplace_back(groups.columns().size()))
                         value = row.text(column++);
                 });

    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const Cpt* cpt = catalog.cpt(lines[i].concepto)) lines[i].descripcion = cpt->descripcion;
        lines[i].group = groups.disrmptoecs(classified[i], lines[i]);
    }
    return lines;
}

void read_opening_balances(const Context& ctx, const Selection& selection, std::vector<Line>& lines) {
    const std::string year_before = plain(parse_number(ctx.ano_a).value_or(0) - 1);
    read_months(ctx, selection, lines, "VLRSLDACT", {"ANO = ? AND MES = '12'", year_before},
                [](Line& line, double balance) { line.saldo_inicial = balance; });
}

void read_payments(const Context& ctx, const Selection& selection, std::vector<Line>& lines) {
    read_months(ctx, selection, lines, "VLRPAGACU", {"ANO = ? AND MES <= ?", ctx.ano_a, ctx.mes_m},
                [](Line& line, double paid) { line.pagos += paid; });
}

}  // namespace vorta::reports
