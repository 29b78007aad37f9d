/*
 * Runs an import from start to finish: it checks the inputs, heads the log, reads the whole file,
 * asks about balances already stored and swaps them for the file's rows in one exclusive
 * transaction. Control goes from `inicia_proceso` through `procesa_importacion` to `replace`,
 * which deletes with `borra_saldos` and then hands the lines to `importa_plano`. The file is read
 * before the question and the deletion, so an unreadable one touches no balance. The log's size,
 * taken after the header and again at the end, tells whether the run had anything to say.
 */
#include "balances/import.h"

#include "balances/closed_dates.h"
#include "balances/import_lines.h"
#include "balances/key.h"
#include "frame/date_state.h"
#include "runtime/number.h"
#include "suite/drumo/catalog.h"

namespace vorta::balances {
namespace {

// Employee codes per DELETE: 4,500 codes of one stretch go as 2,000, 2,000 and 500.
constexpr std::size_t rows_per_deletion = 2000;

constexpr SystemVariable system_variables[] = {
    {.name = winimpecs_proceso,
     .description = "Visualizar Importacion de Saldos Iniciales",
     .kind = VariableKind::numerica,
     .meaning = "Not 0: the import writes its trace rows."},
};

consteval const SystemVariable& vsv(std::string_view name) { return declared::find(name, system_variables); }

void require_usable(const Context& ctx, const Import& import) {
    ctx.require_write(winimpecs_proceso);
    // When the lines carry no key of their own, these three context values go into the key of each
    // row, so they must be well formed before a line is taken.
    if (!import.apr_epl && (!is_digits(ctx.ano_a, 4) || !is_digits(ctx.mes_m, 2) || !ctx.f_d))
        throw Refused{"Debe Indicar el Periodo Contable (aaaa mm) y la Fecha de Consolidación"};
    // A digit as separator would split plain numbers: with '5', the field 12345 would be read as
    // 1234 with no decimals. A blank separator passes.
    if (import.separador2.find_first_of("-0123456789") != std::string::npos)
        throw Refused{"El separador no puede ser una cifra ni el signo menos"};
}

void write_header(Context& ctx, const Import& import) {
    ctx.log("Para Proceso Pelk:WicContECS - Importacion de Saldos Iniciales de Consolidaciones ", ctx.clock().date);
    ctx.log(import.apr_epl ? "Parametros Indicados en el plano " : "Para el concepto " + import.concepto);
    ctx.log("        El Usuario ", ctx.usuario, " De la Empresa ", ctx.cia.nombre);
    ctx.log("        Periodo Contable ", ctx.ano_a, ctx.mes_m, " En la Fecha ", ctx.f_d);
}

// Flushes first, so that text still in the buffer counts. If the size cannot be read, `file_size`
// answers the largest `uintmax_t` instead of throwing.
std::uintmax_t log_size(Context& ctx) {
    ctx.log.flush();
    std::error_code unknown;
    return std::filesystem::file_size(ctx.log.path(), unknown);
}

/// What the import replaces: every date of the period that is not closed.
std::vector<Stretch> replaced_stretches(const Context& ctx, const Import& import) {
    const auto of_period = [&](const Slice& slice) { return slice.ano == ctx.ano_a && slice.mes == ctx.mes_m; };
    // No concept means the stretches of every concept in the period.
    auto stretches = read_stretches(ctx.db, of_period, import.apr_epl ? std::nullopt : std::optional{import.concepto});
    std::erase_if(stretches, [&](const Stretch& stretch) { return is_closed(ctx, stretch.f_cons, stretch.concepto); });
    return stretches;
}

/// Another company may have closed the date. Its lines will be refused, so even its open rows must stay.
sql::Statement open_rows(const Stretch& stretch, ClosedDates& closed) {
    return " FROM ECS WHERE " + sql::all_of({stretch.condition(), "ESTADO <> '2'",
                                             closed.outside_closed_companies(stretch.f_cons, stretch.concepto)});
}

// Counts with the same condition it deletes by, so the progress total and the number returned
// agree with the rows removed. That holds because `replace` calls it under an exclusive lock.
std::int64_t borra_saldos(Context& ctx, const std::vector<Stretch>& stretches) {
    ClosedDates closed{ctx};
    std::int64_t total = 0;
    for (const Stretch& stretch : stretches) total += ctx.db.integer("SELECT COUNT(*)" + open_rows(stretch, closed));

    Progress progress{ctx, "Borrando Saldos", total};
    for (const Stretch& stretch : stretches) {
        const sql::Statement rows = open_rows(stretch, closed);
        // The order matters: each batch is deleted as the range from its first code to its last,
        // so the codes in between must be the batch's own.
        const auto codes = ctx.db.texts("SELECT EMPLEADO" + rows + " ORDER BY EMPLEADO");
        for (std::size_t first = 0; first < codes.size(); first += rows_per_deletion) {
            const auto batch = std::span{codes}.subspan(first, std::min(rows_per_deletion, codes.size() - first));
            for (const std::string& empleado : batch) progress.advance("Borrando " + empleado);
            ctx.db.execute("DELETE" + rows +
                           sql::Statement{" AND EMPLEADO BETWEEN ? AND ?", batch.front(), batch.back()});
        }
    }
    return total;
}

ImportTally replace(Context& ctx, const Import& import, std::span<const Arc> lines, bool may_delete) {
    sql::Transaction transaction{ctx.db, sql::Lock::exclusive};
    // The stretches are read again here, under the lock, rather than carried over from before the
    // question.
    const std::int64_t deleted = may_delete ? borra_saldos(ctx, replaced_stretches(ctx, import)) : 0;
    ImportTally tally = importa_plano(ctx, import, lines);
    // Leaving without a commit undoes the deletion too, and `deleted` stays 0 because it is set
    // only after the commit.
    if (tally.added == 0) return tally;

    // The log is the only account of the lines left out.
    ctx.log.flush();
    transaction.commit();
    tally.deleted = deleted;
    return tally;
}

// Nothing means that the file could not be read, which the user has then been told; a file of
// blank lines gives an empty list instead.
std::optional<std::vector<Arc>> read_lines(Context& ctx, const Import& import) {
    try {
        return read_import_file(import.arhc);
    } catch (const FileError& failure) {
        ctx.message(failure.what(), " ATENCION ", Icon::stop);
        return std::nullopt;
    }
}

ImportTally procesa_importacion(Context& ctx, const Import& import) {
    const auto lines = read_lines(ctx, import);
    if (!lines) return {};

    // With no lines there is nothing to put in place of the old rows, so the question is not asked
    // and `replace` may not delete.
    const bool existen_saldos = !lines->empty() && !replaced_stretches(ctx, import).empty();
    // Without a screen nobody can agree, so existing balances stop the import.
    if (existen_saldos &&
        !(ctx.screen && ctx.screen->confirm("Borra Contabilizacion - Continua?", "Contabilizacion Existe"))) {
        ctx.message("Contablizacion Existe y no la Borro", "Proceso No Realizado", Icon::stop);
        return {};
    }

    // Passing the earlier finding on means that balances stored since then are not deleted without
    // the user having agreed.
    const ImportTally tally = replace(ctx, import, *lines, existen_saldos);
    if (tally.added == 0) ctx.message("Proceso no generado ", "Revise", Icon::exclamation);
    if (tally.errors() > 0 && ctx.screen)
        ctx.screen->halt("Debe revisar el RRU Siguiente, se encontraron errores en el plano ", "");
    return tally;
}

}  // namespace

bool Import::complete() const {
    // The error code makes a path that cannot be examined count as incomplete instead of throwing.
    std::error_code unknown;
    return has_concept() && std::filesystem::is_regular_file(arhc, unknown);
}

bool read_trace_switch(sql::Database& db) {
    const std::string value = Catalog{db}.leervsv(vsv(winimpecs_proceso), winimpecs_proceso);
    // A value that is not a number leaves the trace off, as 0 does.
    return parse_number(value).value_or(0) != 0;
}

std::optional<ImportTally> inicia_proceso(Context& ctx, const Import& import) {
    if (!import.has_concept()) {
        ctx.message("Debe Indicar el Concepto ", "Proceso no realizado", Icon::stop);
        return std::nullopt;
    }

    std::optional<ImportTally> tally;
    try {
        require_usable(ctx, import);
        // Set only once the inputs have passed: a `Failure` before this answers nothing, while a
        // later one answers a tally of zeros and still shows the log.
        tally.emplace();
        ctx.log.reiniciar_rru();
        write_header(ctx, import);
        const std::uintmax_t header_size = log_size(ctx);
        tally = procesa_importacion(ctx, import);
        // Nothing was written after the header, so the log is emptied rather than shown with a
        // header alone.
        if (log_size(ctx) == header_size) ctx.log.reiniciar_rru();
    } catch (const Failure& failure) {
        ctx.report(failure);
    }
    if (tally) ctx.show_log();
    return tally;
}

}  // namespace vorta::balances
