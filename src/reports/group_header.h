#pragma once

#include <map>

#include "frame/context.h"
#include "reports/line.h"
#include "suite/drumo/catalog.h"

namespace vorta::reports {

/// Names and describes the groups that the context's criteria form, and finds the company of each.
class GroupHeaders {
public:
    /// `logo` heads the pages of every company that has none of its own.
    GroupHeaders(const Context& ctx, Catalog& catalog, const std::string& logo);

    /// The `EMP` columns that decide an employee's group.
    const std::vector<std::string_view>& columns() const { return columns_; }
    /// The group of the employee that has those values in `columns`.
    std::shared_ptr<const GroupHeader> disrmptoecs(const std::vector<std::string>& values, const Holder& employee);

private:
    GroupHeader make(const std::vector<std::string>& values, const Holder& employee);
    const Dts* value_of(std::string_view clasifica, const std::string& codigo, const std::string& compania);
    listing::Letterhead datos_empresa(const std::string& codigo);
    std::string existing(const std::string& image, const std::string& fallback) const;

    const Context& ctx_;
    Catalog& catalog_;
    std::vector<const Classifier*> levels_;
    const Classifier* company_ = nullptr;    ///< The classification that carries the company, if it is in the criteria.
    std::vector<std::string_view> columns_;  ///< The levels', then the company's.
    std::shared_ptr<const listing::Letterhead> own_letterhead_;
    std::map<std::tuple<std::string, std::string>, const Dts*> shared_values_;
    std::map<std::tuple<std::string, std::string, std::string>, const Dts*> company_values_;
    std::map<std::vector<std::string>, std::shared_ptr<const GroupHeader>> known_;
};

}  // namespace vorta::reports
