/*
 * Loads an INI file into a map once, at construction, and answers lookups from memory. Names are
 * put in upper case both when kept and when sought.
 */
#include "suite/lombo/settings.h"

#include <ini.h>

#include <cerrno>

#include "runtime/failure.h"
#include "runtime/file.h"
#include "runtime/text.h"

namespace vorta::lombo {

Settings::Settings(const std::filesystem::path& file) {
    const auto keep = [](void* settings, const char* section, const char* key, const char* value) {
        // A key that is repeated in a section keeps its last value.
        if (key && value) static_cast<Settings*>(settings)->values_[{upper(section), upper(key)}] = value;
        // Nonzero tells the parser that the line was handled.
        return 1;
    };
    const FileHandle opened = open_to_read(file);
    // Other failures to open pass here and leave the map empty, so each lookup gives its fallback.
    if (!opened && errno == EINVAL) throw FileError{"No se puede leer " + file.string() + ": no es un archivo común"};
    if (opened) ini_parse_file(opened.get(), keep, this);
}

std::string Settings::get(std::string_view section, std::string_view key, std::string_view fallback) const {
    const auto found = values_.find({upper(section), upper(key)});
    return found == values_.end() ? std::string{fallback} : found->second;
}

}  // namespace vorta::lombo
