/*
 * Describes the entry fields of a balance in one table that the form walks through by position. An
 * entry joins a settings key to a member of Ecs, its prompt, its picture and its tab. The member
 * pointer is a variant over text, amount and date, so one set of methods can test, show or copy
 * any field without knowing which it is. The form keeps its own states in the same order, so an
 * index means the same field in both.
 */
#include "balances/fields.h"

#include <algorithm>

namespace vorta::balances {
namespace {

// Balances may go below zero, which needs both the signed picture and the flag; the plain amounts
// in the table have neither.
Field balance(std::string_view key, double Ecs::*member, std::string_view prompt) {
    return {key, member, prompt, "n-14.2", true};
}

Field structure(std::string_view key, std::string Ecs::*member, std::string_view prompt, Picture picture) {
    return {key, member, prompt, picture, false, Field::Tab::estructura};
}

// The order is both that of the window and that of the form's states, and the index in an
// InvalidField refers to it.
const Field all_fields[] = {
    {"?ECS:EMPLEADO", &Ecs::empleado, "Empleado :", "s12"},
    {"?ECS:CONCEPTO", &Ecs::concepto, "Concepto :", "s4"},
    {"?ECS:ANO", &Ecs::ano, "Periodo Contable :", "s4"},
    {"?ECS:MES", &Ecs::mes, "Mes", "s2"},
    {"?ECS:F_CONS", &Ecs::f_cons, "Fecha de Consolidacion :", "d6."},
    balance("?ECS:PRDSLDANT", &Ecs::prdsldant, "Saldo Anterior por Periodo :"),
    balance("?ECS:VLRSLDANT", &Ecs::vlrsldant, "Saldo Anterior por Valor :"),
    balance("?ECS:PRDCONTT", &Ecs::prdcontt, "Consolidación Total por Periodo :"),
    balance("?ECS:VLRCONTT", &Ecs::vlrcontt, "Consolidación Total por Valor :"),
    balance("?ECS:PRDAPRACT", &Ecs::prdapract, "Apropiación Actual por Periodo :"),
    balance("?ECS:VLRAPRACT", &Ecs::vlrapract, "Apropiación Actual por Valor :"),
    balance("?ECS:PRDPAGANT", &Ecs::prdpagant, "Pago Anterior por Periodo :"),
    balance("?ECS:VLRPAGANT", &Ecs::vlrpagant, "Pago Anterior por Valor :"),
    balance("?ECS:PRDPAGACU", &Ecs::prdpagacu, "Pago Acumulado por Periodo :"),
    balance("?ECS:VLRPAGACU", &Ecs::vlrpagacu, "Pago Acumulado por Valor :"),
    balance("?ECS:PRDSLDACT", &Ecs::prdsldact, "Saldo Actual por Periodo :"),
    balance("?ECS:VLRSLDACT", &Ecs::vlrsldact, "Saldo Actual por Valor :"),
    {"?ECS:DIAS_T_T", &Ecs::dias_t_t, "Dias Totales :", "n14.2"},
    {"?ECS:DIAR_R", &Ecs::diar_r, "Dias a Restar :", "n14.2"},
    {"?ECS:F_ANTIGUEDAD", &Ecs::f_antiguedad, "Fecha de Antiguedad :", "d6."},
    {"?ECS:F_LEY", &Ecs::f_ley, "Fecha de la Ley 50 :", "d6."},
    {"?ECS:F_ULT_PAG", &Ecs::f_ult_pag, "Fecha Ultimo Pago :", "d6."},
    {"?ECS:SAL_PRO", &Ecs::sal_pro, "Salario Promedio :", "n14.2"},
    {"?ECS:ESTACTTRB", &Ecs::estacttrb, "Estado del Trabajador :", "s20"},
    {"?ECS:VLRPAGACT", &Ecs::vlrpagact, "Pago Actual por Valor :", "n10.2"},
    {"?ECS:TIPO", &Ecs::tipo, "Tipo :", "s1"},
    {"?ECS:PRDPAGACT", &Ecs::prdpagact, "Pago Actual por Periodo :", "n10.2"},
    {"?ECS:SAL_BAS", &Ecs::sal_bas, "Salario Básico :", "n14.2"},
    structure("?ECS:CCOSTO", &Ecs::ccosto, "Centro de Costo :", "s20"),
    structure("?ECS:DPTO", &Ecs::dpto, "Departamento :", "s20"),
    structure("?ECS:AREA", &Ecs::area, "Area:", "s20"),
    structure("?ECS:OFICIO", &Ecs::oficio, "Oficio:", "s12"),
    structure("?ECS:GRUPO", &Ecs::grupo, "Grupo :", "s16"),
    structure("?ECS:SUBGRUPO", &Ecs::subgrupo, "Subgrupo :", "s16"),
    structure("?ECS:UBICACION", &Ecs::ubicacion, "Ubicación :", "s16"),
    structure("?ECS:NIVEL", &Ecs::nivel, "Nivel :", "s16"),
    structure("?ECS:SECCION", &Ecs::seccion, "Seccion :", "s16"),
    structure("?ECS:SUC_CIA", &Ecs::suc_cia, "Sucursal :", "s16"),
    structure("?ECS:DIVISION", &Ecs::division, "Division :", "s20"),
    structure("?ECS:SUBDIVISION", &Ecs::subdivision, "Subdivision :", "s20"),
    structure("?ECS:PROYECTO", &Ecs::proyecto, "Proyecto:", "s20"),
    structure("?ECS:CLASE_EMP", &Ecs::clase_emp, "Clase de Empleado :", "s20"),
    structure("?ECS:REL_LABORAL", &Ecs::rel_laboral, "Relación Laboral :", "s12"),
    structure("?ECS:REL_SINDICAL", &Ecs::rel_sindical, "Relación Sindical :", "s12"),
    structure("?ECS:TP_CONTR", &Ecs::tp_contr, "Tipo de Contrato :", "s2"),
    structure("?ECS:CDG_CCF", &Ecs::cdg_ccf, "Caja :", "s2"),
    structure("?ECS:PRODUCTO", &Ecs::producto, "Producto", "s16"),
};

}  // namespace

// Compares with a default row built once, so the same line serves text, amounts and dates. Text
// made only of spaces does not count as blank here.
bool Field::blank_in(const Ecs& row) const {
    static const Ecs blank{};
    return std::visit([&](auto field) { return row.*field == blank.*field; }, member);
}

// Text is shown as it is stored, without its picture, so a value longer than the picture allows is
// not cut. The last line relies on text being the only type left; a new type in the variant needs
// a branch before it.
std::string Field::shown_in(const Ecs& row) const {
    if (const auto* amount = std::get_if<double Ecs::*>(&member)) return picture.on_page(row.**amount);
    if (const auto* date = std::get_if<Date Ecs::*>(&member)) return picture.show(row.**date);
    return row.*std::get<std::string Ecs::*>(member);
}

void Field::copy(const Ecs& from, Ecs& to) const {
    std::visit([&](auto field) { to.*field = from.*field; }, member);
}

std::span<const Field> fields() { return all_fields; }

// Variants are equal when type and pointer both match: &Ecs::empleado gives 0 and &Ecs::f_cons
// gives 4. A member that is not in the table gives the table's size, one past the last field, so
// callers must pass only members listed there.
std::size_t index_of(Field::Member member) {
    return std::ranges::find(all_fields, member, &Field::member) - std::begin(all_fields);
}

}  // namespace vorta::balances
