#pragma once

#include "suite/zedra/reference.h"

namespace vorta {

/// One concept's variables (`VARCPTGEN`, `O_VARCPT`). Names match whatever their case. A variable that is not defined
/// reads blank, which is 0 as a number and no date as a date. Read them once per concept, into a settings struct.
class ConceptVariables {
public:
    static constexpr std::size_t any_width = std::string::npos;

    explicit ConceptVariables(std::shared_ptr<const std::vector<Cvr>> rows) : rows_{std::move(rows)} {}

    /// The same variables seen under a qualifier, such as "RS" and a union relation: a row with that qualifier and
    /// value comes before the plain one. The default is "No", "No".
    ConceptVariables qualified(std::string relacion, std::string argumento) const;

    /// The same variables but for those named, which then read blank: for a policy that does not know them.
    ConceptVariables without(const std::vector<std::string_view>& names) const;

    /// As stored, cut to `width` characters and without trailing blanks.
    std::string text(std::string_view name, std::size_t width = any_width) const;
    /// `text`, upper-cased.
    std::string code(std::string_view name, std::size_t width = any_width) const;
    /// `text` under the qualifier "AG".
    std::string grouping(std::string_view name, std::size_t width = any_width) const;

    /// 0 for a text that is not a number.
    double number(std::string_view name) const;
    int integer(std::string_view name) const;
    Date date(std::string_view name) const;

    bool is(std::string_view name, std::string_view value) const;          ///< Whatever its case.
    bool is_exactly(std::string_view name, std::string_view value) const;  ///< In that case.

private:
    std::shared_ptr<const std::vector<Cvr>> rows_;
    std::string relacion_ = "No";
    std::string argumento_ = "No";
};

}  // namespace vorta
