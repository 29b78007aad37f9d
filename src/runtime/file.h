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

/// What says that `path` could not be written, and why, by `errno`.
std::string write_failure(const std::filesystem::path& path);
/// Throws the `FileError` of `write_failure`.
[[noreturn]] void cannot_write(const std::filesystem::path& path);

/// A file with no name, for reading and writing, which the system removes with the process: beside `path` where its
/// folder takes one, or else in the system's folder for temporary files, since a report that is only looked at writes
/// nothing of the user's and must not need the work folder to be writable. Throws `FileError` for `path` when neither
/// takes it.
int nameless_file(const std::filesystem::path& path);

/// Throws `FileRefused` if `path` reaches one of the files of a database that this process has open, which nothing but
/// SQLite may open or replace.
void keep_off_database(const std::filesystem::path& path);

/// Opens `path` for writing, emptied or to append, creating it if need be. Only a plain file with no other name is
/// written: a symbolic link or a hard link could lead out of the work folder, a pipe would keep the writer waiting for
/// a reader, and a file of the database is SQLite's alone. Throws `FileError`, saying which of them it was.
std::FILE* open_to_write(const std::filesystem::path& path, bool append);

/// Opens `path` for reading, through a link too; null with `errno` if it cannot be opened, and with `EINVAL` if it is
/// not a plain file, such as a pipe, which would keep the reader waiting for a writer. Throws `FileError` for a file
/// of the database, whose locks closing it would drop.
FileHandle open_to_read(const std::filesystem::path& path);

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
    /// For a library that writes the draft itself, instead of `write`: through this descriptor, or `/proc/self/fd/`
    /// and its number, it reaches the draft that was created, whatever may stand at the draft's name by then.
    int descriptor() const { return fileno(file_.get()); }

private:
    std::filesystem::path path_;
    std::filesystem::path draft_;
    BufferedFile file_;
};

}  // namespace vorta
