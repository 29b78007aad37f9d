/*
 * Drives the posting window as a user would and reads the resulting lines back from MCN. Work on a
 * window is an Answer, and the answers handed to a click deal in turn with the dialogs that the
 * click brings up, so nested answers follow nested windows. The fixture stores one balance of
 * 200,000 with a credit rule and a debit rule, which makes two balanced lines. Many tests open the
 * window several times on the same ctx and database, so a later opening meets the lines and the
 * payroll period left by an earlier one.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>

#include "desktop/menu_window.h"
#include "desktop/posting/posting_window.h"
#include "desktop/user.h"
#include "posting/request.h"
#include "suite/lombo/security.h"
#include "suite/zedra/ledger.h"

namespace vorta::desktop {
namespace {

using testing::ElementsAre;

const Date june = 2025y / 6 / 30;

/// What a posting under that payroll period says once it is over.
Answer tells(const std::string& summary, const std::string& prd = "06") {
    // The payroll period is part of the expected text, so a posting under another period fails
    // here. Callers give the whole summary or just its beginning, as both_sides does.
    return reads("Contabilización terminada: Contabilización: periodo de nómina " + prd + ", " + summary);
}
const std::string both_sides = "2 filas, total 200,000 al débito y 200,000 al crédito";

/// What the window says of the payroll period while its box is clear; nothing while it is ticked.
QString period_in_force(QWidget& window) {
    // Labels that are hidden do not count, since a ticked box must read as no statement at all.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && label->text().startsWith("Sin marcar")) return label->text();
    // A null QString compares equal to "", which is what the tests expect while the box is ticked.
    return {};
}

struct PostingWindow : testing::Test, Office {
    PostingWindow() {
        // Leaves June 2025 as the one period on file, the one that the lookup test picks as
        // 202506.
        db.execute("DELETE FROM CPC");
        add(Cpc{"01", "2025", "06", 2025y / 6 / 1, june});
        db.execute("INSERT INTO CBT (CODIGO, DESCRIPCION) VALUES ('PRV', 'Provisiones')");
        define("CESA", "SCEGN");
        // The two rules share the concept but not the voucher type, OTRO for the credit and PRV
        // for the debit, so a filter on PRV keeps just one side.
        add(Ccu{"CESA", "2610", "C", "L", "C", "OTRO", "N"});
        add(Ccu{"CESA", "5105", "D", "L", "C", "PRV", "N"});
        hire("E1", 2019y / 3 / 1, 2'400'000);
        add(Ecs{
            .empleado = "E1", .ano = "2025", .mes = "06", .concepto = "CESA", .f_cons = june, .vlrapract = 200'000});
    }

    std::vector<std::string> lines() {
        // Account and payroll period of each line, such as "2610 06", in the order of CNSMCN.
        return db.texts("SELECT COD_CONTABLE || ' ' || PERIODO_N FROM MCN ORDER BY CNSMCN");
    }

    /// Every column that a posting writes.
    std::vector<std::string> whole_lines() {
        // QUOTE keeps a null apart from an empty text, and stops one null column from turning the
        // whole concatenated row into null.
        return db.texts("SELECT QUOTE(" + join(sql::columns<VoucherLine>(), ") || QUOTE(") +
                        ") FROM MCN ORDER BY CNSMCN");
    }

    // Sets year, month and date anew each time, so edits made in an earlier window do not carry
    // over. It leaves ctx.prd alone, and the tests on the payroll period in force depend on that.
    void in_june(const Answer& work) {
        ctx.ano_a = "2025";
        ctx.mes_m = "06";
        ctx.f_d = june;
        answering({work}, [&] { wiccontecs(nullptr, ctx); });
    }
};

TEST_F(PostingWindow, PostsFromTheMenuAndClosesWhateverTheOutcome) {
    const auto accepts = [](Answers answers) -> Answer {
        // Captures by copy, because the returned answer runs after accepts has returned.
        return [=](QWidget& window) {
            click(window, "Aceptar", answers);
            EXPECT_FALSE(window.isVisible());
        };
    };
    const Answer work = [&](QWidget& menu) {
        type(menu, "?glo:ano_a", "2025");
        type(menu, "?glo:mes_m", "06");
        click(menu, "Contabilización",
              {accepts({tells("2 filas, total 200,000 al débito y 200,000 al crédito, 0 empleados con error\n"
                              "  2610: 1 fila, 0 al débito y 200,000 al crédito\n"
                              "  5105: 1 fila, 200,000 al débito y 0 al crédito\n"
                              "Débitos y créditos cuadran")})});
        EXPECT_THAT(lines(), ElementsAre("2610 06", "5105 06"));
        EXPECT_THAT(opened, testing::IsEmpty()) << "a log that holds no more than its heading";

        // Without the credit rule a new posting would write 5105 alone. Finding both lines
        // afterwards therefore proves that the refused runs neither deleted nor replaced anything.
        db.execute("DELETE FROM CCU WHERE TIPO = 'C'");
        click(menu, "Contabilización", {accepts({reads("Borra Contabilizacion", "No"), reads("no la Borro")})});
        // Pressing Enter on the question has the same outcome as No, so a hasty key press keeps
        // the existing lines.
        click(menu, "Contabilización", {accepts({enters("Borra Contabilizacion"), reads("no la Borro")})});
        // Ticking the box makes Aceptar ask for criteria first. Cancelling those ends the posting
        // with a message, and the window closes all the same.
        click(menu, "Contabilización", {[&](QWidget& window) {
                  click(window, "Seleccionar Clasificación ?");
                  accepts({cancels(), reads("No indico Clasificacion")})(window);
              }});
        EXPECT_THAT(lines(), ElementsAre("2610 06", "5105 06"));

        // Cancelled, the window changes nothing of the menu's.
        click(menu, "Contabilización", {[](QWidget& window) {
                  type(window, "?glo:mes_m", "05");
                  type(window, "?glo:F_d", "15.06.2025");
                  click(window, "Exporta por Periodo de Nomina ?");
                  type(window, "?GLO:PRD", "03");
              }});
        EXPECT_EQ(text_of(menu, "?glo:mes_m"), "06");
        EXPECT_EQ(text_of(menu, "?glo:F_d"), "30.06.2025");
        // The earlier posting left the box clear and took 06 from the month, so no payroll period
        // was ever stored, and the 03 typed here must not be either.
        EXPECT_EQ(ctx.prd, "");
        EXPECT_TRUE(find_button(menu, "Cierre"));
    };
    answering({work}, [&] { menuconsol(ctx); });
}

/// The box as the user sees it: the label of its text holds dark pixels on the box's light background.
Answer painted(const std::string& text, const QString& button = "Aceptar") {
    return [=](QWidget& dialog) {
        // Delivers the pending layout requests first, otherwise the label could still have its old
        // position and size when the image is taken.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage whole = dialog.grab().toImage();
        // The object name that QMessageBox gives to the label of its text.
        const auto* label = dialog.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_TRUE(label) << text;
        // The image covers the whole dialog, so the label's corner is mapped to the dialog's
        // coordinates.
        const QRect area{label->mapTo(&dialog, QPoint{}), label->size()};
        int dark = 0;
        // QRect's bottom() and right() lie inside the area, hence <=. A label 20 high from row 10
        // ends at row 29.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (whole.pixelColor(x, y).lightness() < 100) ++dark;
        // A pixel near the corner stands for the background. Lightness runs from 0 to 255, so
        // above 200 is light, and below 100 counts as dark.
        EXPECT_GT(whole.pixelColor(2, 2).lightness(), 200) << text;
        EXPECT_GT(dark, 20) << text;
        // Answers the box only after the image has been examined, since pressing the button closes
        // it.
        reads(text, button)(dialog);
    };
}

TEST_F(PostingWindow, EachOfItsBoxesPaintsItsText) {
    in_june(presses("Aceptar", {painted("Contabilización terminada")}));
    // The first posting left lines for the date, so this one has to ask before it replaces them.
    in_june(presses("Aceptar", {painted("Borra Contabilizacion", "No"), painted("no la Borro")}));
}

TEST_F(PostingWindow, OffersToStartOnlyWithEverythingItNeeds) {
    set_system("Vrt4:CbteCCU_ECS", "F");
    const Answer work = [&](QWidget& window) {
        // Picking the period also fills in the date, with the end of June from its CPC row.
        click(window, "?CallLookup", {picks("202506")});
        EXPECT_EQ(text_of(window, "?glo:F_d"), "30.06.2025");
        // A period and a date are not enough here, and Aceptar appears only once a voucher type is
        // chosen.
        EXPECT_FALSE(find_button(window, "Aceptar"));
        // The typed text matches the start of the description Provisiones, not the code PRV, and
        // the choice is then made from the list.
        type(window, "?LOC:COMPROBANTE_FILTRO", "provi", {picks("PRV")});
        EXPECT_TRUE(find_button(window, "Aceptar"));

        click(window, "Exporta por Periodo de Nomina ?");
        // A payroll period of 0 takes Aceptar away again. A 2 brings it back and is posted as 02.
        type(window, "?GLO:PRD", "0");
        EXPECT_FALSE(find_button(window, "Aceptar"));
        type(window, "?GLO:PRD", "2");
        picture(window, "posting");

        window.findChild<QTabWidget*>()->setCurrentIndex(1);
        EXPECT_EQ(window.findChild<QTableView*>()->model()->index(0, 1).data().toString(), "pelk:WicContECS");
        picture(window, "posting-variables");
        // Only the voucher type PRV, which holds the debits alone.
        click(window, "Aceptar",
              {tells("1 fila, total 200,000 al débito y 0 al crédito, 0 empleados con error\n"
                     "  5105: 1 fila, 200,000 al débito y 0 al crédito\n"
                     "Débitos y créditos no cuadran: 200,000 de diferencia",
                     "02")});
    };
    answering({work}, [&] { wiccontecs(nullptr, ctx); });
    EXPECT_THAT(lines(), ElementsAre("5105 02"));
}

TEST_F(PostingWindow, ReplacesAPostingWithTheSameLinesAsTheWebRequest) {
    in_june(presses("Aceptar", {tells(both_sides)}));
    in_june([](QWidget& window) {
        click(window, "Exporta por Periodo de Nomina ?");
        type(window, "?GLO:PRD", "2");
        click(window, "Aceptar", {reads("Borra Contabilizacion"), tells(both_sides, "02")});
    });
    // Two lines and not four: those under 06 were deleted before the ones under 02 were written.
    EXPECT_THAT(lines(), ElementsAre("2610 02", "5105 02"));
    const auto from_window = whole_lines();

    // Empties the table so that the request writes its lines from nothing. With no screen set, it
    // runs without a window to answer.
    db.execute("DELETE FROM MCN");
    ctx.screen = nullptr;
    ASSERT_TRUE(vorta::wiccontecs(ctx, PostingRequest{"2025", "06", june, true, "02"}.text()));
    EXPECT_EQ(whole_lines(), from_window);
}

TEST_F(PostingWindow, SaysWhichPayrollPeriodGoesOnTheLinesAsItOpensAsItReplacesAndOnceItIsOver) {
    in_june([](QWidget& window) {
        // No payroll period has been given yet, so the month supplies it.
        EXPECT_EQ(period_in_force(window), "Sin marcar, las líneas llevan el periodo de nómina 06, el del mes");
        click(window, "Exporta por Periodo de Nomina ?");
        EXPECT_EQ(period_in_force(window), "");
        type(window, "?GLO:PRD", "2");
        click(window, "Aceptar", {tells(both_sides, "02")});
    });
    // The box opens clear, and the period last given still holds.
    const std::string replaces = "Borra Contabilizacion del 30.06.2025 y contabiliza con el periodo de nómina 02";
    in_june([&](QWidget& window) {
        EXPECT_EQ(period_in_force(window), "Sin marcar, las líneas llevan el periodo de nómina 02, el último indicado");
        // Looks at the posting window's labels while the question is still open, so the window
        // must not announce the deletion before the user has agreed to it.
        const Answer asked = [&](QWidget& question) {
            for (const QLabel* label : window.findChildren<QLabel*>())
                EXPECT_FALSE(label->text().startsWith("Borrando")) << "before the answer";
            enters(replaces)(question);
        };
        click(window, "Aceptar", {asked, reads("no la Borro")});
    });
    // Enter left the lines in place, so the question comes up again. This time it is accepted, and
    // 02 holds although the box was never ticked.
    in_june(presses("Aceptar", {reads(replaces), tells(both_sides, "02")}));
    EXPECT_THAT(lines(), ElementsAre("2610 02", "5105 02"));
}

TEST_F(PostingWindow, SaysWhyABlankDateIsNotPosted) {
    in_june([](QWidget& window) {
        type(window, "?glo:F_d", "");
        // The message has to mention the date, and no line may be written.
        click(window, "Aceptar", {reads("fecha")});
    });
    EXPECT_THAT(lines(), testing::IsEmpty());
}

TEST_F(PostingWindow, SaysWhichConceptsAndEmployeesItHasNoLinesFor) {
    define("PRIM", "SPRGN");
    // PRIM gets an accounting rule but no balance, which puts it in the report of concepts without
    // balances.
    add(Ccu{"PRIM", "2610", "C", "L", "C", "PRV", "N"});
    hire("E2", 2019y / 3 / 1, 2'400'000);
    // The run of June refused E2, and refused E1 too, whose row has been keyed in since.
    add(Rechazo{june, "CESA", "E2"});
    // E1 has a balance for CESA and so gets its lines. The report must name E2 alone, although
    // both have a refusal on record.
    add(Rechazo{june, "CESA", "E1"});
    // Employees refused by the earlier run appear in the last line of the summary and do not raise
    // its count of employees with errors.
    in_june(presses("Aceptar", {tells("2 filas, total 200,000 al débito y 200,000 al crédito, 0 empleados con error\n"
                                      "  2610: 1 fila, 0 al débito y 200,000 al crédito\n"
                                      "  5105: 1 fila, 200,000 al débito y 0 al crédito\n"
                                      "Débitos y créditos cuadran\n"
                                      "Sin saldos en la fecha, y con reglas contables: PRIM\n"
                                      "Sin las líneas de CESA, por error en la consolidación: E2")}));
    EXPECT_THAT(lines(), ElementsAre("2610 06", "5105 06"));
}

TEST_F(PostingWindow, HasItsHelpSheetAndItsControlRules) {
    // The rule is aimed at ?OkButton, the control that the window shows as Aceptar.
    lombo::Security{.proceso = "VORTA:WICCONTECS",
                    .groups = {{"ana", "NOM"}},
                    .rules_in_force = true,
                    .rules = {{"VORTA:WICCONTECS", "NOM", "?OkButton", "1", ""}}}
        .store(db);
    in_june([](QWidget& window) {
        click(window, "?Button3", {cancels()});
        EXPECT_FALSE(find_button(window, "Aceptar"));
        press(window, Qt::Key_F11, Qt::AltModifier, {[](QWidget& sheet) {
                  EXPECT_TRUE(sheet.findChild<QTextBrowser*>()->toPlainText().contains("Comprobante Filtro"));
              }});
    });
}

TEST_F(PostingWindow, ByCompanyAlwaysClassifiesFromTheMenusCriteria) {
    hire("E2", 2019y / 3 / 1, 2'400'000, [](Emp& emp) { emp.ccosto = "MED"; });
    // An amount of 1 against E1's 200,000 makes the totals tell whose balance was posted.
    add(Ecs{.empleado = "E2", .ano = "2025", .mes = "06", .concepto = "CESA", .f_cons = june, .vlrapract = 1});
    ctx.consol_cia = true;
    ctx.cia.indice_cia = "Ccosto";
    ctx.qcl = {{{find_classifier("Ccosto"), 1, "MED", "MED"}}};
    in_june([](QWidget& window) {
        const QAbstractButton* box = find_button(window, "Seleccionar Clasificación ?");
        // Ticked and disabled: the user cannot turn the classification off and post beyond the
        // menu's criteria.
        EXPECT_TRUE(box->isChecked() && !box->isEnabled());
        click(window, "Aceptar",
              {[](QWidget& criteria) {
                   click(criteria, "Indicar Clasificacion", {[](QWidget& form) {
                             // Clears the upper bound in the form that the posting opens, while
                             // the menu's row has to keep its MED to MED.
                             type(form, "?QCL:HASTA", "");
                             click(form, "Aceptar");
                         }});
                   click(criteria, "Continuar");
               },
               tells("2 filas, total 1 al débito y 1 al crédito")});
    });
    EXPECT_EQ(ctx.qcl.rows.at(0).hasta, "MED") << "what the menu closes and extracts must not widen";
    // One line for each of the two rules, both for E2, so E1 was left out.
    EXPECT_THAT(db.texts("SELECT EMPLEADO FROM MCN"), ElementsAre("E2", "E2"));
}

}  // namespace
}  // namespace vorta::desktop
