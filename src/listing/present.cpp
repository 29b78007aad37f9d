/*
 * Ends a report on the desktop by saving its pages as metafiles, when asked, and then showing the
 * preview. The index is removed before the first page is written and comes back after the last, so
 * while it exists it names a complete set.
 */
#include "listing/present.h"

#include <fmt/format.h>

#include <map>

#include "listing/pages.h"

namespace vorta::listing {
namespace {

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    OutputFile file{path};
    file.write(bytes);
    file.publish();
}

}  // namespace

std::filesystem::path exportar_metafile(Context& ctx, const Document& document, const Device& device) {
    const Pages pages{document, device};
    const std::string index_name = device.tmpfile + ".wsy";
    // If this stops half way, an earlier index must not name a mixture of old and new pages.
    std::error_code there_was_none;
    std::filesystem::remove(index_name, there_was_none);

    Progress progress{ctx, "Guardando paginas...", static_cast<std::int64_t>(pages.count())};
    auto* preview = ctx.offers<Preview>();
    // Each logo is decoded once and kept for later pages. The blank name is there from the start,
    // so pages without a logo ask for nothing.
    std::map<std::string, Bitmap> logos{{"", {}}};
    std::string index = document.layout.geometry + "\r\n";
    for (std::size_t i = 0; i < pages.count(); ++i) {
        const Page page = pages.page(i);
        if (preview && !logos.contains(page.logo)) logos[page.logo] = preview->read_image(page.logo);
        // Three digits at least: page 1 ends in "001", page 1000 in "1000".
        const std::string name = fmt::format("{}{:03}.wmf", device.tmpfile, i + 1);
        write_file(name, metafile_of(page, logos[page.logo]));
        index += name + "\r\n";
        progress.advance();
    }
    write_file(index_name, index);
    return index_name;
}

void present(Context& ctx, const Document& document, const Device& device) {
    try {
        // Without a geometry line the index would lack its first line, so nothing is saved.
        if (device.metafile() && !document.layout.geometry.empty()) exportar_metafile(ctx, document, device);
    } catch (const Failure& failure) {
        // Only a `Failure` stops here; another exception passes on, and no preview follows.
        ctx.report(failure);
    }
    if (auto* preview = ctx.offers<Preview>()) preview->vista_previa(document, device);
}

}  // namespace vorta::listing
