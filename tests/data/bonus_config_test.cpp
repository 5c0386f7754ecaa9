// The bonus stage's designer file: the shipped one plays, and a bad one is refused naming the
// file, the field and the reason.

#include "bonus/bonus_config.hpp"

#include <gtest/gtest.h>

#include "bad_file_case.hpp"
#include "bonus/pong_controller.hpp"

using namespace kickrally;

namespace {

// Taken from a default GameData rather than the shipped game_data.json, so a designer's edit to
// the court does not move these limits. The outside_court case below spells them out as text, so
// new defaults mean new text there.
const Rect2 kCourt = PongController::GetCourt(GameData{});

TEST(BonusAsset, ShippedFileGivesKicksAndAFieldOfBothKindsInsideTheAimingArea) {
    const BonusConfig config = ReadBonusAsset(KICKRALLY_DATA_DIR "/bonus.json", kCourt);
    EXPECT_GE(config.chances, 1);
    EXPECT_GT(config.CoinsOf(PongBarrelTypes::golden), config.CoinsOf(PongBarrelTypes::red));
    int golden = 0;
    for (const BonusConfig::Barrel& barrel : config.barrels) {
        EXPECT_TRUE(kCourt.Contains(barrel.position));
        golden += barrel.type == PongBarrelTypes::golden ? 1 : 0;
    }
    EXPECT_GE(golden, 1);
    // The barrels that are not golden are what is left over: with 5 barrels and 5 golden, 5 > 5
    // fails. The cast keeps the comparison between signed numbers.
    EXPECT_GT(static_cast<int>(config.barrels.size()), golden);
}

class BadBonusData : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadBonusData, IsRefusedNamingFileFieldAndReason) {
    // The lambda supplies the court that the reader needs and ExpectRefused does not pass. It
    // needs no capture because kCourt has static storage.
    ExpectRefused([](const std::string& file) { ReadBonusAsset(file, kCourt); }, GetParam());
}

// Paths must match exactly, while a reason may be just a telling part, such as "silver". Indices
// count from 0, and of two overlapping barrels the later one is the field at fault and the earlier
// one is named in the reason.
INSTANTIATE_TEST_SUITE_P(
    BonusAsset, BadBonusData,
    testing::Values(
        BadFileCase{"AStageWithoutKicks", "bonus/no_chances.json", "chances",
                    "must be from 1 to 100 (got 0)"},
        BadFileCase{"NegativeCoinsWouldTakeCoinsAway", "bonus/negative_coins.json", "coins.golden",
                    "must be from 0 to 100000 (got -5)"},
        BadFileCase{"AKindOfBarrelWithoutCoins", "bonus/coins_missing_golden.json", "coins.golden",
                    "missing required field"},
        BadFileCase{"MisspeltKindWouldBeIgnored", "bonus/misspelt_coins.json", "coins.gold",
                    "unknown field"},
        BadFileCase{"UnknownKindOfBarrel", "bonus/unknown_type.json", "barrels[1].type", "silver"},
        BadFileCase{"ABarrelNoKickCanReach", "bonus/outside_court.json", "barrels[1].position",
                    "must lie in the aiming area, x from -3.75 to 3.75 and z from 0.5 to 8.5"},
        BadFileCase{"BarrelsStandingInEachOther", "bonus/overlapping.json", "barrels[2].position",
                    "overlaps barrels[0]"},
        BadFileCase{"ABarrelInTheAir", "bonus/floating_barrel.json", "barrels[0].position",
                    "y must be 0"},
        BadFileCase{"AnEmptyField", "bonus/no_barrels.json", "barrels", "at least 1"}),
    CaseName);

}  // namespace
