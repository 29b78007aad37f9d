#include "runtime/file.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/failure.h"
#include "runtime/sql/database.h"

namespace vorta {

BufferedFile::BufferedFile(std::FILE* file) : file_{file} {
    constexpr std::size_t size = 1 << 17;
    if (!file) return;
    buffer_ = std::make_unique_for_overwrite<char[]>(size);
    std::setvbuf(file, buffer_.get(), _IOFBF, size);
}

BufferedFile& BufferedFile::operator=(BufferedFile&& other) noexcept {
    file_ = std::move(other.file_);
    buffer_ = std::move(other.buffer_);
    return *this;
}

void cannot_write(const std::filesystem::path& path) {
    throw FileError{fmt::format("No se pudo escribir {}: {}", path.string(), std::strerror(errno))};
}

void keep_off_database(const std::filesystem::path& path) {
    if (sql::is_open_database_file(path))
        throw FileError{fmt::format("No se puede usar {}: es un archivo de la base de datos", path.string())};
}

OutputFile::OutputFile(std::filesystem::path path)
    : path_{std::move(path)}, draft_{fmt::format("{}.{}.tmp", path_.string(), getpid())} {
    keep_off_database(path_);
    std::error_code unknown;
    if (std::filesystem::is_directory(path_, unknown))
        errno = EISDIR;
    else
        file_ = BufferedFile{std::fopen(draft_.c_str(), "wb")};
    if (!file_) cannot_write(path_);
}

OutputFile::~OutputFile() {
    if (file_) std::remove(draft_.c_str());
}

void OutputFile::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) cannot_write(path_);
}

void OutputFile::flush() {
    if (std::fflush(file_.get()) != 0) cannot_write(path_);
}

void OutputFile::publish() {
    flush();
    if (std::rename(draft_.c_str(), path_.c_str()) != 0) cannot_write(path_);
    file_ = BufferedFile{};
}

}  // namespace vorta
