/*
 * Sorts keyed lines in bounded memory. `add` collects entries in one string until the next would
 * overflow it, and `spill` then writes them out sorted. `take_all` sorts in place if nothing was
 * spilled; otherwise it spills the remainder too, so that the merge reads from files alone.
 */
#include "listing/spool.h"

#include <algorithm>

namespace vorta::listing {
namespace {

/// The entry at which a sorted file stands.
struct Head {
    std::FILE* file;
    std::size_t key_size = 0;
    std::string bytes;

    std::string_view key() const { return {bytes.data(), key_size}; }

    /// False at the end of the file, and on a failure.
    bool advance() {
        // A record is two sizes, then the key and the lines as one block, just as `spill` writes
        // it.
        std::size_t sizes[2];
        if (std::fread(sizes, sizeof sizes, 1, file) != 1) return false;
        key_size = sizes[0];
        bytes.resize(sizes[0] + sizes[1]);
        return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
};

}  // namespace

Spool::Spool(std::filesystem::path listing, std::size_t capacity) : listing_{std::move(listing)}, capacity_{capacity} {
    held_.reserve(capacity);
}

void Spool::add(std::string_view key, std::string_view lines) {
    // An entry larger than the capacity is still held whole, on its own.
    if (held_.size() + key.size() + lines.size() > capacity_) spill();
    entries_.push_back({held_.size(), key.size(), lines.size()});
    held_.append(key).append(lines);
}

void Spool::sort() {
    std::ranges::stable_sort(entries_, {}, [&](const Entry& entry) { return key_of(entry); });
}

void Spool::spill() {
    const int descriptor = nameless_file(listing_);
    std::FILE* file = spilled_.emplace_back(fdopen(descriptor, "w+b")).get();
    if (!file) cannot_write(listing_);

    sort();
    for (const Entry& entry : entries_) {
        const std::size_t sizes[] = {entry.key_size, entry.lines_size};
        std::fwrite(sizes, sizeof sizes, 1, file);
        std::fwrite(held_.data() + entry.at, 1, entry.key_size + entry.lines_size, file);
    }
    // Flushing brings out write errors still waiting in the buffer, before the entries are dropped
    // from memory.
    if (std::fflush(file) != 0 || std::ferror(file)) cannot_write(listing_);
    std::rewind(file);
    held_.clear();
    entries_.clear();
}

void Spool::merge_into(const std::function<void(std::string_view)>& take) {
    std::vector<Head> heads;
    for (const BufferedFile& sorted : spilled_)
        if (Head head{sorted.get()}; head.advance()) heads.push_back(std::move(head));
    while (!heads.empty()) {
        // Among equal keys this finds the earliest head. The heads stand in the order of spilling,
        // and `erase` keeps it, so equal keys come out in order of arrival.
        const auto first = std::ranges::min_element(heads, {}, &Head::key);
        // The view points into the head's buffer, which `advance` overwrites: `take` must be done
        // with it on return.
        take(std::string_view{first->bytes}.substr(first->key_size));
        if (!first->advance()) heads.erase(first);
    }
    // `advance` answers false both at the end and on a read error, so the two are told apart here.
    for (const BufferedFile& sorted : spilled_)
        if (std::ferror(sorted.get())) cannot_write(listing_);
}

void Spool::take_all(const std::function<void(std::string_view)>& take) {
    if (!spilled_.empty()) {
        spill();
        return merge_into(take);
    }
    sort();
    for (const Entry& entry : entries_) take({held_.data() + entry.at + entry.key_size, entry.lines_size});
}

}  // namespace vorta::listing
