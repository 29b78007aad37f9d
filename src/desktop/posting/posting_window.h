#pragma once

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop {

/// The posting window. It closes after one run, and leaves its period and date in the context.
void wiccontecs(QWidget* parent, Context& ctx);

}  // namespace vorta::desktop
