#include "economy/shop_item_data.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "platform/data_file.hpp"

namespace kickrally {

namespace {

using platform::DataReader;

// Far above what a whole ladder pays, so no designed price is near it.
constexpr int kMaxPrice = 1000000;

// The id in "tournaments/{id}", or -1 when the key is not of that form.
int TrophyOfKey(const std::string& key) {
    const std::string prefix = "tournaments/";
    if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size() ||
        key.size() > prefix.size() + 6) {
        return -1;
    }
    const std::string digits = key.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(digits);
}

ShopItemData ReadItem(const DataReader& entry) {
    ShopItemData item;
    item.id = entry.String("id", platform::kMaxNameLength);
    if (item.id.empty()) {
        entry.Fail("id", "must not be empty");
    }
    item.type = entry.Enum<ShopItemTypes>("type", kShopItemTypeNames);
    item.price = entry.Int("price", platform::Between(0, kMaxPrice));
    item.itemSprite = entry.Color("itemSprite");
    item.startsUnlocked = entry.BoolOr("startsUnlocked", false);
    item.startsPurchased = entry.BoolOr("startsPurchased", false);
    item.startsInUse = entry.BoolOr("startsInUse", false);
    if (item.startsInUse && !item.startsPurchased) {
        // Worn from the first run means owned from the first run.
        entry.Fail("startsInUse", "an item in use from the start must also start purchased");
    }
    const std::string unlockedBy = entry.StringOr("unlockedBy", "", platform::kMaxNameLength);
    if (!unlockedBy.empty()) {
        item.unlockedByTrophy = TrophyOfKey(unlockedBy);
        if (item.unlockedByTrophy < 0) {
            entry.Fail("unlockedBy",
                       "must name a trophy's key, \"tournaments/\" and the trophy's "
                       "id (got " +
                           platform::QuotedName(unlockedBy) + ")");
        }
        if (item.startsUnlocked) {
            entry.Fail("unlockedBy",
                       "an item unlocked from the start needs no trophy to unlock it");
        }
    }
    entry.RejectUnknownFields();
    return item;
}

}  // namespace

std::vector<ShopItemData> ReadShopItemsAsset(const std::filesystem::path& file) {
    const nlohmann::json document = platform::ReadJsonFile(file);
    const DataReader root(file, document);
    std::vector<ShopItemData> items;
    std::set<std::string> ids;
    std::map<ShopItemTypes, int> inUse;
    for (const DataReader& entry : root.Objects("items", 1)) {
        ShopItemData item = ReadItem(entry);
        if (!ids.insert(item.id).second) {
            // The id is the prefix of the item's stored keys: two items would share them.
            entry.Fail("id", platform::QuotedName(item.id) + " is listed more than once");
        }
        // The count goes up only for items that start in use, so a type has a key in the map
        // exactly when one of its items does.
        if (item.startsInUse && ++inUse[item.type] > 1) {
            entry.Fail("startsInUse", "a second " + std::string(ShopItemTypeName(item.type)) +
                                          " item in use from the start");
        }
        items.push_back(item);
    }
    root.RejectUnknownFields();
    // This waits for the whole list, since the item in use may come after others of its type: a
    // shirt not in use followed by one in use is valid.
    for (const ShopItemData& item : items) {
        if (!inUse.contains(item.type)) {
            // The character dresses from one item in use of every type it wears.
            throw platform::DataError(file.string(), "items",
                                      "no " + std::string(ShopItemTypeName(item.type)) +
                                          " item is in use from the start");
        }
    }
    return items;
}

}  // namespace kickrally
