#pragma once
// The kinds of cosmetic item the shop sells for the user's character.

#include <array>
#include <string_view>

namespace kickrally {

enum class ShopItemTypes : int {
    skinColor = 0,
    hair = 1,
    shirt = 2,
    shorts = 3,
    anklets = 4,
    head = 5,
    gender = 6
};

// In value order, as designers write them in data/shop_items.json.
inline constexpr std::array<std::string_view, 7> kShopItemTypeNames = {
    "skinColor", "hair", "shirt", "shorts", "anklets", "head", "gender"};

inline std::string_view ShopItemTypeName(ShopItemTypes type) {
    return kShopItemTypeNames[static_cast<std::size_t>(type)];
}

}  // namespace kickrally
