#pragma once

#include "desktop/window.h"

namespace vorta::desktop {

/// Shows the procedure's help sheet and returns at once, so that it can be asked for in the middle of a run.
void o_traertf(QWidget* parent, const Procedure& procedure);

}  // namespace vorta::desktop
