#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/file.h"

namespace vorta::listing {

/// Takes the lines of a text listing in one order and gives them back in another, in bounded memory: whenever it is
/// full it sorts what it holds into a nameless file, and at the end it merges those files.
class Spool {
public:
    /// `listing` is the file that the lines are meant for: the nameless ones live beside it.
    explicit Spool(std::filesystem::path listing, std::size_t capacity = 4 << 20);

    void add(std::string_view key, std::string_view lines);
    /// By key, and among equal keys in the order they came.
    void copy_to(OutputFile& file) {
        take_all([&](std::string_view lines) { file.write(lines); });
    }
    /// Hands over what was added, in the order of `copy_to`.
    void take_all(const std::function<void(std::string_view lines)>& take);

private:
    struct Entry {
        std::size_t at, key_size, lines_size;
    };

    std::string_view key_of(const Entry& entry) const { return {held_.data() + entry.at, entry.key_size}; }
    void sort();
    void spill();
    void merge_into(const std::function<void(std::string_view)>& take);

    std::filesystem::path listing_;
    std::size_t capacity_;
    std::string held_;  ///< Each key followed by its lines.
    std::vector<Entry> entries_;
    std::vector<BufferedFile> spilled_;
};

}  // namespace vorta::listing
