#include "listing/spool.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace vorta::listing {

Spool::Spool(std::filesystem::path listing) : listing_{std::move(listing)} {
    std::string name = listing_.string() + ".XXXXXX";
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) cannot_write(listing_);
    unlink(name.c_str());
    file_.reset(fdopen(descriptor, "w+b"));
    if (!file_) cannot_write(listing_);
}

void Spool::add(std::string_view key, std::string_view lines) {
    if (std::fwrite(lines.data(), 1, lines.size(), file_.get()) != lines.size()) cannot_write(listing_);
    entries_.push_back({keys_.size(), key.size(), written_, lines.size()});
    keys_ += key;
    written_ += lines.size();
}

void Spool::copy_to(OutputFile& file) {
    if (std::fflush(file_.get()) != 0) cannot_write(listing_);
    std::ranges::stable_sort(entries_, {}, [&](const Entry& entry) {
        return std::string_view{keys_.data() + entry.key_at, entry.key_size};
    });

    // Lines that are still neighbours after sorting are read together.
    constexpr std::size_t longest_read = 1 << 16;
    std::string lines;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        const std::size_t at = entry->at;
        std::size_t size = 0;
        for (; entry != entries_.end() && entry->at == at + size && size < longest_read; ++entry) size += entry->size;
        lines.resize(size);
        if (pread(fileno(file_.get()), lines.data(), size, static_cast<off_t>(at)) != std::ssize(lines))
            cannot_write(listing_);
        file.write(lines);
    }
}

}  // namespace vorta::listing
