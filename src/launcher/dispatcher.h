#pragma once

#include <span>
#include <string_view>

namespace vorta {

class PolicyRun;

struct Policy {
    std::string_view code;
    std::string_view description;
    void (*procedure)(PolicyRun&);
    bool annual = false;  ///< It also has an annual consolidation.
};

std::span<const Policy> policies();

/// The policy of that code, whatever its case; or null.
const Policy* find_policy(std::string_view code);

}  // namespace vorta
