#pragma once

#include <QPainter>

#include "listing/metafile.h"

namespace vorta::desktop {

/// Paints the page as large as fits in `target`, from its top left corner.
void paint_page(QPainter& painter, const listing::Page& page, const QRectF& target);

/// Empty for a file that is no image.
listing::Bitmap read_bitmap(const std::string& file);

}  // namespace vorta::desktop
