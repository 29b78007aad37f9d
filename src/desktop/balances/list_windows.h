#pragma once

#include "balances/key.h"
#include "desktop/window.h"

namespace vorta::desktop {

enum class QueryFor { looking, selecting };

/// The query of the menu's date. Opened for selecting, it returns the row chosen.
std::optional<balances::Key> slcecs(QWidget* parent, Context& ctx, QueryFor purpose = QueryFor::looking);

/// The list of all balances, from which they are kept by hand.
void brwecs(QWidget* parent, Context& ctx, Request request = Request::any);

}  // namespace vorta::desktop
