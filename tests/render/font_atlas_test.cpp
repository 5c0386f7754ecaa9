// The interface font: loading errors that name the file, and the measures text layout uses.

#include "platform/render/font_atlas.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/renderer.hpp"
#include "tests/support/temp_folder.hpp"

namespace render_test {
namespace {

using namespace platform;

// Loads the game's font and checks it through the measures and quads that text layout relies on.
// The font is loaded once, on first use, and shared read-only by the measuring tests, while the
// icon tests load their own copies because they choose the icon file. Text is given as UTF-8
// bytes, so several tests are really about decoding: how many glyphs a byte sequence becomes and
// when the question mark stands in.
const FontAtlas& GameFont() {
    static const FontAtlas font = FontAtlas::Load(RendererOptions{}.fontFile);
    return font;
}

// Returns the message of a failed load, or an empty string if the load succeeds. An unexpected
// success therefore fails the searches in the caller, as neither the path nor the reason is found.
// Exceptions of other kinds pass through and fail the test themselves.
std::string LoadError(const std::filesystem::path& file) {
    try {
        FontAtlas::Load(file);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(FontAtlasErrors, NameTheFileAndTheReason) {
    test_support::TempFolder temp("kickrally-font");
    const std::filesystem::path& folder = temp.Path();
    std::filesystem::path text = folder / "notes.ttf";
    std::ofstream(text) << "this is not a font, just some words about one";
    std::filesystem::path empty = folder / "empty.ttf";
    // The temporary creates a file of zero bytes and closes it at once. The braces matter: with
    // parentheses this would declare a variable called empty instead.
    std::ofstream{empty};
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    for (const Case& c :
         {Case{folder / "missing.ttf", "cannot be read"}, Case{text, "is not a TrueType font"},
          Case{empty, "is not a TrueType font"}}) {
        std::string error = LoadError(c.file);
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(FontAtlasMeasures, WidthGrowsWithTheTextAndTheSize) {
    const FontAtlas& font = GameFont();
    float one = font.MeasureWidth("W", 48);
    EXPECT_GT(one, 10);
    // Exact doubling means no kerning between the two letters and no rounding of advances to whole
    // pixels.
    EXPECT_FLOAT_EQ(font.MeasureWidth("WW", 48), 2 * one);
    EXPECT_FLOAT_EQ(font.MeasureWidth("W", 96), 2 * one);
    EXPECT_EQ(font.MeasureWidth("", 48), 0);
}

TEST(FontAtlasMeasures, AccentedLetterIsOneGlyphNotTwoFallbacks) {
    const FontAtlas& font = GameFont();
    // An accent does not change a letter's advance.
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xC3\xA9", 48), font.MeasureWidth("e", 48));
    // The letter is two bytes in UTF-8. Read byte by byte, it would measure as two question marks.
    EXPECT_NE(font.MeasureWidth("\xC3\xA9", 48), 2 * font.MeasureWidth("?", 48));
    std::vector<GlyphQuad> glyphs;
    font.LayoutLine("caf\xC3\xA9", {0, 0}, 48, glyphs);
    // Five bytes, four characters.
    EXPECT_EQ(glyphs.size(), 4u);
}

TEST(FontAtlasMeasures, LatinExtendedLettersAndTypographicMarksHaveGlyphs) {
    const FontAtlas& font = GameFont();
    float fallback = font.MeasureWidth("?", 48);
    // l with stroke, S with cedilla, g with breve, an en dash, a closing quote, the euro sign.
    for (const char* letter :
         {"\xC5\x82", "\xC5\x9E", "\xC4\x9F", "\xE2\x80\x93", "\xE2\x80\x9D", "\xE2\x82\xAC"}) {
        std::vector<GlyphQuad> glyphs;
        font.LayoutLine(letter, {0, 0}, 48, glyphs);
        ASSERT_EQ(glyphs.size(), 1u);
        std::vector<GlyphQuad> question;
        font.LayoutLine("?", {0, 0}, 48, question);
        // The position in the atlas identifies the glyph. Widths could not settle it, since a real
        // letter may happen to have the same advance as the question mark; they appear only in the
        // failure message.
        EXPECT_FALSE(glyphs[0].u0 == question[0].u0 && glyphs[0].v0 == question[0].v0)
            << "shown as '?': " << letter << " (advance " << font.MeasureWidth(letter, 48) << " vs "
            << fallback << ")";
    }
}

TEST(FontAtlasIcons, EverySymbolOfTheGameIsFittedInsideItsBox) {
    const FontAtlas font = FontAtlas::Load(RendererOptions{}.fontFile, RendererOptions{}.iconFile);
    ASSERT_TRUE(font.hasIcons());
    Rect2 box{100, 200, 80, 40};
    // Walks the enum by number, so Coin has to stay the first symbol and Check the last, with no
    // gaps between. A symbol added after Check would not be tested.
    for (int i = static_cast<int>(Icon::Coin); i <= static_cast<int>(Icon::Check); ++i) {
        SCOPED_TRACE(i);
        GlyphQuad quad;
        ASSERT_TRUE(font.IconQuad(static_cast<Icon>(i), box, quad));
        EXPECT_GE(quad.x0, box.xMin - 0.01f);
        EXPECT_LE(quad.x1, box.xMax() + 0.01f);
        EXPECT_GE(quad.y0, box.yMin - 0.01f);
        EXPECT_LE(quad.y1, box.yMax() + 0.01f);
        // The box runs from x = 100 to 180, so its centre is 140 and the two edges of a centred
        // quad add up to 280.
        EXPECT_NEAR(quad.x0 + quad.x1, 2 * 140, 0.01f);
        // The symbol must also fill the box in one direction, 40 high or 80 wide less one unit of
        // slack. Without this a tiny centred quad would pass.
        EXPECT_TRUE(quad.y1 - quad.y0 > 39 || quad.x1 - quad.x0 > 79);
    }
    GlyphQuad none;
    EXPECT_FALSE(font.IconQuad(Icon::None, box, none));
}

TEST(FontAtlasIcons, AMissingIconFontLeavesTheTextFontWorking) {
    const FontAtlas font = FontAtlas::Load(RendererOptions{}.fontFile, "/nonexistent/icons.ttf");
    EXPECT_FALSE(font.hasIcons());
    EXPECT_GT(font.MeasureWidth("W", 48), 10);
}

TEST(FontAtlasMeasures, UnknownCharactersShowAsQuestionMarks) {
    const FontAtlas& font = GameFont();
    // A snowman and a cut-off sequence.
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xE2\x98\x83", 48), font.MeasureWidth("?", 48));
    // The first two bytes of a three-byte character: each leftover byte gets its own question
    // mark, so the width is doubled.
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xE2\x98", 48), 2 * font.MeasureWidth("?", 48));
}

TEST(FontAtlasMeasures, GlyphsSitOnTheBaselineWithDescendersBelowIt) {
    const FontAtlas& font = GameFont();
    std::vector<GlyphQuad> glyphs;
    font.LayoutLine("Hg", {100, 200}, 64, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    const GlyphQuad &h = glyphs[0], &g = glyphs[1];
    // Y grows upwards here: H stands on the baseline at 200 and rises above it, while the tail of
    // g goes below 195.
    EXPECT_NEAR(h.y0, 200, 2);
    EXPECT_GT(h.y1, 230);
    EXPECT_LT(g.y0, 195);
    // Neighbouring quads may overlap by up to 2 units, which leaves room for padding around a
    // glyph.
    EXPECT_GT(g.x0, h.x1 - 2);
    EXPECT_LE(h.y1, 200 + font.Ascent(64) + 1);
}

}  // namespace
}  // namespace render_test
