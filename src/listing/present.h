#pragma once

#include "frame/context.h"
#include "listing/document.h"
#include "listing/metafile.h"

namespace vorta::listing {

/// What a screen offers so that a report can be looked at and printed.
class Preview {
public:
    virtual ~Preview() = default;

    virtual void vista_previa(const Document& document, const Device& device) = 0;
    /// Decodes a logo for the metafiles. A screen that cannot leaves them without it.
    virtual Bitmap read_image(const std::string& /*file*/) { return {}; }
};

/// Saves the pages as the device's file followed by "001.wmf", "002.wmf"..., and then their index, ".wsy": the
/// report's geometry line and the name of each page. Returns the index. Throws `FileError` and `Cancelled`.
std::filesystem::path exportar_metafile(Context& ctx, const Document& document, const Device& device);

/// The end of a report on the desktop: its metafiles if the device asks for them, then its preview. Metafiles that
/// cannot be written are reported, and the preview is still shown.
void present(Context& ctx, const Document& document, const Device& device);

}  // namespace vorta::listing
