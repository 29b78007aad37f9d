#pragma once

// A text listing in the form that the suite's other programs read: Windows-1252, each line ended by a carriage
// return and a line feed. Every text listing, a policy's or a report's, is written through here.

#include "listing/spool.h"

namespace vorta::listing {

/// Appends `line`, which is UTF-8 without a line end, as the file holds it.
void append_line(std::string& bytes, std::string_view line);

/// Fails, and appears, as an `OutputFile` does.
class TextFile {
public:
    explicit TextFile(std::filesystem::path path) : file_{std::move(path)} {}

    void write_line(std::string_view line);
    /// The spool's lines, which `append_line` made, in the spool's order.
    void copy(Spool& spool) { spool.copy_to(file_); }
    void flush() { file_.flush(); }
    void publish() { file_.publish(); }

private:
    OutputFile file_;
};

}  // namespace vorta::listing
