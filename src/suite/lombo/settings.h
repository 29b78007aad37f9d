#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vorta::lombo {

/// A settings file such as "VORTA.INI". Sections and keys match whatever their case; a missing file is an empty one.
class Settings {
public:
    /// Throws `FileError` for a file of the database, or one that is no plain file.
    explicit Settings(const std::filesystem::path& file);

    std::string get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace vorta::lombo
