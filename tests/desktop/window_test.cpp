/*
 * Checks what the windows have in common: control rules, the help and rights keys, look-ups and
 * the opening of files. A bare form with a single button stands for any window, and the tests open
 * it with Alt and a function key or read the state that its button ends up in. The rights tests
 * store rules or edit them in the real editor, then read the result through the same functions or
 * the same form. The remaining tests call the look-up and the screen directly.
 */
#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "desktop/fields.h"
#include "desktop/look_up_window.h"
#include "desktop/user.h"
#include "suite/lombo/security.h"

namespace vorta::desktop {
namespace {

// The rules below are stored under "VORTA:PRUEBA" and "?button2", so they take effect only if
// names are matched without regard to case.
constexpr Procedure procedure{"VORTa:Prueba", "Prueba", "Para qué sirve."};

/// A form with one button, which it insists on showing and enabling.
struct Form : Window {
    Form(Context& context, Request request) : Window{context, procedure, nullptr, request} {
        (new QVBoxLayout{this})->addWidget(pushed);
        form_field("ECS", "?ECS:EMPLEADO");
    }
    // This initialiser runs after the Window base is built and before the constructor body, which
    // puts the button in the layout.
    QPushButton* pushed = button("Pulse", "?Button2", [] {});
};

struct Windows : testing::Test, Office {
    // The form itself shows and enables the button before the state is read, so a rule counts only
    // if it withstands that.
    std::string button_state(Request request = Request::any) {
        Form form{ctx, request};
        std::string state;
        const Answer look = [&](QWidget&) {
            form.pushed->show();
            form.pushed->setEnabled(true);
            // Visibility is tested first, so a button that is both hidden and disabled reads as
            // hidden.
            state = !form.pushed->isVisible() ? "hidden" : form.pushed->isEnabled() ? "usable" : "disabled";
        };
        answering({look}, [&] { form.run(); });
        return state;
    }

    // The form stays open while the key's own dialogs are answered, and `answering` then closes
    // it.
    void alt(Qt::Key key, const Answers& answers) {
        answering({[&](QWidget& form) { press(form, key, Qt::AltModifier, answers); }},
                  [&] { Form(ctx, Request::any).run(); });
    }
};

TEST_F(Windows, ControlRulesHoldForTheirGroupWhileInForce) {
    // With "1" the rule holds for any request: "d" disables and an empty value hides. With "2" and
    // "X" it disables only for a change. The last two rows show a rule for another group, and one
    // not in force, leaving the button usable.
    const struct {
        bool in_force;
        const char *grupo, *sccnoejec, *sccver;
        Request request;
        const char* expected;
    } cases[] = {
        {true, "NOM", "1", "d", Request::any, "disabled"},    {true, "NOM", "1", "", Request::any, "hidden"},
        {true, "NOM", "2", "X", Request::change, "disabled"}, {true, "NOM", "2", "X", Request::any, "usable"},
        {true, "NOM", "2", "", Request::change, "usable"},    {true, "NOM", "3", "D", Request::any, "usable"},
        {true, "OTRO", "1", "", Request::any, "usable"},      {false, "NOM", "1", "", Request::any, "usable"},
    };
    for (const auto& c : cases) {
        lombo::Security{.proceso = "VORTA:PRUEBA",
                        .groups = {{"ana", "NOM"}},
                        .rules_in_force = c.in_force,
                        .rules = {{"VORTA:PRUEBA", c.grupo, "?button2", c.sccnoejec, c.sccver}}}
            .store(db);
        // The difference of the two addresses is the index of the case, counted from 0.
        EXPECT_EQ(button_state(c.request), c.expected) << "case " << &c - cases;
    }
}

TEST_F(Windows, AltF11ShowsTheHelpSheet) {
    alt(Qt::Key_F11, {[](QWidget& sheet) {
            EXPECT_THAT(sheet.findChild<QTextBrowser*>()->toPlainText().toStdString(), HasSubstr("Para qué sirve."));
            picture(sheet, "help");
            click(sheet, "Cerrar");
        }});
}

/// Turns to a tab of the rights editor and adds a row.
QTableWidget& add_row(QWidget& editor, int tab) {
    auto* tabs = editor.findChild<QTabWidget*>();
    tabs->setCurrentIndex(tab);
    click(editor, "Añadir");
    // The table is looked for in the current tab only, so the row just added is the one returned.
    return *tabs->currentWidget()->findChild<QTableWidget*>();
}

TEST_F(Windows, AltF12EditsRightsRulesAndFields) {
    const Answer edit = [](QWidget& editor) {
        QTableWidget& rights = add_row(editor, 0);
        // The new row has no user yet, so saving is refused and the editor stays open for the
        // entries that follow.
        click(editor, "Guardar", {reads("sin usuario")});
        rights.item(0, 0)->setText("luis");
        // This tick is what comes back as a_veronly below, the right to look without writing.
        rights.item(0, 4)->setCheckState(Qt::Checked);
        picture(editor, "rights");
        add_row(editor, 2);
        select(editor, "Oculto");
        click(editor, "Las reglas están en vigor");
        picture(editor, "rights-controls");
        add_row(editor, 3).item(0, 5)->setCheckState(Qt::Checked);
        picture(editor, "rights-fields");
        click(editor, "Guardar");
    };
    alt(Qt::Key_F12, {reads("? VORTa:Prueba", "Sí"), edit});
    // The editor loads what was stored and saves it unchanged; the checks below come after this
    // second save.
    alt(Qt::Key_F12, {presses("Sí"), presses("Guardar")});  // Saving again loses nothing.

    const auto luis = lombo::o_verifi(db, "luis", procedure.name);
    EXPECT_TRUE(luis && luis->a_veronly && !luis->may_write());
    EXPECT_EQ(button_state(), "hidden");
    EXPECT_EQ(lombo::leersfc(db, "ECS", "").at(0).sfcsr, 1);
}

TEST_F(Windows, TheRightsEditorHasRightsOfItsOwn) {
    // With this row the editor still opens, but its save button is disabled.
    add(Der{"ana", "LOMB045", 0, 0, 0, 1});
    alt(Qt::Key_F12,
        {presses("Sí"), [](QWidget& editor) { EXPECT_FALSE(find_button(editor, "Guardar")->isEnabled()); }});

    // The general right is narrowed to the form's own procedure, so the form still opens while the
    // editor is refused.
    db.execute("UPDATE DER SET PROCESO = 'VORTa:Prueba' WHERE PROCESO = '*'");
    db.execute("DELETE FROM DER WHERE PROCESO = 'LOMB045'");
    alt(Qt::Key_F12, {presses("Sí"), reads("no tiene acceso a LOMB045")});
}

TEST_F(Windows, ALookUpReadsOnlyWhatItShowsAndSearchesTheRest) {
    // This makes 100,000 employees, coded 100001 to 200000, far more than a look-up should load at
    // once.
    db.execute(
        "WITH RECURSIVE N(I) AS (SELECT 100001 UNION ALL SELECT I + 1 FROM N WHERE I < 200000)"
        " INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE) SELECT I, 'Rojas', 'Luz' FROM N");
    db.execute("UPDATE EMP SET APELLIDO = 'Muñoz PÉREZ', NOMBRE = 'Iván' WHERE EMPLEADO IN ('102000', '199999')");
    const Answer search = [](QWidget& list) {
        QAbstractItemModel* rows = list.findChild<QTableView*>()->model();
        const int first_page = rows->rowCount();
        EXPECT_LT(first_page, 1000);
        rows->fetchMore({});
        // Row 0 is 100001, so if the first page held 200 rows, row 200 would be 100201. This shows
        // that the second page follows on without a gap or a repeat.
        EXPECT_EQ(rows->index(first_page, 0).data().toInt(), 100001 + first_page);

        // A percent sign is searched for as text; taken as a wildcard it would match every row.
        list.findChild<QLineEdit*>()->setText("%");
        EXPECT_EQ(rows->rowCount(), 0);
        // The words match across surname and name, whatever their case and accents: "ivan" finds
        // "Iván" and "pérez" finds "PÉREZ".
        list.findChild<QLineEdit*>()->setText("ivan pérez");
        EXPECT_EQ(rows->rowCount(), 2);
        picture(list, "look-up");
        // Down moves from the first match, 102000, to the second, which Return then chooses.
        press(list, Qt::Key_Down);
        press(list, Qt::Key_Return);
    };
    answering({search}, [&] { EXPECT_EQ(choose(nullptr, ctx, LookUp::employees(), "").value().code, "199999"); });
}

TEST_F(Windows, TheShellOpenerSaysWhyAFileDidNotOpen) {
    screen.shell = [](const std::filesystem::path&) { return false; };
    // Writing a row first makes sure that the log exists, so the message comes from the failed
    // opener and not from a missing file.
    ctx.log("una fila");
    answering({reads("No hay ningún programa asociado a este tipo de archivo\n" + ctx.log.path().string())},
              [&] { ctx.show_log(); });
    answering({reads("No se encuentra el archivo")}, [&] { screen.abrir_archivo(ctx.pathwork / "nada.txt"); });
    // Here the folder is missing as well, and the message names that rather than the file.
    answering({reads("No se encuentra la carpeta")}, [&] { screen.abrir_archivo(ctx.pathwork / "nada" / "RRU.txt"); });
}

}  // namespace
}  // namespace vorta::desktop
