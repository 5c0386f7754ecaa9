#pragma once
// The champion screen's news from the shop: when the trophy just won unlocks items, a line
// names them and a star flies from the trophy to the first item's swatch beside the line.

#include <string>
#include <vector>

#include "economy/shop_item_data.hpp"
#include "platform/component.hpp"

namespace platform {
class Canvas;
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

class UnlockedItemsLine : public platform::Component {
  public:
    // Set in the scene.
    platform::SceneObject* holder = nullptr;  // hidden until an item is unlocked
    platform::Text* line = nullptr;           // "New in the shop: Gold shirt"
    platform::Image* swatch = nullptr;        // the first item's colour, once the star lands
    platform::SceneObject* flightStart = nullptr;
    platform::Canvas* canvas = nullptr;
    const platform::SceneObject* flyingStar = nullptr;
    float flightTime = 0.6f;

    // "Gold shirt" for "shirt_gold": the words of the id, the kind of item last.
    static std::string ItemName(const std::string& id);

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnItemsUnlocked(const std::vector<ShopItemData>& items);
};

}  // namespace kickrally
