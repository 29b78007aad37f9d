#include "frame/run_log.h"

#include <cerrno>
#include <utility>

#include "runtime/number.h"
#include "runtime/text.h"

namespace vorta {

void append_value(std::string& row, std::string_view text) { row += text; }
void append_value(std::string& row, double number) { row += plain(number); }
void append_value(std::string& row, Date date) { row += date.d6(); }
void append_value(std::string& row, Time time) { row += time.t4(); }

void RunLog::open(bool append) {
    file_ = BufferedFile{};
    file_ = BufferedFile{open_to_write(path_, append)};
    if (!file_) lost_because_ = errno;
}

void RunLog::add_row() {
    if (!file_) open(true);
    row_.resize(left(row_, row_width).size());
    keep_on_one_line(row_);
    row_ += '\n';
    if (file_ && std::fwrite(row_.data(), 1, row_.size(), file_.get()) != row_.size()) lost_because_ = errno;
}

void RunLog::flush() {
    if (file_ && std::fflush(file_.get()) != 0) lost_because_ = errno;
    if (lost_because_ == 0) return;
    errno = std::exchange(lost_because_, 0);
    cannot_write(path_);
}

void RunLog::reiniciar_rru() {
    open(false);
    open(true);
}

}  // namespace vorta
