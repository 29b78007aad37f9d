#pragma once

#include <gtest/gtest.h>

#include <map>

#include "listing/page.h"

namespace vorta {

/// The page's lines from the top, each with its texts from the left joined by "|".
inline std::vector<std::string> lines_of(const listing::Page& page) {
    std::map<int, std::map<int, std::string>> texts;
    for (const listing::Text& text : page.texts) texts[text.baseline][text.left] = text.text;
    std::vector<std::string> lines;
    for (const auto& [baseline, of_line] : texts) {
        std::string& line = lines.emplace_back();
        for (const auto& [left, text] : of_line) line += (line.empty() ? "" : "|") + text;
    }
    return lines;
}

/// No text touches another or the edge of the paper.
inline void expect_legible(const listing::Page& page) {
    for (auto a = page.texts.begin(); a != page.texts.end(); ++a) {
        ASSERT_TRUE(a->left > 0 && a->left + a->width < page.paper.width && a->baseline < page.paper.height) << a->text;
        for (auto b = page.texts.begin(); b != a; ++b) {
            const bool beside = a->left > b->left + b->width || b->left > a->left + a->width;
            const bool above = a->baseline - a->type.size > b->baseline || b->baseline - b->type.size > a->baseline;
            ASSERT_TRUE(beside || above) << a->text << " runs into " << b->text;
        }
    }
}

}  // namespace vorta
