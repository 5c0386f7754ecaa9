// Replays as the player and the scripted runs meet them: every autoplayed match leaves a replay
// that plays back to the very report it was recorded with, a replay that no longer matches the
// game is refused or reports where it went another way, nothing of a replay reaches the player's
// store, and the replays folder keeps the last 50 matches and every saved one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "replay/replay_library.hpp"
#include "replay/replay_match.hpp"
#include "scenes/game_assets.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally {
namespace {

namespace fs = std::filesystem;
using test_support::GameRun;
using test_support::RunGame;

// The regular files directly in the replays folder, by name. Subfolders are not entered, and a
// replay made by SaveReplay is not among them, as the count in KeepsTheLast50AndEverySavedOne
// shows. A missing folder throws.
std::vector<fs::path> Kept(const fs::path& dataFolder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(ReplayFolder(dataFolder))) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // A directory iterator gives its entries in no set order.
    std::sort(files.begin(), files.end());
    return files;
}

// One autoplayed run of three matches, shared by the cases that read its replays.
class RecordedRun : public ::testing::Test {
  protected:
    // Runs once before the first case, so three matches are played for the whole suite, not for
    // each test. The cases share this folder: what one writes there, the next one finds, so none
    // may change the three recorded replays.
    static void SetUpTestSuite() {
        folder_ = new test_support::TempFolder("kickrally-replays");
        run_ =
            new GameRun(RunGame("--headless --autoplay --matches 3 --seed 4 --json --data-dir '" +
                                    folder_->Path().string() + "'",
                                "", false));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete folder_;
    }
    // Silences this process, where PlayReplayThrough runs.
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    static const fs::path& data() { return folder_->Path(); }
    static std::string DataDir() { return "--data-dir '" + data().string() + "'"; }
    // The run's replay of its match `number` (from 1).
    static fs::path ReplayOf(int number) {
        // Matches the end of the name, with "match" included, so that 1 finds "match1" but not
        // "match11". With no such file the path is empty, and the caller's read or run then fails.
        for (const fs::path& file : Kept(data())) {
            if (file.stem().string().ends_with("match" + std::to_string(number))) {
                return file;
            }
        }
        return {};
    }

    static inline test_support::TempFolder* folder_ = nullptr;
    static inline GameRun* run_ = nullptr;
};

TEST_F(RecordedRun, EachMatchReplaysToTheReportItWasPlayedWith) {
    // Checked before parsing, so a failed run shows its output instead of a JSON parse error.
    ASSERT_EQ(run_->status, 0) << run_->out;
    const nlohmann::json played = nlohmann::json::parse(run_->out);
    ASSERT_EQ(Kept(data()).size(), 3u);
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("match " + std::to_string(number));
        GameRun replayed =
            RunGame("--headless --replay '" + ReplayOf(number).string() + "' --json " + DataDir(),
                    "", false);
        ASSERT_EQ(replayed.status, 0) << replayed.out;
        const nlohmann::json report = nlohmann::json::parse(replayed.out);
        // A replay run reports its one match at index 0, while the recorded run lists three: match
        // 2 is compared with played["matches"][1].
        EXPECT_EQ(report["matches"][0], played["matches"][number - 1]);
        EXPECT_TRUE(report["failure"].is_null());
    }
}

TEST_F(RecordedRun, AReplayThatGoesAnotherWayNamesTheFrameWhereItDid) {
    Replay replay = ReadReplayFile(ReplayOf(3));
    // The thumb's first swipe goes further right: from then on, the match is not the one played.
    auto press = std::find_if(replay.inputs.begin(), replay.inputs.end(), [](const auto& input) {
        return input.kind == ReplayInput::Kind::TouchDown;
    });
    // Needed before `press` is dereferenced in the loop below.
    ASSERT_NE(press, replay.inputs.end());
    // Moves the rest of that touch 200 to the right, up to and including its TouchUp, or until an
    // input with another id comes. The press itself stays put, so the swipe starts at the same
    // place and ends elsewhere: a move to x 300 becomes 500.
    for (auto it = press + 1; it != replay.inputs.end() && it->id == press->id; ++it) {
        it->position.x += 200;
        if (it->kind == ReplayInput::Kind::TouchUp) {
            break;
        }
    }
    const ReplayCheck check = PlayReplayThrough(LoadGameAssets(DefaultAssetFolder()), replay, {});
    ASSERT_TRUE(check.firstDifference.has_value());
    // Nothing before the press was changed, so the match cannot part from its recording any
    // earlier. `press` is still valid because the edits changed elements in place and never
    // resized the list.
    EXPECT_GE(*check.firstDifference, press->frame);

    // Written beside the replays folder, not in it, so the count of three in
    // EachMatchReplaysToTheReportItWasPlayedWith holds whatever order the cases run in.
    const fs::path changed = data() / "changed.replay";
    WriteReplayFile(changed, replay);
    GameRun run = RunGame("--headless --replay '" + changed.string() + "' " + DataDir());
    // Exit status 1 means played but different; the cases here expect 0 for a replay that matches
    // and 3 for one that is refused. The frame named must be the one found in this process.
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("differs from its recording from frame " +
                           std::to_string(*check.firstDifference)),
              std::string::npos)
        << run.out;
}

TEST_F(RecordedRun, AReplayOfAnotherGameIsRefusedNamingWhatDiffers) {
    // `change` is a plain function pointer, which the lambdas convert to because they capture
    // nothing.
    struct Case {
        const char* name;
        void (*change)(Replay&);
        const char* says;
    };
    const Case cases[] = {
        {"another version", [](Replay& r) { r.version = "9.9.9"; }, "played on kickrally 9.9.9"},
        {"other designer data", [](Replay& r) { r.dataHash ^= 1; }, "other designer data"},
        {"an opponent since removed", [](Replay& r) { r.opponent = "Nobody"; }, "\"Nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read afresh for each case, so that one change does not carry over and the refusal can be
        // put down to a single difference.
        Replay replay = ReadReplayFile(ReplayOf(1));
        c.change(replay);
        const fs::path file = data() / "other.replay";
        WriteReplayFile(file, replay);
        GameRun run = RunGame("--headless --replay '" + file.string() + "' " + DataDir());
        EXPECT_EQ(run.status, 3) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    // The settings store stands in for a file of another kind; it has to exist already, or the
    // error would be about a missing file.
    GameRun damaged =
        RunGame("--headless --replay '" + (data() / "settings.db").string() + "' " + DataDir());
    EXPECT_EQ(damaged.status, 3) << damaged.out;
    EXPECT_NE(damaged.out.find("not a replay file"), std::string::npos) << damaged.out;
}

TEST_F(RecordedRun, WatchingAMatchWritesNothingToThePlayersStore) {
    const fs::path store = data() / "settings.db";
    {
        // The inner block closes the store before it is opened again below and by the game's own
        // process.
        platform::SettingsStore settings(store);
        settings.SetInt("coins", 7);
    }
    const auto before = platform::SettingsStore(store).Entries();
    // The replayed match is won, and a won match pays its prize: into the replay's own store.
    for (int number = 1; number <= 3; ++number) {
        ASSERT_EQ(
            RunGame("--headless --replay '" + ReplayOf(number).string() + "' " + DataDir()).status,
            0);
    }
    const auto after = platform::SettingsStore(store).Entries();
    // Stops here if an entry was added or lost, since the loop indexes both lists by one size.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
    }
}

TEST(ReplayLibrary, KeepsTheLast50AndEverySavedOne) {
    test_support::TempFolder folder("kickrally-replays");
    Replay replay;
    replay.opponent = "Pip Marlow";
    replay.report.playerScore = 3;
    replay.recordedAt = 1'798'761'600;
    // Saved with the earliest time of all, so age alone would make it the first to go.
    const fs::path saved = SaveReplay(folder.Path(), replay);
    std::vector<fs::path> kept;
    // Each replay is a minute newer than the last. With 52 kept and room for 50, the two oldest,
    // kept[0] and kept[1], are dropped and kept[2] is the oldest left.
    for (int i = 0; i < 52; ++i) {
        replay.recordedAt += 60;
        kept.push_back(KeepReplay(folder.Path(), replay, "match" + std::to_string(i)));
    }
    EXPECT_EQ(Kept(folder.Path()).size(), kKeptReplays);
    EXPECT_FALSE(fs::exists(kept[0])) << "the oldest goes first";
    EXPECT_FALSE(fs::exists(kept[1]));
    EXPECT_TRUE(fs::exists(kept[2]));
    EXPECT_TRUE(fs::exists(saved)) << "a saved replay stays until the player deletes it";

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // folder is listed.
    std::ofstream(ReplayFolder(folder.Path()) / "zz-broken.replay") << "not a replay";
    const std::vector<ReplayListing> listed = ListReplays(folder.Path());
    // Fifty kept, one saved and one broken. The saved one comes first though it is the oldest, and
    // the broken one is expected right after it, with its `problem` filled in.
    ASSERT_EQ(listed.size(), 52u);
    EXPECT_TRUE(listed.front().saved);
    EXPECT_EQ(listed.front().opponent, "Pip Marlow");
    EXPECT_EQ(listed.front().playerScore, 3);
    EXPECT_NE(listed[1].problem.find("not a replay file"), std::string::npos)
        << "a file that cannot be played is still listed, to be deleted";
    EXPECT_TRUE(DeleteReplay(listed[1].file));
    EXPECT_EQ(ListReplays(folder.Path()).size(), 51u);
}

}  // namespace
}  // namespace kickrally
