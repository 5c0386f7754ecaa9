/*
 * Loads the character catalogue and the strike tables it refers to, and checks them against what a
 * match will need. ReadCharactersAsset reads the player and then the opponents; each prefabName
 * leads to a JSON table in the character_templates folder beside the catalogue. Every table must
 * hold an ordinary strike, and further checks depend on the side and its flags. The strike pools
 * used here are the ones CharacterBehaviour draws from, so a gap in a table shows up at load and
 * not in the middle of a rally.
 */
#include "characters/character_config.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "characters/strike_pool.hpp"
#include "platform/data_file.hpp"

namespace kickrally {

namespace {

using platform::Between;
using platform::DataReader;
using platform::kMaxNameLength;

// Ranges a designer would tune in. Heights and hold positions are in metres around a character
// under two metres tall; times are seconds of a rally whose flights last one or two.
constexpr double kMaxHeight = 5;
// Applied in both directions, so an offset may run from -5 to 5.
constexpr double kMaxOffset = 5;
constexpr double kMaxStrikeTime = 5;
// A factor on the shot's gravity: near zero the ball would never come down.
constexpr double kMinBallVelocity = 0.1;
constexpr double kMaxBallVelocity = 10;
// Kept above zero so that a configured character can walk to the ball at all.
constexpr double kMinSpeed = 0.5;
constexpr double kMaxSpeed = 20;
constexpr double kMaxReactionTime = 30;
constexpr double kMaxPrecisionLife = 100;
constexpr int kMaxCoins = 100000;

// In value order, as DataReader::Enum expects.
constexpr std::array<std::string_view, 7> kAttackNames = {
    "Header", "Volley", "Serve", "KickSoccerBall", "Kneeing", "strongKick", "clutch"};
// The order carries the value here too: a name inserted in the middle shifts those after it, and
// with them the number that Control hands to the animator.
constexpr std::array<std::string_view, 3> kControllNames = {"HighControl", "LowControl",
                                                            "Control3"};

// Fields read without an "Or" must be present; the others fall back to the default passed in,
// often the one already in the struct.
StrikesConfig ReadStrike(const DataReader& entry) {
    StrikesConfig strike;
    strike.attack = entry.Enum<Attacks>("attack", kAttackNames);
    strike.control = entry.EnumOr("control", strike.control, kControllNames);
    strike.minBallHeight = entry.Float("minBallHeight", Between(0, kMaxHeight));
    // Zero would switch gravity off for the next shot, whose flight is solved for it.
    strike.ballVelocity = entry.Float("ballVelocity", Between(kMinBallVelocity, kMaxBallVelocity));
    strike.timeBallFallInAttack = entry.Float("timeBallFallInAttack", Between(0, kMaxStrikeTime));
    strike.timeToControlBall =
        entry.FloatOr("timeToControlBall", strike.timeToControlBall, Between(0, kMaxStrikeTime));
    // A missing height becomes 0 and passes here, since just some characters need it.
    // CheckStrikeHeightsAfterControl later turns it down for an opponent that controls the ball.
    strike.ballHeightToStrike = entry.FloatOr("ballHeightToStrike", 0, Between(0, kMaxHeight));
    // May be negative, unlike the other heights in this entry.
    strike.minBallHeightToControl =
        entry.FloatOr("minBallHeightToControl", 0, Between(-kMaxHeight, kMaxHeight));
    const platform::Limit offset = Between(-kMaxOffset, kMaxOffset);
    strike.ballPositionInControl = entry.Vector3Or("ballPositionInControl", {}, offset);
    strike.ballPositionInAttack = entry.Vector3("ballPositionInAttack", offset);
    // Comes after the last read: it takes no list of names, so the reads above are what make a
    // field known. A new field has to be read before this line.
    entry.RejectUnknownFields();
    return strike;
}

// The template name becomes a file name, so it may not lead out of the templates folder.
bool IsPlainName(const std::string& name) {
    // The empty test is needed because all_of is true for an empty range. Characters pass as
    // unsigned char since isalnum is undefined for negative values. "keeper_2" is accepted, while
    // "../keeper" fails at its first dot.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

CharacterConfig ReadCharacter(const DataReader& entry) {
    CharacterConfig config;
    config.prefabName = entry.String("prefabName", kMaxNameLength);
    if (!IsPlainName(config.prefabName)) {
        entry.Fail("prefabName", "must be made of letters, digits, '_' and '-' (got " +
                                     platform::QuotedName(config.prefabName) + ")");
    }
    // Asks for two names because CharacterConfig::name() returns the second.
    config.names = entry.Strings("names", 2, kMaxNameLength);
    config.texture = entry.StringOr("texture", "", kMaxNameLength);
    config.flag = entry.StringOr("flag", "", kMaxNameLength);
    config.calculateStrikeBefore = entry.BoolOr("calculateStrikeBefore", false);
    config.moveToCenterOfCourt = entry.BoolOr("moveToCenterOfCourt", false);
    config.enableTackle = entry.BoolOr("enableTackle", false);
    config.controlBall = entry.BoolOr("controlBall", true);
    // The struct's own initial values serve as defaults from here on, so changing one there
    // changes what an omitted field means.
    config.speed = entry.FloatOr("speed", config.speed, Between(kMinSpeed, kMaxSpeed));
    config.reactionTime =
        entry.FloatOr("reactionTime", config.reactionTime, Between(0, kMaxReactionTime));
    config.precisionLife =
        entry.FloatOr("precisionLife", config.precisionLife, Between(0, kMaxPrecisionLife));
    config.coins = entry.IntOr("coins", config.coins, Between(0, kMaxCoins));
    entry.RejectUnknownFields();
    return config;
}

std::vector<StrikesConfig> ReadTableOf(const DataReader& entry,
                                       const std::filesystem::path& tableFile) {
    // Tested before reading, so that the error points at the prefabName that led to the file and
    // tells where the table was expected.
    if (!std::filesystem::exists(tableFile)) {
        entry.Fail("prefabName", "has no strike table file (expected " + tableFile.string() + ")");
    }
    return ReadStrikeTable(tableFile);
}

// Applied to the user's table alone, since it is the one that must supply the special kick.
void CheckPlayerTable(const DataReader& entry, const std::vector<StrikesConfig>& table,
                      const std::filesystem::path& tableFile) {
    const StrikePool& special = StrikePool::specialKick;
    if (!special.AnyIn(table)) {
        entry.Fail("prefabName", "strike table " + tableFile.string() + " has no " +
                                     std::string(special.description()) +
                                     " entry, which the special kick plays");
    }
}

// After a control the strike waits for the juggled ball to come down to its strike height; the
// ball is held above the ground, so a height of 0 is never reached.
void CheckStrikeHeightsAfterControl(const std::vector<StrikesConfig>& table,
                                    const std::filesystem::path& tableFile) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Strikes outside the return pool may keep a height of 0. The negated comparison also
        // turns down NaN, which "<= 0" would let through.
        if (StrikePool::opponentReturn.Contains(table[i].attack) &&
            !(table[i].ballHeightToStrike > 0)) {
            // Names the table and the entry, as the value to change is there and not in the
            // catalogue: a third entry without a height is reported as
            // strikesConfig[2].ballHeightToStrike. The stream prints that height as 0, where
            // std::to_string would give 0.000000.
            throw platform::DataError(
                tableFile.string(), "strikesConfig[" + std::to_string(i) + "].ballHeightToStrike",
                "must be greater than 0 for an opponent that controls the ball (controlBall), or "
                "its control never ends (got " +
                    (std::ostringstream() << table[i].ballHeightToStrike).str() + ")");
        }
    }
}

void CheckOpponentTable(const DataReader& entry, const CharacterConfig& config,
                        const std::vector<StrikesConfig>& table,
                        const std::filesystem::path& tableFile) {
    const StrikePool& returns = StrikePool::opponentReturn;
    if (!returns.AnyIn(table)) {
        entry.Fail("prefabName", "strike table " + tableFile.string() + " has no entry that is " +
                                     std::string(returns.description()) +
                                     ", so the opponent has no strike to play");
    }
    const StrikePool& before = StrikePool::drawnBefore;
    // Matters just with the flag set, because CalculateStrike then draws from this pool instead of
    // the ordinary one.
    if (config.calculateStrikeBefore && !before.AnyIn(table)) {
        entry.Fail("calculateStrikeBefore", "strike table " + tableFile.string() + " has no " +
                                                std::string(before.description()) +
                                                " entry to draw from");
    }
    if (config.controlBall) {
        CheckStrikeHeightsAfterControl(table, tableFile);
    }
}

}  // namespace

const std::string& CharacterConfig::name() {
    if (names.size() < 2) {
        throw std::out_of_range("character \"" + prefabName + "\" has no display name (names[1])");
    }
    // Each call copies names[1] over _name and returns a reference to that member, so a caller
    // that needs the text beyond the next call should take a copy.
    _name = names[1];
    return _name;
}

void CharacterConfig::set_name(std::string value) {
    _name = std::move(value);
}

const CharacterConfig& CharactersConfig::GetCharacter(int index) const {
    // The sign is tested before the cast to an unsigned type. A catalogue of 3 accepts 0 to 2; an
    // empty one accepts no index.
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) {
        throw std::out_of_range("character index " + std::to_string(index) +
                                " is outside the catalogue of " +
                                std::to_string(characters.size()));
    }
    return characters[static_cast<std::size_t>(index)];
}

CharacterConfig& CharactersConfig::GetCharacter(int index) {
    // as_const selects the const overload, without which this would call itself. Casting the const
    // away is valid because *this is not const here.
    return const_cast<CharacterConfig&>(std::as_const(*this).GetCharacter(index));
}

// "keeper" gives character_templates/keeper.json under dataDir. The name is not checked here;
// ReadCharacter has already passed it through IsPlainName.
std::filesystem::path StrikeTableFile(const std::filesystem::path& dataDir,
                                      std::string_view prefabName) {
    return dataDir / "character_templates" / (std::string(prefabName) + ".json");
}

std::vector<StrikesConfig> ReadStrikeTable(const std::filesystem::path& file) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const DataReader root(file, document);
    std::vector<StrikesConfig> table;
    for (const DataReader& entry : root.Objects("strikesConfig")) {
        table.push_back(ReadStrike(entry));
    }
    root.RejectUnknownFields();
    // CalculateStrike picks from this pool when the strike is not drawn beforehand, and an empty
    // pool would leave it without a new choice.
    if (!StrikePool::ordinary.AnyIn(table)) {
        root.Fail("strikesConfig", "must hold at least one entry " +
                                       std::string(StrikePool::ordinary.description()));
    }
    return table;
}

CharactersConfig ReadCharactersAsset(
    const std::filesystem::path& file,
    std::map<std::string, std::vector<StrikesConfig>>* strikeTables) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const DataReader root(file, document);
    const std::filesystem::path dataDir = file.parent_path();
    CharactersConfig catalogue;

    const DataReader player = root.Object("player");
    // The player takes index 0 and the opponents follow in file order, so three opponents get
    // indices 1 to 3.
    catalogue.characters.push_back(ReadCharacter(player));
    // Used just until the loop below, whose push_back may move the elements and leave this
    // reference dangling.
    const CharacterConfig& user = catalogue.characters.back();
    auto keep = [&](const std::string& prefabName, std::vector<StrikesConfig> table) {
        // Without a map the tables are still read and checked, then dropped. Characters that share
        // a prefabName share one file, so the later write stores the same table again.
        if (strikeTables) {
            (*strikeTables)[prefabName] = std::move(table);
        }
    };
    const std::filesystem::path userTable = StrikeTableFile(dataDir, user.prefabName);
    std::vector<StrikesConfig> userStrikes = ReadTableOf(player, userTable);
    // Checked before keep, which moves the table away.
    CheckPlayerTable(player, userStrikes, userTable);
    keep(user.prefabName, std::move(userStrikes));

    for (const DataReader& opponent : root.Objects("opponents", 1)) {
        catalogue.characters.push_back(ReadCharacter(opponent));
        // Taken anew on each pass, since the next push_back may invalidate it.
        const CharacterConfig& config = catalogue.characters.back();
        const std::filesystem::path table = StrikeTableFile(dataDir, config.prefabName);
        std::vector<StrikesConfig> strikes = ReadTableOf(opponent, table);
        CheckOpponentTable(opponent, config, strikes, table);
        keep(config.prefabName, std::move(strikes));
    }
    root.RejectUnknownFields();
    return catalogue;
}

}  // namespace kickrally
