/*
 * Turns a choice of classifications into SQL conditions and sort orders. Criterion and Order hold
 * pointers into two constant tables, one searched by caption and one by letter, which tie a
 * classification to employee columns and members. Both filtrado and Order::of build on selected,
 * so filter and breaks follow the same ranking. Column names come from the tables, while the
 * values to compare travel as parameters.
 */
#include "frame/criteria.h"

#include <fmt/format.h>

#include <algorithm>

#include "runtime/text.h"

namespace vorta {
namespace {

// Defined before the tables below, which copy them when they are initialised. The payroll type and
// class are two characters wide; the others keep the default of 20.
const EmpField empleado{"EMPLEADO", &Emp::empleado}, apellido{"APELLIDO", &Emp::apellido}, area{"AREA", &Emp::area},
    dpto{"DPTO", &Emp::dpto}, ccosto{"CCOSTO", &Emp::ccosto}, oficio{"OFICIO", &Emp::oficio},
    ubicacion{"UBICACION", &Emp::ubicacion}, grupo{"GRUPO", &Emp::grupo}, subgrupo{"SUBGRUPO", &Emp::subgrupo},
    tipo_nom{"TIPO_NOM", &Emp::tipo_nom, 2}, clase_nom{"CLASE_NOM", &Emp::clase_nom, 2};

const Classifier choosable[] = {
    {"Empleado", "EMP:EMPLEADO", {empleado}},
    {"Area", "EMP:AREA", {area}},
    {"Depto", "EMP:DPTO", {dpto}},
    {"Ccosto", "EMP:CCOSTO", {ccosto}},
    {"Oficio", "EMP:OFICIO", {oficio}},
    {"Ubicacion", "EMP:UBICACION", {ubicacion}},
    {"Grupo", "EMP:GRUPO", {grupo}},
    {"Subgrupo", "EMP:SUBGRUPO", {subgrupo}},
    {"Nomina", "EMP:TIPO_NOM,EMP:CLASE_NOM", {tipo_nom, clase_nom}},
    {"Seccion", "EMP:SECCION", {{"SECCION", &Emp::seccion}}},
    {"Sucursal", "EMP:SUC_CIA", {{"SUC_CIA", &Emp::suc_cia}}},
    {"Nivel", "EMP:NIVEL", {{"NIVEL", &Emp::nivel}}},
    {"ClaseEmpleado", "EMP:CLASE_EMP", {{"CLASE_EMP", &Emp::clase_emp}}},
    {"Division", "EMP:DIVISION", {{"DIVISION", &Emp::division}}},
    {"SubDivision", "EMP:SUBDIVISION", {{"SUBDIVISION", &Emp::subdivision}}},
    {"Proyecto", "EMP:PROYECTO", {{"PROYECTO", &Emp::proyecto}}},
};

// Some captions differ from those above ("Departamento" for "Depto"), and only these get a description in a break.
const std::pair<char, Classifier> by_letter[] = {
    {'A', {"Area", "Emp:Area", {area}}},
    {'D', {"Departamento", "Emp:Dpto", {dpto}}},
    {'C', {"Centro Costo", "Emp:Ccosto", {ccosto}}},
    {'G', {"Grupo", "Emp:Grupo", {grupo}}},
    {'S', {"Subgrupo", "Emp:SubGrupo", {subgrupo}}},
    {'U', {"Ubicacion", "Emp:Ubicacion", {ubicacion}}},
    {'L', {"Relacion Laboral", "Emp:Rel_Laboral", {{"REL_LABORAL", &Emp::rel_laboral}}}},
    {'I', {"Relacion Sindical", "Emp:Rel_Sindical", {{"REL_SINDICAL", &Emp::rel_sindical}}}},
    {'N', {"Nomina", "EMP:TIPO_NOM,Emp:clase_nom", {tipo_nom, clase_nom}}},
    {'O', {"Oficio", "Emp:Oficio", {oficio}}},
    {'E', {"Empleado", "Emp:Empleado", {empleado}}},
    {'P', {"Apellido", "Emp:Apellido", {apellido}}},
};

// Two fields are compared as a row, the second deciding only on a tie: "Q 01" binds "Q" and "01",
// so with ">=" type "R" passes whatever its class. Two separate comparisons would drop "R" with
// class "00". Trailing blanks are cut from each part before binding.
sql::Statement bound(const Classifier& by, std::string_view table, std::string_view relation, std::string_view value) {
    const EmpField& first = by.fields.front();
    if (by.fields.size() == 1)
        return {fmt::format("{}.{} {} ?", table, first.column, relation), std::string{trim_right(value)}};
    return {fmt::format("({0}.{1}, {0}.{2}) {3} (?, ?)", table, first.column, by.fields[1].column, relation),
            std::string{trim_right(left(value, first.width))},
            std::string{trim_right(mid(value, first.width, value.size()))}};
}

}  // namespace

std::size_t Classifier::width() const {
    std::size_t total = 0;
    for (const EmpField& field : fields) total += field.width;
    return total;
}

std::span<const Classifier> classifiers() { return choosable; }

const Classifier* find_classifier(std::string_view clasifica) {
    for (const Classifier& classifier : choosable)
        if (same(classifier.clasifica, trim(clasifica))) return &classifier;
    return nullptr;
}

sql::Statement Criterion::condition(std::string_view table) const {
    // Only an absent hasta lifts the upper limit; a blank one is still compared.
    return sql::all_of({bound(*by, table, ">=", desde), hasta ? bound(*by, table, "<=", *hasta) : sql::Statement{}});
}

Criteria Criteria::offered(std::string_view indice_cia, bool only_company) {
    Criteria criteria;
    const Classifier* company = find_classifier(indice_cia);
    // The company's classifier goes first with priority 1, so it starts out selected; the loop
    // skips it by address to avoid a second row. An unknown caption selects nothing.
    if (company) criteria.rows.push_back({company, 1});
    for (const Classifier& classifier : choosable)
        if (&classifier != company && !only_company) criteria.rows.push_back({&classifier});
    return criteria;
}

std::vector<Criterion> Criteria::selected() const {
    std::vector<Criterion> chosen;
    std::ranges::copy_if(rows, std::back_inserter(chosen), [](const Criterion& row) { return row.cns > 0; });
    // Stable, so rows of equal priority keep their order: priorities 1, 0, 3, 1 give 3 and then
    // the two 1s as listed.
    std::ranges::stable_sort(chosen, std::greater{}, &Criterion::cns);
    return chosen;
}

const Criterion* Criteria::find_selected(std::string_view clasifica) const {
    for (const Criterion& row : rows)
        if (row.cns > 0 && same(row.by->clasifica, trim(clasifica))) return &row;
    return nullptr;
}

sql::Statement Criteria::filtrado(std::string_view table) const {
    std::vector<sql::Statement> conditions;
    for (const Criterion& row : selected()) conditions.push_back(row.condition(table));
    return sql::all_of(conditions);
}

Order Order::of(const Criteria& criteria) {
    Order order;
    for (const Criterion& row : criteria.selected()) order.levels.push_back(row.by);
    // Criteria without any rows give no order at all, unlike rows that are merely unselected.
    order.then_apellido = order.levels.empty() && !criteria.rows.empty();
    return order;
}

Order Order::of_letters(std::string_view letters) {
    if (trim(letters).empty()) letters = "N,L";
    Order order{.then_apellido = true};
    // Only the text up to the first blank counts, and a character without an entry, such as the
    // comma, adds no level: "c,a" gives EMP.CCOSTO,EMP.AREA,EMP.APELLIDO.
    for (const char wanted : upper(letters.substr(0, letters.find(' '))))
        for (const auto& [letter, classifier] : by_letter)
            if (letter == wanted) order.levels.push_back(&classifier);
    return order;
}

std::string Order::text() const {
    std::vector<std::string> columns;
    for (const Classifier* level : levels)
        for (const EmpField& field : level->fields) columns.push_back("EMP." + std::string{field.column});
    if (then_apellido) columns.emplace_back("EMP.APELLIDO");
    return join(columns, ",");
}

std::string Order::sort_key(const Emp& emp) const {
    std::string key;
    // The zero byte closes each field, so that "A" then "BC" and "AB" then "C" give different keys
    // and the shorter value sorts first.
    for (const Classifier* level : levels)
        for (const EmpField& field : level->fields) key.append(emp.*field.member) += '\0';
    if (then_apellido) key += emp.apellido;
    return key;
}

}  // namespace vorta
