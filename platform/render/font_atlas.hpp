#pragma once
// The interface font baked once into a coverage bitmap (Latin letters, digits, punctuation, the
// accented letters of the Latin-1 and Latin Extended-A ranges and typographic quotes and
// dashes), the game's icons from the icon font, and the layout of a line of text as glyph quads
// over that bitmap. The bitmap also holds a solid block and a disc, so plain rectangles, rounded
// panels, glyphs and icons all draw in the same batch.
//
// A font size is the height from the font's ascender to its descender, in whatever units the
// caller lays text out in (the interface uses canvas units).

#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.hpp"
#include "platform/widgets.hpp"

namespace platform {

// One glyph to draw: where on the screen, and where in the atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;  // y up
    float u0, v0, u1, v1;
};

class FontAtlas {
  public:
    static constexpr int kWidth = 1024, kHeight = 1024;
    static constexpr float kBakeHeight = 64;

    // Throws std::runtime_error naming the text font file and why it cannot be used. An icon
    // font that cannot be used is logged, and icons then do not draw.
    static FontAtlas Load(const std::filesystem::path& file,
                          const std::filesystem::path& iconFile = {});

    int width() const { return kWidth; }
    int height() const { return kHeight; }
    // One byte of coverage per texel, rows in order from v = 0.
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // The middle of the solid block.
    Vec2 solidUv() const;
    // The square around a filled disc whose edge touches the square's sides: the source of
    // rounded corners. Bottom-left and top-right corners, y up.
    Rect2 discUv() const;

    float Ascent(float fontSize) const { return ascent_ * fontSize / kBakeHeight; }
    float Descent(float fontSize) const { return descent_ * fontSize / kBakeHeight; }
    float LineHeight(float fontSize) const;
    float MeasureWidth(std::string_view utf8Line, float fontSize) const;
    // Glyphs of one line whose baseline starts at `pen`; characters the atlas lacks show as '?'.
    void LayoutLine(std::string_view utf8Line, Vec2 pen, float fontSize,
                    std::vector<GlyphQuad>& out) const;

    bool hasIcons() const { return !icons_.empty(); }
    // The icon as large as fits centred in `box`, keeping its shape; false without icons.
    bool IconQuad(Icon icon, Rect2 box, GlyphQuad& out) const;

  private:
    struct Glyph {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };

    const Glyph& GlyphFor(char32_t codepoint) const;
    void PackText(const std::filesystem::path& file, const std::vector<unsigned char>& data,
                  void* context);
    void PackIcons(const std::filesystem::path& file, void* context);
    void DrawReservedBlocks();
    static Glyph FromPacked(const void* packedChar);

    std::vector<unsigned char> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<Icon, Glyph> icons_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace platform
