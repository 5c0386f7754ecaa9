// The ladder played headless by the executable: one run completes a tournament, a seed plays
// the same run again, and a second run on the same data folder goes on from the stored place
// with the coins the first one earned.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "economy/shop_item_data.hpp"
#include "economy/upgrade_config.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

// The JSON report of `--headless --autoplay --tournament` on `folder`.
Json PlayLadder(const std::filesystem::path& folder, int matches, int seed,
                const std::string& extra = "") {
    test_support::GameRun run =
        test_support::RunGame("--headless --autoplay --tournament --json " + extra + " --matches " +
                                  std::to_string(matches) + " --seed " + std::to_string(seed) +
                                  " --data-dir '" + folder.string() + "'",
                              "", false);
    EXPECT_EQ(run.status, 0) << run.out;
    return Json::parse(run.out);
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
    for (const char* field :
         {"opponent", "playerScore", "enemyScore", "winner", "rallies", "playerKicks", "enemyKicks",
          "longestRally", "coins", "pickupCoins"}) {
        EXPECT_TRUE(first.contains(field)) << field;
    }
    int paid = 0, pickedUp = 0;
    for (const Json& match : run["matches"]) {
        paid += match["coins"].get<int>();
        pickedUp += match["pickupCoins"].get<int>();
        EXPECT_EQ(match["coins"].get<int>() > 0, match["winner"] == "player");
        EXPECT_EQ(match["pickupCoins"].get<int>() % 10, 0);
    }
    EXPECT_EQ(run["matches"][0]["pickupCoins"], 0) << "none in the first match";
    EXPECT_GT(pickedUp, 0);
    EXPECT_GE(run["summary"]["tournamentsCompleted"].get<int>(), 1);
    EXPECT_EQ(run["summary"]["coinsEarned"], paid + pickedUp);
    EXPECT_TRUE(run["summary"]["place"].contains("tournament"));
    // The upgrades bought after the wins were paid from the prizes: level L cost 1 + 2 + ...
    // + (L - 1) times its increment; the shop items from what was left.
    int spent = 0;
    for (const kickrally::UpgradeConfig& upgrade :
         kickrally::ReadUpgradesAsset(KICKRALLY_ASSET_DIR "/upgrades.json")) {
        std::string name(kickrally::UpgradeTypeName(upgrade.upgradeType));
        name[0] = static_cast<char>(std::tolower(name[0]));
        int level = run["summary"]["upgrades"][name].get<int>();
        spent += upgrade.priceIncrementPerLevel * level * (level - 1) / 2;
    }
    EXPECT_GT(spent, 0) << "a thrifty player buys after its wins";
    int itemsSpent = 0;
    for (const kickrally::ShopItemData& item :
         kickrally::ReadShopItemsAsset(KICKRALLY_ASSET_DIR "/shop_items.json")) {
        bool owned = false;
        for (const Json& id : run["summary"]["itemsOwned"]) {
            owned = owned || id == item.id;
        }
        itemsSpent += owned && !item.startsPurchased ? item.price : 0;
    }
    EXPECT_GT(itemsSpent, 0) << "it spends in the shop too";
    EXPECT_EQ(run["summary"]["coinsSpent"].get<int>(), spent + itemsSpent);
    EXPECT_EQ(StoredCoins(folder.Path()), paid + pickedUp - spent - itemsSpent);
    // Each completed tournament awarded its own trophy, the first one's included, though the
    // ladder had already moved on to the next tournament when its champion claimed it.
    int trophies = 0;
    for (const auto& [id, won] : run["summary"]["trophies"].items()) {
        trophies += won.get<int>();
    }
    EXPECT_EQ(trophies, run["summary"]["tournamentsCompleted"].get<int>());
    EXPECT_GE(run["summary"]["trophies"]["0"].get<int>(), 1);
}

TEST(TournamentRun, ASeedPlaysTheSameRunAndASecondRunGoesOnWhereTheFirstStopped) {
    test_support::TempFolder one("kickrally-ladder"), two("kickrally-ladder");
    // Without upgrades, so that the balance is what both runs earned.
    Json first = PlayLadder(one.Path(), 6, 7, "--no-upgrades");
    EXPECT_EQ(PlayLadder(two.Path(), 6, 7, "--no-upgrades"), first);

    Json second = PlayLadder(one.Path(), 3, 8, "--no-upgrades");
    const Json& place = first["summary"]["place"];
    EXPECT_EQ(second["matches"][0]["tournament"], place["tournament"]);
    EXPECT_EQ(second["matches"][0]["match"], place["match"]);
    auto kept = [](const Json& run) {
        return run["summary"]["coinsEarned"].get<int>() - run["summary"]["coinsSpent"].get<int>();
    };
    EXPECT_EQ(StoredCoins(one.Path()), kept(first) + kept(second));
    EXPECT_EQ(second["summary"]["upgrades"], Json({{"speed", 1}, {"strength", 1}, {"special", 1}}));
}

}  // namespace

namespace {

// The upgrades are set up at start-up, so the first match of a launch already plays with the
// levels bought before it: strong kicks fly differently from weak ones. One seed's match may
// come out the same either way, so a few seeds are played.
TEST(TournamentRun, TheFirstMatchOfALaunchPlaysWithTheBoughtStrength) {
    auto firstMatch = [](int strengthLevel, int seed) {
        test_support::TempFolder folder("kickrally-strength");
        {
            platform::Log::SetConsoleEnabled(false);
            platform::SettingsStore store(folder.Path() / "settings.db");
            store.SetInt("StrengthUpgradeLevel", strengthLevel);
            platform::Log::SetConsoleEnabled(true);
        }
        Json run = PlayLadder(folder.Path(), 1, seed, "--no-upgrades");
        return run["matches"][0].dump();
    };
    int differing = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        differing += firstMatch(1, seed) != firstMatch(10, seed) ? 1 : 0;
    }
    EXPECT_GE(differing, 1) << "the bought strength made no difference to the first match";
}

}  // namespace
