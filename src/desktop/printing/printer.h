#pragma once

#include "frame/context.h"
#include "listing/pages.h"

namespace vorta::desktop {

/// Sends the pages to the device's printer or, for "Disco", to its file as a PDF. Throws `Failure`; a PDF that is
/// not finished leaves an earlier one as it was.
void print(Context& ctx, const listing::Pages& pages, const Device& device, const std::string& title);

}  // namespace vorta::desktop
