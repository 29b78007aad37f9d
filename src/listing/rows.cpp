/*
 * Keeps rows as records of bytes on a tape and reads them back in order. The tape holds its newest
 * bytes in memory and moves them to a file when they grow too many, while reads join the two
 * parts. A record names its list of groups by a number, and the lists stay in a store that copies
 * and readers share. What `encode` writes, `Reader::load` takes apart, so the two must change
 * together.
 */
#include "listing/rows.h"

#include <unistd.h>

#include <cstring>

#include "runtime/failure.h"
#include "runtime/file.h"

namespace vorta::listing {
namespace {

template <class Number>
void put(std::string& bytes, Number number) {
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

template <class Number>
Number take(const char*& bytes) {
    Number number;
    // Copied out, because a number in a record may start at any address, aligned or not.
    std::memcpy(&number, bytes, sizeof number);
    bytes += sizeof number;
    return number;
}

// A path inside the folder, as a tape is given a neighbour's path and not a folder.
std::filesystem::path temporary_folder_file() { return std::filesystem::temp_directory_path() / "vorta-listing"; }

}  // namespace

Tape::Tape(std::filesystem::path beside, std::size_t held) : beside_{std::move(beside)}, held_{held} {}

Tape::~Tape() {
    if (descriptor_ >= 0) close(descriptor_);
}

void Tape::append(std::string_view bytes) {
    // The tail is emptied before the new bytes and not after, so one piece is never split between
    // file and memory. A piece larger than `held_` waits whole in an empty tail.
    if (tail_.size() + bytes.size() > held_ && !tail_.empty()) spill();
    tail_.append(bytes);
}

void Tape::spill() {
    if (descriptor_ < 0) descriptor_ = nameless_file(beside_);
    // One call may write only a part, so it goes on from there. `written_` and `tail_` change when
    // all is out; until then the bytes still count as the tail's.
    for (std::size_t done = 0; done < tail_.size();) {
        const ssize_t wrote =
            pwrite(descriptor_, tail_.data() + done, tail_.size() - done, static_cast<off_t>(written_ + done));
        if (wrote <= 0) cannot_write(beside_);
        done += static_cast<std::size_t>(wrote);
    }
    written_ += tail_.size();
    tail_.clear();
}

void Tape::read(std::uint64_t at, std::size_t size, char* into) const {
    // With 1000 bytes in the file, 300 from 900 on are 100 from the file and then the first 200 of
    // the tail. `pread` leaves the file's position alone, so readers can share the descriptor.
    while (size > 0 && at < written_) {
        const ssize_t got =
            pread(descriptor_, into, std::min<std::uint64_t>(size, written_ - at), static_cast<off_t>(at));
        if (got <= 0) throw FileError{"No se pudo leer el archivo temporal del informe junto a " + beside_.string()};
        at += static_cast<std::uint64_t>(got);
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    if (size > 0) std::memcpy(into, tail_.data() + (at - written_), size);
}

Rows::Rows(std::filesystem::path beside)
    : store_{std::make_shared<Store>(beside.empty() ? temporary_folder_file() : std::move(beside))} {}

void Rows::push_back(const Row& row) {
    encode(row, record_);
    push_record(record_);
}

std::string Rows::record_of(const Row& row) {
    std::string record;
    encode(row, record);
    return record;
}

/// Each row is its size, the number of its groups, and then each cell's kind and value.
void Rows::encode(const Row& row, std::string& record) {
    std::uint32_t number = 0;
    if (row.groups) {
        // Lists are told apart by address, not by content. The store keeps each one alive, so its
        // address cannot come back as another list's. Number 0 is left for rows without groups.
        const auto [known, added] = store_->numbers.try_emplace(row.groups.get(), store_->groups.size() + 1);
        if (added) store_->groups.push_back(row.groups);
        number = known->second;
    }
    // Room for the size, which is known only at the end and counts these four bytes too. A row of
    // "abc" and one amount takes 12 + 8 + 9 = 29.
    record.assign(sizeof(std::uint32_t), '\0');
    put(record, number);
    put(record, static_cast<std::uint32_t>(row.cells.size()));
    for (const Cell& cell : row.cells) {
        record += static_cast<char>(cell.index());
        if (const auto* text = std::get_if<std::string>(&cell)) {
            put(record, static_cast<std::uint32_t>(text->size()));
            record += *text;
        } else if (const auto* amount = std::get_if<double>(&cell)) {
            put(record, *amount);
        } else {
            put(record, std::get<Date>(cell).number());
        }
    }
    const auto size = static_cast<std::uint32_t>(record.size());
    std::memcpy(record.data(), &size, sizeof size);
}

// The record must come from these rows or a copy that shares their store, as its group number
// means nothing elsewhere.
void Rows::push_record(std::string_view record) {
    // The mark is taken before the bytes are added, so it points at the start of the row.
    last_ = {size_++, store_->tape.size()};
    store_->tape.append(record);
}

Row Rows::at(std::size_t index) const {
    Reader reader = read();
    for (std::size_t i = 0; i < index && !reader.done(); ++i) reader.advance();
    if (reader.done()) throw std::out_of_range{"Rows::at"};
    return reader.row();
}

// The number of rows is fixed here, so those added later are not read. The first row is loaded at
// once.
Rows::Reader::Reader(const Rows& rows, Mark from, bool texts)
    : store_{rows.store_}, size_{rows.size_}, mark_{from}, texts_{texts} {
    load();
}

void Rows::Reader::advance() {
    mark_ = next_;
    load();
}

// The pointer holds until the next call, which may fill the buffer anew. It reads ahead 64 KiB, or
// more for a larger record, but not past the end of the tape.
const char* Rows::Reader::bytes(std::uint64_t at, std::size_t size) {
    constexpr std::size_t least_read = 64 << 10;
    if (at < buffer_at_ || at + size > buffer_at_ + buffer_.size()) {
        const std::uint64_t there = store_->tape.size();
        buffer_.resize(std::min<std::uint64_t>(std::max(size, least_read), there - at));
        store_->tape.read(at, buffer_.size(), buffer_.data());
        buffer_at_ = at;
    }
    return buffer_.data() + (at - buffer_at_);
}

const std::vector<Group>* Rows::Reader::next_groups() {
    // A reader made at the end has not set `next_`, so `done` has to be asked first.
    if (done() || next_.index == size_) return nullptr;
    const char* record = bytes(next_.at, 2 * sizeof(std::uint32_t)) + sizeof(std::uint32_t);
    const auto number = take<std::uint32_t>(record);
    return number == 0 ? nullptr : store_->groups[number - 1].get();
}

void Rows::Reader::load() {
    if (done()) return;
    const char* record = bytes(mark_.at, sizeof(std::uint32_t));
    const auto size = take<std::uint32_t>(record);
    // Asked for again with the full size, as the first call promised only four bytes and this one
    // may move the buffer.
    record = bytes(mark_.at, size) + sizeof size;
    const auto number = take<std::uint32_t>(record);
    row_.groups = number == 0 ? nullptr : store_->groups[number - 1];
    row_.cells.resize(take<std::uint32_t>(record));
    for (Cell& cell : row_.cells) {
        // The cases are the positions of the kinds in `Cell`, as `index()` wrote them: text,
        // amount, and a date for the rest.
        switch (*record++) {
            case 0: {
                const auto length = take<std::uint32_t>(record);
                // A row's cells are mostly of the same kinds as the last row's, so their room is used again.
                if (auto* text = std::get_if<std::string>(&cell))
                    text->assign(record, texts_ ? length : 0);
                else
                    cell.emplace<std::string>(record, texts_ ? length : 0);
                // The text is stepped over even when it is left blank, or the next cell would be
                // read from the middle of it.
                record += length;
                break;
            }
            case 1: cell = take<double>(record); break;
            default: cell = Date::from_number(take<int>(record)); break;
        }
    }
    next_ = {mark_.index + 1, mark_.at + size};
}

}  // namespace vorta::listing
