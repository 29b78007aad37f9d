#pragma once

#include "frame/context.h"

namespace vorta::reports {

/// Sends a metafile index and the pages that it names, by the section "Correo" of the settings. Sends nothing and
/// throws `Failure` when a setting is missing, a page cannot be read, or the server refuses or cannot be reached.
void o_enviarmail(Context& ctx, const std::filesystem::path& index, std::string_view proceso);

}  // namespace vorta::reports
