/*
 * Writes a page as a Windows metafile by appending binary records to one string. `metafile_of`
 * drives it: the writer's constructor sets up the drawing state and paints the paper, then come
 * the logo, the rules and the texts, and `finish` puts the headers in front, since sizes and
 * object counts are known only then. Records refer to pens, brushes and fonts by number, so the
 * order in which these are created must match `Object`.
 */
#include "listing/metafile.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "listing/metrics.h"
#include "runtime/text.h"
#include "runtime/windows_1252.h"

namespace vorta::listing {
namespace {

enum class Record : std::uint16_t {
    end_of_file = 0x0000,
    set_bk_mode = 0x0102,
    set_map_mode = 0x0103,
    select_object = 0x012D,
    set_text_align = 0x012E,
    set_text_color = 0x0209,
    set_window_org = 0x020B,
    set_window_ext = 0x020C,
    line_to = 0x0213,
    move_to = 0x0214,
    create_pen = 0x02FA,
    create_font = 0x02FB,
    create_brush = 0x02FC,
    rectangle = 0x041B,
    ext_text_out = 0x0A32,
    stretch_dib = 0x0F43,
};

constexpr int anisotropic = 8, transparent = 1, solid = 0, invisible = 5, source_copy = 0x00CC0020;
constexpr int on_baseline = 0x18;
constexpr std::size_t face_name_bytes = 32;
constexpr unsigned white = 0xFFFFFF;

/// Objects are numbered as they are created.
enum Object { paper_pen, paper_brush, rule_pen, first_font };

constexpr int low(std::size_t value) { return static_cast<int>(value & 0xFFFF); }
constexpr int high(std::size_t value) { return low(value >> 16); }

/// Everything in a metafile is little-endian words.
std::string words(std::initializer_list<int> values) {
    std::string bytes;
    // Keeps the low 16 bits, low byte first: 0x0103 becomes 03 01, and -1 becomes FF FF. Larger
    // values must be split with `low` and `high` beforehand.
    for (const int value : values) bytes += {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
    return bytes;
}

// Pads an odd length with a zero byte, because record sizes are counted in words.
std::string whole_words(std::string bytes) {
    bytes.resize(bytes.size() + bytes.size() % 2);
    return bytes;
}

// Turns 0xRRGGBB into the red-first order of a metafile: 0x112233 is written as the bytes 11 22 33
// 00.
std::string color_ref(unsigned rgb) { return words({low((rgb >> 16 & 0xFF) | (rgb & 0xFF00)), low(rgb & 0xFF)}); }

/// How far each character is from the next, so that letters of any typeface keep to the room of the text.
std::string advances(const Text& text) {
    std::string bytes;
    int ems = 0, reached = 0;
    for (std::string_view rest = text.text; !rest.empty(); rest.remove_prefix(left(rest, 1).size())) {
        // The running total is scaled, not each character, so rounding does not build up: three
        // characters of 5.4 units advance 16 in all rather than 15.
        ems += em_width(left(rest, 1), text.type.bold);
        bytes += words({scaled(ems, text.type) - reached});
        reached = scaled(ems, text.type);
    }
    return bytes;
}

class MetafileWriter {
public:
    // The mapping mode goes first, since a window extent has no effect under the fixed modes.
    // Parameters are stored in the reverse order of the drawing call's, so y comes before x and
    // height before width, here and in the records below.
    explicit MetafileWriter(const Page& page) : page_{page} {
        add(Record::set_map_mode, words({anisotropic}));
        add(Record::set_window_org, words({0, 0}));
        add(Record::set_window_ext, words({page.paper.height, page.paper.width}));
        add(Record::set_bk_mode, words({transparent, 0}));
        add(Record::set_text_color, color_ref(page.color));
        // Every text is placed by its left edge: some readers centre what is aligned to the right.
        add(Record::set_text_align, words({on_baseline, 0}));
        draw_paper();
        // Created third, after the pen and brush of `draw_paper`, which makes it number 2,
        // `rule_pen`. It stays selected for every rule.
        add(Record::create_pen, words({solid, Rule::thickness, 0}) + color_ref(page.color));
        add(Record::select_object, words({rule_pen}));
    }

    void draw(const Rule& rule) {
        add(Record::move_to, words({rule.y, rule.left}));
        add(Record::line_to, words({rule.y, rule.right}));
    }

    void draw(const Text& text) {
        select(text.type);
        // The length written below is that of these bytes before padding. Advances follow only
        // when a typeface was chosen; otherwise the letters keep the font's own spacing.
        const std::string letters = to_windows_1252(text.text);
        add(Record::ext_text_out, words({text.baseline, text.left, low(letters.size()), 0}) + whole_words(letters) +
                                      (page_.chosen_typeface.empty() ? "" : advances(text)));
    }

    void draw(const Bitmap& image, Box room) {
        const Box box = fitted(image.pixels, room);
        add(Record::stretch_dib, words({low(source_copy), high(source_copy), 0, image.pixels.height, image.pixels.width,
                                        0, 0, box.height, box.width, box.top, box.left}) +
                                     whole_words(image.dib));
    }

    // Appends the closing record, so it can be called only once, on a writer that is being given
    // up. The size counts the 9 header words and the records, but not the placeable header in
    // front.
    std::string finish() && {
        add(Record::end_of_file, "");
        constexpr int in_memory = 1, header_words = 9, version = 0x0300;
        const std::size_t size = header_words + records_.size() / 2;
        return placeable_header() +
               words({in_memory, header_words, version, low(size), high(size), low(first_font + fonts_.size()),
                      low(longest_), high(longest_), 0}) +
               records_;
    }

private:
    void add(Record record, const std::string& parameters) {
        // The 3 words are the size, which takes two, and the record's number. A `move_to` with two
        // parameters is therefore 5 words long.
        const std::size_t size = 3 + parameters.size() / 2;
        longest_ = std::max(longest_, size);
        records_ += words({low(size), high(size), static_cast<int>(record)}) + parameters;
    }

    // The invisible pen keeps the white rectangle from getting a border. It must run before
    // anything else is created or drawn: its objects take numbers 0 and 1, and the rectangle would
    // cover earlier drawing.
    void draw_paper() {
        add(Record::create_pen, words({invisible, 0, 0}) + color_ref(white));
        add(Record::create_brush, words({solid}) + color_ref(white) + words({0}));
        add(Record::select_object, words({paper_pen}));
        add(Record::select_object, words({paper_brush}));
        add(Record::rectangle, words({page_.paper.height, page_.paper.width, 0, 0}));
    }

    void select(const Type& type) {
        if (type_ == type) return;
        type_ = type;
        // For a type not yet in `fonts_` the index equals its size, which is just where
        // `create_font` appends it, so the number holds in both cases. The second font is object
        // 4.
        const std::size_t index = std::ranges::find(fonts_, type) - fonts_.begin();
        if (index == fonts_.size()) create_font(type);
        add(Record::select_object, words({low(first_font + index)}));
    }

    void create_font(const Type& type) {
        // Cut to 31 bytes so that the 32-byte field always ends in a zero.
        std::string face = to_windows_1252(page_.typeface(type)).substr(0, face_name_bytes - 1);
        face.resize(face_name_bytes);
        // A negative height is that of the em; the zeros ask for upright letters of the ANSI character set.
        add(Record::create_font, words({-type.size, 0, 0, 0, type.bold ? 700 : 400, page_.italic, 0, 0, 0}) + face);
        fonts_.push_back(type);
    }

    /// Gives the picture its size on paper.
    std::string placeable_header() const {
        constexpr std::size_t key = 0x9AC6CDD7;
        const auto [width, height] = page_.paper;
        // The exclusive or of the ten words before it; those that are zero change nothing and are
        // left out.
        const int checksum = low(key) ^ high(key) ^ width ^ height ^ units_per_inch;
        return words({low(key), high(key), 0, 0, 0, width, height, units_per_inch, 0, 0, checksum});
    }

    const Page& page_;
    std::string records_;
    std::size_t longest_ = 0;
    std::vector<Type> fonts_;
    std::optional<Type> type_;
};

}  // namespace

// The smaller ratio wins, so neither side exceeds the room: an image of 200 by 100 in a room of
// 100 by 100 becomes 100 by 50. Small images are enlarged. Both sides of the image must be
// non-zero.
Box fitted(Size image, Box room) {
    const double scale = std::min(1.0 * room.width / image.width, 1.0 * room.height / image.height);
    return {room.left, room.top, static_cast<int>(image.width * scale), static_cast<int>(image.height * scale)};
}

std::string metafile_of(const Page& page, const Bitmap& logo) {
    MetafileWriter writer{page};
    // The logo is drawn first, so rules and texts that overlap it stay visible.
    if (!logo.dib.empty()) writer.draw(logo, page.logo_box);
    for (const Rule& rule : page.rules) writer.draw(rule);
    for (const Text& text : page.texts) writer.draw(text);
    return std::move(writer).finish();
}

}  // namespace vorta::listing
