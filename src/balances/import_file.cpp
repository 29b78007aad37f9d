/*
 * Turns the fixed-width file into `Arc` records and its text fields into numbers and dates.
 * `read_import_file` loads all the bytes, rejects UTF-8, then splits, checks and cuts one line at
 * a time; a fault in the file as a whole throws through `cannot_read`. The converters run later,
 * on single fields, and answer nothing for bad text, so the caller can refuse one line and go on
 * with the rest.
 */
#include "balances/import_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/failure.h"
#include "runtime/file.h"
#include "runtime/text.h"
#include "runtime/windows_1252.h"

namespace vorta::balances {
namespace {

// Byte offsets from 0, the end excluded: the date fills offsets 30 to 37, and the 96 unused bytes
// reach up to `prdsldact` at 134. They must move together with the positions in `cut`.
constexpr std::size_t filler_start = 38, filler_end = 134;
constexpr char end_of_file_mark = '\x1A';
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void cannot_read(const std::filesystem::path& path, int code, std::string_view detail) {
    throw FileError{concat("Archivo ", path.string(), " \n error ", std::strerror(code), " \n ", code, " \n ", detail)};
}

[[noreturn]] void too_large(const std::filesystem::path& path) {
    cannot_read(path, EFBIG, concat("Tiene mas de ", most_lines, " lineas o ", most_bytes, " bytes"));
}

std::string read_bytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) cannot_read(path, error.value(), "No se encuentra el archivo");
    if (!std::filesystem::is_regular_file(status)) cannot_read(path, EINVAL, "No es un archivo");

    // What it is once opened decides, should another file have taken its name meanwhile.
    const FileHandle file = open_to_read(path);
    if (!file) cannot_read(path, errno, errno == EINVAL ? "No es un archivo" : "No se puede abrir el archivo");
    struct stat opened {};
    if (fstat(fileno(file.get()), &opened) != 0) cannot_read(path, errno, "No se puede leer el archivo");
    // Checked before reading, so an oversized file is never loaded; a file of exactly 152,000,000
    // bytes still passes.
    if (static_cast<std::uintmax_t>(opened.st_size) > most_bytes) too_large(path);
    std::string bytes;
    char block[1 << 16];
    while (const std::size_t count = std::fread(block, 1, sizeof block, file.get())) bytes.append(block, count);
    // `fread` answers 0 both at the end and on an error; without this test a file read in part
    // would pass for a whole one.
    if (std::ferror(file.get())) cannot_read(path, errno, "No se puede leer el archivo");
    return bytes;
}

/// For Windows-1252 text to read whole as UTF-8, each of its letters beyond ASCII would have to be followed by one to
/// three of the symbols from 0x80 to 0xBF, which no file of codes, names and figures does.
bool is_utf8_text(std::string_view bytes) {
    // Plain ASCII is the same in both encodings, so without the mark a file needs at least one
    // byte beyond ASCII to be taken for UTF-8.
    return bytes.starts_with(byte_order_mark) ||
           (std::ranges::any_of(bytes, [](char c) { return (c & 0x80) != 0; }) && is_utf8(bytes));
}

/// Only the filler, which is never read, may hold a zero byte.
bool is_binary(std::string_view line) {
    // `find` answers `npos` when there is no zero byte, which is never below `filler_start`. A
    // zero at offset 10 or 140 rejects the line, one at 50 does not.
    return line.find('\0') < filler_start || line.find('\0', filler_end) != line.npos;
}

// Positions count from 1, as in the layout, and are in bytes, so each field is cut before its
// conversion to UTF-8 can change its length.
Arc cut(std::string_view line, int number) {
    const auto field = [&](std::size_t position, std::size_t width) {
        // `substr` throws when it starts past the end; the clamp makes the fields missing from a
        // short line empty.
        return from_windows_1252(trim_right(line.substr(std::min(position - 1, line.size()), width)));
    };
    return {.number = number,
            .empleado = field(1, 20),
            .ano = field(21, 4),
            .mes = field(25, 2),
            .concepto = field(27, 4),
            .f_fecha = field(31, 8),
            .prdsldact = field(135, 8),
            .vlrsldact = field(143, 8),
            .too_long = line.size() > Arc::width};
}

/// Adds the digits of `text` to the right of `number`; false if it holds anything but digits and blanks.
bool read_digits(std::string_view text, double& number) {
    for (const char c : text) {
        if (is_digit(c))
            number = number * 10 + (c - '0');
        else if (c != ' ')
            return false;
    }
    return true;
}

}  // namespace

std::vector<Arc> read_import_file(const std::filesystem::path& path) {
    const std::string bytes = read_bytes(path);
    if (is_utf8_text(bytes)) cannot_read(path, EILSEQ, "Esta en UTF-8: guardelo como texto Windows-1252");
    std::string_view rest = bytes;
    // Otherwise a mark after the last line break would count as one more line.
    if (rest.ends_with(end_of_file_mark)) rest.remove_suffix(1);

    std::vector<Arc> lines;
    // Blank lines are counted though not kept, so that `number` is the line's place in the file.
    for (int number = 1; !rest.empty(); ++number) {
        if (number > static_cast<int>(most_lines)) too_large(path);
        std::string_view line = rest.substr(0, rest.find('\n'));
        // The last line may have no line break, and then there is no extra byte to remove.
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        // The CR goes first, so that the blanks before it are trailing ones when `trim_right`
        // looks.
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trim_right(line);
        if (is_binary(line)) cannot_read(path, EILSEQ, "No es un archivo de texto");
        if (!line.empty()) lines.push_back(cut(line, number));
    }
    return lines;
}

// For 12345,67 the parts are 12345, 67 and 100, which give 1234567 / 100. A zero never takes the
// minus sign, so "-0" is plain 0.
double Amount::value() const {
    // One division, so that 12345,67 is the same double as 12345.67 typed in the form.
    const double size = (entero * divisodec + decimales) / divisodec;
    return negative && size != 0 ? -size : size;
}

std::optional<Amount> convierte_numero(std::string_view field, std::string_view separador) {
    field = trim(field);
    // A lone "-" or separator is refused here; without this it would be read as 0. A blank field
    // goes on and gives 0.
    if (!field.empty() && std::ranges::none_of(field, is_digit)) return std::nullopt;

    Amount amount{.negative = field.starts_with('-')};
    if (amount.negative) field.remove_prefix(1);
    // Searching for an empty separator would match at position 0, so a blank one is taken as not
    // found and the whole field must be digits.
    const std::size_t point = trim(separador).empty() ? field.npos : field.find(separador);
    const std::string_view fraction = point == field.npos ? "" : field.substr(point + separador.size());
    // A second separator, as in 1,2,3, falls into the fraction and is refused there, as is a minus
    // after the first character.
    if (!read_digits(field.substr(0, point), amount.entero) || !read_digits(fraction, amount.decimales))
        return std::nullopt;
    for (std::size_t i = 0; i < fraction.size(); ++i) amount.divisodec *= 10;
    return amount;
}

std::optional<Date> convierte_fecha(std::string_view field) {
    // The exact length also keeps the `substr` positions below inside the text; whether the day
    // exists is left to `from_iso`.
    if (!is_digits(field, 8)) return std::nullopt;
    return Date::from_iso(concat(field.substr(4, 4), '-', field.substr(2, 2), '-', field.substr(0, 2)));
}

bool is_digits(std::string_view text, std::size_t count) {
    return text.size() == count && std::ranges::all_of(text, is_digit);
}

}  // namespace vorta::balances
