/*
 * Builds a procedure's help sheet as one Markdown text, from its title, its own help and the
 * common list of keys, and shows it in a dialog that looks after its own lifetime.
 */
#include "desktop/help_sheet.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QTextBrowser>

namespace vorta::desktop {
namespace {

constexpr std::string_view keys = R"(

### Teclado

- **Tab** acepta el campo y pasa al siguiente; **Intro** pulsa el botón principal y **Esc** cierra.
- **F4** abre la lista o el calendario del campo.
- **Alt+F11** muestra esta ayuda.
)";

// Follows the last item of `keys` directly and so joins the same list, but only for procedures
// with `security` set.
constexpr std::string_view security_key = "- **Alt+F12** muestra la versión y define la seguridad de la ventana.\n";

}  // namespace

void o_traertf(QWidget* parent, const Procedure& procedure) {
    auto* sheet = new QDialog{parent};
    // The sheet outlives this function, so it must delete itself when closed.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setObjectName(qt(procedure.name).replace(':', '_'));
    sheet->setWindowTitle("Ayuda: " + qt(procedure.title));

    auto* text = new QTextBrowser;
    text->document()->setDocumentMargin(14);
    text->setMarkdown(
        qt(concat("## ", procedure.title, "\n\n", procedure.help, keys, procedure.security ? security_key : "")));
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Close};
    QObject::connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::reject);

    auto* layout = new QVBoxLayout{sheet};
    layout->addWidget(text);
    layout->addWidget(buttons);
    sheet->resize(660, 580);
    // Modal with show() instead of exec(): the other windows are blocked, yet the caller carries
    // on.
    sheet->setModal(true);
    sheet->show();
}

}  // namespace vorta::desktop
