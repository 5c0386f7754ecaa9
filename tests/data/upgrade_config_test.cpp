// The upgrades on sale as designers write them: the shipped file, and the files the game must
// refuse with the file, the field and the reason.

#include "economy/upgrade_config.hpp"

#include <gtest/gtest.h>

#include "bad_file_case.hpp"

using namespace kickrally;

namespace {

// Checks the upgrades on sale from both sides: what ReadUpgradesAsset makes of the shipped file,
// and how it turns down the bad ones. The two tests in between build an UpgradeConfig by hand, set
// its level and read the price, or the bonus that ApplyTo adds to an Upgrade. The bad files share
// one parameterised test, BadUpgrades, so another refusal takes one more BadFileCase row.
TEST(UpgradesAsset, ShippedFileSellsEachUpgradeOnceAtAFractionPerLevel) {
    const std::vector<UpgradeConfig> upgrades =
        ReadUpgradesAsset(KICKRALLY_DATA_DIR "/upgrades.json");
    ASSERT_EQ(upgrades.size(), 3u);
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        // The place in the list has to equal the enum value, so three entries in this order leave
        // no room for a duplicate or a gap.
        EXPECT_EQ(upgrades[i].upgradeType, static_cast<UpgradeType>(i));
        EXPECT_GT(upgrades[i].percentageIncrementPerLevel, 0);
        EXPECT_LT(upgrades[i].percentageIncrementPerLevel, 0.2f);
        EXPECT_GT(upgrades[i].priceIncrementPerLevel, 0);
    }
}

TEST(UpgradesAsset, PricesAndBonusesGrowLinearlyWithTheLevel) {
    UpgradeConfig strength{UpgradeType::Strength, 0.04f, 120};
    // ApplyTo takes no level, so the level is set first: level 3 costs 3 x 120 = 360 and gives 3 x
    // 0.04 = 0.12.
    strength.SetLevel(3);
    Upgrade upgrade;
    strength.ApplyTo(upgrade);

    EXPECT_EQ(strength.currentPrice, 360);
    EXPECT_FLOAT_EQ(upgrade.strengthIncreasePercentage, 0.12f);
    EXPECT_EQ(upgrade.speedIncreasePercentage, 0);
    EXPECT_EQ(upgrade.specialGainIncreasePercentage, 0);
}

TEST(UpgradesAsset, ThePriceOfAnUnreachableLevelStopsAtTheEndOfTheRange) {
    UpgradeConfig speed{UpgradeType::Speed, 0.05f, 1000};
    // 214748364 levels at 1000 coins come to about 2.1e11, far past an int, so the price has to
    // stop at the maximum instead of wrapping to a negative one.
    speed.SetLevel(std::numeric_limits<int>::max() / 10);
    EXPECT_EQ(speed.currentPrice, std::numeric_limits<int>::max());
}

class BadUpgrades : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadUpgrades, IsRefusedNamingFileFieldAndReason) {
    ExpectRefused([](const std::string& file) { ReadUpgradesAsset(file); }, GetParam());
}

// Field indexes count from 0, and a duplicate is blamed on the later entry, here upgrades[1]. An
// empty list has no entry to blame, so its case names the list itself.
INSTANTIATE_TEST_SUITE_P(
    UpgradesAsset, BadUpgrades,
    testing::Values(BadFileCase{"OneTypeTwiceWouldBuyOneLevelTwice", "upgrades/duplicate_type.json",
                                "upgrades[1].upgradeType", "\"Speed\" is listed more than once"},
                    BadFileCase{"AWholePercentageIsNotAFraction", "upgrades/whole_percentage.json",
                                "upgrades[0].percentageIncrementPerLevel", "must be at most 1"},
                    BadFileCase{"FreeLevels", "upgrades/free_levels.json",
                                "upgrades[0].priceIncrementPerLevel",
                                "must be from 1 to 100000 (got 0)"},
                    BadFileCase{"UnknownType", "upgrades/unknown_type.json",
                                "upgrades[0].upgradeType", "\"Jump\""},
                    BadFileCase{"AnUnknownFieldIsRefused", "upgrades/misspelt_price.json",
                                "upgrades[0].pricePerLevel", "unknown field"},
                    BadFileCase{"NothingOnSale", "upgrades/none_on_sale.json", "upgrades",
                                "must have at least 1"}),
    CaseName);

}  // namespace
