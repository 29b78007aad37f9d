#include "runtime/file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>

#include "runtime/failure.h"
#include "runtime/sql/database.h"

namespace vorta {
namespace {

constexpr std::string_view not_plain = "no es un archivo común";

/// Once the file is known to be a plain one: not waiting only mattered for a pipe.
void block(int descriptor) { fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK); }

std::filesystem::path draft_of(const std::filesystem::path& path, pid_t writer) {
    return fmt::format("{}.{}.tmp", path.string(), writer);
}

/// A process that was killed while it wrote `path` left its draft behind. Only this name's drafts are looked at, and
/// only those whose writer is gone are removed: a live one may still be writing its own.
void remove_abandoned_drafts(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + '.';
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code unreadable;
    for (std::filesystem::directory_iterator entry{folder, unreadable}, end; !unreadable && entry != end;
         entry.increment(unreadable)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
        const std::string_view digits = std::string_view{name}.substr(prefix.size(), name.size() - prefix.size() - 4);
        pid_t writer = 0;
        const auto [end_of_number, failure] = std::from_chars(digits.begin(), digits.end(), writer);
        if (failure != std::errc{} || end_of_number != digits.end() || writer <= 0 || writer == getpid()) continue;
        if (kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code gone;
        std::filesystem::remove(entry->path(), gone);
    }
}

}  // namespace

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

std::string write_failure(const std::filesystem::path& path) {
    const std::string why =
        errno == ELOOP ? "es un enlace simbólico, y no se escribe a través de él" : std::strerror(errno);
    return fmt::format("No se pudo escribir {}: {}", path.string(), why);
}

void cannot_write(const std::filesystem::path& path) { throw FileError{write_failure(path)}; }

int nameless_file(const std::filesystem::path& path) {
    const auto made = [](std::string name) {
        const int descriptor = mkostemp(name.data(), O_CLOEXEC);
        if (descriptor >= 0) unlink(name.c_str());
        return descriptor;
    };
    int descriptor = made(path.string() + ".XXXXXX");
    if (descriptor >= 0) return descriptor;
    const int why = errno;
    std::error_code unknown;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(unknown);
    if (!unknown) descriptor = made((temporary / "vorta-listing.XXXXXX").string());
    if (descriptor >= 0) return descriptor;
    errno = why;
    cannot_write(path);
}

void keep_off_database(const std::filesystem::path& path) {
    if (sql::is_open_database_file(path))
        throw FileRefused{fmt::format("No se puede usar {}: es un archivo de la base de datos", path.string())};
}

std::FILE* open_to_write(const std::filesystem::path& path, bool append) {
    // Before it is opened: closing a descriptor of the database would drop SQLite's locks on it.
    keep_off_database(path);
    // Not emptied yet, since it may not be ours to empty; and a pipe without a reader fails at once.
    const int descriptor =
        ::open(path.c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0), 0666);
    const auto refuse = [&](std::string_view why) {
        if (descriptor >= 0) close(descriptor);
        throw FileError{fmt::format("No se pudo escribir {}: {}", path.string(), why)};
    };
    if (descriptor < 0 && errno == ENXIO) refuse(not_plain);
    if (descriptor < 0) cannot_write(path);
    struct stat seen {};
    if (fstat(descriptor, &seen) != 0) refuse(std::strerror(errno));
    if (!S_ISREG(seen.st_mode)) refuse(not_plain);
    if (seen.st_nlink > 1) refuse("tiene otros nombres (enlaces duros), y no se escribe a través de ellos");
    if (!append && ftruncate(descriptor, 0) != 0) refuse(std::strerror(errno));
    block(descriptor);
    std::FILE* file = fdopen(descriptor, append ? "ab" : "wb");
    if (!file) refuse(std::strerror(errno));
    return file;
}

FileHandle open_to_read(const std::filesystem::path& path) {
    keep_off_database(path);
    // A pipe without a writer opens at once, and is then refused.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat seen {};
    const bool plain = fstat(descriptor, &seen) == 0 && S_ISREG(seen.st_mode);
    if (plain) block(descriptor);
    std::FILE* file = plain ? fdopen(descriptor, "rb") : nullptr;
    if (file) return FileHandle{file};
    const int why = plain ? errno : EINVAL;
    close(descriptor);
    errno = why;
    return nullptr;
}

OutputFile::OutputFile(std::filesystem::path path) : path_{std::move(path)}, draft_{draft_of(path_, getpid())} {
    keep_off_database(path_);
    std::error_code unknown;
    if (std::filesystem::is_directory(path_, unknown)) {
        errno = EISDIR;
        cannot_write(path_);
    }
    remove_abandoned_drafts(path_);
    // Whatever stands at our own draft's name was left by an earlier process of this number. Creating the draft
    // afresh, never through a link, keeps a link planted there from leading the listing out of the folder.
    std::filesystem::remove(draft_, unknown);
    const int descriptor = ::open(draft_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) file_ = BufferedFile{fdopen(descriptor, "wb")};
    if (descriptor >= 0 && !file_) close(descriptor);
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
