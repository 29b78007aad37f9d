#pragma once

// The file of opening balances: Windows-1252 text, one balance per line, fields at fixed byte positions.

#include <filesystem>
#include <vector>

#include "frame/run_log.h"

namespace vorta::balances {

/// The layout, as the import window shows it.
inline constexpr std::string_view arc_texto =
    "EMPLEADO              STRING(20)  \r\n"
    "ANO                  STRING(4)    \r\n"
    "MES                  STRING(2)    \r\n"
    "CONCEPTO             STRING(4)    \r\n"
    "F_FECHA              STRING(8)    Fecha formato ddmmaaaa \r\n"
    "bBLANCOS             STRING(96)    no se usa \r\n"
    "PRDSLDACT               STRING(8)  Dias Consolidados \r\n"
    "VLRSLDACT               STRING(8)  Valor Consolidados \r\n";

/// A line that is not blank, cut into its fields: in UTF-8, without trailing blanks.
struct Arc {
    static constexpr std::size_t width = 150;

    int number = 0;  ///< In the file, from 1.
    std::string empleado, ano, mes, concepto, f_fecha, prdsldact, vlrsldact;
    bool too_long = false;
};

/// The most lines a file may hold: ten balances for each of the 100,000 employees that the module is sized for.
inline constexpr std::size_t most_lines = 1'000'000;
/// What that many lines of the full width take, with their CR LF.
inline constexpr std::uintmax_t most_bytes = most_lines * (Arc::width + 2);

/// Throws `FileError` for a file that cannot be read, is not text, is in UTF-8 or is larger than the limits above.
std::vector<Arc> read_import_file(const std::filesystem::path& path);

/// A number field, taken apart.
struct Amount {
    bool negative = false;
    double entero = 0;     ///< The digits before the separator.
    double decimales = 0;  ///< Those after it, as a whole number.
    double divisodec = 1;  ///< Ten for each of the latter.

    double value() const;
};

/// Digits, with at most one `separador` (none if it is blank) and a leading minus; blanks do not count, and a blank
/// field is 0. Nothing for any other text.
std::optional<Amount> convierte_numero(std::string_view field, std::string_view separador);

/// A calendar day written ddmmaaaa; nothing for any other text.
std::optional<Date> convierte_fecha(std::string_view field);

/// Exactly `count` digits.
bool is_digits(std::string_view text, std::size_t count);

}  // namespace vorta::balances
