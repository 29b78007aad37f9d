#include "desktop/rights_editor.h"

#include "desktop/window.h"

namespace vorta::desktop {

void lomb045(QWidget*, Context& ctx, const Secured&) { o_verifi(ctx, "LOMB045"); }

}  // namespace vorta::desktop
