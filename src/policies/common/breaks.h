#pragma once

#include <map>

#include "frame/criteria.h"
#include "listing/document.h"
#include "suite/drumo/catalog.h"

namespace vorta {

/// The group of the listing that an employee falls in. Without break levels all its texts are blank.
struct Break {
    std::string camrpmto;  ///< The names of the break fields, joined by ",".
    std::string rpmto;     ///< Their values, joined.
    std::string descpmto;  ///< The values' descriptions, joined by ",".
    listing::Groups groups;
};

/// The breaks met in a run, and the summary that adds up under each.
class Breaks {
public:
    Breaks(Catalog& catalog, const Order& order);

    /// `rompimiento`. The answer lives as long as the run.
    const Break& of(const Emp& emp) { return leaf(emp).shown; }
    /// `acumula_resumen`: adds the amounts under the employee's value at every level.
    void add(const Emp& emp, const std::vector<double>& amounts);
    listing::Summary summary(std::vector<listing::Column> columns) const;

private:
    using Key = std::vector<std::string>;
    struct Total {
        std::string descrip;
        std::vector<double> amounts;
    };
    struct Leaf {
        Break shown;
        std::vector<Total*> totals;
    };

    Leaf& leaf(const Emp& emp);
    Leaf make_leaf(const Emp& emp);

    Catalog& catalog_;
    Order levels_;
    std::string camrpmto_;
    std::map<std::string, Leaf> leaves_;
    std::map<Key, Total> totals_;
};

}  // namespace vorta
