/*
 * Turns a fixed-width text request into a consolidation run: the text is parsed, its fields are
 * copied into the context and validated, and the resulting launch goes to `consolidar`. A
 * `Failure` before that point is reported and comes back as a refused outcome with no concepts.
 */
#include "launcher/request.h"

#include <fmt/format.h>

#include "frame/request_reader.h"

namespace vorta {
namespace {

/// Throws `Refused` with the reason why the request cannot run.
Launch continuar_por_web(Context& ctx, const RunRequest& in) {
    ctx.ano_a = in.ano;
    ctx.mes_m = in.mes;
    ctx.f_d = in.fecha;
    ctx.tipo_csl = in.tipo_csl;
    ctx.cpt_ecs = in.cpt_ecs;
    ctx.consol_cia = in.consol_cia;
    // The request carries no criteria, so whatever `qcl` holds must be in the context before the
    // call.
    const sql::Statement filtrado = ctx.qcl.filtrado();
    ctx.log(" loc:Clasifica ", in.clasifica, " GLO:CONSOL_CIA ", in.consol_cia, " Glo:tipo_csl ", in.tipo_csl,
            " glo:concepto ", in.cpt_ecs, " glo:f_d ", in.fecha, " loc:slc_emp ", in.slc_emp);
    ctx.log(" GLO:FILTRADO ", filtrado);

    if (in.consol_cia && !ctx.qcl.find_selected(ctx.cia.indice_cia))
        throw Refused{concat("Debe Indicar Clasificacion por ", ctx.cia.indice_cia, " Revise, Filtrado ", filtrado)};
    if (in.clasifica && filtrado.empty()) throw Refused{"Debe Indicar Clasificacion por  Revise "};

    Launch launch{.clasifica = in.clasifica};
    if (in.slc_emp) launch.range = {in.e_d, in.e_h};
    // Under "Global" the request's concept is ignored and `launch.concepto` stays empty, which
    // makes it a General run. Any other type needs a concept in CPT whose policy is in PLT,
    // compared without regard to case.
    if (!same(in.tipo_csl, "Global")) {
        const auto cpt = sql::select_first<Cpt>(ctx.db, {" WHERE CONCEPTO = ?", in.cpt_ecs});
        if (!cpt) throw Refused{"cONCEPTO DE cONSOLIDACION NO DEFINIDO  Revise "};
        if (!ctx.db.exists({"SELECT 1 FROM PLT WHERE UPPER(POLITICA) = ?", upper(cpt->pol_consol)}))
            throw Refused{"POLITICA DE cONSOLIDACION NO DEFINIDO  Revise "};
        launch.concepto = in.cpt_ecs;
    }
    return launch;
}

}  // namespace

RunRequest RunRequest::parse(std::string_view text) {
    // Each read moves the reader on, and braced initializers are evaluated left to right, so the
    // order of the fields is the order of the text.
    RequestReader in{text};
    return {.ano = in.year(),
            .mes = in.month(),
            .fecha = in.day_number(),
            .tipo_csl = in.text(12),
            .cpt_ecs = in.text(concept_width),
            .slc_emp = in.flag(),
            .clasifica = in.flag(),
            .consol_cia = in.flag(),
            .e_d = in.text(employee_width),
            .e_h = in.text(employee_width)};
}

// Must keep the layout that `parse` reads. Year, month, date and type take 4 + 2 + 8 + 12
// characters, so the concept starts at offset 26; each flag is a single 0 or 1.
std::string RunRequest::text() const {
    return fmt::format("{}{}{:08}{}{}{:d}{:d}{:d}{}{}", padded(ano, 4), padded(mes, 2), fecha.number(),
                       padded(tipo_csl, 12), padded(cpt_ecs, concept_width), slc_emp, clasifica, consol_cia,
                       padded(e_d, employee_width), padded(e_h, employee_width));
}

RunOutcome winconsol(Context& ctx, std::string_view request,
                     const std::function<void(const ConceptOutcome&)>& finished) {
    Launch launch;
    try {
        // Before anything is logged: a refused user leaves the run log as it was.
        ctx.require_write(winconsol_proceso);
        ctx.log(" Inicia VORTa:WinConsol por Tarv ");
        ctx.log(" Inicia CONTINUAR_por_web ");
        launch = continuar_por_web(ctx, RunRequest::parse(request));
    } catch (const Failure& failure) {
        ctx.report(failure);
        return {.refused = true};
    }
    // Set only now because the assignment above replaces the whole launch.
    launch.finished = finished;
    return consolidar(ctx, launch);
}

}  // namespace vorta
