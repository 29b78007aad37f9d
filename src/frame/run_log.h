#pragma once

#include <concepts>

#include "runtime/file.h"
#include "runtime/sql/statement.h"

namespace vorta {

/// How the run log shows each kind of value: numbers plain, flags as 1 and 0, dates and times with points.
void append_value(std::string& row, std::string_view text);
void append_value(std::string& row, double number);
void append_value(std::string& row, Date date);
void append_value(std::string& row, Time time);
/// A count as stored (`PayrollCount`): a row that shows it does not judge it.
void append_value(std::string& row, const auto& count) requires requires { count.stored(); }
{ append_value(row, count.stored()); }
void append_value(std::string& row, std::same_as<sql::Statement> auto const& statement) { row += statement.echo(); }
void append_value(std::string& row, std::same_as<char> auto letter) { row += letter; }

/// The values one after the other, as a row of the run log shows them.
template <class... Values>
std::string concat(const Values&... values) {
    std::string row;
    (append_value(row, values), ...);
    return row;
}

/// `RRU`, the run log: a text file with one row per message.
class RunLog {
public:
    static constexpr std::size_t row_width = 1500;

    /// Rows are added to what the file already holds. It is created by the first of them.
    explicit RunLog(std::filesystem::path path) : path_{std::move(path)} {}

    /// Adds a row. It never throws, so that a failure can always be logged: `flush` tells if the row was lost.
    template <class... Values>
    void operator()(const Values&... values) {
        row_.clear();
        (append_value(row_, values), ...);
        add_row();
    }

    /// Throws `FileError` if any row since the last call could not be written.
    void flush();
    /// Empties the log.
    void reiniciar_rru();
    const std::filesystem::path& path() const { return path_; }

private:
    void add_row();
    void open(bool append);
    /// Keeps the first reason since the last `flush`.
    void lose(std::string why);

    std::filesystem::path path_;
    BufferedFile file_;
    std::string row_;
    std::string lost_because_;  ///< What `flush` is to say; blank while nothing was lost.
};

/// Writes rows to the run log only while it is on, and formats nothing while it is off.
class Trace {
public:
    Trace(RunLog& log, int level) : log_{&log}, level_{level} {}

    template <class... Values>
    void operator()(const Values&... values) const {
        if (level_ != 0) [[unlikely]]
            (*log_)(values...);
    }

    int level() const { return level_; }
    explicit operator bool() const { return level_ != 0; }

private:
    RunLog* log_;
    int level_;
};

}  // namespace vorta
