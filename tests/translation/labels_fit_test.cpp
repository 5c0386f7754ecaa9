// Every label of the game's screens that fits its rectangle in English fits it in each shipped
// language too: best-fit labels may shrink down to their smallest size, wrapping labels may
// take more lines, and no line may run past the rectangle's width or the lines past its height.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/scene_manager.hpp"
#include "platform/translation.hpp"
#include "platform/widgets.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/temp_folder.hpp"

namespace translation_test {
namespace {

using platform::TextLayout;
using platform::Translation;

constexpr float kSlack = 0.5f;  // canvas units of rounding

// Measures in whichever language is in use, so the caller has to switch before calling. The text
// is arranged with the label's own font settings and the outcome read back from the layout. On a
// label 200 wide, a line of 200.5 still fits and one of 201 does not.
bool Fits(TextLayout& layout, const platform::Text& label) {
    std::string storage;
    layout.Arrange(Translation::Localize(label.text, storage), label.size,
                   {label.fontSize, label.minFontSize, label.wrap, label.bestFit});
    for (const TextLayout::Line& line : layout.lines()) {
        if (line.width > label.size.x + kSlack) {
            return false;
        }
    }
    return layout.BlockHeight() <= label.size.y + kSlack;
}

TEST(LabelsFit, EveryLabelThatFitsInEnglishFitsInEachLanguage) {
    platform::Log::SetConsoleEnabled(false);
    static const platform::FontAtlas font =
        platform::FontAtlas::Load(platform::RendererOptions{}.fontFile);
    TextLayout layout(font);
    auto assets = kickrally::LoadGameAssets(kickrally::DefaultAssetFolder());
    test_support::TempFolder folder{"kickrally-labels"};
    platform::EngineOptions options;
    options.dataFolder = folder.Path();
    auto engine = std::make_unique<platform::Engine>(options);
    kickrally::RegisterScenes(*engine, assets);
    engine->scenes().LoadScene(kickrally::kStartupScene);
    kickrally::StartLadder(*engine, *assets);
    engine->RunFrames(120);

    Translation::SetCatalogFolder(KICKRALLY_LOCALE_DIR);
    std::set<std::string> checked;
    for (const platform::Text* label : engine->FindObjectsOfType<platform::Text>(true)) {
        // The inner loop leaves the last language in use, so English has to be set again for each
        // label before it is judged.
        Translation::Use(Translation::kEnglish);
        // A label that already overflows in English says nothing about its translations and is
        // left out.
        if (label->text.empty() || !Fits(layout, *label)) {
            continue;
        }
        for (const std::string& language : Translation::Languages()) {
            Translation::Use(language);
            // The same text in a rectangle of the same size is checked once per language: "Play"
            // on 200 by 80 gives a key ending in "Play 200.000000x80.000000", and a second insert
            // of it returns false.
            std::string key = language + " " + label->text + " " + std::to_string(label->size.x) +
                              "x" + std::to_string(label->size.y);
            if (checked.insert(key).second) {
                EXPECT_TRUE(Fits(layout, *label))
                    << "\"" << Translation::Translate(label->text) << "\" (" << language
                    << ") overflows " << label->gameObject().name << " of " << label->size.x
                    << " by " << label->size.y;
            }
        }
    }
    // Without this the test would pass with nothing checked if no label or no language were found.
    EXPECT_FALSE(checked.empty()) << "the screens' labels were looked at";
    Translation::Use(Translation::kEnglish);
    // The engine shuts down while the console is still off and its data folder still exists.
    engine.reset();
    platform::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace translation_test
