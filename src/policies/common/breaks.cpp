/*
 * Groups employees by their values at the break levels and adds up amounts for each group and for
 * the wider groups around it. The first employee met under a sort key builds the leaf, with its
 * texts and a pointer to the total of each level; later ones reuse it. Both maps must keep their
 * nodes in place, as std::map does, since leaves point into totals_ and callers hold references
 * into leaves_.
 */
#include "policies/common/breaks.h"

#include "runtime/text.h"

namespace vorta {
namespace {

constexpr std::size_t string99_width = 20;

/// `descripcion_rompimiento`; nothing for a classification that has no descriptions.
std::optional<std::string> describe(Catalog& catalog, std::string_view clasifica, const Emp& emp) {
    // A code that the table does not describe is shown as itself.
    const auto general = [&](std::string_view table, const std::string& code) {
        const std::string description = catalog.vertge(table, code);
        return description.empty() ? code : description;
    };
    if (clasifica == "Relacion Laboral") return catalog.description("REL", emp.rel_laboral);
    if (clasifica == "Relacion Sindical") return catalog.description("RSI", emp.rel_sindical);
    if (clasifica == "Nomina") return catalog.nom(emp) ? catalog.nom(emp)->descripcion : "";
    if (clasifica == "Apellido") return emp.apellido;
    if (clasifica == "Area") return catalog.description("ARE", emp.area);
    if (clasifica == "Departamento") return catalog.description("DPT", emp.dpto);
    if (clasifica == "Centro Costo") return catalog.description("CCO", emp.ccosto);
    if (clasifica == "Oficio") return catalog.description("OFI", emp.oficio);
    if (clasifica == "Empleado") return emp.empleado;
    if (clasifica == "Ubicacion") return general("Tge:Ubg", emp.ubicacion);
    if (clasifica == "Grupo") return general("Tge:GrupoEmp", emp.grupo);
    if (clasifica == "Subgrupo") return general("Tge:SubGrupoEmp", emp.subgrupo);
    return std::nullopt;
}

}  // namespace

Breaks::Breaks(Catalog& catalog, const Order& order) : catalog_{catalog}, levels_{order.levels} {
    for (const Classifier* level : order.levels) camrpmto_.append(camrpmto_.empty() ? "" : ",").append(level->campo);
    if (order.in_capitals) camrpmto_ = upper(camrpmto_);
}

Breaks::Leaf& Breaks::leaf(const Emp& emp) {
    std::string key = levels_.sort_key(emp);
    if (const auto known = leaves_.find(key); known != leaves_.end()) return known->second;
    return leaves_.emplace(std::move(key), make_leaf(emp)).first->second;
}

Breaks::Leaf Breaks::make_leaf(const Emp& emp) {
    Leaf leaf{{camrpmto_}};
    Break& shown = leaf.shown;
    Key key;
    // The key grows from level to level and is not reset: values 10 and then A lead to the totals
    // {10} and {10, A}, so A under 10 and A under 20 add up apart.
    for (const Classifier* level : levels_.levels) {
        for (const EmpField& field : level->fields) key.push_back(emp.*field.member);
        if (const auto description = describe(catalog_, level->clasifica, emp))
            shown.descpmto += (leaf.totals.empty() ? "" : ",") + *description;
        // try_emplace keeps a total that another leaf already created, with its description; a new
        // one takes the descriptions gathered down to this level.
        leaf.totals.push_back(&totals_.try_emplace(key, Total{shown.descpmto}).first->second);
    }
    shown.rpmto = join(key, "");

    std::vector<listing::Group> groups;
    if (!key.empty())
        groups.push_back({.key = key,
                          .header = join({camrpmto_, shown.rpmto, shown.descpmto}, "   "),
                          .footer = "Total " + shown.rpmto,
                          .page_note = join({camrpmto_, shown.rpmto}, "   ")});
    shown.groups = std::make_shared<const std::vector<listing::Group>>(std::move(groups));
    return leaf;
}

void Breaks::add(const Emp& emp, const std::vector<double>& amounts) {
    for (Total* total : leaf(emp).totals) {
        // A new total has no amounts yet and gets zeros here. Each call must bring as many amounts
        // as the last, for a shorter list would cut the total.
        total->amounts.resize(amounts.size());
        for (std::size_t i = 0; i < amounts.size(); ++i) total->amounts[i] += amounts[i];
    }
}

listing::Summary Breaks::summary(std::vector<listing::Column> columns) const {
    listing::Summary summary{std::move(columns), std::string{left(camrpmto_, string99_width)}};
    // Keys compare element by element, so {10} comes before {10, A}. A total whose employees were
    // looked up but never added has no amounts and is left out.
    for (const auto& [key, total] : totals_)
        if (!total.amounts.empty()) summary.entries.push_back({join(key, ""), total.descrip, total.amounts});
    return summary;
}

}  // namespace vorta
