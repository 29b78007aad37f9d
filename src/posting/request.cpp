/*
 * Turns a request text into a posting run. `wiccontecs` checks the right to write, reads the
 * settings, parses the text, puts its period, date and company flag into the context and calls
 * `contabilizar`. `parse` and `text` share one layout, so a field changed in one must change in
 * the other.
 */
#include "posting/request.h"

#include <fmt/format.h>

#include "frame/request_reader.h"
#include "posting/settings.h"

namespace vorta {

PostingRequest PostingRequest::parse(std::string_view text) {
    RequestReader in{text};
    // Braced initializers run left to right, so this order is the layout: 4 + 2 + 8 + 1 + 2 + 1 +
    // 20 + 1 = 39 characters.
    PostingRequest request{.ano = in.year(),
                           .mes = in.month(),
                           .fecha = in.day_number(),
                           .prdnomina = in.flag(),
                           .prd = std::string{trim(in.text(prd_width))},
                           .clasifica = in.flag(),
                           .comprobante_filtro = in.text(comprobante_width),
                           .consol_cia = in.flag()};
    if (!is_period(request.prd)) throw Refused{"campos vienen mal diligenciados: periodo " + request.prd};
    return request;
}

// An empty text passes, so a blank period is accepted; "07" passes too, and "A1" does not.
bool PostingRequest::is_period(std::string_view text) { return text.find_first_not_of("0123456789") == text.npos; }

std::string PostingRequest::text() const {
    return fmt::format("{}{}{:08}{:d}{}{:d}{}{:d}", padded(ano, 4), padded(mes, 2), fecha.number(), prdnomina,
                       padded(prd, prd_width), clasifica, padded(comprobante_filtro, comprobante_width), consol_cia);
}

std::optional<Posted> wiccontecs(Context& ctx, std::string_view request) {
    try {
        ctx.require_write(wiccontecs_proceso);
        const posting::Settings settings = posting::leer_variables(ctx);
        const PostingRequest in = PostingRequest::parse(request);
        // Assigned only once `parse` has succeeded: a malformed request leaves these fields as
        // they were.
        ctx.ano_a = in.ano;
        ctx.mes_m = in.mes;
        ctx.f_d = in.fecha;
        ctx.prd = in.prd;
        ctx.consol_cia = in.consol_cia;
        ctx.log(" INICIA VORTA:WICCONTECS POR TARV loc:TpCbte ", settings.tp_cbte, " GLO:CONSOL_CIA ", in.consol_cia,
                " GLO:TRCINDICECIA ", ctx.cia.indice_cia);
        return contabilizar(ctx, settings, {.clasifica = in.clasifica, .comprobante_filtro = in.comprobante_filtro});
    } catch (const Failure& failure) {
        ctx.report(failure);
        return std::nullopt;
    }
}

}  // namespace vorta
