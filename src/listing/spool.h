#pragma once

#include <string>
#include <vector>

#include "runtime/file.h"

namespace vorta::listing {

/// Takes the lines of a text listing in one order and gives them back in another. The lines wait in a nameless
/// file; only their keys stay in memory.
class Spool {
public:
    /// `listing` is the file that the lines are meant for: the spool lives beside it.
    explicit Spool(std::filesystem::path listing);

    void add(std::string_view key, std::string_view lines);
    /// By key, and among equal keys in the order they came.
    void copy_to(OutputFile& file);

private:
    struct Entry {
        std::size_t key_at, key_size, at, size;
    };

    std::filesystem::path listing_;
    FileHandle file_;
    std::size_t written_ = 0;
    std::string keys_;
    std::vector<Entry> entries_;
};

}  // namespace vorta::listing
