#pragma once
// The interface font baked once into a coverage bitmap (Latin letters, digits, punctuation and
// the Latin-1 accents), and the layout of a line of text as glyph quads over that bitmap. The
// bitmap also holds a solid block, so plain rectangles and glyphs draw in the same batch.
//
// A font size is the height from the font's ascender to its descender, in whatever units the
// caller lays text out in (the interface uses canvas units).

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace platform {

// One glyph to draw: where on the screen, and where in the atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;  // y up
    float u0, v0, u1, v1;
};

class FontAtlas {
  public:
    static constexpr int kSize = 1024;
    static constexpr float kBakeHeight = 64;

    // Throws std::runtime_error naming the file and why it cannot be used.
    static FontAtlas Load(const std::filesystem::path& file);

    int width() const { return kSize; }
    int height() const { return kSize; }
    // One byte of coverage per texel, rows in order from v = 0.
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // The middle of the solid block.
    Vec2 solidUv() const;

    float Ascent(float fontSize) const { return ascent_ * fontSize / kBakeHeight; }
    float Descent(float fontSize) const { return descent_ * fontSize / kBakeHeight; }
    float LineHeight(float fontSize) const;
    float MeasureWidth(std::string_view utf8Line, float fontSize) const;
    // Glyphs of one line whose baseline starts at `pen`; characters the atlas lacks show as '?'.
    void LayoutLine(std::string_view utf8Line, Vec2 pen, float fontSize,
                    std::vector<GlyphQuad>& out) const;

  private:
    struct Glyph {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };

    const Glyph& GlyphFor(char32_t codepoint) const;

    std::vector<unsigned char> pixels_;
    std::vector<Glyph> glyphs_;  // the ASCII range, then the Latin-1 range
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace platform
