// The shop's catalogue: the shipped one is worth browsing and dresses a fresh character, and a
// bad file is refused with one line naming the file, the field and the reason.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "economy/shop_item_data.hpp"
#include "tests/data/bad_file_case.hpp"

namespace {

using kickrally::ReadShopItemsAsset;
using kickrally::ShopItemData;
using kickrally::ShopItemTypes;

TEST(ShopItems, TheShippedCatalogueOffersEveryTypeWithOneItemOfEachWornAtTheStart) {
    std::vector<ShopItemData> items = ReadShopItemsAsset(KICKRALLY_ASSET_DIR "/shop_items.json");
    // Indexing a map adds a missing type with a count of 0, so a type the catalogue lacks still
    // reaches the checks below and fails them there.
    std::map<ShopItemTypes, int> count, inUse, forSale;
    for (const ShopItemData& item : items) {
        ++count[item.type];
        inUse[item.type] += item.startsInUse ? 1 : 0;
        // An item counts as for sale when it can be bought at once: unlocked and not yet owned.
        // One that starts purchased, such as the item worn at the start, adds 0.
        forSale[item.type] += item.startsUnlocked && !item.startsPurchased ? 1 : 0;
    }
    // The types are walked by their numeric values, 0 to 6, so this bound has to follow
    // ShopItemTypes if a type is added.
    for (int t = 0; t < 7; ++t) {
        auto type = static_cast<ShopItemTypes>(t);
        SCOPED_TRACE(std::string(kickrally::ShopItemTypeName(type)));
        EXPECT_EQ(inUse[type], 1);
        // Gender has exactly two entries, so the minimum of six items and three for sale cannot
        // apply to it.
        if (type == ShopItemTypes::gender) {
            EXPECT_EQ(count[type], 2);
        } else {
            EXPECT_GE(count[type], 6);
            EXPECT_GE(forSale[type], 3);
        }
    }
}

// Nothing unlocks an item at run time but a trophy, so an item that starts locked and names no
// trophy could never be had.
TEST(ShopItems, EveryShippedItemThatStartsLockedIsUnlockedByATrophy) {
    for (const ShopItemData& item : ReadShopItemsAsset(KICKRALLY_ASSET_DIR "/shop_items.json")) {
        if (!item.startsUnlocked) {
            EXPECT_GE(item.unlockedByTrophy, 0) << item.id;
        }
    }
}

class BadShopItems : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadShopItems, IsRefusedNamingFileFieldAndReason) {
    ExpectRefused([](const std::string& file) { ReadShopItemsAsset(file); }, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    ShopItems, BadShopItems,
    testing::Values(
        BadFileCase{"DuplicateId", "shop_items/duplicate_id.json", "items[1].id",
                    "listed more than once"},
        BadFileCase{"UnknownType", "shop_items/unknown_type.json", "items[1].type", "cape"},
        BadFileCase{"NegativePrice", "shop_items/negative_price.json", "items[1].price",
                    "from 0 to 1000000"},
        BadFileCase{"TwoShirtsInUse", "shop_items/two_in_use.json", "items[1].startsInUse",
                    "a second shirt"},
        BadFileCase{"NoHairInUse", "shop_items/type_without_item_in_use.json", "items",
                    "no hair item"},
        BadFileCase{"WornButNotOwned", "shop_items/in_use_not_owned.json", "items[1].startsInUse",
                    "must also start purchased"},
        BadFileCase{"UnlockedByNoTrophyKey", "shop_items/unlocked_by_not_a_trophy_key.json",
                    "items[1].unlockedBy", "\"tournaments/\" and the trophy's id"},
        BadFileCase{"UnlockedByOnAnUnlockedItem", "shop_items/unlocked_by_on_an_unlocked_item.json",
                    "items[1].unlockedBy", "needs no trophy"}),
    CaseName);

}  // namespace
