#include "listing/present.h"

namespace vorta::listing {

void present(Context& ctx, const Document& document, const Device& device) {
    if (auto* preview = ctx.offers<Preview>()) preview->vista_previa(document, device);
}

}  // namespace vorta::listing
