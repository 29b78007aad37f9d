/*
 * Runs one listing from the choice of device to the preview. The lines are read once, and each
 * becomes a page row and, where wanted, a line of the text listing and a row of the export. The
 * finished document then goes to metafiles or mail, and last to the preview. Failures of delivery
 * are reported on the spot so that the preview still opens; other `Failure`s end the listing and
 * are reported by `run`.
 */
#include "reports/run.h"

#include <algorithm>

#include "listing/present.h"
#include "listing/text_file.h"
#include "listing/text_line.h"
#include "reports/delimited.h"
#include "reports/mail.h"
#include "reports/selection.h"

namespace vorta::reports {
namespace {

constexpr auto page_title = "INFORME DE SALDO DE CONSOLIDADOS";

std::string linea_texto(const Columns& fields, const Line& line) {
    std::string text, value;
    // Each field is followed by a comma, the last included: three plain values give `a,b,c,`.
    // `value` is cleared for each field because `append_cell` adds to what is there.
    for (const auto& field : fields) {
        value.clear();
        listing::append_cell(value, field.value(line), field.column.picture);
        append_delimited(text, value, ',');
        text += ',';
    }
    return text;
}

listing::Layout layout_of(const Context& ctx, const Report& report) {
    // Consolidation by concept takes precedence over "Global"; any other kind leaves the first
    // note blank, so the notes keep their positions.
    const std::string informe = ctx.por_concepto()             ? "Consolidacion Por Concepto " + ctx.cpt_ecs
                                : same(ctx.tipo_csl, "Global") ? "Consolidacion Global"
                                                               : "";
    // `proceso` must not be blank, since `substr(1)` throws on an empty string. `rptecs` is shown
    // as `Ref - Rptecs`.
    return {.title = page_title,
            .reference = "Ref - " + upper(report.proceso.substr(0, 1)) + report.proceso.substr(1),
            .notes = {informe, "Fecha Consolidación : " + Picture{"d5"}.show(ctx.f_d), ctx.ano_a + ' ' + ctx.mes_m},
            .total_caption = "Total General :",
            .total_on_every_page = true,
            .geometry = report.geometry,
            .counts_pages = true};
}

listing::Groups groups_of(const Report& report, const Line& line) {
    // `line.group` must be set already, as `read_lines` does before handing a line over. The outer
    // level is the criteria's group, without a heading when its key is empty; the inner one is the
    // concept, which has a footer for its total.
    const GroupHeader& group = *line.group;
    return std::make_shared<std::vector<listing::Group>>(std::vector<listing::Group>{
        {.key = group.key,
         .header = group.key.empty() ? "" : join({group.camrpmto, group.rpmto, group.descpmto}, "   "),
         .gap_after = report.gap_after_group,
         .letterhead = group.letterhead},
        {.key = {line.concepto},
         .header = concat("Concepto de Consolidación : ", line.concepto, "  ", line.descripcion),
         .footer = concat("Total por concepto ", line.concepto, " :")}});
}

listing::ExportTable export_of(const Report& report, const listing::Layout& layout, const listing::Rows& rows) {
    // The formats read the rows in order, some of them twice.
    auto reader = std::make_shared<listing::Rows::Reader>(rows.read());
    // `columns_of`, the titles and the row count are taken now, but cells are fetched on demand,
    // so `rows` must be complete when this is called.
    return {.title = report.export_has_page_titles ? layout.title : "Report the VSV",
            .notes = report.export_has_page_titles ? layout.notes : std::vector<std::string>{},
            .base_name = file_name_part(report.proceso),
            .columns = listing::columns_of(report.exported),
            .row_count = rows.size(),
            .row = [rows, reader](std::size_t row) {
                // The reader moves forward only. From row 5, asking for row 7 advances twice,
                // while asking for row 2 starts a new reader and advances to it. Asking in
                // descending order would therefore reread the rows each time.
                if (row < reader->mark().index) *reader = rows.read();
                while (reader->mark().index < row) reader->advance();
                return reader->row().cells;
            }};
}

/// Reads the lines and makes, one line at a time, the rows of the pages, the text listing if the device asks for it,
/// and the rows of the export.
listing::Document read(Context& ctx, const Report& report, const Device& device,
                       const std::optional<Scope::Range>& range) {
    Catalog catalog{ctx.db};
    GroupHeaders groups{ctx, catalog, device.logo};
    const Selection selection{range, report.by_surname, report.honours_no_imprimir};
    // Loaded whole before the lines are read, so that each line finds its figures by a lookup
    // instead of a query of its own.
    const OtherMonths months = read_other_months(ctx, selection, report.needs_saldo_inicial, report.needs_pagos);

    listing::Document document{
        layout_of(ctx, report),       ctx.cia.nombre, ctx.usuario, ctx.clock(), listing::columns_of(report.page),
        listing::Rows{device.tmpfile}};
    std::optional<listing::TextFile> text;
    if (device.archivo()) text.emplace(device.tmpfile + ".syt");
    if (text && !report.title_line.empty()) text->write_line(report.title_line);
    std::optional<listing::Rows> exported;
    if (!report.exported.empty()) exported.emplace(device.tmpfile);

    Progress progress{ctx, "Generando Reportes...", static_cast<std::int64_t>(count_lines(ctx, selection))};
    // Rows with the same header object and concept share one `Groups`, so `groups_of` runs once
    // for each pair and not for each row. The key holds the header's address: equal headers in
    // separate objects would count as different groups.
    std::map<std::pair<const GroupHeader*, std::string>, listing::Groups> known;
    Line last;
    read_lines(ctx, selection, catalog, groups, months, [&](Line& line) {
        listing::Groups& shared = known[{line.group.get(), line.concepto}];
        if (!shared) shared = groups_of(report, line);
        document.rows.push_back({shared, listing::cells_of(report.page, line)});
        if (text) text->write_line(linea_texto(report.text_line, line));
        if (exported) exported->push_back({nullptr, listing::cells_of(report.exported, line)});
        progress.advance(line.nombemp());
        // Must stay the last step, since the move empties the line that the steps above read. The
        // copy kept here serves the closing line.
        last = std::move(line);
    });
    // Published after the last line is written; an exception while reading leaves this function
    // before that point.
    if (text) {
        if (!report.closing_line.empty()) text->write_line(linea_texto(report.closing_line, last));
        text->publish();
    }
    if (exported)
        document.exported = std::make_shared<listing::ExportTable>(export_of(report, document.layout, *exported));
    return document;
}

/// Pages that cannot be saved or sent can still be looked at, so a failure here does not end the listing.
bool cierre_paginas(Context& ctx, const Report& report, const listing::Document& document, const Device& device) {
    // Mail needs the metafiles as attachments, so they are exported for either request. If the
    // mail then fails, the metafiles have already been written.
    if (!device.metafile() && !device.email()) return true;
    try {
        const std::filesystem::path index = listing::exportar_metafile(ctx, document, device);
        if (device.email()) o_enviarmail(ctx, index, report.proceso);
        return true;
    } catch (const Failure& failure) {
        ctx.report(failure);
        return false;
    }
}

bool proceso_listado(Context& ctx, const Report& report, const std::optional<Scope::Range>& range) {
    const Device device = ctx.o_getdev(report.proceso, {}, true);
    // The right is checked under the listing's own key, after the device is chosen but before any
    // balance is read.
    if (!lombo::o_verifi(ctx.db, ctx.usuario, report.proceso))
        throw NotAllowed{concat("El usuario ", ctx.usuario, " no tiene permiso para ejecutar ", report.proceso)};

    const listing::Document document = read(ctx, report, device, range);
    // Leaves before delivery and preview, so an empty listing produces neither metafiles nor mail.
    if (document.rows.empty()) {
        ctx.message(concat("No se Imprimio consolidados para ", ctx.ano_a, ctx.mes_m, " Concepto ", ctx.cpt_ecs),
                    "Revise", Icon::stop);
        return false;
    }
    // Delivery comes first and its result is kept, so a failed mail still opens the preview but
    // makes `run` return false.
    const bool delivered = cierre_paginas(ctx, report, document, device);
    if (auto* preview = ctx.offers<listing::Preview>()) preview->vista_previa(document, device);
    return delivered;
}

}  // namespace

// Turns each `Failure` that reaches it into a message and false; exceptions of other types pass
// through to the caller.
bool run(Context& ctx, const Report& report, const std::optional<Scope::Range>& range) {
    try {
        return proceso_listado(ctx, report, range);
    } catch (const Failure& failure) {
        ctx.report(failure);
        return false;
    }
}

}  // namespace vorta::reports
