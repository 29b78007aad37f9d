#pragma once

#include "frame/context.h"

namespace vorta::desktop {

/// The module's entry window. False when it did not open, of which the user has been told.
bool menuconsol(Context& ctx);

}  // namespace vorta::desktop
