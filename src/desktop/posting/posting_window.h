#pragma once

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop {

/// The posting window. It closes after one run, and leaves its period and date in the context; cancelled, it leaves
/// the context as it was.
void wiccontecs(QWidget* parent, Context& ctx);

}  // namespace vorta::desktop
