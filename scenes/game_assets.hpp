#pragma once
// The designer data the scenes are wired from, read and checked once at start-up.

#include <filesystem>

#include "match/game_data.hpp"

namespace kickrally {

struct GameAssets {
    std::filesystem::path folder;
    GameData gameData;
};

// The folder the game's data files ship in: $KICKRALLY_ASSETS if set, else the build's own.
std::filesystem::path DefaultAssetFolder();
// Throws platform::DataError naming the file, the field and the reason.
GameAssets LoadGameAssets(const std::filesystem::path& folder);

}  // namespace kickrally
