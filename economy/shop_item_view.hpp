#pragma once
// One tile of the shop: the item's picture, its price while it is for sale, a lock while it is
// not, and markers for the item worn and the items selected.

#include "economy/shop_item_data.hpp"
#include "foundation/delegate.hpp"
#include "platform/component.hpp"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

class ShopItemView : public platform::Component {
  public:
    platform::Image* itemImage = nullptr;
    platform::SceneObject* usingIndicator = nullptr;
    platform::SceneObject* selectedIndicator = nullptr;
    platform::SceneObject* lockedIndicator = nullptr;
    platform::Text* coinsPrice = nullptr;
    platform::SceneObject* coinsHolder = nullptr;
    // The shop's run-time copy of the item this tile shows.
    ShopItemData* itemData = nullptr;
    Delegate<void(ShopItemView*)> onClickListener;

    void Setup(ShopItemData* item);
    void Select();
    void HideSelected();
    void OnClick();
};

}  // namespace kickrally
