#include "scenes/game_assets.hpp"

#include <cstdlib>

namespace kickrally {

std::filesystem::path DefaultAssetFolder() {
    if (const char* folder = std::getenv("KICKRALLY_ASSETS"); folder && *folder) {
        return folder;
    }
    return KICKRALLY_ASSET_DIR;
}

CharacterConfig* GameAssets::FindCharacter(const std::string& name) {
    for (CharacterConfig& c : characters.characters) {
        if (c.prefabName == name || (c.names.size() > 1 && c.names[1] == name)) {
            return &c;
        }
    }
    return nullptr;
}

std::shared_ptr<GameAssets> LoadGameAssets(const std::filesystem::path& folder) {
    auto assets = std::make_shared<GameAssets>();
    assets->folder = folder;
    assets->gameData = ReadGameDataAsset(folder / "game_data.json");
    assets->characters = ReadCharactersAsset(folder / "characters.json");
    for (const CharacterConfig& c : assets->characters.characters) {
        assets->strikeTables[c.prefabName] = ReadStrikeTable(StrikeTableFile(folder, c.prefabName));
    }
    return assets;
}

}  // namespace kickrally
