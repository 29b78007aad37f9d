#pragma once

#include <QWidget>

#include "frame/context.h"
#include "listing/document.h"

namespace vorta::desktop {

/// Shows the report's pages until the user prints them or closes the window.
void show_preview(QWidget* parent, Context& ctx, const listing::Document& document, const Device& device);

}  // namespace vorta::desktop
