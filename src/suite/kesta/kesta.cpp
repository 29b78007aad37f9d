/*
 * Answers what a posting asks about accounts, third parties and classification values for one
 * company. Substitutions are searched in the catalog's own vector, which the object only refers
 * to, so the catalog must outlive it. Classification values are read once per classification and
 * kept, while third parties and chart accounts cost a query on each call.
 */
#include "suite/kesta/kesta.h"

#include <algorithm>

#include "runtime/text.h"

namespace vorta {
namespace {

using SubstitutionKey = std::tuple<std::string_view, std::string_view, std::string_view, int>;

/// The leading columns, and so the order in which the catalog holds the rows.
SubstitutionKey key_of(const Cps& row) { return {row.concepto, row.cuenta, row.ccosto, row.integral}; }

}  // namespace

Kesta::Kesta(Catalog& catalog, std::string compania)
    : catalog_{catalog}, compania_{std::move(compania)}, substitutions_{catalog.all<Cps>()} {}

std::string Kesta::o_vercpsrt(const std::string& concepto, const std::string& cuenta, const std::string& ccosto,
                              bool integral) const {
    // The given cost centre is tried first, then the blank one: with rows for "10" and for blank,
    // "10" takes its own.
    for (const std::string_view centre : {std::string_view{ccosto}, std::string_view{}}) {
        const SubstitutionKey key{concepto, cuenta, centre, integral};
        // The binary search gives the first row not below the key, which may be another key's row,
        // hence the comparison that follows.
        const auto found = std::ranges::lower_bound(substitutions_, key, {}, key_of);
        if (found != substitutions_.end() && key_of(*found) == key) return std::string{trim_right(found->cuenta_nueva)};
    }
    return cuenta;
}

std::string Kesta::o_buscartercero(const std::string& nit) const {
    const auto trc = sql::select_first<Trc>(catalog_.db(), {" WHERE NIT = ?", nit});
    return trc ? trc->idtercero : nit;
}

const Dts* Kesta::o_traedst_dtx(const std::string& codigo, const std::string& clasifica) {
    auto values = classifications_.find(clasifica);
    // An empty result is kept too, so a classification without values is not read again. Map nodes
    // stay put on later insertions, so the pointers handed out remain good.
    if (values == classifications_.end()) values = classifications_.emplace(clasifica, read_values(clasifica)).first;
    const auto found = values->second.find(codigo);
    return found == values->second.end() ? nullptr : &found->second;
}

std::optional<Puc> Kesta::puc(const std::string& cuenta) const {
    return sql::select_first<Puc>(catalog_.db(), {" WHERE CUENTA = ?", cuenta});
}

Kesta::Values Kesta::read_values(const std::string& clasifica) const {
    Values values;
    const auto keep = [&](const Dts& row) {
        // `emplace` keeps the first row of a repeated code.
        if (same(row.clasifica, clasifica)) values.emplace(row.codigo, row);
    };
    // A classification without a `Dtr` row takes the shared values.
    if (const Dtr* dtr = catalog_.verdtr(clasifica); dtr && dtr->por_cia) {
        for (const Dtx& row : catalog_.all<Dtx>())
            if (row.compania == compania_) keep(row);
    } else {
        std::ranges::for_each(catalog_.all<Dts>(), keep);
    }
    return values;
}

}  // namespace vorta
