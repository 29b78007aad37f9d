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

using Lines = std::shared_ptr<const std::vector<Line>>;

constexpr auto page_title = "INFORME DE SALDO DE CONSOLIDADOS";

Lines read(const Context& ctx, const Report& report, const Device& device, const std::optional<Scope::Range>& range) {
    Catalog catalog{ctx.db};
    GroupHeaders groups{ctx, catalog, device.logo};
    const Selection selection{range, report.by_surname, report.honours_no_imprimir};
    std::vector<Line> lines = read_lines(ctx, selection, catalog, groups);
    if (report.needs_saldo_inicial) read_opening_balances(ctx, selection, lines);
    if (report.needs_pagos) read_payments(ctx, selection, lines);
    return std::make_shared<std::vector<Line>>(std::move(lines));
}

std::string linea_texto(const Columns& fields, const Line& line) {
    std::string text, value;
    for (const auto& field : fields) {
        value.clear();
        listing::append_cell(value, field.value(line), field.column.picture);
        append_delimited(text, value, ',');
        text += ',';
    }
    return text;
}

void write_text_listing(const Report& report, const std::vector<Line>& lines, const Device& device) {
    listing::TextFile file{device.tmpfile + ".syt"};
    if (!report.title_line.empty()) file.write_line(report.title_line);
    for (const Line& line : lines) file.write_line(linea_texto(report.text_line, line));
    if (!report.closing_line.empty())
        file.write_line(linea_texto(report.closing_line, lines.empty() ? Line{} : lines.back()));
    file.publish();
}

listing::Layout layout_of(const Context& ctx, const Report& report) {
    const std::string informe = ctx.por_concepto()             ? "Consolidacion Por Concepto " + ctx.cpt_ecs
                                : same(ctx.tipo_csl, "Global") ? "Consolidacion Global"
                                                               : "";
    return {.title = page_title,
            .reference = "Ref - " + upper(report.proceso.substr(0, 1)) + report.proceso.substr(1),
            .notes = {informe, "Fecha Consolidación : " + Picture{"d5"}.show(ctx.f_d), ctx.ano_a + ' ' + ctx.mes_m},
            .total_caption = "Total General :",
            .total_on_every_page = true,
            .geometry = report.geometry,
            .counts_pages = true};
}

listing::Groups groups_of(const Report& report, const Line& line) {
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

listing::Rows rows_of(Context& ctx, const Report& report, const std::vector<Line>& lines, const Device& device) {
    Progress progress{ctx, "Generando Reportes...", std::ssize(lines)};
    std::map<std::pair<const GroupHeader*, std::string>, listing::Groups> known;
    listing::Rows rows{device.tmpfile};
    for (const Line& line : lines) {
        listing::Groups& groups = known[{line.group.get(), line.concepto}];
        if (!groups) groups = groups_of(report, line);
        rows.push_back({groups, listing::cells_of(report.page, line)});
        progress.advance(line.nombemp());
    }
    return rows;
}

listing::ExportTable export_of(const Report& report, const listing::Layout& layout, const Lines& lines) {
    return {
        .title = report.export_has_page_titles ? layout.title : "Report the VSV",
        .notes = report.export_has_page_titles ? layout.notes : std::vector<std::string>{},
        .base_name = file_name_part(report.proceso),
        .columns = listing::columns_of(report.exported),
        .row_count = lines->size(),
        .row = [lines, fields = report.exported](std::size_t row) { return listing::cells_of(fields, (*lines)[row]); }};
}

listing::Document document_of(Context& ctx, const Report& report, const Lines& lines, const Device& device) {
    listing::Document document{layout_of(ctx, report),
                               ctx.cia.nombre,
                               ctx.usuario,
                               ctx.clock(),
                               listing::columns_of(report.page),
                               rows_of(ctx, report, *lines, device)};
    if (!report.exported.empty())
        document.exported = std::make_shared<listing::ExportTable>(export_of(report, document.layout, lines));
    return document;
}

/// Pages that cannot be saved or sent can still be looked at, so a failure here does not end the listing.
bool cierre_paginas(Context& ctx, const Report& report, const listing::Document& document, const Device& device) {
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
    if (!lombo::o_verifi(ctx.db, ctx.usuario, report.proceso))
        throw NotAllowed{concat("El usuario ", ctx.usuario, " no tiene permiso para ejecutar ", report.proceso)};

    const Lines lines = read(ctx, report, device, range);
    const listing::Document document = document_of(ctx, report, lines, device);
    if (device.archivo()) write_text_listing(report, *lines, device);
    if (lines->empty()) {
        ctx.message(concat("No se Imprimio consolidados para ", ctx.ano_a, ctx.mes_m, " Concepto ", ctx.cpt_ecs),
                    "Revise", Icon::stop);
        return false;
    }
    const bool delivered = cierre_paginas(ctx, report, document, device);
    if (auto* preview = ctx.offers<listing::Preview>()) preview->vista_previa(document, device);
    return delivered;
}

}  // namespace

bool run(Context& ctx, const Report& report, const std::optional<Scope::Range>& range) {
    try {
        return proceso_listado(ctx, report, range);
    } catch (const Failure& failure) {
        ctx.report(failure);
        return false;
    }
}

}  // namespace vorta::reports
