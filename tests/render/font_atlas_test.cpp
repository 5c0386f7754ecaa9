// The interface font: loading errors that name the file, and the measures text layout uses.

#include "platform/render/font_atlas.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/renderer.hpp"

namespace render_test {
namespace {

using namespace platform;

const FontAtlas& GameFont() {
    static const FontAtlas font = FontAtlas::Load(RendererOptions{}.fontFile);
    return font;
}

std::string LoadError(const std::filesystem::path& file) {
    try {
        FontAtlas::Load(file);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(FontAtlasErrors, NameTheFileAndTheReason) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kickrally-font-XXXXXX").string();
    std::filesystem::path folder = mkdtemp(pattern.data());
    std::filesystem::path text = folder / "notes.ttf";
    std::ofstream(text) << "this is not a font, just some words about one";
    std::filesystem::path empty = folder / "empty.ttf";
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
    std::filesystem::remove_all(folder);
}

TEST(FontAtlasMeasures, WidthGrowsWithTheTextAndTheSize) {
    const FontAtlas& font = GameFont();
    float one = font.MeasureWidth("W", 48);
    EXPECT_GT(one, 10);
    EXPECT_FLOAT_EQ(font.MeasureWidth("WW", 48), 2 * one);
    EXPECT_FLOAT_EQ(font.MeasureWidth("W", 96), 2 * one);
    EXPECT_EQ(font.MeasureWidth("", 48), 0);
}

TEST(FontAtlasMeasures, AccentedLetterIsOneGlyphNotTwoFallbacks) {
    const FontAtlas& font = GameFont();
    // An accent does not change a letter's advance.
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xC3\xA9", 48), font.MeasureWidth("e", 48));
    EXPECT_NE(font.MeasureWidth("\xC3\xA9", 48), 2 * font.MeasureWidth("?", 48));
    std::vector<GlyphQuad> glyphs;
    font.LayoutLine("caf\xC3\xA9", {0, 0}, 48, glyphs);
    EXPECT_EQ(glyphs.size(), 4u);
}

TEST(FontAtlasMeasures, UnknownCharactersShowAsQuestionMarks) {
    const FontAtlas& font = GameFont();
    // A snowman and a cut-off sequence.
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xE2\x98\x83", 48), font.MeasureWidth("?", 48));
    EXPECT_FLOAT_EQ(font.MeasureWidth("\xE2\x98", 48), 2 * font.MeasureWidth("?", 48));
}

TEST(FontAtlasMeasures, GlyphsSitOnTheBaselineWithDescendersBelowIt) {
    const FontAtlas& font = GameFont();
    std::vector<GlyphQuad> glyphs;
    font.LayoutLine("Hg", {100, 200}, 64, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    const GlyphQuad &h = glyphs[0], &g = glyphs[1];
    EXPECT_NEAR(h.y0, 200, 2);
    EXPECT_GT(h.y1, 230);
    EXPECT_LT(g.y0, 195);
    EXPECT_GT(g.x0, h.x1 - 2);
    EXPECT_LE(h.y1, 200 + font.Ascent(64) + 1);
}

}  // namespace
}  // namespace render_test
