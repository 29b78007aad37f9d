/*
 * Writes the run log and holds back its failures: `open` and `add_row` record the first reason
 * through `lose`, and `flush` throws it later.
 */
#include "frame/run_log.h"

#include <utility>

#include "runtime/failure.h"
#include "runtime/number.h"
#include "runtime/text.h"

namespace vorta {

void append_value(std::string& row, std::string_view text) { row += text; }
void append_value(std::string& row, double number) { row += plain(number); }
void append_value(std::string& row, Date date) { row += date.d6(); }
void append_value(std::string& row, Time time) { row += time.t4(); }

void RunLog::open(bool append) {
    // The old file is dropped first, so after a failed open `file_` is empty and the next row
    // tries again.
    file_ = BufferedFile{};
    try {
        file_ = BufferedFile{open_to_write(path_, append)};
    } catch (const FileError& refused) {
        lose(refused.what());
    }
}

void RunLog::lose(std::string why) {
    if (lost_because_.empty()) lost_because_ = std::move(why);
}

void RunLog::add_row() {
    if (!file_) open(true);
    // The cut comes before the line break is added, so a long row still ends in one.
    row_.resize(left(row_, row_width).size());
    keep_on_one_line(row_);
    row_ += '\n';
    if (file_ && std::fwrite(row_.data(), 1, row_.size(), file_.get()) != row_.size()) lose(write_failure(path_));
}

void RunLog::flush() {
    if (file_ && std::fflush(file_.get()) != 0) lose(write_failure(path_));
    // Taking the reason out clears it, so one loss is reported once.
    if (!lost_because_.empty()) throw FileError{std::exchange(lost_because_, {})};
}

void RunLog::reiniciar_rru() {
    open(false);
    open(true);
}

}  // namespace vorta
