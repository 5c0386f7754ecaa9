/*
 * Spends the scripted user's coins through the shop's own tile and buy button, and reads back from
 * the item data whether the purchase went through.
 */
#include "autoplay/autoplay_shopper.hpp"

#include "economy/coins_manager.hpp"
#include "economy/shop_controller.hpp"
#include "economy/shop_item_view.hpp"
#include "platform/engine.hpp"

namespace kickrally {

namespace {
ShopController* Shop(platform::Engine& engine) {
    // The flag includes hidden objects, so the shop is found while its screen is closed.
    return engine.FindObjectOfType<ShopController>(true);
}
}  // namespace

std::string AutoplayShopper::BuyCheapestItem(platform::Engine& engine) {
    ShopController* shop = Shop(engine);
    if (!shop) {
        return {};
    }
    ShopItemView* cheapest = nullptr;
    for (ShopItemView* tile : shop->itens) {
        const ShopItemData* item = tile ? tile->itemData : nullptr;
        // The strict comparison keeps the first of several equally cheap tiles.
        if (item && item->unlocked && !item->purchased &&
            (!cheapest || item->price < cheapest->itemData->price)) {
            cheapest = tile;
        }
    }
    // When the cheapest item is out of reach, so are the others, and nothing is tapped.
    if (!cheapest || !CoinsManager::CanBuy(cheapest->itemData->price)) {
        return {};
    }
    cheapest->OnClick();
    shop->BuyItens();
    return cheapest->itemData->purchased ? cheapest->itemData->id : std::string();
}

std::vector<std::string> AutoplayShopper::ItemsOwned(platform::Engine& engine) {
    std::vector<std::string> owned;
    if (ShopController* shop = Shop(engine)) {
        for (const ShopItemData& item : shop->shopItensData) {
            if (item.purchased) {
                owned.push_back(item.id);
            }
        }
    }
    return owned;
}

}  // namespace kickrally
