#include "scenes/game_assets.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/animation/animator_controller_reader.hpp"
#include "platform/data_file.hpp"

namespace kickrally {

std::filesystem::path DefaultAssetFolder() {
    if (const char* folder = std::getenv("KICKRALLY_ASSETS"); folder && *folder) {
        return folder;
    }
    return KICKRALLY_ASSET_DIR;
}

std::shared_ptr<const platform::AnimatorController> GameAssets::Animation(
    const std::string& name) const {
    auto it = animations.find(name);
    if (it == animations.end()) {
        throw std::out_of_range("no animation controller \"" + name + "\" in " +
                                (folder / "animations").string());
    }
    return it->second;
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
    std::vector<std::filesystem::path> controllers;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "animations")) {
        if (entry.path().extension() == ".json") {
            controllers.push_back(entry.path());
        }
    }
    std::sort(controllers.begin(), controllers.end());
    for (const auto& file : controllers) {
        nlohmann::json json = platform::ReadJsonFile(file);
        assets->animations[file.stem().string()] =
            platform::AnimatorControllerReader(file, json).Read();
    }
    return assets;
}

}  // namespace kickrally
