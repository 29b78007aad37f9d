#pragma once

// Pages are laid out with the widths of Arial, held here, so that a listing has the same pages on every machine and
// needs no window system.

#include <string_view>

#include "listing/page.h"

namespace vorta::listing {

inline constexpr int em = 1000;
inline constexpr int narrow_percent = 82;

/// In thousandths of an em.
int em_width(std::string_view text, bool bold);

/// In thousandths of an inch, rounded up.
int scaled(int em_thousandths, const Type& type);
inline int text_width(std::string_view text, const Type& type) { return scaled(em_width(text, type.bold), type); }

}  // namespace vorta::listing
