// The ladder as a person plays it in the window (presses on Play, swipes through the match) is
// recorded from the game's start: each match's replay plays back to that match's report, from
// the frame where it began.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/scripted_user.hpp"
#include "foundation/extension_methods.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/widgets.hpp"
#include "replay/replay_keeper.hpp"
#include "replay/replay_match.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally {
namespace {

// A person's press on the button of that name, when one is on the screen and can be pressed.
bool Press(platform::Engine& engine, const std::string& name) {
    platform::SceneObject* object = engine.Find(name);
    platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button || !button->interactable) {
        return false;
    }
    platform::CanvasLayout layout(engine.screenSize());
    const Rect2 rect = platform::CanvasLayout::RectOf(layout.PlacementOf(*object), button->size);
    const Vec2 centre{rect.xMin + rect.width / 2, rect.yMin + rect.height / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x > engine.screenSize().x ||
        centre.y > engine.screenSize().y) {
        return false;  // waiting off the screen
    }
    engine.input().TouchDown(3, centre);
    engine.Frame();
    engine.input().TouchUp(3, centre);
    engine.Frame();
    return true;
}

TEST(LadderReplay, EachMatchOfTheWindowsLadderReplaysFromWhereItBegan) {
    platform::Log::SetConsoleEnabled(false);
    test_support::TempFolder folder("kickrally-ladder-replay");
    std::shared_ptr<GameAssets> assets = LoadGameAssets(DefaultAssetFolder());
    std::vector<Replay> kept;
    {
        platform::Random::Seed(61);
        ExtensionMethods::SeedShuffle(61);
        platform::EngineOptions options;
        options.dataFolder = folder.Path();
        platform::Engine engine(options);
        Replay begun = BeginReplay(engine, *assets, 61, "", Scenes::Normal, MatchSetUp::Window);
        SetUpMatch(engine, assets, MatchSetUp::Window);
        ShowSplashScreen(engine);
        StartLadder(engine, *assets);
        ReplayKeeper::BeginLadder(engine, std::move(begun));
        platform::SceneObject& thumb = engine.CreateObject("ScriptedUser");
        engine.DontDestroyOnLoad(thumb);
        thumb.AddComponent<ScriptedUser>();
        // Two matches: whatever screen asks for a press gets it, the swipes are the thumb's.
        for (int frame = 0; frame < 60 * 900 && kept.size() < 2; ++frame) {
            for (const char* button :
                 {"StartScreenButton", "PlayButton", "NextMatchButton", "RetryButton"}) {
                if (frame % 90 == 0) {
                    Press(engine, button);
                }
            }
            engine.Frame();
            if (ReplayKeeper::lastKept &&
                (kept.empty() || kept.back().matchStart != ReplayKeeper::lastKept->matchStart)) {
                kept.push_back(*ReplayKeeper::lastKept);
            }
        }
    }
    ASSERT_EQ(kept.size(), 2u) << "two matches of the ladder were kept";
    EXPECT_GT(kept[1].matchStart, kept[0].matchStart);
    for (const Replay& replay : kept) {
        SCOPED_TRACE(replay.opponent);
        EXPECT_TRUE(replay.ladder);
        EXPECT_GT(replay.report.rallies, 0);
        const ReplayCheck check = PlayReplayThrough(assets, replay, {});
        EXPECT_FALSE(check.firstDifference.has_value()) << *check.firstDifference;
        EXPECT_TRUE(check.sameReport) << ToJson(check.report).dump();
    }
    ReplayKeeper::lastKept.reset();
    ReplayKeeper::lastKeptFile.clear();
    platform::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace kickrally
