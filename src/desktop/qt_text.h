/*
 * Converts UTF-8 text to a Qt string by its length, needing no terminator.
 */
#pragma once

#include <QString>
#include <string_view>

namespace vorta::desktop {

inline QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace vorta::desktop
