// Labels broken into lines and fitted into their boxes, measured with the game's font.

#include "platform/render/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/renderer.hpp"

namespace render_test {
namespace {

using namespace platform;

// Loaded on first use and then shared by the tests, so the file is read once and the font outlives
// every layout that is built on it.
const FontAtlas& GameFont() {
    static const FontAtlas font = FontAtlas::Load(RendererOptions{}.fontFile);
    return font;
}

// Copies the text of each line into strings of its own, so that a whole layout compares with a
// plain list.
std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines()) {
        lines.emplace_back(line.text);
    }
    return lines;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct WrapCase {
    std::string name;
    std::string text;
    float widthInWs;  // the box's width, in widths of "W" at the font size
    std::vector<std::string> lines;
};

// GoogleTest finds this through the type's namespace and prints the name instead of the struct's
// raw bytes.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class TextWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapping, BreaksBetweenWordsWithinTheWidth) {
    const WrapCase& c = GetParam();
    TextLayout layout(GameFont());
    // Measuring the box in the font's own letters keeps the cases independent of its exact
    // metrics. The height of 1000 leaves only the width to matter.
    float width = c.widthInWs * GameFont().MeasureWidth("W", 40);
    layout.Arrange(c.text, {width, 1000}, {.fontSize = 40, .wrap = true});
    EXPECT_EQ(LinesOf(layout), c.lines);
    for (const TextLayout::Line& line : layout.lines()) {
        EXPECT_FLOAT_EQ(line.width, GameFont().MeasureWidth(line.text, 40));
        // A line without a space may be wider than the box, since a single word is never split:
        // eight Ws stay whole in a box three wide.
        if (line.text.find(' ') != std::string_view::npos) {
            EXPECT_LE(line.width, width) << line.text;
        }
    }
}

// At 5.5 Ws, two words take four Ws and a space and fit, but a third would need six Ws, so the
// break falls at the second space.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapping,
    ::testing::Values(WrapCase{"FitsOnOneLine", "WW WW", 20, {"WW WW"}},
                      WrapCase{"BreaksAtTheLastSpaceThatFits", "WW WW WW", 5.5f, {"WW WW", "WW"}},
                      WrapCase{
                          "LongWordKeepsALineOfItsOwn", "W WWWWWWWW W", 3, {"W", "WWWWWWWW", "W"}},
                      WrapCase{"NewlineAlwaysBreaks", "WW\nWW WW", 20, {"WW", "WW WW"}},
                      WrapCase{"EmptyTextIsOneEmptyLine", "", 5, {""}},
                      WrapCase{"AccentedWordsWrapLikeOthers",
                               "\xC3\x89T\xC3\x89 \xC3\x89T\xC3\x89",
                               3.5f,
                               {"\xC3\x89T\xC3\x89", "\xC3\x89T\xC3\x89"}}),
    [](const auto& info) { return info.param.name; });

// Wrapping is off unless asked for, so even a 10-pixel box leaves the first line whole.
TEST(TextWrapping, WithoutWrapOnlyNewlinesBreak) {
    TextLayout layout(GameFont());
    layout.Arrange("WW WW WW\nW", {10, 1000}, {.fontSize = 40});
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"WW WW WW", "W"}));
}

TEST(TextBestFit, ShrinksUntilTheTextFitsTheBox) {
    TextLayout layout(GameFont());
    Vec2 box{GameFont().MeasureWidth("WWWW", 40), 1000};
    layout.Arrange("WWWWWWWW", box, {.fontSize = 40, .minFontSize = 10, .bestFit = true});
    // Width grows with font size: eight Ws in a box of four Ws at 40 need half the size, 20. The
    // tolerance allows for an approximate fit, but the line must still not exceed the box.
    EXPECT_NEAR(layout.fontSize(), 20, 0.1f);
    EXPECT_LE(layout.lines()[0].width, box.x);
}

TEST(TextBestFit, ShrinksWrappedTextToTheBoxHeight) {
    TextLayout layout(GameFont());
    const std::string text = "one two three four five six seven eight nine ten";
    Vec2 box{300, 120};
    layout.Arrange(text, box, {.fontSize = 60, .minFontSize = 8, .wrap = true, .bestFit = true});
    EXPECT_LT(layout.fontSize(), 60);
    EXPECT_LE(layout.BlockHeight(), box.y);
    EXPECT_GT(layout.lines().size(), 1u);
    // A slightly larger size would no longer fit.
    TextLayout larger(GameFont());
    // Best fit is off here, so this measures exactly 5% above the size found. It catches a fit
    // that stops too small.
    larger.Arrange(text, box, {.fontSize = layout.fontSize() * 1.05f, .wrap = true});
    EXPECT_GT(larger.BlockHeight(), box.y);
}

// Twelve Ws at 24 are far wider than 10 pixels; the minimum wins and the text overflows.
TEST(TextBestFit, NeverGoesBelowTheSmallestSize) {
    TextLayout layout(GameFont());
    layout.Arrange("WWWWWWWWWWWW", {10, 10}, {.fontSize = 40, .minFontSize = 24, .bestFit = true});
    EXPECT_FLOAT_EQ(layout.fontSize(), 24);
}

// Best fit only shrinks: a roomy box does not enlarge the text.
TEST(TextBestFit, TextThatFitsKeepsItsSize) {
    TextLayout layout(GameFont());
    layout.Arrange("OK", {1000, 1000}, {.fontSize = 40, .minFontSize = 10, .bestFit = true});
    EXPECT_FLOAT_EQ(layout.fontSize(), 40);
}

}  // namespace
}  // namespace render_test
