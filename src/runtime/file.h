#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace vorta {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

/// Throws the `FileError` that says `path` could not be written, and why, by `errno`.
[[noreturn]] void cannot_write(const std::filesystem::path& path);

/// A file that appears whole or not at all: it is written under another name and takes its own in `publish`.
/// Until then an earlier file of that name stays as it was. Every failure throws `FileError`.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path path);
    OutputFile(const OutputFile&) = delete;
    ~OutputFile();

    void write(std::string_view bytes);
    /// Writes out what is buffered: after this, a full disk can no longer spoil the file.
    void flush();
    void publish();

private:
    std::filesystem::path path_;
    std::filesystem::path draft_;
    FileHandle file_;
};

}  // namespace vorta
