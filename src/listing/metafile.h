#pragma once

#include <string>
#include <string_view>

#include "listing/page.h"

namespace vorta::listing {

/// An image as a metafile holds it: a bitmap header followed by the pixels.
struct Bitmap {
    Size pixels;
    std::string dib;  ///< Empty for none.
};

/// The largest box of the image's proportions at the top left of `room`.
Box fitted(Size image, Box room);

/// The page as a placeable Windows metafile, its texts in Windows-1252.
std::string metafile_of(const Page& page, const Bitmap& logo = {});

}  // namespace vorta::listing
