/*
 * Draws one shop tile from an item's state and passes presses on to a listener, together with the
 * tile itself.
 */
#include "economy/shop_item_view.hpp"

#include <string>

#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

namespace {
void Show(platform::SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
}  // namespace

void ShopItemView::Setup(ShopItemData* item) {
    if (!item) {
        HideSelected();
        return;
    }
    if (itemImage) {
        itemImage->color = item->itemSprite;
    }
    if (coinsPrice) {
        coinsPrice->text = std::to_string(item->price);
    }
    Show(usingIndicator, item->inUse);
    Show(selectedIndicator, item->selected);
    Show(lockedIndicator, !item->unlocked);
    // A locked item shows the lock and no price, an unlocked one its price, and a purchased one
    // neither.
    Show(coinsHolder, item->unlocked && !item->purchased);
    itemData = item;
}

void ShopItemView::Select() {
    // Only the marker changes; the item's own flag does not, so the next Setup redraws from that
    // flag.
    Show(selectedIndicator, true);
}

void ShopItemView::HideSelected() {
    Show(selectedIndicator, false);
}

void ShopItemView::OnClick() {
    if (onClickListener) {
        onClickListener(this);
    }
}

}  // namespace kickrally
