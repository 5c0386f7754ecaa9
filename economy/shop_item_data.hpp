#pragma once
// One cosmetic item of the shop's catalogue: what it is, what it costs, how its tile looks, and
// the states it starts with on a first run and has now.

#include <filesystem>
#include <string>
#include <vector>

#include "economy/shop_item_types.hpp"
#include "platform/math.hpp"

namespace kickrally {

struct ShopItemData {
    std::string id;
    ShopItemTypes type = ShopItemTypes::shirt;
    int price = 0;
    // The tile's picture: the item's colour swatch.
    platform::Rgba itemSprite = platform::Rgba::White();
    bool startsUnlocked = false;
    bool startsPurchased = false;
    bool startsInUse = false;
    // The trophy whose first win unlocks the item ("unlockedBy": "tournaments/3" in the
    // catalogue names trophy 3); -1 for an item that only its start flag unlocks.
    int unlockedByTrophy = -1;

    bool unlocked = false;
    bool purchased = false;
    bool inUse = false;
    bool selected = false;

    ShopItemData Copy() const { return *this; }
    std::string UnlockedKey() const { return id + "/unlocked"; }
    std::string PurchasedKey() const { return id + "/purchased"; }
    std::string InUseKey() const { return id + "/inUse"; }
};

// Reads data/shop_items.json; a DataError names the item and field of a duplicate id, an
// unknown type, a negative price, a type with no item or several items in use at the start, or
// an "unlockedBy" that names no trophy key or belongs to an item unlocked from the start.
std::vector<ShopItemData> ReadShopItemsAsset(const std::filesystem::path& file);

}  // namespace kickrally
