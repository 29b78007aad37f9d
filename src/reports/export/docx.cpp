// A ".docx" is a zip archive of three XML files. They are stored as they are, which every reader accepts.

#include <fmt/format.h>

#include <array>
#include <cstdint>

#include "listing/bands.h"
#include "reports/export/export.h"
#include "reports/export/markup.h"
#include "runtime/failure.h"
#include "runtime/file.h"

namespace vorta::reports {
namespace {

using listing::ExportTable;

// The relationships part is typed by its extension, the document by its path. Part names here
// begin with a slash, though the archive entry itself is named without one.
constexpr auto content_types =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
constexpr auto relationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Target="word/document.xml" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"/></Relationships>)";

// In twentieths of a point: the page is as wide as its columns need, up to the 22 inches that the format allows.
constexpr int column_width = 1400, margin = 400, page_height = 12240, widest_page = 31680;

// Word counts font sizes in half points, so 7 points is written as 14. The text is escaped here,
// so callers pass it raw.
std::string paragraph(std::string_view text, bool bold, int points, bool right = false) {
    return fmt::format(R"(<w:p>{}<w:r><w:rPr>{}<w:sz w:val="{}"/></w:rPr><w:t>{}</w:t></w:r></w:p>)",
                       right ? R"(<w:pPr><w:jc w:val="right"/></w:pPr>)" : "", bold ? "<w:b/>" : "", 2 * points,
                       escaped(text));
}

std::string table_of(const ExportTable& table) {
    const auto cell = [&](std::size_t column, std::string_view text, bool bold) {
        // Alignment follows the column and not the cell, so the caption of a number column is set
        // right as well.
        const bool right = table.columns[column].picture.kind == Picture::Kind::number;
        return "<w:tc>" + paragraph(text, bold, 7, right) + "</w:tc>";
    };
    std::string xml = R"(<w:tbl><w:tblPr><w:tblBorders><w:insideH w:val="single" w:sz="2"/></w:tblBorders></w:tblPr>)";
    xml += "<w:tblGrid>";
    for (std::size_t i = 0; i < table.columns.size(); ++i) xml += fmt::format(R"(<w:gridCol w:w="{}"/>)", column_width);
    // `w:tblHeader` makes Word repeat the caption row on each page that the table reaches.
    xml += "</w:tblGrid><w:tr><w:trPr><w:tblHeader/></w:trPr>";
    for (std::size_t i = 0; i < table.columns.size(); ++i) xml += cell(i, table.columns[i].caption, true);
    xml += "</w:tr>";
    for (std::size_t row = 0; row < table.row_count; ++row) {
        const std::vector<listing::Cell> cells = table.row(row);
        xml += "<w:tr>";
        // Cells are matched to columns by position, so a row must not hold more cells than the
        // table has columns.
        for (std::size_t i = 0; i < cells.size(); ++i)
            xml += cell(i, listing::on_page(cells[i], table.columns[i].picture), false);
        xml += "</w:tr>";
    }
    return std::move(xml) + "</w:tbl>";
}

std::string document_of(const ExportTable& table) {
    std::string xml = xml_declaration;
    xml += R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    xml += paragraph(table.title, true, 12);
    for (const std::string& note : table.notes) xml += paragraph(note, false, 9);
    xml += table_of(table);
    // Ten columns give 10 * 1400 + 2 * 400 = 14800. With 22 columns the page is 31600 wide and
    // still fits; 23 would need 33000 and are held to 31680.
    const int width = std::min(widest_page, static_cast<int>(table.columns.size()) * column_width + 2 * margin);
    // The section properties have to be the last element of the body. The empty paragraph keeps
    // the table from being the last block before them.
    xml += fmt::format(R"(<w:p/><w:sectPr><w:pgSz w:w="{0}" w:h="{1}" w:orient="landscape"/>)"
                       R"(<w:pgMar w:top="{2}" w:right="{2}" w:bottom="{2}" w:left="{2}"/></w:sectPr>)",
                       width, page_height, margin);
    return std::move(xml) + "</w:body></w:document>";
}

// The checksum that zip requires, taken a byte at a time through a table built on each call. The
// register starts with all bits set and is inverted at the end, so empty content gives 0.
std::uint32_t crc32(std::string_view bytes) {
    std::array<std::uint32_t, 256> table;
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        table[i] = i;
        for (int bit = 0; bit < 8; ++bit) table[i] = table[i] >> 1 ^ (table[i] & 1 ? 0xEDB88320 : 0);
    }
    std::uint32_t crc = ~0u;
    for (const unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ crc >> 8;
    return ~crc;
}

// Zip numbers are stored low byte first. Only the low 16 bits are kept, which `u32` relies on:
// 0x12345678 is written as 78 56 34 12.
std::string u16(std::size_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)}; }
std::string u32(std::size_t value) {
    // Sizes and offsets have four bytes in this form of the archive, so a larger one is refused
    // instead of being cut short.
    if (value > UINT32_MAX) throw FileRefused{"El documento es demasiado grande para Word"};
    return u16(value) + u16(value >> 16);
}

// Writes each entry as it is added and gathers the central directory in memory meanwhile.
// `publish` comes last, once all entries are in, because the directory must follow them.
class ZipFile {
public:
    explicit ZipFile(const std::filesystem::path& file) : out_{file} {}

    void add(const std::string& name, std::string_view content) {
        // A zip date packs years since 1980, month and day as year * 512 + month * 32 + day, so 1
        // January 1980 is 32 + 1 = 0x21.
        constexpr int version = 20, stored = 0, first_of_1980 = 0x21;
        // These fields are the same in the local header and in the directory, so they are built
        // once. The size appears twice, as packed and unpacked, and both are equal because nothing
        // is compressed.
        const std::string description = u16(version) + u16(0) + u16(stored) + u16(0) + u16(first_of_1980) +
                                        u32(crc32(content)) + u32(content.size()) + u32(content.size()) +
                                        u16(name.size()) + u16(0);
        const std::string no_comment_nor_attributes(10, '\0');
        // `written_` still holds the offset at which this entry's header will start, so this must
        // run before it is advanced below.
        directory_ += "PK\1\2" + u16(version) + description + no_comment_nor_attributes + u32(written_) + name;
        const std::string header = "PK\3\4" + description + name;
        out_.write(header);
        out_.write(content);
        written_ += header.size() + content.size();
        ++entries_;
    }

    void publish() {
        // The directory starts where the entries end, so `written_` is its offset. The entry count
        // is given twice, for this disk and for the whole archive, which are the same here.
        out_.write(directory_ + "PK\5\6" + u32(0) + u16(entries_) + u16(entries_) + u32(directory_.size()) +
                   u32(written_) + u16(0));
        out_.publish();
    }

private:
    OutputFile out_;
    std::string directory_;
    std::size_t written_ = 0, entries_ = 0;
};

}  // namespace

void write_docx(const ExportTable& table, const std::filesystem::path& file) {
    ZipFile zip{file};
    zip.add("[Content_Types].xml", std::string{xml_declaration} + content_types);
    zip.add("_rels/.rels", std::string{xml_declaration} + relationships);
    zip.add("word/document.xml", document_of(table));
    zip.publish();
}

}  // namespace vorta::reports
