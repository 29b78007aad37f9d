/*
 * Encodes a line and its ending in one buffer first, so that text and line end reach the file in
 * one write.
 */
#include "listing/text_file.h"

#include "runtime/windows_1252.h"

namespace vorta::listing {

void append_line(std::string& bytes, std::string_view line) { bytes.append(to_windows_1252(line)).append("\r\n"); }

void TextFile::write_line(std::string_view line) {
    std::string bytes;
    append_line(bytes, line);
    file_.write(bytes);
}

}  // namespace vorta::listing
