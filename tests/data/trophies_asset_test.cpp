// The trophies as designers write them: the shipped file with its pictures, and the files the
// game must refuse with the file, the field and the reason.

#include "progression/trophy.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "bad_file_case.hpp"
#include "scenes/game_assets.hpp"
#include "tests/support/temp_folder.hpp"

using namespace kickrally;

namespace {

TEST(TrophiesAsset, ShippedFileHasATrophyPerTournamentWithBothPictures) {
    const std::vector<Trophy> trophies =
        ReadTrophiesAsset(KICKRALLY_DATA_DIR "/trophies.json", KICKRALLY_DATA_DIR "/pictures");
    ASSERT_EQ(trophies.size(), 5u);
    for (std::size_t i = 0; i < trophies.size(); ++i) {
        // The id doubles as the index into the list, so a tournament's trophy number can be
        // checked against the collection's size.
        EXPECT_EQ(trophies[i].id, static_cast<int>(i));
        EXPECT_NE(trophies[i].unlockedSprite, trophies[i].lockedSprite);
        // The count starts at zero for the shipped trophies, and a data file that tries to set it
        // is refused in the cases below.
        EXPECT_EQ(trophies[i].quantityWon, 0);
    }
}

// Works on a private copy of the shipped assets and changes a single value, so the refusal can
// only come from the link between the two files.
TEST(TrophiesAsset, ATournamentAwardingNoTrophyOfTheCollectionStopsTheLoad) {
    test_support::TempFolder folder;
    const std::filesystem::path assets = folder.Path() / "assets";
    std::filesystem::copy(KICKRALLY_DATA_DIR, assets, std::filesystem::copy_options::recursive);
    std::ifstream in(assets / "tournaments.json");
    nlohmann::json ladder = nlohmann::json::parse(in);
    // The ladder is already parsed into memory, so the file can be closed before it is emptied and
    // rewritten below.
    in.close();
    // The five shipped trophies have ids 0 to 4, which makes 5 the first number past the end.
    ladder["tournaments"][1]["trophy"] = 5;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadGameAssets reads it.
    std::ofstream(assets / "tournaments.json") << ladder.dump(2);

    try {
        LoadGameAssets(assets);
        // Reached only if nothing was thrown; without it a load that succeeded would pass the
        // test.
        ADD_FAILURE() << "a tournament without a trophy loaded";
    } catch (const platform::DataError& error) {
        EXPECT_EQ(error.file(), (assets / "tournaments.json").string());
        EXPECT_EQ(error.path(), "tournaments[1].trophy");
        EXPECT_THAT(error.reason(), testing::HasSubstr("names no trophy of trophies.json"));
    }
}

class BadTrophies : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadTrophies, IsRefusedNamingFileFieldAndReason) {
    ExpectRefused(
        [](const std::string& file) { ReadTrophiesAsset(file, FixtureFile("trophies/pictures")); },
        GetParam());
}

// In the first case the second entry has id 2 where its position is 1. The pictures are looked up
// in the fixture folder passed by the test above, not among the shipped ones.
INSTANTIATE_TEST_SUITE_P(
    TrophiesAsset, BadTrophies,
    testing::Values(BadFileCase{"AnIdOutOfPlaceWouldPutTheWrongTrophyAtStake",
                                "trophies/id_out_of_place.json", "trophies[1].id",
                                "must equal the trophy's position in the list, 1 (got 2)"},
                    BadFileCase{"AMissingPicture", "trophies/missing_picture.json",
                                "trophies[0].unlockedSprite", "names no picture"},
                    BadFileCase{"APictureOutsideThePictureFolder", "trophies/picture_outside.json",
                                "trophies[0].lockedSprite",
                                "must name a picture inside the picture folder"},
                    BadFileCase{"ACountBelongsToTheUserNotTheData", "trophies/count_in_data.json",
                                "trophies[0].quantityWon", "unknown field"}),
    CaseName);

}  // namespace
