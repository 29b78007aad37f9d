/*
 * Asks the user what to do or whether to go on, then opens the window chosen or runs the
 * operation. The close and the extraction run under a wait cursor and through named, so a failed
 * statement also says which of them it came from.
 */
#include "desktop/menu_actions.h"

#include <QMenu>
#include <QStyle>

#include "desktop/balances/import_window.h"
#include "desktop/balances/list_windows.h"
#include "launcher/menu.h"

namespace vorta::desktop::menu {
namespace {

/// Runs `operation`, adding its name to what a failed statement says.
void named(const char* name, const std::function<void()>& operation) {
    // The name is appended as it comes, so it brings its own leading space. Other exceptions pass
    // through unchanged.
    try {
        operation();
    } catch (const sql::Error& error) {
        throw sql::Error{error.reason + name, error.statement};
    }
}

}  // namespace

void saldos_iniciales(QWidget* window, Context& ctx, QWidget* button) {
    QMenu choices{window};
    const QAction* by_hand = choices.addAction(window->style()->standardIcon(QStyle::SP_FileIcon), "&Grabacion");
    choices.addSeparator();
    const QAction* from_file = choices.addAction(window->style()->standardIcon(QStyle::SP_DirOpenIcon), "&Importacion");
    // Null when the menu is dismissed, and then neither window opens.
    const QAction* chosen = choices.exec(button->mapToGlobal(button->rect().bottomLeft()));
    if (chosen == by_hand) brwecs(window, ctx);
    if (chosen == from_file) winimpecs(window, ctx);
}

void cierre(Context& ctx) {
    // Read before the close runs, so that the final message names what there was to close.
    const std::string closing = what_closes(ctx);
    if (!ctx.screen->ask(closing_question(ctx), "Cierre de la Consolidación")) return;
    std::int64_t rows = 0;
    {
        const WaitCursor waiting;
        // The qualifier matters: inside this namespace a plain cierre would be this same function,
        // calling itself.
        named(" CIERRE ECS ", [&] { rows = vorta::cierre(ctx); });
    }
    ctx.message(concat("Se cerró ", closing, ": ", counted(rows, "fila de saldos", "filas de saldos")),
                "Cierre de la Consolidación", Icon::information);
}

void extraccion(Context& ctx) {
    if (!ctx.screen->confirm(extraction_question(ctx), "Consolidacion Existe"))
        return ctx.message("Consolidacion Existe", "No se extrajo", Icon::information);
    const WaitCursor waiting;
    named(" EXTRAER ", [&] { vorta::extraccion(ctx); });
}

}  // namespace vorta::desktop::menu
