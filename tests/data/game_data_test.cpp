/*
 * Reads the match's settings from the shipped file, from one that omits the court sizes and from a
 * row of bad ones. Good files are judged by the GameData they produce, bad ones by the error that
 * ExpectRefused catches. The gravity fields are negative because they pull down, so "at most
 * gravity" means a pull at least as strong.
 */
#include "match/game_data.hpp"

#include <gtest/gtest.h>

#include "bad_file_case.hpp"

using namespace kickrally;

namespace {

TEST(GameDataAsset, ShippedFileLoadsAPlayableRecord) {
    const GameData data = ReadGameDataAsset(KICKRALLY_DATA_DIR "/game_data.json");
    EXPECT_LT(data.gravity, 0);
    // Equal values pass: the strongest pull may be the same as the normal one, but never weaker.
    EXPECT_LE(data.maxBallGravity, data.gravity);
    EXPECT_FLOAT_EQ(data.courtXSize, 7.5f);
    EXPECT_FLOAT_EQ(data.courtZSize, 16);
    // Allows 0.5 to 1.5, far narrower than the reader's own limit of 10, so the shipped feel stays
    // near neutral.
    EXPECT_NEAR(data.sensibilityX, 1, 0.5);
    EXPECT_NEAR(data.sensibilityY, 1, 0.5);
}

TEST(GameDataAsset, CourtSizesMayBeLeftOutAndKeepTheirDefaults) {
    // Starts from the record's defaults and sets only what the fixture writes, so the court sizes
    // are compared with whatever GameData itself declares.
    GameData expected;
    expected.gravity = -18;
    expected.maxBallGravity = -18;
    expected.sensibilityX = 1.3f;
    expected.sensibilityY = 0.8f;
    EXPECT_EQ(ReadGameDataAsset(FixtureFile("game_data/without_court_size.json")), expected);
}

class BadGameData : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadGameData, IsRefusedNamingFileFieldAndReason) {
    ExpectRefused([](const std::string& file) { ReadGameDataAsset(file); }, GetParam());
}

// A syntax error has no field, so its path is the line and column. 5e-324 is above 0 as a double
// but becomes 0 as a float, so it must be refused although the message shows a positive number. An
// overlong field name is cut in the path, which is compared exactly, dots included.
INSTANTIATE_TEST_SUITE_P(
    GameDataAsset, BadGameData,
    testing::Values(
        BadFileCase{"PositiveGravityPullsUp", "game_data/positive_gravity.json", "gravity",
                    "must be from -100 to -1 (got 5)"},
        BadFileCase{"MaxGravityWeakerThanGravity", "game_data/max_gravity_weaker.json",
                    "maxBallGravity", "at most gravity, -20 (got -10)"},
        BadFileCase{"ZeroCourtWidth", "game_data/zero_court_width.json", "courtXSize",
                    "must be from 3 to 20 (got 0)"},
        BadFileCase{"NegativeSensibility", "game_data/negative_sensibility.json", "sensibilityY",
                    "must be greater than 0 and at most 10 (got -1)"},
        BadFileCase{"GravityMissing", "game_data/missing_gravity.json", "gravity",
                    "missing required field"},
        BadFileCase{"GravityWrittenAsText", "game_data/gravity_as_text.json", "gravity",
                    "must be a number (got \"-20\")"},
        BadFileCase{"MisspeltCourtSizeWouldBeIgnored", "game_data/misspelt_court_size.json",
                    "courtXsize", "unknown field"},
        BadFileCase{"SyntaxError", "malformed.json", "line 3, column 22", "invalid JSON"},
        BadFileCase{"NumberBeyondDoubleRange", "game_data/number_beyond_double.json",
                    "sensibilityX", "is a number too large to read"},
        BadFileCase{"PositiveNumberThatIsZeroAsAFloat", "game_data/sensibility_rounds_to_zero.json",
                    "sensibilityX", "must be greater than 0 and at most 10 (got 5e-324)"},
        BadFileCase{"FieldWrittenTwice", "game_data/gravity_written_twice.json", "gravity",
                    "is written twice in the same record"},
        BadFileCase{"LongMisspeltNameIsShortened", "game_data/long_misspelt_name.json",
                    "courtXSizeeeeeeeeeeeeeeeeeeeeeeeeeeee...", "unknown field"},
        BadFileCase{"NestedTooDeep", "game_data/sensibility_nested_deep.json", "sensibilityX",
                    "is nested more than 32 levels deep"}),
    CaseName);

}  // namespace
