#pragma once

// The rows of a report, however many: all but the last few are kept in a nameless file, and read back from wherever
// a reader left off. So the memory that a report takes does not grow with its rows; only their lists of groups stay
// in memory, one for each list that rows share.

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "listing/columns.h"

namespace vorta::listing {

/// Whose report it is.
struct Letterhead {
    std::string empresa, nit;
    std::string logo;  ///< An image file that exists; blank for none.
};

/// Consecutive rows with the same key, at one level of grouping.
struct Group {
    std::vector<std::string> key;
    std::string header;  ///< Printed before its first row; blank for none.
    std::string footer;  ///< Caption of its totals; blank for none.
    bool gap_after = false;
    /// Heads the pages that start in the group, in place of the document's.
    std::shared_ptr<const Letterhead> letterhead;
    std::string page_note;  ///< Under the title of its pages, when the layout asks for it.
};

/// The groups that a row belongs to, outermost first. Rows of one group usually share one list.
using Groups = std::shared_ptr<const std::vector<Group>>;

struct Row {
    Groups groups;
    std::vector<Cell> cells;
};

/// Bytes added at the end and read back from anywhere. Only the last of them are held in memory; the rest go to a
/// nameless file beside `beside`, or in the system's temporary folder where that folder takes none, which the system
/// removes with the process.
class Tape {
public:
    explicit Tape(std::filesystem::path beside, std::size_t held = 1 << 20);
    Tape(const Tape&) = delete;
    ~Tape();

    std::uint64_t size() const { return written_ + tail_.size(); }
    void append(std::string_view bytes);
    /// The `size` bytes from `at`, which must be there.
    void read(std::uint64_t at, std::size_t size, char* into) const;
    const std::filesystem::path& beside() const { return beside_; }

private:
    void spill();

    std::filesystem::path beside_;
    std::size_t held_;
    int descriptor_ = -1;
    std::uint64_t written_ = 0;
    std::string tail_;
};

/// Rows in the order they are added. A copy shares them, and sees those added before it was made.
class Rows {
    struct Store {
        explicit Store(std::filesystem::path beside) : tape{std::move(beside)} {}

        Tape tape;
        std::vector<Groups> groups;  ///< By number, from 1.
        std::unordered_map<const void*, std::uint32_t> numbers;
    };

public:
    /// Where a row starts.
    struct Mark {
        std::size_t index = 0;
        std::uint64_t at = 0;
    };

    /// Reads the rows in order from a mark on. It holds one row and a buffer of the file, and may outlive the rows.
    class Reader {
    public:
        /// `texts` false leaves the texts of the cells blank, for a reader that only adds up the amounts.
        Reader(const Rows& rows, Mark from, bool texts = true);

        bool done() const { return mark_.index == size_; }
        /// The row at the mark; not after the last.
        const Row& row() const { return row_; }
        Mark mark() const { return mark_; }
        /// Of the row after this one; null for none, or past the last row.
        const std::vector<Group>* next_groups();
        void advance();

    private:
        void load();
        const char* bytes(std::uint64_t at, std::size_t size);

        std::shared_ptr<const Store> store_;
        std::size_t size_;
        Mark mark_, next_;
        bool texts_;
        Row row_;
        std::string buffer_;
        std::uint64_t buffer_at_ = 0;
    };

    /// In the system's folder for temporary files.
    Rows() : Rows{std::filesystem::path{}} {}
    /// The rows' file lives beside `beside`.
    explicit Rows(std::filesystem::path beside);

    void push_back(const Row& row);
    /// The row as these rows keep it, to be added later, once or more, with `push_record`: so rows can wait in a
    /// spool to be put in order.
    std::string record_of(const Row& row);
    void push_record(std::string_view record);
    std::size_t size() const { return size_; }
    /// Of the last row; where the first would be when there is none.
    Mark last() const { return last_; }
    /// What their file is beside, for other files of the same report.
    const std::filesystem::path& beside() const { return store_->tape.beside(); }
    bool empty() const { return size_ == 0; }
    Reader read() const { return read(Mark{0, 0}); }
    Reader read(Mark from, bool texts = true) const { return {*this, from, texts}; }
    /// Reads from the first row: for a few rows.
    Row at(std::size_t index) const;

    class iterator {
    public:
        using value_type = Row;
        using difference_type = std::ptrdiff_t;

        explicit iterator(Reader reader) : reader_{std::move(reader)} {}
        const Row& operator*() const { return reader_.row(); }
        const Row* operator->() const { return &reader_.row(); }
        iterator& operator++() {
            reader_.advance();
            return *this;
        }
        void operator++(int) { reader_.advance(); }
        bool operator==(std::default_sentinel_t) const { return reader_.done(); }

    private:
        Reader reader_;
    };
    iterator begin() const { return iterator{read()}; }
    std::default_sentinel_t end() const { return {}; }

private:
    void encode(const Row& row, std::string& record);

    std::shared_ptr<Store> store_;
    std::size_t size_ = 0;
    Mark last_;
    std::string record_;
};

}  // namespace vorta::listing
