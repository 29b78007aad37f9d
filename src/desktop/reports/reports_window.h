#pragma once

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop {

/// "Informes de Consolidaciones", for the context's period and date. The user may change its `tipo_csl` and criteria.
void winconsolrpt(QWidget* parent, Context& ctx);

}  // namespace vorta::desktop
