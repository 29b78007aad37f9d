/*
 * Drives the balance windows with key presses and clicks: the query, the browse with its form, and
 * the import. A test fills the tables through the fixture, opens a window under answering() and
 * lets an Answer act inside it; answers nested in a step reply to the dialogs which that step
 * opens. Checks inside the window cover what the user sees, and those after it what the tables
 * hold. The context's period and date, December 2024, decide where the windows start.
 */
#include <fmt/format.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "desktop/balances/import_window.h"
#include "desktop/balances/list_windows.h"
#include "desktop/user.h"
#include "sample/sample.h"
#include "suite/lombo/control_rules.h"
#include "suite/lombo/form_settings.h"

namespace vorta::desktop {
namespace {

using testing::ElementsAre;

const Date december = 2024y / 12 / 31;

QTableView& list_of(QWidget& window) { return *window.findChild<QTableView*>(); }
void turn_to(QWidget& window, int tab) { window.findChild<QTabWidget*>()->setCurrentIndex(tab); }
QWidget& control(QWidget& window, const QString& key) { return *window.findChild<QWidget*>(key); }

/// The five key cells of the highlighted row.
QString highlighted(QWidget& window) {
    // The cells follow the column order of the window in view, so the query gives the concept
    // before the date and the browse after it. Without a current row the result is empty.
    QStringList cells;
    for (int column = 0; column < 5; ++column)
        cells += list_of(window).currentIndex().siblingAtColumn(column).data().toString();
    return cells.join(' ').trimmed();
}

struct BalanceWindows : testing::Test, Office {
    BalanceWindows() {
        hire("E1", 2020y / 3 / 1, 2'000'000);
        // A long code, which the list must show whole and the table must store whole.
        hire("E-OF-MORE-THAN-12", 2021y / 4 / 1, 2'000'000);
        define("CESA", "SCEGN");
        ctx.ano_a = "2024";
        ctx.mes_m = "12";
        ctx.f_d = december;
    }

    void browse(const Answer& in_window) {
        answering({in_window}, [&] { brwecs(nullptr, ctx); });
    }
    void set_rights(int add, int change, int remove, int view) {
        // Changes all rows of DER, so the rights hold whatever window a test opens next.
        db.execute({"UPDATE DER SET A_ADI = ?, A_MOD = ?, A_BOR = ?, A_VERONLY = ?", add, change, remove, view});
    }
};

TEST_F(BalanceWindows, TheQueryLocatesAndScrollsWithoutHoldingTheTable) {
    // 1500 employees with two concepts each make 3000 rows. The first amount is 1000 times
    // 1,234,567.25, the 1,234,567,250.00 checked below.
    for (int n = 1000; n < 2500; ++n)
        for (const char* concepto : {"CESA", "VACA"}) carry(concat('E', n), concepto, december, n * 1'234'567.25);
    carry("E0", "CESA", 2024y / 11 / 30, 1);

    const Answer in_query = [](QWidget& window) {
        QTableView& list = list_of(window);
        EXPECT_EQ(highlighted(window), "E1000 2024 12 CESA 31.12.2024");
        EXPECT_EQ(list.model()->index(0, 9).data().toString(), "1,234,567,250.00");
        EXPECT_FALSE(find_button(window, "Seleccionar"));
        picture(window, "balance_query");
        // E0 does have a balance on 30 November, but the query stays within the menu's date, so
        // locating that day finds nothing.
        type(window, "?ECS:F_CONS", "30.11.2024");
        EXPECT_EQ(list.model()->rowCount(), 0);

        turn_to(window, 1);
        type(window, "?ECS:EMPLEADO", "E2");
        EXPECT_EQ(highlighted(window), "E2000 2024 12 CESA 31.12.2024");
        // The list stands in the middle of 3000 rows and has fetched fewer than 1000 of them.
        EXPECT_LT(list.model()->rowCount(), 1000);
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            // With two rows per employee, 700 steps up pass 350 employees, from E2000 to E1650,
            // and 700 steps down return to the start.
            for (int step = 0; step < 700; ++step) {
                QTest::keyClick(&list, key);
                if (step % 50 == 0) QApplication::processEvents();
            }
            EXPECT_EQ(highlighted(window).left(5), key == Qt::Key_Up ? "E1650" : "E2000");
        }

        turn_to(window, 2);
        type(window, "?ECS:CONCEPTO", "V");
        EXPECT_EQ(highlighted(window), "E1000 2024 12 VACA 31.12.2024");
        // In order of concept VACA comes last, so End lands on its last employee.
        QTest::keyClick(&list, Qt::Key_End);
        EXPECT_EQ(highlighted(window), "E2499 2024 12 VACA 31.12.2024");
    };
    answering({in_query}, [&] { slcecs(nullptr, ctx); });
}

TEST_F(BalanceWindows, ARowIsInsertedChangedAndDeletedThroughTheForm) {
    const Answer inserting = [](QWidget& form) {
        // An unknown code opens the look-up, and cancelling that leaves the focus in the field.
        type(form, "?ECS:EMPLEADO", "E9", {cancels()});
        EXPECT_EQ(form.focusWidget(), &control(form, "?ECS:EMPLEADO"));
        type(form, "?ECS:CONCEPTO", "CESA");
        // Accepting checks the employee again, so E9 cannot get in by way of a cancelled look-up.
        click(form, "Aceptar", {reads("El empleado E9 no existe")});
        click(form, "?CallLookup", {picks("more")});
        // The date comes from the employee just picked, and the user cannot change it here.
        EXPECT_EQ(text_of(form, "?ECS:F_ANTIGUEDAD"), "01.04.2021");
        EXPECT_FALSE(control(form, "?ECS:F_ANTIGUEDAD").isEnabled());
        // The form takes a point for decimals, so the comma is refused with a message, unlike in
        // an import file whose separator is a comma.
        type(form, "?ECS:VLRSLDACT", "1500,50", {reads("Número no válido")});
        type(form, "?ECS:VLRSLDACT", "-1234567890.5");
        EXPECT_EQ(form.focusWidget(), &control(form, "?ECS:DIAS_T_T"));
        picture(form, "balance_form");
        // Entering the amount moved the focus on to DIAS_T_T, so these keys select what that field
        // holds and replace it with 360.
        press(form, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.focusWidget(), "360");
        turn_to(form, 1);
        picture(form, "balance_form_structure");
        click(form, "Aceptar");
    };
    const Answer changing = [](QWidget& form) {
        type(form, "?ECS:VLRSLDACT", "");
        control(form, "?ECS:VLRSLDACT").setFocus();
        // The amount was just cleared, and Ctrl with the apostrophe brings its earlier value back,
        // as the stored row shows below. The field must have the focus again first, because typing
        // moves it on.
        press(form, Qt::Key_Apostrophe, Qt::ControlModifier);
        type(form, "?ECS:PRDSLDACT", "15");
        press(form, Qt::Key_Return);
    };
    browse([&](QWidget& window) {
        press(window, Qt::Key_Insert, {}, {inserting});
        EXPECT_EQ(highlighted(window), "E-OF-MORE-THAN-12 2024 12 31.12.2024 CESA");
        picture(window, "balance_browse");
        // Enter in the locator only moves the focus to the list; the next Enter, pressed there,
        // opens the form.
        control(window, "?ECS:EMPLEADO").setFocus();
        press(window, Qt::Key_Return);
        EXPECT_EQ(window.focusWidget(), &list_of(window));

        // Written while the browse is open, and with three decimals. The form must save 0.125 as
        // it is, neither overwriting it from an older copy of the row nor rounding it.
        db.execute("UPDATE ECS SET SAL_PRO = 0.125");
        press(window, Qt::Key_Return, {}, {changing});
        const Ecs row = ecs("E-OF-MORE-THAN-12", "CESA", december).value_or(Ecs{});
        EXPECT_THAT((std::array{row.vlrsldact, row.prdsldact, row.dias_t_t, row.sal_pro}),
                    ElementsAre(-1'234'567'890.5, 15, 360, 0.125));

        press(window, Qt::Key_Delete, {}, {presses("Borrar", {reads("¿Está seguro", "Sí")})});
        EXPECT_EQ(list_of(window).model()->rowCount(), 0);
    });
    EXPECT_FALSE(db.exists("SELECT 1 FROM ECS"));
}

TEST_F(BalanceWindows, TheFormTakesACodeTypedInEitherCaseAsItStands) {
    // Its description holds "cesantías": a look-up opened on "cesa" would offer it first and take the next Enter.
    sample::add_concept(db, "0100", "Pago de cesantías", "", {});
    const Answer inserting = [](QWidget& form) {
        type(form, "?ECS:EMPLEADO", "e1");
        type(form, "?ECS:CONCEPTO", "cesa");
        // The typed codes are matched without regard to case and replaced by the stored spelling,
        // whereas an import refuses 'vaca' for VACA.
        EXPECT_EQ(text_of(form, "?ECS:EMPLEADO"), "E1");
        EXPECT_EQ(text_of(form, "?ECS:CONCEPTO"), "CESA");
        type(form, "?ECS:VLRSLDACT", "100");
        click(form, "Aceptar");
    };
    browse([&](QWidget& window) { press(window, Qt::Key_Insert, {}, {inserting}); });
    EXPECT_EQ(ecs("E1", "CESA", december).value_or(Ecs{}).vlrsldact, 100);
    EXPECT_FALSE(ecs("E1", "0100", december));
}

TEST_F(BalanceWindows, ADeleteShowsTheRowAndAsksOnceBeforeDeletingIt) {
    carry("E1", "CESA", december, 100);
    add(lombo::Sfl{"ECS", "SALDOS"});
    const Answer declined = [](QWidget& form) {
        EXPECT_TRUE(std::ranges::all_of(form.findChildren<QLineEdit*>(), &QLineEdit::isReadOnly));
        EXPECT_TRUE(std::ranges::any_of(form.findChildren<QLabel*>(),
                                        [](QLabel* label) { return label->text().startsWith("Borrando"); }));
        picture(form, "balance_form_delete");
        // Answering No leads back to the form, so the same form can ask again on the next Enter.
        press(form, Qt::Key_Return, {}, {reads("¿Está seguro de que desea borrar el registro seleccionado?", "No")});
        // No is the default answer.
        press(form, Qt::Key_Return, {}, {[](QWidget& question) {
                  picture(question, "balance_delete_question");
                  press(question, Qt::Key_Return);
              }});
        EXPECT_TRUE(form.isVisible());
    };
    const Answer confirmed = [](QWidget& form) { press(form, Qt::Key_Return, {}, {reads("¿Está seguro", "Sí")}); };
    browse([&](QWidget& window) {
        press(window, Qt::Key_B, Qt::AltModifier, {declined});
        EXPECT_EQ(list_of(window).model()->rowCount(), 1);
        press(window, Qt::Key_B, Qt::AltModifier, {confirmed});
        EXPECT_EQ(list_of(window).model()->rowCount(), 0);
    });
    EXPECT_FALSE(ecs("E1", "CESA", december));
    // The question came up three times, twice declined and once confirmed, but AUD holds just two
    // entries.
    EXPECT_THAT(db.texts("SELECT ACCION FROM AUD ORDER BY CNSAUD"), ElementsAre("9", "3"));
}

TEST_F(BalanceWindows, RightsAndRulesDecideWhichWaysLeadToTheForm) {
    carry("E1", "CESA", december, 100);
    const auto right_click = [](QWidget& window, const Answers& answers) {
        // Emits the list's signal directly, so no mouse position is needed. With empty answers, no
        // menu is expected to open.
        answering(answers, [&] { list_of(window).customContextMenuRequested({}); });
    };
    // The three ways to delete close together: the button is gone, and neither the Delete key nor
    // a right click opens anything.
    const Answer cannot_delete = [&](QWidget& window) {
        EXPECT_FALSE(find_button(window, "Borrar"));
        press(window, Qt::Key_Delete);
        right_click(window, {});
    };
    browse([&](QWidget& window) { right_click(window, {cancels()}); });

    set_rights(1, 1, 0, 0);
    browse(cannot_delete);

    set_rights(0, 0, 0, 1);
    browse([](QWidget& window) {
        EXPECT_FALSE(find_button(window, "Insertar") || find_button(window, "Cambiar"));
        press(window, Qt::Key_Return);
    });

    // With all four flags at 0 the form still opens, but the look-up and Aceptar bring up no
    // dialog in it, and the row is still there at the end.
    set_rights(0, 0, 0, 0);
    browse(presses("Borrar", {[](QWidget& form) {
                       click(form, "?CallLookup");
                       click(form, "Aceptar");
                   }}));

    set_rights(1, 1, 1, 1);
    add(lombo::Spr{"Pelk:BrwECS"});
    // All rights are granted again, yet this rule on the delete control has the same effect as
    // lacking the right.
    add(lombo::Scc{"Pelk:BrwECS", "", "?Delete:2", "1"});
    browse(cannot_delete);
    EXPECT_TRUE(ecs("E1", "CESA", december));
}

TEST_F(BalanceWindows, TheFormFollowsItsFieldSettings) {
    carry("E1", "CESA", december, 100);
    add(lombo::Sfl{.archivo = "ECS", .sflsegc = 1});
    // The checks below show what each flag does: sfcnm disables the look-up beside EMPLEADO, sfcnv
    // hides TIPO, and sfcsr makes NIVEL required, with sfcprompt as its name in the message.
    add(lombo::Sfc{.archivo = "ECS", .campo = "?ECS:EMPLEADO", .sfcnm = 1});
    add(lombo::Sfc{.archivo = "ECS", .campo = "?ECS:TIPO", .sfcnv = 1});
    add(lombo::Sfc{.archivo = "ECS", .campo = "?ECS:NIVEL", .sfcprompt = "Categoría", .sfcsr = 1});

    browse(presses("Cambiar", {[](QWidget& form) {
                       EXPECT_FALSE(control(form, "?CallLookup").isEnabled() || control(form, "?ECS:TIPO").isVisible());
                       click(form, "Aceptar", {reads("Categoría")});
                       type(form, "?ECS:NIVEL", "N1");
                       click(form, "Aceptar");
                   }}));
    EXPECT_EQ(ecs("E1", "CESA", december)->nivel, "N1");

    // This flag closes the whole table to changes: instead of the form, Cambiar brings a message.
    db.execute("UPDATE SFL SET SFLSEGT = 1");
    browse(presses("Cambiar", {reads("bloqueado")}));
}

TEST_F(BalanceWindows, TheImportOffersAceptarOnceItsInputsAreComplete) {
    carry("E1", "CESA", 2024y / 11 / 15, 100);
    const std::string file = sandbox.folder() / "saldos.txt";
    // The days start at position 135 and the value at 143. The second line stops after its code;
    // it is there to be refused, so that the notice about the log appears.
    std::ofstream{file} << fmt::format("{:134}00000,50  1500,5\r\nE9\r\n", "E1");

    const Answer in_window = [&](QWidget& window) {
        type(window, "?Glo:Arhc", qt(file + "x"));
        // Aceptar is offered once the file exists. Further down, with the tick taken off, it goes
        // away again until the window's own fields are filled in.
        EXPECT_FALSE(find_button(window, "Aceptar"));
        type(window, "?Glo:Arhc", qt(file));
        EXPECT_TRUE(find_button(window, "Aceptar"));
        click(window, "Todos Los parametros en el Plano ?");
        EXPECT_FALSE(find_button(window, "Aceptar"));
        type(window, "?LOC:CONCEPTO", "ces", {presses("Seleccionar")});
        type(window, "?glo:mes_m", "11");
        type(window, "?glo:F_d", "30112024");
        type(window, "?loc:separador2", ",");
        for (const int tab : {2, 1, 0}) {
            turn_to(window, tab);
            picture(window, "balance_import_" + QString::number(tab));
        }
        EXPECT_EQ(list_of(window).model()->index(0, 1).data().toString(), "Vort4:WinImpECS");
        click(window, "Aceptar", {reads("Borra Contabilizacion"), reads("Debe revisar el RRU", "Continuar")});
        EXPECT_FALSE(window.isVisible());
    };
    answering({in_window}, [&] { winimpecs(nullptr, ctx); });

    // The 15th is in the same period and concept as the imported line, so the row is replaced
    // although its date differs.
    EXPECT_FALSE(ecs("E1", "CESA", 2024y / 11 / 15));
    EXPECT_EQ(ecs("E1", "CESA", 2024y / 11 / 30).value().vlrsldact, 1500.5);
    // The month typed in the window goes back to the context, which began at 12.
    EXPECT_EQ(ctx.mes_m, "11");
    EXPECT_THAT(opened, ElementsAre(ctx.log.path()));
}

TEST_F(BalanceWindows, EnterKeepsTheBalancesThatAnImportWouldReplace) {
    carry("E1", "CESA", december, 100);
    const std::string file = sandbox.folder() / "saldos.txt";
    std::ofstream{file} << fmt::format("{:134}00000,50  1500,5\r\n", "E1");
    const Answer in_window = [&](QWidget& window) {
        type(window, "?Glo:Arhc", qt(file));
        click(window, "Todos Los parametros en el Plano ?");
        type(window, "?LOC:CONCEPTO", "CESA");
        type(window, "?loc:separador2", ",");
        // Enter takes the default of the question, which is to keep the stored rows; the import
        // then says so and ends.
        click(window, "Aceptar", {enters("Borra Contabilizacion"), reads("no la Borro")});
    };
    answering({in_window}, [&] { winimpecs(nullptr, ctx); });
    EXPECT_EQ(ecs("E1", "CESA", december).value().vlrsldact, 100);
}

}  // namespace
}  // namespace vorta::desktop
