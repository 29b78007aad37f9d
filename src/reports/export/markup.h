#pragma once

#include <string>
#include <string_view>

namespace vorta::reports {

inline constexpr auto xml_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

/// One line of well-formed UTF-8. A text that another program stored in Windows-1252 is read as such.
std::string well_formed(std::string_view text);

/// As the content of an HTML or XML element or attribute.
std::string escaped(std::string_view text);

}  // namespace vorta::reports
