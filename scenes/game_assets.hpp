#pragma once
// The designer data the scenes are wired from, read and checked once at start-up. Scenes keep
// pointers into it (the character records are shared, as assets are), so it lives as long as
// the game: one shared instance.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bonus/bonus_config.hpp"
#include "characters/character_config.hpp"
#include "economy/shop_item_data.hpp"
#include "economy/upgrade_config.hpp"
#include "match/game_data.hpp"
#include "platform/animation/animator_controller.hpp"
#include "progression/tournaments_config.hpp"
#include "progression/trophy.hpp"

namespace kickrally {

struct GameAssets {
    std::filesystem::path folder;
    GameData gameData;
    // The user's character first, then the opponents in roster order.
    CharactersConfig characters;
    // The upgrades on sale, in the order of their cards.
    std::vector<UpgradeConfig> upgrades;
    // Strike tables by template name.
    std::map<std::string, std::vector<StrikesConfig>> strikeTables;
    // The tournament ladder; its opponents point into `characters`.
    TournamentsConfig tournaments;
    // The shop's catalogue, in display order.
    std::vector<ShopItemData> shopItems;
    // The trophies the tournaments award, by id (equal to position).
    std::vector<Trophy> trophies;
    // Animation controllers by file name (without ".json"), from data/animations.
    std::map<std::string, std::shared_ptr<const platform::AnimatorController>> animations;
    // The bonus stage's kicks, barrel coins and barrel field.
    BonusConfig bonus;

    // Throws std::out_of_range naming the controller when there is none of that name.
    std::shared_ptr<const platform::AnimatorController> Animation(const std::string& name) const;

    CharacterConfig& player() { return characters.GetCharacter(CharactersConfig::kPlayerIndex); }
    // Null when no character has that template name or display name (in any case).
    CharacterConfig* FindCharacter(const std::string& name);
    // As FindCharacter, and null for the user's own character.
    CharacterConfig* FindOpponent(const std::string& name);
    // The one line that refuses `name`, listing the opponents' names.
    std::string UnknownOpponent(const std::string& name);
};

// The folder the game's data files ship in: $KICKRALLY_ASSETS if set, else the build's own.
std::filesystem::path DefaultAssetFolder();
// Throws platform::DataError naming the file, the field and the reason.
std::shared_ptr<GameAssets> LoadGameAssets(const std::filesystem::path& folder);

}  // namespace kickrally
