#pragma once

#include <QWidget>

#include "frame/context.h"

namespace vorta::desktop {

/// What the launch window shows when it opens, and leaves for the next time.
struct LaunchEntries {
    std::string concepto, politica, e_d, e_h;
};

/// The launch window, on the context's period and date.
void winconsol(QWidget* parent, Context& ctx, LaunchEntries& entries);

}  // namespace vorta::desktop
