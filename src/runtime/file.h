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

/// An open file with a buffer large enough for the hundred megabytes that a big company's run may write.
class BufferedFile {
public:
    /// Takes over a file that has just been opened, or null.
    explicit BufferedFile(std::FILE* file = nullptr);
    BufferedFile(BufferedFile&&) = default;
    BufferedFile& operator=(BufferedFile&& other) noexcept;

    std::FILE* get() const { return file_.get(); }
    explicit operator bool() const { return file_ != nullptr; }

private:
    std::unique_ptr<char[]> buffer_;  ///< Outlives the file, which writes it out on closing.
    FileHandle file_;
};

/// Throws the `FileError` that says `path` could not be written, and why, by `errno`.
[[noreturn]] void cannot_write(const std::filesystem::path& path);

/// Throws `FileError` if `path` reaches one of the files of a database that this process has open, which nothing but
/// SQLite may open or replace.
void keep_off_database(const std::filesystem::path& path);

/// Opens `path` for writing, emptied or to append, creating it if need be; null with `errno` on failure. A symbolic
/// link at that name is refused rather than followed, since it could lead out of the work folder.
std::FILE* open_to_write(const std::filesystem::path& path, bool append);

/// A file that appears whole or not at all: it is written under another name and takes its own in `publish`.
/// Until then an earlier file of that name stays as it was, and whatever stood at the name, a symbolic link too, is
/// replaced rather than written through. Every failure throws `FileError`.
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
    BufferedFile file_;
};

}  // namespace vorta
