#include "suite/lombo/settings.h"

#include <ini.h>

#include "runtime/text.h"

namespace vorta::lombo {

Settings::Settings(const std::filesystem::path& file) {
    const auto keep = [](void* settings, const char* section, const char* key, const char* value) {
        if (key && value) static_cast<Settings*>(settings)->values_[{upper(section), upper(key)}] = value;
        return 1;
    };
    ini_parse(file.c_str(), keep, this);
}

std::string Settings::get(std::string_view section, std::string_view key, std::string_view fallback) const {
    const auto found = values_.find({upper(section), upper(key)});
    return found == values_.end() ? std::string{fallback} : found->second;
}

}  // namespace vorta::lombo
