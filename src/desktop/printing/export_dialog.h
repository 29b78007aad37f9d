#pragma once

#include <QWidget>

#include "frame/context.h"
#include "listing/document.h"

namespace vorta::desktop {

/// Asks for a format and a file, and writes the rows to it. Throws `FileError`.
void winexpexcel(QWidget* parent, Context& ctx, const listing::ExportTable& table);

}  // namespace vorta::desktop
