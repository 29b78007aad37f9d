#pragma once

#include <QWidget>

#include "balances/form.h"

namespace vorta::desktop {

/// The opening-balance form. `chosen` is the row to change, delete or view. Returns the row saved or deleted.
std::optional<Ecs> frmecs(QWidget* parent, Context& ctx, balances::Request request, const Ecs& chosen);

}  // namespace vorta::desktop
