// The ranges of the designer data: a value the game could not play with (a ball that never comes
// down, a court the physics cannot hold, a picture name no file system takes) is refused when the
// data is loaded, naming the file, the field and the reason, whichever reader holds the field.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data_file.hpp"
#include "scenes/game_assets.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// The pointer and the path name one field in two notations: "/coins/golden" is where the value is
// written, "coins.golden" is what the error must say. Change them together.
struct LimitCase {
    std::string name;
    std::string file;     // in the data folder
    std::string pointer;  // the JSON pointer of the field changed
    // Held as JSON so that one table can carry both numbers and strings.
    nlohmann::json value;
    std::string path;    // the path the error must name
    std::string reason;  // part of the reason it must give
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LimitCase. Failures then show the case's name instead of a dump of the record.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// The shipped data, copied aside with one field changed.
class DataWithOneValue {
  public:
    // The order matters: the file has to be parsed in full before it is opened again with trunc,
    // which empties it. The output stream is a temporary, so the text is flushed and the file
    // closed by the end of that statement, before a loader opens it.
    explicit DataWithOneValue(const LimitCase& c) {
        // Recursive, because the strike tables sit in a subfolder and the loader needs the whole
        // set of files.
        fs::copy(KICKRALLY_DATA_DIR, folder(), fs::copy_options::recursive);
        std::ifstream in(folder() / c.file);
        nlohmann::json document = nlohmann::json::parse(in);
        // Indexing by pointer creates a key that does not exist instead of failing, so a misspelt
        // pointer would add a field and leave the intended one as shipped.
        document[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::ofstream(folder() / c.file, std::ios::trunc) << document.dump();
    }
    fs::path folder() const { return scratch_.Path() / "data"; }

  private:
    // Initialised before the constructor's body runs, which is why folder() can be used there.
    test_support::TempFolder scratch_{"kickrally-limits"};
};

// Well past the limit of 64. It must stay above kCases, which copies it: objects in one file are
// initialised from top to bottom.
const std::string kLongName(300, 'a');

// New cases belong at the end, since the last test of the file picks its case by index. Some
// reasons quote shipped values: maxBallGravity may run from -200 to the shipped gravity, -12, so a
// new gravity in game_data.json means new text here. 2000000000 still fits a 32-bit int, whose
// largest value is 2147483647, so it is the range check that has to refuse it and not a failed
// conversion.
const LimitCase kCases[] = {
    {"BallVelocityThatNeverComesDown", "character_templates/Pip.json",
     "/strikesConfig/0/ballVelocity", 1e-45, "strikesConfig[0].ballVelocity",
     "must be from 0.1 to 10 (got 1e-45)"},
    {"CourtWiderThanThePhysicsHolds", "game_data.json", "/courtXSize", 1e30, "courtXSize",
     "must be from 3 to 20 (got 1e+30)"},
    {"CourtTooShortToPlay", "game_data.json", "/courtZSize", 0.5, "courtZSize",
     "must be from 6 to 40"},
    {"GravityTooWeakToLand", "game_data.json", "/gravity", -1e-30, "gravity",
     "must be from -100 to -1"},
    {"RallyGravityBeyondReason", "game_data.json", "/maxBallGravity", -1e6, "maxBallGravity",
     "must be at least -200 and at most gravity, -12"},
    {"SwipeSensitivityThatFlingsTheBall", "game_data.json", "/sensibilityY", 1e9, "sensibilityY",
     "must be greater than 0 and at most 10"},
    {"TrophyPictureNameNoFileSystemTakes", "trophies.json", "/trophies/0/unlockedSprite", kLongName,
     "trophies[0].unlockedSprite", "must be at most 64 characters long (got 300"},
    {"OpponentThatBarelyWalks", "characters.json", "/opponents/0/speed", 1e-20,
     "opponents[0].speed", "must be from 0.5 to 20"},
    {"ReactionTimeOfHours", "characters.json", "/opponents/0/reactionTime", 1e9,
     "opponents[0].reactionTime", "must be from 0 to 30"},
    {"EndlessPrecision", "characters.json", "/opponents/0/precisionLife", 1e30,
     "opponents[0].precisionLife", "must be from 0 to 100"},
    {"PrizeNearTheEndOfIntsRange", "characters.json", "/opponents/0/coins", 2000000000,
     "opponents[0].coins", "must be from 0 to 100000"},
    {"TemplateNameThatIsNoFileName", "characters.json", "/opponents/0/prefabName", kLongName,
     "opponents[0].prefabName", "must be at most 64 characters long"},
    {"DisplayNameOfAPage", "characters.json", "/opponents/0/names/1", kLongName,
     "opponents[0].names[1]", "must be at most 64 characters long"},
    {"StrikeHeightAboveTheSky", "character_templates/Pip.json", "/strikesConfig/0/minBallHeight",
     1e6, "strikesConfig[0].minBallHeight", "must be from 0 to 5"},
    {"StrikeLeadTimeOfMinutes", "character_templates/Pip.json",
     "/strikesConfig/0/timeBallFallInAttack", 600, "strikesConfig[0].timeBallFallInAttack",
     "must be from 0 to 5"},
    {"StrikePointFarFromTheCharacter", "character_templates/Pip.json",
     "/strikesConfig/0/ballPositionInAttack/1", 1e6, "strikesConfig[0].ballPositionInAttack[1]",
     "must be from -5 to 5"},
    {"ProgressionIconNameOfAPage", "tournaments.json", "/tournaments/0/matches/0/icon", kLongName,
     "tournaments[0].matches[0].icon", "must be at most 64 characters long"},
    {"UpgradePriceNearTheEndOfIntsRange", "upgrades.json", "/upgrades/0/priceIncrementPerLevel",
     2000000000, "upgrades[0].priceIncrementPerLevel", "must be from 1 to 100000"},
    {"UpgradeWithNoLevelOnSale", "upgrades.json", "/upgrades/1/maxLevel", 0, "upgrades[1].maxLevel",
     "must be from 1 to 1000 (got 0)"},
    {"ShopPriceNearTheEndOfIntsRange", "shop_items.json", "/items/2/price", 2000000000,
     "items[2].price", "must be from 0 to 1000000"},
    {"ShopIdOfAPage", "shop_items.json", "/items/2/id", kLongName, "items[2].id",
     "must be at most 64 characters long"},
    {"BonusStageOfEndlessKicks", "bonus.json", "/chances", 100000, "chances",
     "must be from 1 to 100"},
    {"BarrelWorthAFortune", "bonus.json", "/coins/golden", 2000000000, "coins.golden",
     "must be from 0 to 100000"},
};

class DataLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(DataLimits, AValueOutOfRangeIsRefusedNamingFileFieldAndReason) {
    const LimitCase& c = GetParam();
    DataWithOneValue data(c);
    try {
        // Loads the entire folder, not just the changed file, so the test also shows that
        // LoadGameAssets reaches the reader that holds the field. The other files are as shipped
        // and must load.
        kickrally::LoadGameAssets(data.folder());
        ADD_FAILURE() << c.file << " loaded with " << c.pointer << " = " << c.value.dump();
    } catch (const platform::DataError& error) {
        EXPECT_EQ(error.file(), (data.folder() / c.file).string());
        EXPECT_EQ(error.path(), c.path);
        EXPECT_THAT(error.reason(), testing::HasSubstr(c.reason));
        // Guards against a reason that quotes a bad value in full: the 300 letters of kLongName
        // alone would break this limit.
        EXPECT_LT(error.reason().size(), 200u) << "the message stays one short line";
    }
}

// GoogleTest builds the test's name from the case's name, which must therefore be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DesignerData, DataLimits, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The court that used to end a run mid-match with a physics message now stops the start with
// the data's exit status and one line naming the file.
TEST(DataLimitsInTheGame, AnOutOfRangeCourtStopsTheStartWithTheDataStatus) {
    // Index 1 is CourtWiderThanThePhysicsHolds, a courtXSize of 1e30. The text expected below
    // depends on it.
    DataWithOneValue data(kCases[1]);
    test_support::TempFolder store{"kickrally-limits-store"};
    // The two folders are separate settings: --data-dir gets an empty scratch folder, while
    // KICKRALLY_ASSETS points to the altered designer data. The quotes keep a path with spaces in
    // one piece.
    test_support::GameRun run =
        test_support::RunGame("--headless --autoplay --data-dir '" + store.Path().string() + "'",
                              "KICKRALLY_ASSETS='" + data.folder().string() + "'");
    EXPECT_EQ(run.status, 3) << run.out;
    // The same "file: field: reason" form that DataError::what() has, looked for anywhere in the
    // output because the game may print other lines.
    EXPECT_THAT(run.out, testing::HasSubstr((data.folder() / "game_data.json").string() +
                                            ": courtXSize: must be from 3 to 20"));
}

}  // namespace
