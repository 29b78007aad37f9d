#pragma once

#include "frame/context.h"
#include "frame/scope.h"
#include "reports/listings.h"

namespace vorta::reports {

/// Asks for the device and lists the context's balances: the text listing, metafiles or mail if the device asks for
/// them, and then the preview. False when there was nothing to list or something failed; the user has been told.
bool run(Context& ctx, const Report& report, const std::optional<Scope::Range>& range = {});

}  // namespace vorta::reports
