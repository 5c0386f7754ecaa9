// The ladder played headless by the executable: one run completes a tournament, a seed plays
// the same run again, and a second run on the same data folder goes on from the stored place
// with the coins the first one earned.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

// The JSON report of `--headless --autoplay --tournament` on `folder`.
Json PlayLadder(const std::filesystem::path& folder, int matches, int seed) {
    std::string command = "'" KICKRALLY_BINARY
                          "' --headless --autoplay --tournament --json"
                          " --matches " +
                          std::to_string(matches) + " --seed " + std::to_string(seed) +
                          " --data-dir '" + folder.string() + "' 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> chunk{};
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
        out.append(chunk.data(), n);
    }
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return Json::parse(out);
}

int StoredCoins(const std::filesystem::path& folder) {
    platform::Log::SetConsoleEnabled(false);
    int coins = platform::SettingsStore(folder / "settings.db").GetInt("coins");
    platform::Log::SetConsoleEnabled(true);
    return coins;
}

TEST(TournamentRun, FortyMatchesCompleteATournamentAndReportEveryField) {
    test_support::TempFolder folder("kickrally-ladder");
    Json run = PlayLadder(folder.Path(), 40, 1);

    ASSERT_EQ(run["matches"].size(), 40u);
    const Json& first = run["matches"][0];
    EXPECT_EQ(first["tournament"], 0);
    EXPECT_EQ(first["match"], 0);
    EXPECT_EQ(first["type"], "normal");
    EXPECT_EQ(first["retry"], false);
    for (const char* field : {"opponent", "playerScore", "enemyScore", "winner", "rallies",
                              "playerKicks", "enemyKicks", "longestRally", "coins"}) {
        EXPECT_TRUE(first.contains(field)) << field;
    }
    int paid = 0;
    for (const Json& match : run["matches"]) {
        paid += match["coins"].get<int>();
        EXPECT_EQ(match["coins"].get<int>() > 0, match["winner"] == "player");
    }
    EXPECT_GE(run["summary"]["tournamentsCompleted"].get<int>(), 1);
    EXPECT_EQ(run["summary"]["coinsEarned"], paid);
    EXPECT_TRUE(run["summary"]["place"].contains("tournament"));
    EXPECT_EQ(StoredCoins(folder.Path()), paid);
}

TEST(TournamentRun, ASeedPlaysTheSameRunAndASecondRunGoesOnWhereTheFirstStopped) {
    test_support::TempFolder one("kickrally-ladder"), two("kickrally-ladder");
    Json first = PlayLadder(one.Path(), 6, 7);
    EXPECT_EQ(PlayLadder(two.Path(), 6, 7), first);

    Json second = PlayLadder(one.Path(), 3, 8);
    const Json& place = first["summary"]["place"];
    EXPECT_EQ(second["matches"][0]["tournament"], place["tournament"]);
    EXPECT_EQ(second["matches"][0]["match"], place["match"]);
    EXPECT_EQ(StoredCoins(one.Path()), first["summary"]["coinsEarned"].get<int>() +
                                           second["summary"]["coinsEarned"].get<int>());
}

}  // namespace
