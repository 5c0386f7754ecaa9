#pragma once
// Breaks a label into the lines it shows and picks the font size it shows them at: lines end at
// '\n' and, when wrapping, between words before the box's width runs out (a word longer than
// the width keeps a line of its own); best fit shrinks the size until the lines fit the box,
// never below the smallest size allowed.

#include <string_view>
#include <vector>

#include "platform/render/font_atlas.hpp"

namespace platform {

class TextLayout {
  public:
    struct Options {
        float fontSize = 48;
        float minFontSize = 16;
        bool wrap = false;
        bool bestFit = false;
    };
    struct Line {
        std::string_view text;
        float width;
    };

    explicit TextLayout(const FontAtlas& font) : font_(font) {}

    // Lays `text` out for a box of `box` units; `text` must outlive the lines.
    void Arrange(std::string_view text, Vec2 box, const Options& options);

    float fontSize() const { return fontSize_; }
    const std::vector<Line>& lines() const { return lines_; }
    // From the first line's ascender to the last line's descender.
    float BlockHeight() const;

  private:
    void Break(std::string_view text, float size, float maxWidth);
    void BreakParagraph(std::string_view paragraph, float size, float maxWidth);
    bool Fits(Vec2 box) const;

    const FontAtlas& font_;
    std::vector<Line> lines_;
    float fontSize_ = 0;
};

}  // namespace platform
