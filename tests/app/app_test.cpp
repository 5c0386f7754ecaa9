// The executable as a person or a script runs it: start-up leaves the settings store and the
// log behind, bad game data stops it with one clear line, a damaged store is kept aside, and a
// headless autoplay reports matches that end and replay exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

using test_support::GameRun;
using test_support::RunGame;

class AppTest : public ::testing::Test {
  protected:
    // Silences the log of the test process, which uses platform code itself. The game runs as a
    // process of its own and keeps its console output. TearDown switches the log back on for the
    // tests that follow.
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    // The quotes are for the shell and keep a path with spaces together, so the path must not
    // contain a single quote. Text appended straight after the closing quote, such as /one, still
    // belongs to the same argument.
    std::string DataDir() const { return "--data-dir '" + folder.string() + "'"; }

    // Must stay above `folder`, which refers to its path: members are initialised in the order
    // they are declared.
    test_support::TempFolder scratch{"kickrally-app"};
    const fs::path& folder = scratch.Path();
};

TEST_F(AppTest, HeadlessStartUpLeavesTheStoreAndTheLog) {
    GameRun run = RunGame("--headless --frames 120 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    platform::SettingsStore store(folder / "settings.db");
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_TRUE(store.HasKey("sensibilityX"));
    EXPECT_TRUE(store.HasKey("sensibilityY"));
    std::ifstream log(folder / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("kickrally"), std::string::npos);
}

// One command line, the exit status it must give and a piece of text its output must contain.
struct CommandLineCase {
    const char* name;
    const char* arguments;
    int status;
    const char* says;
};
// Without this GoogleTest would print the struct as raw bytes when a case fails.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

// The number cases sit right at the limits: 2147483648 is one more than a 32-bit int holds, and
// 18446744073709551616 is 2^64, one more than the largest seed. Where a limit is part of the
// message, the expected text includes it.
const CommandLineCase kCommandLineCases[] = {
    {"HelpPrintsTheUsage", "--help", 0, "Usage"},
    {"HelpNamesVerbose", "--help", 0, "--verbose"},
    {"VersionPrintsTheName", "--version", 0, "kickrally"},
    {"UnknownOption", "--bogus", 2, "unknown option"},
    {"NegativeFrames", "--frames -3", 2, "--frames needs a whole number from 0"},
    {"FramesBeyondTheRange", "--frames 2147483648", 2, "not \"2147483648\""},
    {"MatchesThatWouldWrapAround", "--headless --autoplay --matches 2147483648", 2,
     "--matches needs a whole number from 1 to"},
    {"NoMatches", "--headless --autoplay --matches 0", 2, "--matches"},
    {"NoJobs", "--headless --autoplay --jobs 0", 2, "--jobs needs a whole number from 1 to 256"},
    {"SeedThatIsNoNumber", "--seed x", 2, "--seed"},
    {"NegativeSeed", "--seed -1", 2, "--seed"},
    {"SeedBeyondSixtyFourBits", "--seed 18446744073709551616", 2, "18446744073709551615"},
    {"NumberWithTrailingText", "--frames 10x", 2, "--frames"},
    {"OptionWithoutItsValue", "--seed", 2, "--seed needs a value"},
    {"EmptyDataDir", "--data-dir ''", 2, "--data-dir needs a value that is not empty"},
    {"EmptyOpponent", "--opponent ''", 2, "--opponent needs a value that is not empty"},
    {"ScreenshotWithoutAWindow", "--headless --screenshot shot.png", 2, "--headless"},
    {"JsonWithoutAutoplay", "--headless --json", 2, "--json"},
    {"MatchesWithoutAutoplay", "--headless --matches 3", 2, "--matches"},
    {"UnknownOpponentInTheWindow", "--opponent Nobody", 2, "Pip Marlow"},
    {"UnknownOpponentHeadless", "--headless --frames 5 --opponent Nobody", 2, "Nina Solano"},
    {"UnknownOpponentInAutoplay", "--headless --autoplay --opponent Nobody", 2,
     "no opponent named \"Nobody\""},
    {"TheUsersOwnCharacterIsNoOpponent", "--headless --autoplay --opponent PlayerKicker", 2,
     "no opponent named"},
    {"BalanceWithoutHeadless", "--balance", 2, "--balance plays headless"},
    {"BalanceWithAnOpponent", "--headless --balance --opponent Pip", 2, "takes only"},
    {"BalanceWithTheLadder", "--headless --balance --autoplay --tournament", 2, "takes only"},
    {"ChartWithoutBalance", "--headless --autoplay --chart c.svg", 2, "needs --balance"},
};

class CommandLine : public AppTest, public ::testing::WithParamInterface<CommandLineCase> {};

// Every refusal is one line naming the mistake, with exit status 2; nothing is played.
TEST_P(CommandLine, MistakesAreRefusedInOneLine) {
    const CommandLineCase& c = GetParam();
    // The data folder comes before the case's arguments because a case may end in an option that
    // lacks its value. After a bare --seed, the --data-dir option could be taken for the seed.
    GameRun run = RunGame(DataDir() + " " + c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    // Help and version end with status 0 and are free to print more, so the one-line rule is
    // checked for refusals only.
    if (c.status == 2) {
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        EXPECT_FALSE(fs::exists(folder / "settings.db")) << "a refused command line plays nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(App, CommandLine, ::testing::ValuesIn(kCommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, OpponentNamesAreMatchedInAnyCase) {
    // The second argument of RunGame holds environment settings for the game. False as the third
    // keeps standard error out of `out`, so only the report itself is searched or parsed.
    GameRun run =
        RunGame("--headless --autoplay --opponent 'pip marlow' --seed 3 " + DataDir(), "", false);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("match 1: Pip Marlow"), std::string::npos) << run.out;
}

// The counterpart of the refused 2^64: the largest value that fits. It is read back as an unsigned
// 64-bit integer because a double would round it up to 2^64.
TEST_F(AppTest, LargestSeedIsAccepted) {
    GameRun run =
        RunGame("--headless --autoplay --json --seed 18446744073709551615 " + DataDir(), "", false);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(nlohmann::json::parse(run.out)["seed"].get<std::uint64_t>(), 18446744073709551615ull);
}

// Standard output carries what was asked for; the console shows no information lines unless
// --verbose asks for them; log.txt has them either way.
TEST_F(AppTest, InformationLinesGoToTheLogAndToTheConsoleOnlyWhenVerbose) {
    GameRun quiet = RunGame("--headless --frames 30 " + DataDir());
    ASSERT_EQ(quiet.status, 0) << quiet.out;
    EXPECT_EQ(quiet.out.find("[info]"), std::string::npos) << quiet.out;
    GameRun verbose = RunGame("--headless --frames 30 --verbose " + DataDir());
    EXPECT_NE(verbose.out.find("[info] kickrally"), std::string::npos) << verbose.out;
    // The same run as before, but with standard output alone, which shows that the lines seen
    // above came by way of standard error.
    GameRun verboseOut = RunGame("--headless --frames 30 --verbose " + DataDir(), "", false);
    EXPECT_EQ(verboseOut.out, "") << "information lines go to standard error";
    std::ifstream log(folder / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("started, seed"), std::string::npos);
}

// The developer aids come only with --dev: the memory use is in the log every second then.
TEST_F(AppTest, OnlyADevelopmentStartLogsTheMemoryUse) {
    // The log is removed before each run so that lines of an earlier run are not counted.
    // `options` is pasted right before the data folder, so anything but an empty string must end
    // in a space.
    auto memoryLines = [&](const std::string& options) {
        fs::remove(folder / "log.txt");
        GameRun run = RunGame("--headless --frames 200 " + options + DataDir());
        EXPECT_EQ(run.status, 0) << run.out;
        std::ifstream log(folder / "log.txt");
        int lines = 0;
        for (std::string line; std::getline(log, line);) {
            lines += line.find("Memory Usage: ") != std::string::npos ? 1 : 0;
        }
        return lines;
    };
    EXPECT_EQ(memoryLines(""), 0);
    // 200 frames at 60 a second are 3.33 s of game, so three full seconds pass and three lines are
    // written.
    EXPECT_EQ(memoryLines("--dev "), 3);
}

TEST_F(AppTest, RunWithoutASeedReportsTheSeedThatReplaysIt) {
    GameRun first = RunGame("--headless --autoplay --matches 2 --json " + DataDir(), "", false);
    ASSERT_EQ(first.status, 0);
    // Held in 64 unsigned bits, since a seed the game picks itself may use the whole range.
    std::uint64_t seed = nlohmann::json::parse(first.out)["seed"];
    // The first run has left its store in the folder. Emptying it gives the replay the same
    // starting point, without which equal seeds need not give equal matches.
    fs::remove_all(folder);
    fs::create_directories(folder);
    GameRun again = RunGame(
        "--headless --autoplay --matches 2 --json --seed " + std::to_string(seed) + " " + DataDir(),
        "", false);
    EXPECT_EQ(first.out, again.out);
}

TEST_F(AppTest, BadGameDataStopsStartUpNamingFileAndField) {
    fs::path assets = folder / "assets";
    // The damage is done to a copy inside the scratch folder, so the shipped assets stay as they
    // are for the other tests.
    fs::copy(KICKRALLY_ASSET_DIR, assets, fs::copy_options::recursive);
    std::ifstream in(assets / "characters.json");
    nlohmann::json roster = nlohmann::json::parse(in);
    // Closed before the same file is opened again for writing.
    in.close();
    roster["opponents"][1]["speed"] = -2;
    // The unnamed stream is flushed and closed at the end of this statement, so the whole file is
    // on disk before the game starts.
    std::ofstream(assets / "characters.json") << roster.dump(2);

    GameRun run = RunGame("--headless --frames 10 " + DataDir(),
                          "KICKRALLY_ASSETS='" + assets.string() + "'");
    // Bad game data has a status of its own, apart from the 2 of a refused command line. The field
    // path counts from zero, so opponents[1] is the second entry, the one changed above.
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.out.find("characters.json"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("opponents[1].speed"), std::string::npos) << run.out;
}

TEST_F(AppTest, ADamagedStoreIsKeptAsideAndTheGameStarts) {
    std::ofstream(folder / "settings.db") << "not a settings store, but the player's bytes";
    GameRun run = RunGame("--headless --frames 30 " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    int kept = 0;
    // Only the start of the set-aside file's name is known, so the folder is searched for it;
    // rfind with position 0 tests for a prefix. Exactly one such file may exist, and it must hold
    // the old bytes unchanged.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) {
            std::ifstream aside(entry.path());
            std::string bytes((std::istreambuf_iterator<char>(aside)), {});
            EXPECT_EQ(bytes, "not a settings store, but the player's bytes");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
    // A new store has taken the old name and already holds saved progress.
    EXPECT_EQ(platform::SettingsStore(folder / "settings.db").GetInt("saved"), 1);
}

TEST_F(AppTest, AutoplayMatchesEndAtThreeAndReplayExactly) {
    const std::string arguments = "--headless --autoplay --matches 6 --seed 4 --json ";
    GameRun first = RunGame(arguments + DataDir(), "", false);
    ASSERT_EQ(first.status, 0);
    // Both runs must start from an empty folder, or the second would find the progress of the
    // first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    GameRun second = RunGame(arguments + DataDir(), "", false);
    EXPECT_EQ(first.out, second.out);

    nlohmann::json report = nlohmann::json::parse(first.out);
    EXPECT_EQ(report["seed"], 4);
    ASSERT_EQ(report["matches"].size(), 6u);
    int playerPoints = 0, enemyPoints = 0, longest = 0;
    for (const auto& match : report["matches"]) {
        int p = match["playerScore"], e = match["enemyScore"];
        // Together the two checks say that exactly one side reached three: 3 to 2 passes, while 3
        // to 3 or 4 to 2 fails.
        EXPECT_EQ(std::max(p, e), 3);
        EXPECT_LT(std::min(p, e), 3);
        EXPECT_EQ(match["winner"], p == 3 ? "player" : "enemy");
        playerPoints += p;
        enemyPoints += e;
        longest = std::max(longest, static_cast<int>(match["longestRally"]));
    }
    // Totals over all six matches, since a single match may well end 3 to 0. Both sides must score
    // at some point, and at least one rally must reach a length of 4.
    EXPECT_GT(playerPoints, 0);
    EXPECT_GT(enemyPoints, 0);
    EXPECT_GE(longest, 4);
    EXPECT_EQ(report["summary"]["played"], 6);
}

TEST_F(AppTest, WorkerProcessesReportTheSameMatchesAsOne) {
    const std::string arguments = "--headless --autoplay --matches 5 --seed 9 --json ";
    // Each on a fresh installation: the first run's first match has shown the tutorial.
    GameRun one = RunGame(arguments + "--jobs 1 " + DataDir() + "/one", "", false);
    GameRun three = RunGame(arguments + "--jobs 3 " + DataDir() + "/three", "", false);
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(three.status, 0);
    // The whole text is compared, so neither the order of the matches nor any total may depend on
    // how they were shared out.
    EXPECT_EQ(one.out, three.out);

    nlohmann::json report = nlohmann::json::parse(one.out);
    ASSERT_EQ(report["matches"].size(), 5u);
    // A match lasts several seconds of game at 60 frames a second.
    EXPECT_GT(report["summary"]["frames"].get<int>(), 5 * 60 * 5);
}

TEST_F(AppTest, EveryAutoplayModeCountsTheFramesItSimulated) {
    // A bonus stage and a ladder match with its screens both last more than five game seconds.
    for (const char* mode : {"--bonus", "--tournament"}) {
        // Adds the mode to any failure message, as both modes run through the same checks.
        SCOPED_TRACE(mode);
        fs::remove_all(folder);
        fs::create_directories(folder);
        GameRun run = RunGame(std::string("--headless --autoplay --matches 1 --seed 3 --json ") +
                                  mode + " " + DataDir(),
                              "", false);
        ASSERT_EQ(run.status, 0);
        EXPECT_GT(nlohmann::json::parse(run.out)["summary"]["frames"].get<int>(), 5 * 60);
    }
}

TEST_F(AppTest, MoreWorkersThanMatchesStillPlayEachMatchOnce) {
    // With eight workers for two matches, at least six have nothing to play. The total must still
    // be 2, neither one match per worker nor a failure.
    GameRun run = RunGame("--headless --autoplay --matches 2 --jobs 8 --seed 2 --json " + DataDir(),
                          "", false);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(nlohmann::json::parse(run.out)["summary"]["played"], 2);
}

}  // namespace
