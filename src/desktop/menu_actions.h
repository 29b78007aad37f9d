#pragma once

// The menu's actions that do more than open a window. Each may throw `Failure`.

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop::menu {

/// Pops up its two choices under `button`.
void saldos_iniciales(QWidget* window, Context& ctx, QWidget* button);
void cierre(Context& ctx);
void extraccion(Context& ctx);

}  // namespace vorta::desktop::menu
