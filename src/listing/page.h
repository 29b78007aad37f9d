#pragma once

// A page as plain data, ready to be painted or written as a metafile. Positions and sizes are in thousandths of an
// inch from the top left corner of the paper.

#include <string>
#include <vector>

namespace vorta::listing {

inline constexpr int units_per_inch = 1000;
constexpr int from_points(int points) { return points * units_per_inch / 72; }

struct Size {
    int width = 0, height = 0;
};

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

enum class Align { left, centre, right };

struct Type {
    int size = 0;  ///< Of the em.
    bool bold = false;
    bool narrow = false;  ///< The condensed cut of the house typeface.

    friend bool operator==(const Type&, const Type&) = default;
};

/// One line of text. `left` and `width` are the room that its letters take, by `metrics.h`; whoever draws it with
/// other letters keeps it inside that room, at the side that `align` says.
struct Text {
    std::string text;
    int left = 0, baseline = 0, width = 0;
    Align align = Align::left;
    Type type;
};

/// A thin horizontal line.
struct Rule {
    static constexpr int thickness = 6;

    int left = 0, right = 0, y = 0;
};

struct Page {
    Size paper;
    std::string chosen_typeface;  ///< Blank for the house one.
    unsigned color = 0;           ///< 0xRRGGBB.
    bool italic = false;
    std::vector<Text> texts;
    std::vector<Rule> rules;
    std::string logo;  ///< An image file, to be fitted into `logo_box`; blank for none.
    Box logo_box;

    std::string typeface(const Type& type) const {
        return !chosen_typeface.empty() ? chosen_typeface : type.narrow ? "Arial Narrow" : "Arial";
    }
};

}  // namespace vorta::listing
