// The headless host: the module's procedures from the command line, without a screen.

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <csignal>

#include "hosts/command_line.h"
#include "launcher/install.h"
#include "launcher/request.h"
#include "posting/request.h"
#include "runtime/number.h"
#include "sample/opening_balances.h"
#include "sample/sample.h"

namespace vorta {
namespace {

constexpr int most_sample_employees = 9'999'999;

// What the command line said, filled by the option callbacks while CLI11 parses. All commands
// share it, which works because one run accepts exactly one command. An empty optional means that
// the option was not given, which differs from an option given with an empty value.
struct Arguments {
    HostOptions host;
    int ejemplo = 0;
    Date fecha;
    std::optional<std::string> concepto, desde, hasta, comprobante, periodo, solicitud;
    Criteria criteria;
};

/// "Ccosto=A..B", or "Ccosto=A" for that one value. An empty B is no upper limit.
Criterion parse_criterion(const std::string& text) {
    // Without an equals sign `substr` takes the whole text as the name; the test below refuses
    // that case even if the name is known.
    const std::size_t equals = text.find('=');
    const Classifier* by = find_classifier(text.substr(0, equals));
    if (!is_printable(text) || equals == text.npos || !by) {
        std::vector<std::string> names;
        for (const Classifier& known : classifiers()) names.emplace_back(known.clasifica);
        throw CLI::ValidationError{"--clasifica", "se espera CAMPO=DESDE..HASTA, con uno de " + join(names, ", ")};
    }
    const std::string values = text.substr(equals + 1);
    const std::size_t dots = values.find("..");
    // "Ccosto=A..B" leaves "A..B" in `values`, with the dots at 1, so the limits are "A" and "B".
    // "Ccosto=A" has no dots, and `substr` up to `npos` gives "A" for both limits.
    Criterion criterion{by, 0, values.substr(0, dots), dots == values.npos ? values : values.substr(dots + 2)};
    // Measured while `hasta` still holds a value; once the next step may have reset it, it could
    // not be dereferenced unchecked.
    if (std::max(length(criterion.desde), length(*criterion.hasta)) > by->width())
        throw CLI::ValidationError{"--clasifica",
                                   fmt::format("{} admite hasta {} caracteres", by->clasifica, by->width())};
    // "Ccosto=A.." ends up without an upper limit. "Ccosto=" has no dots and keeps its empty upper
    // limit, so it asks for the blank value alone.
    if (dots != values.npos && criterion.hasta == "") criterion.hasta.reset();
    return criterion;
}

CLI::Option* add_fecha(CLI::App& command, Arguments& args) {
    const auto read = [&](const std::string& text) {
        // Text that is no ISO date becomes the empty date, which tests false and is refused on the
        // next line. The callback writes through a reference, so `args` has to live until the
        // parse is over.
        args.fecha = Date::from_iso(text).value_or(Date{});
        if (!args.fecha) throw CLI::ValidationError{"--fecha", "se espera una fecha como 2025-06-30"};
    };
    return command.add_option_function<std::string>("--fecha", read, "Fecha de consolidación")->type_name("AAAA-MM-DD");
}

CLI::Option* add_code(CLI::App& command, const std::string& name, std::optional<std::string>& code, std::size_t width,
                      const std::string& help) {
    // Trailing blanks are dropped when the code is stored, after the validator has measured the
    // text as typed. A code of blanks alone is stored as an empty string, not as a missing option.
    const auto keep = [&](const std::string& text) { code = trim_right(text); };
    return command.add_option_function<std::string>(name, keep, help)->type_name("CÓDIGO")->check(fits(width));
}

/// A command that builds a request from `--fecha` and the options in `building`, or passes `--solicitud` as it is.
void add_request_options(CLI::App& command, Arguments& args, std::vector<CLI::Option*> building) {
    // `building` is a copy, so adding the date's option here does not touch the caller's list.
    building.push_back(add_fecha(command, args));
    const auto read_criteria = [&](const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            args.criteria.rows.push_back(parse_criterion(text));
            // Numbers the criteria downwards, so the first one typed gets the highest `cns`. With
            // three texts, the first is stored when `rows` has size 1 and gets 3 - 1 + 1 = 3, the
            // second gets 2 and the last 1.
            args.criteria.rows.back().cns = static_cast<int>(texts.size() - args.criteria.rows.size()) + 1;
        }
    };
    // Each `--clasifica` takes one value and is repeated for more. Without
    // `allow_extra_args(false)` a vector option would also swallow the arguments that follow it.
    command
        .add_option_function<std::vector<std::string>>("--clasifica", read_criteria,
                                                       "Filtra y ordena; la primera manda")
        ->type_name("CAMPO=A..B")
        ->allow_extra_args(false);
    CLI::Option* solicitud =
        command
            .add_option_function<std::string>(
                "--solicitud", [&](const std::string& text) { args.solicitud = text; }, "La solicitud web, tal cual")
            ->type_name("TEXTO");
    // A request text already carries the date and the other values, so it excludes every option
    // that would build one. `--clasifica` is not in the list: the run functions can lay criteria
    // over a given request.
    for (CLI::Option* option : building) solicitud->excludes(option);
    // Either of two options will do, which `required()` on one of them cannot express. The
    // exception thrown here leaves through `parse`, where `explain` turns it into "falta --fecha".
    command.callback([&] {
        if (!args.fecha && !args.solicitud) throw CLI::RequiredError{"--fecha"};
    });
}

// Builds the reporter that writes to the error output. On a terminal an error first wipes the
// progress line, which has no line feed of its own; elsewhere `progress` stays unset and no
// control codes are written. The lambdas copy `clear_line`, a view of a string literal, so they
// may outlive this function.
Reporter terminal_reporter() {
    Reporter reporter;
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const std::string_view clear_line = terminal ? "\r\033[K" : "";
    reporter.error = [=](std::string text) {
        keep_on_one_line(text);
        std::fputs(fmt::format("{}{}\n", clear_line, trim(text)).c_str(), stderr);
    };
    if (terminal)
        reporter.progress = [=](const std::string& title, int percent) {
            // A negative percentage only wipes the line.
            fmt::print(stderr, "{}{}", clear_line,
                       percent < 0 ? "" : fmt::format("{} {:3}% Procesado", title, percent));
        };
    return reporter;
}

/// Each concept's lines go out as soon as the concept is over: a run that is killed later has told of it.
void print(const ConceptOutcome& outcome) {
    for (const std::string& line : summary(outcome)) fmt::print("{}\n", line);
}

ExitStatus status_of(const RunOutcome& outcome) {
    // A concept that was not done outranks employees in error: a run with both exits with 1, not
    // 3.
    return outcome.failed() ? failed : outcome.has_employee_errors() ? employees_in_error : done;
}

ExitStatus print(const std::optional<Posted>& posted) {
    for (const std::string& line : summary(posted)) fmt::print("{}\n", line);
    // No result, or one whose outcome is unknown, counts as failed, so a caller never takes status
    // 0 for a posting that may not have happened.
    if (!posted || posted->unknown) return failed;
    return posted->employees_in_error > 0 ? employees_in_error : done;
}

ExitStatus run_iniciar(const Arguments& args) {
    const auto db = sql::open(args.host.db, sql::Missing::create, told_on_error_output(args.host.trabajo));
    // Commits its own transaction before the sample is begun, so if the sample fails, the tables
    // and the rights stay.
    iniciar(*db, args.host.usuario);
    fmt::print("Tablas listas; {} tiene todos los permisos\n", args.host.usuario);
    if (args.ejemplo > 0) {
        sample::create_company(*db, args.host.usuario, args.ejemplo);
        fmt::print("Compañía de ejemplo: {}, lista para consolidar al {}\n",
                   counted(args.ejemplo, "empleado", "empleados"), sample::month_end.iso());
        fmt::print("Saldos iniciales de diciembre de 2024, para probar la importación: {}\n",
                   sample::write_opening_balances(*db, args.host.trabajo).string());
    }
    return done;
}

ExitStatus run_consolidar(Context& ctx, const Arguments& args) {
    // Built from the options even when `--solicitud` is given, but not used then: the text either
    // replaces it whole below or is parsed over it. `--desde` alone decides `slc_emp`, because the
    // parser accepts the two ends of the range only together.
    RunRequest request{.ano = args.fecha.ano(),
                       .mes = args.fecha.mes(),
                       .fecha = args.fecha,
                       .tipo_csl = args.concepto ? "Por Concepto" : "Global",
                       .cpt_ecs = args.concepto.value_or(""),
                       .slc_emp = args.desde.has_value(),
                       .e_d = args.desde.value_or(""),
                       .e_h = args.hasta.value_or("")};
    const auto printed = [](const ConceptOutcome& outcome) { print(outcome); };
    // Without criteria the request goes on as text, whether typed or built here, so both kinds
    // take the same way through `winconsol`.
    if (args.criteria.rows.empty()) return status_of(winconsol(ctx, args.solicitud.value_or(request.text()), printed));

    ctx.qcl = args.criteria;
    if (args.solicitud) request = RunRequest::parse(*args.solicitud);
    // The criteria travel in the context, not in the text, and `choose_criteria` empties them for
    // a launch that is neither classified nor for the whole company.
    request.clasifica = true;
    // Keeps the flag of a given request and also sets it when the criteria include one that
    // matches the company's `indice_cia`.
    request.consol_cia = request.consol_cia || ctx.qcl.find_selected(ctx.cia.indice_cia);
    return status_of(winconsol(ctx, request.text(), printed));
}

ExitStatus run_anual(Context& ctx, const Arguments& args) {
    // The annual run has no request text, so the date goes straight into the context, where
    // `inputs_missing` looks for it.
    ctx.ano_a = args.fecha.ano();
    ctx.mes_m = args.fecha.mes();
    ctx.f_d = args.fecha;
    return status_of(consolidar(
        ctx,
        {.concepto = args.concepto, .anual = true, .finished = [](const ConceptOutcome& outcome) { print(outcome); }}));
}

ExitStatus run_contabilizar(Context& ctx, const Arguments& args) {
    // A period is padded to two digits, so "7" becomes "07". Without `--periodo`, `prdnomina` is
    // false and `prd` stays empty.
    PostingRequest request{.ano = args.fecha.ano(),
                           .mes = args.fecha.mes(),
                           .fecha = args.fecha,
                           .prdnomina = args.periodo.has_value(),
                           .prd = args.periodo ? fmt::format("{:0>2}", *args.periodo) : "",
                           .comprobante_filtro = args.comprobante.value_or("")};
    if (args.criteria.rows.empty()) return print(wiccontecs(ctx, args.solicitud.value_or(request.text())));

    // As in `run_consolidar`: the criteria go into the context, and the request has to be marked
    // as classified to match.
    ctx.qcl = args.criteria;
    if (args.solicitud) request = PostingRequest::parse(*args.solicitud);
    request.clasifica = true;
    request.consol_cia = request.consol_cia || ctx.qcl.find_selected(ctx.cia.indice_cia);
    return print(wiccontecs(ctx, request.text()));
}

// Runs one procedure between the opening and the closing of a context. The database and the
// reporter are declared before the context, which is handed both, so they are destroyed after it.
ExitStatus in_context(const Arguments& args, ExitStatus (*procedure)(Context&, const Arguments&)) {
    const auto db = open_initialised(args.host, told_on_error_output(args.host.trabajo));
    const Reporter reporter = terminal_reporter();
    Context ctx{*db, args.host.usuario, args.host.trabajo};
    ctx.init(&reporter);
    const ExitStatus status = procedure(ctx, args);
    ctx.kill();
    return status;
}

ExitStatus run(int argc, char** argv) {
    // Declared before `app`, whose callbacks keep references to its fields.
    Arguments args;
    CLI::App app{"Consolida cesantías, primas, vacaciones y demás prestaciones, sin diálogos.", "tarv"};
    add_host_options(app, args.host);
    // Exactly one command is accepted. Fallthrough lets `--db` and the other host options also be
    // written after the command; subcommands take the setting over when they are created, so it
    // has to be set before the first one is added.
    app.require_subcommand(1)->fallthrough();
    app.footer(
        "Estado de salida: 0 hecho; 1 rechazado, fallido o sin saber si quedó hecho; 2 orden mal escrita; 3 hecho, con "
        "empleados en error.");
    const auto command = [&](const std::string& name, const std::string& help) -> CLI::App& {
        CLI::App& sub = *app.add_subcommand(name, help)->group("Órdenes");
        // Its own help flag comes with the group's English name.
        sub.get_help_ptr()->group("Opciones");
        return sub;
    };

    CLI::App& iniciar = command("iniciar", "Crea las tablas y da al usuario todos los permisos");
    // Bounding the number here keeps `args.ejemplo` at 0 for "not asked", which is what
    // `run_iniciar` tests.
    const auto read_size = [&](int employees) {
        if (employees < 1 || employees > most_sample_employees)
            throw CLI::ValidationError{"--ejemplo",
                                       fmt::format("se espera un número de 1 a {}", most_sample_employees)};
        args.ejemplo = employees;
    };
    iniciar.add_option_function<int>("--ejemplo", read_size, "Crea una compañía de ejemplo con N empleados")
        ->type_name("N");

    CLI::App& consolidar = command("consolidar", "Consolida un concepto, o todos, a una fecha");
    CLI::Option* concepto =
        add_code(consolidar, "--concepto", args.concepto, RunRequest::concept_width, "Solo este concepto");
    CLI::Option* desde = add_code(consolidar, "--desde", args.desde, RunRequest::employee_width, "Primer empleado");
    CLI::Option* hasta = add_code(consolidar, "--hasta", args.hasta, RunRequest::employee_width, "Último empleado");
    // Each end needs the other, so a range can never arrive half open and `run_consolidar` may
    // test just one of them.
    desde->needs(hasta);
    hasta->needs(desde);
    add_request_options(consolidar, args, {concepto, desde, hasta});

    CLI::App& anual = command("anual", "Hace la consolidación anual de cesantías");
    add_fecha(anual, args)->required();
    add_code(anual, "--concepto", args.concepto, RunRequest::concept_width, "Concepto de cesantías")->required();

    CLI::App& contabilizar = command("contabilizar", "Lleva las provisiones de una fecha a la contabilidad");
    CLI::Option* comprobante = add_code(contabilizar, "--comprobante", args.comprobante,
                                        PostingRequest::comprobante_width, "Solo este tipo de comprobante");
    CLI::Option* periodo = add_code(contabilizar, "--periodo", args.periodo, PostingRequest::prd_width,
                                    "Periodo de nómina; por omisión, el mes");
    // Adds a second check to the width check of `add_code`; a value has to pass both.
    periodo->type_name("NN")->check(
        [](const std::string& text) { return PostingRequest::is_period(text) ? "" : "se espera un número como 01"; });
    add_request_options(contabilizar, args, {comprobante, periodo});

    if (const auto status = parse(app, argc, argv)) return *status;
    // A `CLI::App` tests true once it was given on the command line. These locals hide the
    // functions of the same names, and since one command is required, the last line needs to tell
    // only two apart.
    if (iniciar) return run_iniciar(args);
    if (contabilizar) return in_context(args, run_contabilizar);
    return in_context(args, anual ? run_anual : run_consolidar);
}

}  // namespace
}  // namespace vorta

int main(int argc, char** argv) {
    // A file that outgrows its limit is then a failed write, which undoes the run and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    // Into a file or a pipe too, each line goes out whole as it is written, not when the buffer fills.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Each batch frees what the next one needs again: keep it, rather than hand it back to the system each time.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Blocks below 16 MiB now come from the heap, where the trim threshold of 64 MiB applies.
    // Blocks mapped on their own would go back to the system at each free.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    try {
        return vorta::run(argc, argv);
    } catch (const std::exception& failure) {
        // `open_initialised` runs outside the handlers of `consolidar`, so what it throws ends
        // here, as text on the error output and status 1.
        std::fputs(fmt::format("{}\n", failure.what()).c_str(), stderr);
        return vorta::failed;
    }
}
