#pragma once

// The entry fields of the opening-balance form.

#include <span>

#include "runtime/picture.h"
#include "suite/zedra/balances.h"

namespace vorta::balances {

struct Field {
    enum class Tab { general, estructura };
    using Member = std::variant<std::string Ecs::*, double Ecs::*, Date Ecs::*>;

    std::string_view key;  ///< By which settings and rights know it: "?ECS:EMPLEADO".
    Member member;
    std::string_view prompt;
    Picture picture;  ///< What can be typed. A value that comes from elsewhere is kept whole.
    bool may_be_negative = false;
    Tab tab = Tab::general;

    /// No text, zero, or no date.
    bool blank_in(const Ecs& row) const;
    std::string shown_in(const Ecs& row) const;
    void copy(const Ecs& from, Ecs& to) const;
};

/// In window order.
std::span<const Field> fields();

/// Where the field of that member stands among them.
std::size_t index_of(Field::Member member);

}  // namespace vorta::balances
