/*
 * Reads the designer data into one shared GameAssets, cross-checks the files against each other,
 * and answers lookups by name. LoadGameAssets reads the files in the order they depend on one
 * another, then runs the checks that need several of them at once. A failure leaves by exception,
 * so a caller never receives a half-filled instance. The lookups hand out pointers into the
 * character list, which must not be resized or replaced after loading.
 */
#include "scenes/game_assets.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "bonus/pong_controller.hpp"
#include "platform/animation/animator_controller_reader.hpp"
#include "platform/data_file.hpp"
#include "scenes/animation_requirements.hpp"

namespace kickrally {

std::filesystem::path DefaultAssetFolder() {
    // A variable that is set but empty counts as unset. The folder's existence isn't tested here;
    // a wrong path shows up when the files are read.
    if (const char* folder = std::getenv("KICKRALLY_ASSETS"); folder && *folder) {
        return folder;
    }
    return KICKRALLY_ASSET_DIR;
}

std::shared_ptr<const platform::AnimatorController> GameAssets::Animation(
    const std::string& name) const {
    // Uses find because operator[] can't be called on a const map, and on a mutable one would
    // insert a null controller for a misspelt name.
    auto it = animations.find(name);
    if (it == animations.end()) {
        throw std::out_of_range("no animation controller \"" + name + "\" in " +
                                (folder / "animations").string());
    }
    return it->second;
}

namespace {
bool SameName(const std::string& a, const std::string& b) {
    // Taking the characters as unsigned char matters: std::tolower is undefined for negative
    // values, which the bytes of accented letters can have as plain char. Strings of different
    // length are unequal.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

CharacterConfig* GameAssets::FindCharacter(const std::string& name) {
    for (CharacterConfig& c : characters.characters) {
        // The size test guards names[1], as a character may have fewer than two names. When
        // several characters match, the first in roster order wins.
        if (SameName(c.prefabName, name) || (c.names.size() > 1 && SameName(c.names[1], name))) {
            return &c;
        }
    }
    return nullptr;
}

CharacterConfig* GameAssets::FindOpponent(const std::string& name) {
    CharacterConfig* found = FindCharacter(name);
    // Compares addresses, not names, so the user's character is refused whichever of its names was
    // typed. A null from FindCharacter passes through as null.
    return found == &player() ? nullptr : found;
}

std::string GameAssets::UnknownOpponent(const std::string& name) {
    std::string text = "no opponent named \"" + name + "\"; the opponents are";
    // Starting after the player's index leaves the user's character out. The first entry is
    // preceded by a space and later ones by a comma, giving "the opponents are Ana (ana), Bo
    // (bo)".
    for (std::size_t i = CharactersConfig::kPlayerIndex + 1; i < characters.characters.size();
         ++i) {
        CharacterConfig& c = characters.characters[i];
        text += (i == CharactersConfig::kPlayerIndex + 1 ? " " : ", ") + c.name() + " (" +
                c.prefabName + ")";
    }
    return text;
}

namespace {

// Every tournament must award a trophy of the collection, or its champion would win nothing.
void CheckTrophiesAwarded(const std::filesystem::path& file, const TournamentsConfig& ladder,
                          const std::vector<Trophy>& trophies) {
    for (std::size_t i = 0; i < ladder.tournaments.size(); ++i) {
        int trophy = ladder.tournaments[i].trophy;
        // Ids are positions in the collection: with three trophies, 2 is accepted and 3 is
        // refused.
        if (trophy >= static_cast<int>(trophies.size())) {
            throw platform::DataError(
                file.string(), "tournaments[" + std::to_string(i) + "].trophy",
                "names no trophy of trophies.json, which has ids 0 to " +
                    std::to_string(trophies.size() - 1) + " (got " + std::to_string(trophy) + ")");
        }
    }
}

// An item that a trophy unlocks must name a trophy of the collection, or it stays locked for
// ever.
void CheckItemsUnlockable(const std::filesystem::path& file, const std::vector<ShopItemData>& items,
                          const std::vector<Trophy>& trophies) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        int trophy = items[i].unlockedByTrophy;
        // The cast keeps the comparison signed, so a negative unlockedByTrophy passes. Against the
        // unsigned size it would turn into a huge number and be refused.
        if (trophy >= static_cast<int>(trophies.size())) {
            throw platform::DataError(file.string(), "items[" + std::to_string(i) + "].unlockedBy",
                                      "names no trophy of trophies.json, which has ids 0 to " +
                                          std::to_string(trophies.size() - 1) + " (got " +
                                          std::to_string(trophy) + ")");
        }
    }
}

}  // namespace

// The order matters: the bonus stage needs the court from the game data, and the tournaments point
// at opponents inside `characters`, which therefore has to be in its final place first. For the
// same reason a copy of GameAssets would have tournaments still pointing into the original.
std::shared_ptr<GameAssets> LoadGameAssets(const std::filesystem::path& folder) {
    auto assets = std::make_shared<GameAssets>();
    assets->folder = folder;
    assets->gameData = ReadGameDataAsset(folder / "game_data.json");
    assets->bonus =
        ReadBonusAsset(folder / "bonus.json", PongController::GetCourt(assets->gameData));
    // The characters' reader hands back the strike tables it checked.
    assets->characters = ReadCharactersAsset(folder / "characters.json", &assets->strikeTables);
    assets->upgrades = ReadUpgradesAsset(folder / "upgrades.json");
    assets->tournaments = ReadTournamentsAsset(folder / "tournaments.json", assets->characters);
    assets->shopItems = ReadShopItemsAsset(folder / "shop_items.json");
    assets->trophies = ReadTrophiesAsset(folder / "trophies.json", folder / "pictures");
    CheckTrophiesAwarded(folder / "tournaments.json", assets->tournaments, assets->trophies);
    CheckItemsUnlockable(folder / "shop_items.json", assets->shopItems, assets->trophies);
    std::vector<std::filesystem::path> controllers;
    // Looks at this folder only, not at subfolders, and throws if it is missing. The extension
    // must match in case.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "animations")) {
        if (entry.path().extension() == ".json") {
            controllers.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order. Sorting makes the same faulty file the first
    // one reported on every run.
    std::sort(controllers.begin(), controllers.end());
    for (const auto& file : controllers) {
        nlohmann::json json = platform::ReadJsonFile(file);
        // The key is the file name without its last extension: "runner.json" is found as "runner".
        assets->animations[file.stem().string()] =
            platform::AnimatorControllerReader(file, json).Read();
    }
    // Comes last because it is handed the whole of the assets, animations included.
    AnimationRequirements::Check(*assets);
    return assets;
}

}  // namespace kickrally
