#pragma once

#include "reports/launcher.h"
#include "support/company.h"
#include "support/scripted_screen.h"

namespace vorta::reports {

/// A desktop at June 2025 with three balances: employee 1 (Zapata) has CESA and PRIM, and employee 2 (Muñoz), who
/// has left, CESA. Every figure of the first row is different, so that no column can stand in for another.
struct Books : Company {
    explicit Books(sql::Engine engine = sql::Engine::sqlite) : Company{engine} {
        ctx.screen = &screen;
        ctx.ano_a = "2025";
        ctx.mes_m = "06";
        ctx.f_d = 2025y / 6 / 30;
        add(Cpt{"CESA", "Cesantías, \"Ley 50\""});
        hire("1", 2020y / 3 / 1, 0, [](Emp& emp) {
            emp.apellido = "Zapata";
            emp.area = "A";
            emp.dpto = "BC";
            emp.f_ult_salar = 2025y / 1 / 15;
            emp.f_vcmt_contr = 2026y / 2 / 28;
        });
        hire("2", 2021y / 4 / 2, 0, [](Emp& emp) {
            emp.apellido = "Muñoz <&;>";
            emp.area = "AB";
            emp.dpto = "C";
            emp.estado = "R";
        });
        Ecs first{.prdsldant = 12,
                  .vlrsldant = 100,
                  .vlrcontt = 290,
                  .vlrapract = 165,
                  .vlrpagacu = 40,
                  .vlrpagact = 15,
                  .prdsldact = 15.5,
                  .vlrsldact = 250,
                  .diar_r = 3,
                  .sal_pro = 3000,
                  .sal_bas = 2000};
        first.nivel = "N1";
        first.ccosto = "CC";
        store("1", "CESA", ctx.f_d, first);
        store("1", "PRIM", ctx.f_d, {.vlrsldact = 70});
        store("2", "CESA", ctx.f_d, {.vlrsldant = 9, .vlrsldact = -5.25, .sal_pro = 900, .sal_bas = 1000});

        // Not listed: other dates, from which the opening balances and the year's payments come.
        store("1", "CESA", 2024y / 12 / 15, {.vlrsldact = 1});
        store("1", "CESA", 2024y / 12 / 31, {.vlrpagacu = 999, .vlrsldact = 80});
        store("1", "PRIM", 2024y / 12 / 20, {.vlrsldact = 30});
        store("1", "CESA", 2025y / 5 / 31, {.vlrpagacu = 25});
        store("1", "CESA", 2025y / 6 / 15, {.vlrpagacu = 2});
        store("1", "CESA", 2025y / 7 / 31, {.vlrpagacu = 999});
    }

    void store(const std::string& empleado, const std::string& concepto, Date f_cons, Ecs ecs) {
        ecs.empleado = empleado;
        ecs.concepto = concepto;
        ecs.ano = f_cons.ano();
        ecs.mes = f_cons.mes();
        ecs.f_cons = f_cons;
        add(ecs);
    }

    /// What the preview is shown.
    const listing::Document& list(const Report& report, const std::optional<Scope::Range>& range = {}) {
        screen.reports.clear();
        EXPECT_TRUE(reports::run(ctx, report, range)) << log();
        return screen.reports.at(0);
    }

    ScriptedScreen screen;
};

}  // namespace vorta::reports
