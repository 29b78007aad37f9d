#include <QAbstractButton>
#include <QTabWidget>
#include <QTableView>

#include "desktop/menu_window.h"
#include "desktop/posting/posting_window.h"
#include "desktop/user.h"
#include "suite/zedra/ledger.h"

namespace vorta::desktop {
namespace {

using testing::ElementsAre;

struct PostingWindow : testing::Test, Office {
    PostingWindow() {
        const Date june = 2025y / 6 / 30;
        db.execute("DELETE FROM CPC");
        add(Cpc{"01", "2025", "06", 2025y / 6 / 1, june});
        db.execute("INSERT INTO CBT (CODIGO, DESCRIPCION) VALUES ('PRV', 'Provisiones')");
        define("CESA", "SCEGN");
        add(Ccu{"CESA", "2610", "C", "L", "C", "OTRO", "N"});
        add(Ccu{"CESA", "5105", "D", "L", "C", "PRV", "N"});
        hire("E1", 2019y / 3 / 1, 2'400'000);
        add(Ecs{
            .empleado = "E1", .ano = "2025", .mes = "06", .concepto = "CESA", .f_cons = june, .vlrapract = 200'000});
    }

    std::vector<std::string> lines() {
        return db.texts("SELECT COD_CONTABLE || ' ' || PERIODO_N FROM MCN ORDER BY CNSMCN");
    }
};

TEST_F(PostingWindow, PostsFromTheMenuAndClosesWhateverTheOutcome) {
    const auto accepts = [](Answers answers) -> Answer {
        return [=](QWidget& window) {
            click(window, "Aceptar", answers);
            EXPECT_FALSE(window.isVisible());
        };
    };
    const Answer work = [&](QWidget& menu) {
        type(menu, "?glo:ano_a", "2025", {picks("202506")});
        click(menu, "Contabilización", {accepts({})});
        EXPECT_THAT(lines(), ElementsAre("2610 06", "5105 06"));
        EXPECT_THAT(opened, ElementsAre(ctx.log.path()));

        db.execute("DELETE FROM CCU WHERE TIPO = 'C'");
        click(menu, "Contabilización", {accepts({reads("Borra Contabilizacion", "No"), reads("no la Borro")})});
        click(menu, "Contabilización", {[&](QWidget& window) {
                  click(window, "Seleccionar Clasificación ?");
                  accepts({cancels(), reads("No indico Clasificacion")})(window);
              }});
        EXPECT_THAT(lines(), ElementsAre("2610 06", "5105 06"));
    };
    answering({work}, [&] { menuconsol(ctx); });
}

TEST_F(PostingWindow, OffersToStartOnlyWithEverythingItNeeds) {
    set_system("Vrt4:CbteCCU_ECS", "F");
    const Answer work = [&](QWidget& window) {
        click(window, "?CallLookup", {picks("202506")});
        EXPECT_EQ(text_of(window, "?glo:F_d"), "30.06.2025");
        EXPECT_FALSE(find_button(window, "Aceptar"));
        type(window, "?LOC:COMPROBANTE_FILTRO", "provi", {picks("PRV")});
        EXPECT_TRUE(find_button(window, "Aceptar"));

        click(window, "Exporta por Periodo de Nomina ?");
        type(window, "?GLO:PRD", "0");
        EXPECT_FALSE(find_button(window, "Aceptar"));
        type(window, "?GLO:PRD", "2");
        picture(window, "posting");

        window.findChild<QTabWidget*>()->setCurrentIndex(1);
        EXPECT_EQ(window.findChild<QTableView*>()->model()->index(0, 1).data().toString(), "pelk:WicContECS");
        picture(window, "posting-variables");
        click(window, "Aceptar");
    };
    answering({work}, [&] { wiccontecs(nullptr, ctx); });
    EXPECT_THAT(lines(), ElementsAre("5105 02"));
}

TEST_F(PostingWindow, ByCompanyAlwaysClassifies) {
    ctx.consol_cia = true;
    const Answer work = [](QWidget& window) {
        const QAbstractButton* box = find_button(window, "Seleccionar Clasificación ?");
        EXPECT_TRUE(box->isChecked() && !box->isEnabled());
    };
    answering({work}, [&] { wiccontecs(nullptr, ctx); });
}

}  // namespace
}  // namespace vorta::desktop
