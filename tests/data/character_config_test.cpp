/*
 * Checks character records and their strike tables, first as plain objects in memory, then as read
 * from fixtures, then as shipped. ReadCharactersAsset follows each prefabName to a strike table,
 * so a roster can be refused for a fault in a table, and the error then names the table's file
 * instead of the roster's. ReadStrikeTable is also tested alone, for the rules that a table must
 * keep whoever uses it. Both kinds of bad file go through ExpectRefused.
 */
#include "characters/character_config.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "bad_file_case.hpp"

using namespace kickrally;

namespace {

// Joined to the folder at compile time, so KICKRALLY_DATA_DIR must expand to a string literal.
const std::string kShippedCharacters = KICKRALLY_DATA_DIR "/characters.json";

// precisionLife starts at 5 but currentPrecisionLife at 0: the running value is not filled from
// the designed one until other code does so.
TEST(CharacterConfig, FreshRecordHasTheDesignedDefaults) {
    const CharacterConfig config;
    EXPECT_TRUE(config.controlBall);
    EXPECT_FALSE(config.calculateStrikeBefore);
    EXPECT_FALSE(config.moveToCenterOfCourt);
    EXPECT_FALSE(config.enableTackle);
    EXPECT_FLOAT_EQ(config.speed, 6);
    EXPECT_FLOAT_EQ(config.reactionTime, 9);
    EXPECT_FLOAT_EQ(config.precisionLife, 5);
    EXPECT_EQ(config.coins, 100);
    EXPECT_FLOAT_EQ(config.currentPrecisionLife, 0);
    EXPECT_TRUE(config.names.empty());
}

TEST(StrikesConfig, FreshRecordIsAHeaderWithOnlyTheControlTimeSet) {
    // This record also starts from the defaults, so a field not assigned below is compared with
    // itself. Give any new field of StrikesConfig its expected value here.
    StrikesConfig expected;
    expected.attack = Attacks::Header;
    expected.control = Controlls::HighControl;
    expected.minBallHeight = expected.ballVelocity = expected.timeBallFallInAttack = 0;
    expected.ballHeightToStrike = expected.minBallHeightToControl = 0;
    expected.ballPositionInControl = expected.ballPositionInAttack = platform::Vec3{};
    expected.timeToControlBall = 0.15f;
    EXPECT_EQ(StrikesConfig{}, expected);
}

// The display name is the second entry of names; the first is the short one. Reading it also
// writes _name, which is why the record here is not const.
TEST(CharacterConfig, NameReadsTheDisplayNameAndCachesIt) {
    CharacterConfig config;
    config.names = {"Pip", "Pip Marlow"};
    EXPECT_EQ(config.name(), "Pip Marlow");
    EXPECT_EQ(config._name, "Pip Marlow");
}

// set_name changes only the cached _name, and the next name() copies names[1] over it. A lasting
// new name has to go into names.
TEST(CharacterConfig, WrittenNameLastsOnlyUntilTheNextRead) {
    CharacterConfig config;
    config.names = {"Pip", "Pip Marlow"};
    config.set_name("Someone Else");
    EXPECT_EQ(config._name, "Someone Else");
    EXPECT_EQ(config.name(), "Pip Marlow");
}

// With one entry there is no names[1], and the read throws instead of falling back to the short
// name. Rosters from a file do not get that far, since the reader demands at least 2 entries.
TEST(CharacterConfig, NameWithoutADisplayNameIsOutOfRange) {
    CharacterConfig config;
    config.names = {"Pip"};
    EXPECT_THROW(config.name(), std::out_of_range);
}

// With two characters the valid indices are 0 and 1. Both 2, just past the end, and -1 must throw,
// so a negative index may not wrap round or be clamped.
TEST(CharactersConfig, GetCharacterOutsideTheCatalogueIsOutOfRange) {
    CharactersConfig catalogue;
    catalogue.characters.resize(2);
    catalogue.characters[1].prefabName = "Pip";
    EXPECT_EQ(catalogue.GetCharacter(1).prefabName, "Pip");
    EXPECT_THROW(catalogue.GetCharacter(2), std::out_of_range);
    EXPECT_THROW(catalogue.GetCharacter(-1), std::out_of_range);
}

// Entry i of the fixture is compared with enum value i, so the fixture must list its seven attacks
// in the order of the enum's numbers. Renumbering Attacks breaks this test.
TEST(StrikeTable, NamesInTheFileMapToTheAnimationValues) {
    const auto table =
        ReadStrikeTable(FixtureFile("characters/character_templates/AllAttacks.json"));
    // Fatal on a mismatch, because the loop and the lines after it index the table without a
    // bounds check.
    ASSERT_EQ(table.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(static_cast<int>(table[i].attack), i);
    }
    EXPECT_EQ(table[1].control, Controlls::LowControl);
    EXPECT_EQ(table[2].control, Controlls::Control3);
    EXPECT_EQ(table[3].control, Controlls::HighControl);
}

// Entry 0 shows what a field left out falls back to, 0.15 for the control time and a zero vector
// for the point. Entry 6 gives its own values, 0.2 among them, and so proves that a written value
// replaces the default.
TEST(StrikeTable, OptionalFieldsKeepTheRecordDefaults) {
    const auto table =
        ReadStrikeTable(FixtureFile("characters/character_templates/AllAttacks.json"));
    EXPECT_FLOAT_EQ(table[0].timeToControlBall, 0.15f);
    EXPECT_EQ(table[0].ballPositionInControl, platform::Vec3{});
    EXPECT_FLOAT_EQ(table[6].timeToControlBall, 0.2f);
    EXPECT_FLOAT_EQ(table[6].ballHeightToStrike, 0.45f);
    EXPECT_FLOAT_EQ(table[6].minBallHeightToControl, 0.4f);
    EXPECT_EQ(table[6].ballPositionInControl, platform::Vec3(0, 0.5f, -0.4f));
    EXPECT_EQ(table[6].ballPositionInAttack, platform::Vec3(0, 0.35f, 0.45f));
}

// The file keeps the user under "player", apart from "opponents", and the reader puts both into
// one list. The user must end up at kPlayerIndex and have a Volley in the strike table.
TEST(ShippedCharacters, UserComesFirstAndDoesNotControlTheBall) {
    CharactersConfig catalogue = ReadCharactersAsset(kShippedCharacters);
    CharacterConfig& user = catalogue.GetCharacter(CharactersConfig::kPlayerIndex);
    EXPECT_FALSE(user.controlBall);
    const auto table = ReadStrikeTable(StrikeTableFile(KICKRALLY_DATA_DIR, user.prefabName));
    EXPECT_TRUE(std::any_of(table.begin(), table.end(),
                            [](const StrikesConfig& s) { return s.attack == Attacks::Volley; }));
}

TEST(ShippedCharacters, TheStrikeTablesReadWithTheRosterAreEachCharactersOwn) {
    std::map<std::string, std::vector<StrikesConfig>> tables;
    // The optional second argument receives the tables read along the way, keyed by prefabName.
    CharactersConfig catalogue = ReadCharactersAsset(kShippedCharacters, &tables);
    for (const CharacterConfig& c : catalogue.characters) {
        // Must come before the lookup below and be fatal: operator[] on a map would quietly insert
        // an empty table for a name that is not there.
        ASSERT_TRUE(tables.count(c.prefabName)) << c.prefabName;
        EXPECT_EQ(tables[c.prefabName],
                  ReadStrikeTable(StrikeTableFile(KICKRALLY_DATA_DIR, c.prefabName)))
            << c.prefabName;
    }
}

TEST(ShippedCharacters, RosterCoversEveryOpponentBehaviour) {
    CharactersConfig catalogue = ReadCharactersAsset(kShippedCharacters);
    // Skips the user at index 0, whose controlBall is false and would otherwise satisfy one of the
    // checks below without any opponent doing so.
    const std::vector<CharacterConfig> opponents(catalogue.characters.begin() + 1,
                                                 catalogue.characters.end());
    ASSERT_GE(opponents.size(), 6u);
    // Takes a pointer to a bool member, so one lambda can ask whether some opponent has a given
    // flag at a given value.
    const auto any = [&](bool CharacterConfig::*flag, bool value) {
        return std::any_of(opponents.begin(), opponents.end(),
                           [&](const CharacterConfig& c) { return c.*flag == value; });
    };
    EXPECT_TRUE(any(&CharacterConfig::calculateStrikeBefore, true));
    EXPECT_TRUE(any(&CharacterConfig::enableTackle, true));
    EXPECT_TRUE(any(&CharacterConfig::controlBall, true));
    EXPECT_TRUE(any(&CharacterConfig::controlBall, false));
    std::set<std::string> displayNames;
    std::set<float> speeds;
    std::set<std::int32_t> prizes;
    // Walks the whole catalogue, user included, so a display name may not be shared with the user
    // either. The reference is not const because name() writes its cache.
    for (CharacterConfig& opponent : catalogue.characters) {
        displayNames.insert(opponent.name());
        speeds.insert(opponent.speed);
        prizes.insert(opponent.coins);
    }
    // A set drops duplicates, so the sizes agree only when the names all differ: 7 names for 8
    // characters would fail.
    EXPECT_EQ(displayNames.size(), catalogue.characters.size());
    EXPECT_GT(speeds.size(), 3u);
    EXPECT_GT(prizes.size(), 3u);
}

class BadCharacters : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadCharacters, AreRefusedNamingFileFieldAndReason) {
    // Wrapped in a lambda because ExpectRefused passes one argument, and a default for the second
    // would be lost through a plain function pointer.
    ExpectRefused([](const std::string& file) { ReadCharactersAsset(file); }, GetParam());
}

// Indices follow the file, so opponents[0] is the character at index 1 of the catalogue. The cases
// with a fifth value load a roster but expect the error to name a strike table. HeadersOnly is
// refused there only because its user has controlBall set: a strike height of 0 is the record's
// default, and the rule needs both files to be seen together.
INSTANTIATE_TEST_SUITE_P(
    CharactersAsset, BadCharacters,
    testing::Values(
        BadFileCase{"OnlyAShortName", "characters/names_too_short.json", "opponents[0].names",
                    "must have at least 2 entries (got 1)"},
        BadFileCase{"NamesMissing", "characters/missing_names.json", "player.names",
                    "missing required field"},
        BadFileCase{"SpeedZero", "characters/zero_speed.json", "opponents[0].speed",
                    "must be from 0.5 to 20 (got 0)"},
        BadFileCase{"ReactionTimeNegative", "characters/negative_reaction_time.json",
                    "opponents[0].reactionTime", "must be from 0 to 30 (got -0.5)"},
        BadFileCase{"PrecisionLifeNegative", "characters/negative_precision_life.json",
                    "opponents[0].precisionLife", "must be from 0 to 100 (got -1)"},
        BadFileCase{"PrizeNegative", "characters/negative_coins.json", "opponents[0].coins",
                    "must be from 0 to 100000 (got -10)"},
        BadFileCase{"FlagWrittenAsText", "characters/flag_as_text.json", "opponents[0].controlBall",
                    "must be true or false (got \"no\")"},
        BadFileCase{"MisspeltFlagWouldBeIgnored", "characters/misspelt_flag.json",
                    "opponents[0].controllBall", "unknown field"},
        BadFileCase{"NoOpponents", "characters/no_opponents.json", "opponents",
                    "must have at least 1 entry (got 0)"},
        BadFileCase{"TemplateWithoutStrikeTable", "characters/no_strike_table.json",
                    "opponents[0].prefabName", "has no strike table file"},
        BadFileCase{"TemplateNameLeavesTheFolder", "characters/prefab_outside_templates.json",
                    "opponents[0].prefabName", "must be made of letters, digits"},
        BadFileCase{"ControllingOpponentWithNothingToPlay",
                    "characters/control_ball_without_opponent_strike.json",
                    "opponents[0].prefabName",
                    "has no entry that is neither Volley nor strongKick"},
        BadFileCase{"StrikeBeforeWithEmptyPool", "characters/strike_before_without_pool.json",
                    "opponents[0].calculateStrikeBefore",
                    "has no KickSoccerBall, Kneeing or clutch entry"},
        BadFileCase{"ControllingOpponentStrikingAtGroundLevel",
                    "characters/control_ball_strike_height_zero.json",
                    "strikesConfig[0].ballHeightToStrike",
                    "must be greater than 0 for an opponent that controls the ball (controlBall), "
                    "or its control never ends (got 0)",
                    "characters/character_templates/HeadersOnly.json"},
        BadFileCase{"UserWithoutSpecialKick", "characters/player_without_volley.json",
                    "player.prefabName", "has no Volley entry"},
        BadFileCase{"BadTableNamesTheTableFile", "characters/opponent_table_with_bad_timing.json",
                    "strikesConfig[0].timeBallFallInAttack", "must be from 0 to 5 (got -0.25)",
                    "characters/character_templates/NegativeLeadTime.json"}),
    CaseName);

class BadStrikeTable : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadStrikeTable, IsRefusedNamingFileFieldAndReason) {
    ExpectRefused([](const std::string& file) { ReadStrikeTable(file); }, GetParam());
}

// Gives a path relative to the fixtures' data folder, as BadFileCase expects, since FixtureFile
// adds the folder in front. "OnlyVolley" becomes "characters/character_templates/OnlyVolley.json".
std::string Template(const std::string& name) {
    return "characters/character_templates/" + name + ".json";
}

// NegativeLeadTime is also reached through a roster in the suite above, so a change to that
// fixture touches both. A vector of the wrong length is reported on the whole field, but a bad
// number inside one on its component: 1e+308 fits a double and not a float, so the path ends in
// [1].
INSTANTIATE_TEST_SUITE_P(
    StrikeTable, BadStrikeTable,
    testing::Values(
        BadFileCase{"OnlyVolley", Template("OnlyVolley"), "strikesConfig",
                    "must hold at least one entry other than Volley"},
        BadFileCase{"Empty", Template("EmptyTable"), "strikesConfig",
                    "must hold at least one entry other than Volley"},
        BadFileCase{"TableMissing", Template("NoTable"), "strikesConfig", "missing required field"},
        BadFileCase{"NegativeLeadTime", Template("NegativeLeadTime"),
                    "strikesConfig[0].timeBallFallInAttack", "must be from 0 to 5 (got -0.25)"},
        BadFileCase{"NegativeControlTime", Template("NegativeControlTime"),
                    "strikesConfig[1].timeToControlBall", "must be from 0 to 5 (got -0.1)"},
        BadFileCase{"ZeroGravityModifier", Template("ZeroBallVelocity"),
                    "strikesConfig[0].ballVelocity", "must be from 0.1 to 10 (got 0)"},
        BadFileCase{"UnknownAttack", Template("UnknownAttack"), "strikesConfig[0].attack",
                    "unknown name \"Bicycle\" (valid names: Header, Volley, Serve, "
                    "KickSoccerBall, Kneeing, strongKick, clutch)"},
        BadFileCase{"StrikePointWithTwoNumbers", Template("ShortVector"),
                    "strikesConfig[0].ballPositionInAttack", "[x, y, z]"},
        BadFileCase{"StrikePointMissing", Template("MissingStrikePoint"),
                    "strikesConfig[0].ballPositionInAttack", "missing required field"},
        BadFileCase{"StrikePointBeyondFloatRange", Template("HugeStrikePoint"),
                    "strikesConfig[0].ballPositionInAttack[1]", "is too large (got 1e+308)"}),
    CaseName);

}  // namespace
