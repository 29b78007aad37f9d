#pragma once

#include "frame/context.h"
#include "listing/document.h"

namespace vorta::listing {

/// What a screen offers so that a report can be looked at and printed.
class Preview {
public:
    virtual ~Preview() = default;

    virtual void vista_previa(const Document& document, const Device& device) = 0;
};

/// The end of a report on the desktop: its metafiles if the device asks for them, then its preview.
void present(Context& ctx, const Document& document, const Device& device);

}  // namespace vorta::listing
