// A match played as the window plays it is kept among the replays a second after its end, saved
// too when "Save replay" was pressed on its panel, and its replay plays back to its report.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "autoplay/scripted_user.hpp"
#include "foundation/extension_methods.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "progression/single_match.hpp"
#include "replay/replay_keeper.hpp"
#include "replay/replay_library.hpp"
#include "replay/replay_match.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally {
namespace {

namespace fs = std::filesystem;

TEST(ReplayKeeper, KeepsTheWindowsMatchAndSavesItWhenAsked) {
    platform::Log::SetConsoleEnabled(false);
    test_support::TempFolder folder("kickrally-keeper");
    std::shared_ptr<GameAssets> assets = LoadGameAssets(DefaultAssetFolder());
    CharacterConfig& opponent = *assets->FindOpponent("Nina Solano");
    MatchReport played;
    {
        platform::Random::Seed(12);
        ExtensionMethods::SeedShuffle(12);
        platform::EngineOptions options;
        options.dataFolder = folder.Path();
        platform::Engine engine(options);
        Replay begun =
            BeginReplay(engine, *assets, 12, opponent.name(), Scenes::Normal, MatchSetUp::Window);
        SetUpMatch(engine, assets, MatchSetUp::Window);
        SingleMatch::Launch(opponent);
        engine.CreateObject("ScriptedUser").AddComponent<ScriptedUser>();
        ReplayKeeper& keeper = ReplayKeeper::Begin(engine, std::move(begun));
        ASSERT_EQ(ReplayKeeper::current, &keeper);
        // Pressed as soon as the panel shows: the match is saved once it is kept.
        EXPECT_TRUE(ReplayKeeper::SaveThisMatch());
        for (int frame = 0; frame < 60 * 600 && ReplayKeeper::lastKeptFile.empty(); ++frame) {
            engine.Frame();
        }
        ASSERT_FALSE(ReplayKeeper::lastKeptFile.empty()) << "the match was not kept";
        played = ReplayKeeper::lastKept->report;
    }
    EXPECT_EQ(ReplayKeeper::current, nullptr);
    const std::vector<ReplayListing> listed = ListReplays(folder.Path());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0].saved);
    EXPECT_FALSE(listed[1].saved);
    EXPECT_EQ(listed[1].file, ReplayKeeper::lastKeptFile);
    EXPECT_EQ(played.playerScore + played.enemyScore, played.rallies);

    const ReplayCheck check = PlayReplayThrough(assets, ReadReplayFile(listed[0].file), {});
    EXPECT_FALSE(check.firstDifference.has_value()) << *check.firstDifference;
    EXPECT_TRUE(check.sameReport);
    ReplayKeeper::lastKept.reset();
    ReplayKeeper::lastKeptFile.clear();
    platform::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace kickrally
