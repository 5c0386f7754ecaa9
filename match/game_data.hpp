#pragma once

#include <filesystem>

#include "platform/data_file.hpp"

namespace kickrally {

// The tunable physics and input record of a match: the rally's gravities, the court's size and the
// swipe sensitivities, set by designers in data/game_data.json. The initial values are those of
// the shipped asset, so that a record made in code is playable.
struct GameData {
    // Gravity a rally reaches after the ball's hitsToSpecial hits (negative, units per s²).
    float maxBallGravity = -32;
    // Base gravity: the world gravity at start-up and the start of each rally (negative).
    float gravity = -20;
    float courtXSize = 7.5f;
    float courtZSize = 16;
    // Multipliers of the swipe's horizontal and vertical parts; the user can change both.
    float sensibilityX = 1;
    float sensibilityY = 1;

    bool operator==(const GameData&) const = default;
};

// What a stored swipe sensitivity must be; the asset's must also be at most 10.
platform::Limit SensitivityLimit();

// Reads and checks the game-data asset; a bad file is refused with a platform::DataError.
GameData ReadGameDataAsset(const std::filesystem::path& file);

}  // namespace kickrally
