#include "scenes/game_assets.hpp"

#include <cstdlib>

namespace kickrally {

std::filesystem::path DefaultAssetFolder() {
    if (const char* folder = std::getenv("KICKRALLY_ASSETS"); folder && *folder) {
        return folder;
    }
    return KICKRALLY_ASSET_DIR;
}

GameAssets LoadGameAssets(const std::filesystem::path& folder) {
    GameAssets assets;
    assets.folder = folder;
    assets.gameData = ReadGameDataAsset(folder / "game_data.json");
    return assets;
}

}  // namespace kickrally
