/*
 * Works out the group that an employee is listed in. The constructor gathers the levels, the
 * columns to read and two indexes over the catalog's rows; disrmptoecs then takes an employee's
 * values in the order of those columns and returns their header, made once per distinct set of
 * values and shared afterwards. The indexes hold pointers, so the catalog's rows must stay in
 * place while this object is in use.
 */
#include "reports/group_header.h"

namespace vorta::reports {
namespace {

/// Shown when the work folder holds it and no other logo was chosen.
constexpr auto house_logo = "BRIMEX.JPG";

template <class Map>
const Dts* find_in(const Map& values, const typename Map::key_type& key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : found->second;
}

// With values 01, 02 and 03, first 1 and count 2 give "0203". The caller keeps first + count
// within the size.
std::string joined(const std::vector<std::string>& values, std::size_t first, std::size_t count) {
    return join({values.begin() + first, values.begin() + first + count}, "");
}

}  // namespace

GroupHeaders::GroupHeaders(const Context& ctx, Catalog& catalog, const std::string& logo)
    : ctx_{ctx}, catalog_{catalog}, levels_{Order::of(ctx.qcl).levels} {
    // The logo asked for wins, then the house logo, then none; a name without a regular file
    // behind it is passed over.
    own_letterhead_ =
        std::make_shared<listing::Letterhead>(ctx.cia.nombre, ctx.cia.nit, existing(logo, existing(house_logo, "")));
    if (levels_.empty()) return;

    for (const Criterion& row : ctx.qcl.rows)
        if (same(row.by->clasifica, trim(ctx.cia.indice_cia))) company_ = row.by;
    for (const Classifier* level : levels_)
        for (const EmpField& field : level->fields) columns_.push_back(field.column);
    // The company's fields are added even if it is also a level, and its columns then appear
    // twice. make relies on finding them at the end.
    if (company_)
        for (const EmpField& field : company_->fields) columns_.push_back(field.column);

    // Classification names are indexed in upper case, and value_of must look them up the same way.
    for (const Dts& row : catalog.all<Dts>()) shared_values_[{upper(row.clasifica), row.codigo}] = &row;
    for (const Dtx& row : catalog.all<Dtx>()) company_values_[{row.compania, upper(row.clasifica), row.codigo}] = &row;
}

std::shared_ptr<const GroupHeader> GroupHeaders::disrmptoecs(const std::vector<std::string>& values,
                                                             const Holder& employee) {
    // The entry goes in empty first. Should make throw, it stays empty and the next call tries
    // again.
    auto& header = known_[values];
    if (!header) header = std::make_shared<GroupHeader>(make(values, employee));
    return header;
}

GroupHeader GroupHeaders::make(const std::vector<std::string>& values, const Holder& employee) {
    const std::size_t company_fields = company_ ? company_->fields.size() : 0;
    // Of three values with one company field, the first two form the key and the third is the
    // company.
    const std::size_t level_fields = values.size() - company_fields;
    const std::string cia_trc = company_ ? joined(values, level_fields, company_fields) : ctx_.cia.compania;

    GroupHeader header{.key = {values.begin(), values.begin() + level_fields}, .letterhead = own_letterhead_};
    header.rpmto = join(header.key, "");
    std::size_t field = 0;
    for (const Classifier* level : levels_) {
        const std::string value = joined(values, field, level->fields.size());
        const char* const comma = field > 0 ? "," : "";
        field += level->fields.size();

        header.camrpmto.append(comma).append(level->campo);
        if (level->clasifica == "Oficio") {
            header.descpmto.append(comma).append(catalog_.description("OFI", value));
        } else if (level->clasifica == "Empleado") {
            header.descpmto.append(comma).append(employee.nombemp());
        } else if (level->clasifica != "Nomina" && catalog_.verdtr(level->clasifica)) {
            const Dts* row = value_of(level->clasifica, value, cia_trc);
            header.descpmto.append(header.descpmto.empty() ? "" : ",").append(row ? row->descripcion : "");
        }
        // A company that is in the criteria but not among the levels leaves the own letterhead in
        // place.
        if (level == company_) header.letterhead = std::make_shared<listing::Letterhead>(datos_empresa(value));
    }
    return header;
}

const Dts* GroupHeaders::value_of(std::string_view clasifica, const std::string& codigo, const std::string& compania) {
    const Dtr* definition = catalog_.verdtr(clasifica);
    if (!definition) return nullptr;
    return definition->por_cia ? find_in(company_values_, {compania, upper(clasifica), codigo})
                               : find_in(shared_values_, {upper(clasifica), codigo});
}

/// What the company's row leaves blank is the user's own company's, never that of the group listed before.
listing::Letterhead GroupHeaders::datos_empresa(const std::string& codigo) {
    listing::Letterhead letterhead = *own_letterhead_;
    if (const Dts* row = value_of(company_->clasifica, codigo, ctx_.cia.compania)) {
        if (!trim(row->empresa).empty()) letterhead.empresa = row->empresa;
        if (!trim(row->nit).empty()) letterhead.nit = row->nit;
        letterhead.logo = existing(row->logo, letterhead.logo);
    }
    return letterhead;
}

// A blank image leads to the work folder itself, which is no regular file, so the fallback is
// returned. The error code keeps an unreadable path from throwing.
std::string GroupHeaders::existing(const std::string& image, const std::string& fallback) const {
    const std::filesystem::path path = ctx_.pathwork / trim(image);
    std::error_code unreadable;
    return std::filesystem::is_regular_file(path, unreadable) ? path.string() : fallback;
}

}  // namespace vorta::reports
