#pragma once

#include "suite/drumo/catalog.h"
#include "suite/zedra/ledger.h"

namespace vorta {

/// The ledger services of one company, for the length of one posting.
class Kesta {
public:
    Kesta(Catalog& catalog, std::string compania);

    /// The account to post in place of `cuenta`; blank means none. A substitution for that cost centre comes before
    /// one for all, and without either the account stays.
    std::string o_vercpsrt(const std::string& concepto, const std::string& cuenta, const std::string& ccosto,
                           bool integral) const;
    /// The third party with that identification, else the identification itself. It costs a statement.
    std::string o_buscartercero(const std::string& nit) const;
    /// A classification's value: the company's own where they are held per company. Null if there is none.
    const Dts* o_traedst_dtx(const std::string& codigo, const std::string& clasifica);
    /// The account's row in the chart, or nothing. It costs a statement.
    std::optional<Puc> puc(const std::string& cuenta) const;

private:
    using Values = std::map<std::string, Dts>;

    Values read_values(const std::string& clasifica) const;

    Catalog& catalog_;
    std::string compania_;
    const std::vector<Cps>& substitutions_;
    std::map<std::string, Values> classifications_;
};

}  // namespace vorta
