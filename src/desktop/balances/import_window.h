#pragma once

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop {

/// The import of opening balances. The period and the date typed in it stay in the context.
void winimpecs(QWidget* parent, Context& ctx);

}  // namespace vorta::desktop
