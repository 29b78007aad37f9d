/*
 * Gives the command-line hosts their common start: shared options, Spanish help and error texts,
 * and the opening of a prepared database. `add_host_options` binds the fields of a `HostOptions`
 * by reference, `parse` fills them or yields the status to exit with, and `open_initialised` then
 * reads them. The `HostOptions` therefore has to outlive the parse, and its values are final only
 * once `parse` has returned nothing.
 */
#include "hosts/command_line.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "frame/context.h"
#include "runtime/text.h"
#include "suite/zedra/schema.h"

namespace vorta {
namespace {

constexpr std::size_t user_width = 30;

std::string login_name() {
    const passwd* entry = getpwuid(geteuid());
    // The system may have no entry for the effective user; the name is then empty and `--usuario`
    // has no useful default.
    return entry ? entry->pw_name : "";
}

std::shared_ptr<CLI::Formatter> spanish_help() {
    auto formatter = std::make_shared<CLI::Formatter>();
    const std::pair<const char*, const char*> labels[] = {
        {"Usage", "Uso"},      {"OPTIONS", "OPCIONES"}, {"SUBCOMMAND", "ORDEN"}, {"REQUIRED", "(obligatoria)"},
        {"Needs", "Requiere"}, {"Excludes", "Excluye"},
    };
    for (const auto& [english, spanish] : labels) formatter->label(english, spanish);
    formatter->column_width(38);
    return formatter;
}

/// CLI11 explains in English; only our own checks, which throw `ValidationError`, speak for themselves.
std::string explain(const CLI::ParseError& error) {
    const std::string text = error.what();
    const std::size_t dashes = text.find("--");
    // Cuts the option's name out of CLI11's English text: from the first "--" to the next space,
    // colon or equals sign, so "--fecha is required" gives "--fecha". Without a delimiter the
    // count is huge and `substr` stops at the end of the text.
    const std::string option =
        dashes == text.npos ? "" : text.substr(dashes, text.find_first_of(" :=", dashes) - dashes);
    if (dynamic_cast<const CLI::ValidationError*>(&error)) return text;
    // CLI11 also throws this when no subcommand is given. That text names no option, which is how
    // the two cases are told apart.
    if (dynamic_cast<const CLI::RequiredError*>(&error)) return option.empty() ? "falta la orden" : "falta " + option;
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) return "hay argumentos que no se reconocen " + option;
    if (dynamic_cast<const CLI::RequiresError*>(&error)) return option + " necesita otra opción que falta";
    if (dynamic_cast<const CLI::ExcludesError*>(&error)) return option + " no se puede combinar con las otras opciones";
    return "el valor de " + option + " falta, se repite o no es válido";
}

}  // namespace

CLI::Validator fits(std::size_t width) {
    // An empty result accepts the value; any other text is the error, which `explain` passes on
    // untranslated. `width` is captured by value because the validator outlives this call.
    const auto check = [width](const std::string& value) -> std::string {
        if (!is_printable(value)) return "tiene caracteres no válidos";
        return length(value) <= width ? "" : fmt::format("admite hasta {} caracteres", width);
    };
    return {check, ""};
}

void add_host_options(CLI::App& app, HostOptions& options) {
    // Set before `--usuario` is bound, so that it stays when the option is not given.
    options.usuario = login_name();
    app.formatter(spanish_help());
    app.option_defaults()->group("Opciones");
    app.set_help_flag("-h,--help", "Muestra esta ayuda")->group("Opciones");
    app.add_option("--db", options.db, "Archivo SQLite (vorta.db) o dirección postgresql://")->type_name("BASE");
    app.add_option("--usuario", options.usuario, "Usuario; por omisión, el de la sesión")
        ->type_name("NOMBRE")
        ->check(fits(user_width));
    app.add_option("--trabajo", options.trabajo, "Carpeta de los listados y de RRU.txt; por omisión, la actual")
        ->type_name("CARPETA");
}

std::optional<ExitStatus> parse(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& asked_for_help) {
        // CLI11 reports a request for help as an exception too, one derived from `ParseError`, so
        // this handler has to come before the general one.
        app.exit(asked_for_help);
        return done;
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{0}: {1}\nVea «{0} --help».\n", app.get_name(), explain(error));
        return bad_command_line;
    }
}

sql::Patience told_on_error_output(const std::filesystem::path& trabajo) {
    const bool terminal = isatty(STDERR_FILENO) != 0;
    return {.limit = wait_limit(lombo::Settings{trabajo / "VORTA.INI"}),
            .told = [terminal, told = false](const sql::Waiting& waiting) mutable {
                if (waiting.over) {
                    if (terminal) std::fputs("\r\033[K", stderr);
                } else if (terminal) {
                    fmt::print(stderr, "\r\033[K{}", waiting.text());
                } else if (!told) {
                    fmt::print(stderr, "{}\n", waiting.text());
                }
                // Off a terminal, `told` keeps one wait to one line. The call that says the wait
                // is over clears it, so a later wait is announced again.
                told = !waiting.over;
                return true;
            }};
}

std::unique_ptr<sql::Database> open_initialised(const HostOptions& options, sql::Patience patience) {
    auto db = sql::open(options.db, sql::Missing::fail, std::move(patience));
    // A database that has run before, as nearly every one has, answers in one round trip.
    if (holds_added_tables(*db, "PLT")) {
        create_added_indexes(*db);
    } else {
        // Probing `PLT` separates a database that was never prepared, which is refused, from one
        // that has `PLT` but still lacks the added tables, which are created below.
        try {
            db->exists("SELECT 1 FROM PLT");
        } catch (const sql::WaitedTooLong&) {
            throw;  // whether it is prepared is not known
        } catch (const sql::DiskFull&) {
            throw;  // nor here, and the user has to make room first
        } catch (const sql::Error& error) {
            throw Refused{"La base de datos no está iniciada; use «tarv iniciar» (" + error.reason + ")"};
        }
        create_added_tables(*db);
    }
    std::error_code why;
    // An existing folder is no error here. The error code is taken so that a failure comes out as
    // a `FileError` with the folder's name.
    std::filesystem::create_directories(options.trabajo, why);
    if (why) throw FileError{"No se puede usar la carpeta de trabajo " + options.trabajo};
    return db;
}

}  // namespace vorta
