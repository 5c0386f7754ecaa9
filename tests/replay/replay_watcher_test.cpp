// Watching a replay in the window: seeking forward and back lands on the frame asked for, with
// the match exactly as it was at that frame when it was played, and a step plays one frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/autoplay.hpp"
#include "foundation/extension_methods.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "replay/replay_match.hpp"
#include "replay/replay_watcher.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally {
namespace {

class ReplayWatching : public ::testing::Test {
  protected:
    void SetUp() override {
        // The watcher opens the sound device: SDL's silent one here.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::Log::SetConsoleEnabled(false);
        assets = LoadGameAssets(DefaultAssetFolder());
        CharacterConfig& opponent = assets->characters.characters.back();
        platform::Random::Seed(5);
        ExtensionMethods::SeedShuffle(5);
        platform::EngineOptions options;
        options.dataFolder = folder.Path();
        platform::Engine engine(options);
        Replay begun =
            BeginReplay(engine, *assets, 5, opponent.name(), Scenes::Normal, MatchSetUp::Autoplay);
        SetUpMatch(engine, assets, MatchSetUp::Autoplay);
        ReplayRecorder recorder(engine, std::move(begun));
        std::string failure;
        std::optional<MatchReport> report = PlayMatch(engine, opponent, failure, 5);
        ASSERT_TRUE(report.has_value()) << failure;
        replay = recorder.Finish(*report);
    }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    // Shows `frames` frames in a window; false when there is no window to show them in.
    bool Show(ReplayWatcher& watcher, int frames) {
        platform::RendererOptions renderer;
        renderer.pictureFolder = assets->folder / "pictures";
        platform::WindowOptions window;
        window.fitToDisplay = false;
        return watcher.Run(window, renderer, frames) == 0;
    }

    std::size_t At(double share) const {
        return static_cast<std::size_t>(
            std::lround(share * static_cast<double>(replay.frameTimes.size())));
    }

    test_support::TempFolder folder{"kickrally-watch"};
    std::shared_ptr<GameAssets> assets;
    Replay replay;
};

TEST_F(ReplayWatching, SeeksForwardAndBackToTheFrameAskedForAsItWasPlayed) {
    ReplayWatcher watcher(assets, replay, {});
    watcher.TogglePause();
    watcher.SeekTo(0.75f);
    if (!Show(watcher, 2)) {
        GTEST_SKIP() << "no window can be opened here";
    }
    EXPECT_EQ(watcher.match().frame(), At(0.75));

    watcher.SeekTo(0.25f);
    ASSERT_TRUE(Show(watcher, 2));
    EXPECT_EQ(watcher.match().frame(), At(0.25)) << "back, by playing the match again";

    watcher.StepOneFrame();
    ASSERT_TRUE(Show(watcher, 1));
    EXPECT_EQ(watcher.match().frame(), At(0.25) + 1);
    EXPECT_TRUE(watcher.paused());

    watcher.SeekTo(1);
    ASSERT_TRUE(Show(watcher, 1));
    EXPECT_TRUE(watcher.match().finished());
    EXPECT_FALSE(watcher.match().firstDifference().has_value())
        << "every frame shown matched the recording, first "
        << watcher.match().firstDifference().value_or(0);
    EXPECT_EQ(ToJson(watcher.match().Report()), ToJson(replay.report));
}

}  // namespace
}  // namespace kickrally
