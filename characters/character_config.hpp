#pragma once
// Designer data of the characters: who the user and the opponents are, how they move, and the
// strike table each character template carries. Loaded from data/characters.json and
// data/character_templates/<prefabName>.json, checked once at load time.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/shared_types.hpp"
#include "platform/math.hpp"

namespace kickrally {

class CharacterPrefab;

enum class BallEffect : std::int32_t { None = 0, Normal = 1, Opponent = 2, Special = 3 };

// One strike a character can play: the height and timing at which it meets the ball, where the
// ball sits relative to the character, and how much faster the next shot flies.
struct StrikesConfig {
    Attacks attack = Attacks::Header;
    Controlls control = Controlls::HighControl;
    // Ball height (world units) the strike chooser measures the time to.
    float minBallHeight = 0;
    // Multiplier of the next shot's gravity: larger is a faster, shorter flight.
    float ballVelocity = 0;
    // Lead time (s): the strike is committed this long before the ball reaches the strike height.
    float timeBallFallInAttack = 0;
    // Duration (s) of the control phase for characters that control the ball first.
    float timeToControlBall = 0.15f;
    // After a control, the strike starts once the ball has come down to this height.
    float ballHeightToStrike = 0;
    float minBallHeightToControl = 0;
    // Control offset; its y is the height at which the ball is met for a control.
    platform::Vec3 ballPositionInControl;
    // Strike point relative to the character; its y is the strike height.
    platform::Vec3 ballPositionInAttack;

    bool operator==(const StrikesConfig&) const = default;
};

// One character of the game, the user's or an opponent: its names, behaviour flags, walking,
// precision budget and prize. Of the user's record only speed and reactionTime are used.
class CharacterConfig {
  public:
    // Name of the character's template ("Characters/" + prefabName).
    std::string prefabName;
    // Cache of the display name, written by name().
    std::string _name;
    // Entry 0: short name for opponent icons; entry 1: display name.
    std::vector<std::string> names;
    std::string texture;
    // Flag shown beside the opponent's name.
    std::string flag;
    bool calculateStrikeBefore = false;
    bool moveToCenterOfCourt = false;
    bool enableTackle = false;
    bool controlBall = true;
    // Walking speed, world units per second.
    float speed = 6;
    // The walk to receive starts once the ball's time left in the air is below this (s).
    float reactionTime = 9;
    // The opponent's precision budget for one point.
    float precisionLife = 5;
    // Prize for beating this opponent.
    std::int32_t coins = 100;
    // Run time: the budget left in the current point, shared by every user of this record.
    float currentPrecisionLife = 0;

    // The display name names[1], also left in _name; std::out_of_range with fewer than two names.
    const std::string& name();
    // Stores in _name only: the next read takes names[1] again.
    void set_name(std::string value);
    // Loads the template "Characters/" + prefabName on every call; null when there is none.
    CharacterPrefab* GetPrefab() const;
};

// The catalogue of every character: the user's first, then the opponents in file order.
class CharactersConfig {
  public:
    static constexpr int kPlayerIndex = 0;

    std::vector<CharacterConfig> characters;

    // std::out_of_range for an index outside the catalogue.
    CharacterConfig& GetCharacter(int index);
    const CharacterConfig& GetCharacter(int index) const;
};

// Where the strike table of a template lives under the data folder.
std::filesystem::path StrikeTableFile(const std::filesystem::path& dataDir,
                                      std::string_view prefabName);

// Reads and checks one strike table; a bad file is refused with a platform::DataError.
std::vector<StrikesConfig> ReadStrikeTable(const std::filesystem::path& file);

// Reads and checks data/characters.json, and each character's strike table (found next to it
// under character_templates/) for what that character's role needs of it. A bad file is refused
// with a platform::DataError. Given `strikeTables`, it also keeps there each table it read, by
// template name, so that nobody reads them again.
CharactersConfig ReadCharactersAsset(
    const std::filesystem::path& file,
    std::map<std::string, std::vector<StrikesConfig>>* strikeTables = nullptr);

}  // namespace kickrally
