#pragma once
// The customization shop: keeps which cosmetic items the user owns and wears, lets the user
// try a selection on the preview character, pays for its unowned items in one purchase and
// equips owned items at a tap, one item of each type worn at a time.

#include <map>
#include <vector>

#include "economy/shop_item_data.hpp"
#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "platform/component.hpp"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

class CharacterCustomizer2;
class CustomButton;
class ShopItemView;

class ShopController : public platform::Component {
  public:
    // Set in the scene.
    platform::Button* buyButton = nullptr;
    CustomButton* buyButtonVisuals = nullptr;
    platform::Text* priceText = nullptr;
    std::map<ShopItemTypes, platform::SceneObject*> itensHolder;
    std::vector<ShopItemData> baseShopItensData;
    const platform::SceneObject* itemView = nullptr;
    CharacterCustomizer2* displayCharacter = nullptr;

    std::vector<ShopItemData> shopItensData;
    std::vector<ShopItemView*> itens;
    // Items of shopItensData, at most one per type.
    std::vector<ShopItemData*> selectedItems;
    ShopItemData* selectedItem = nullptr;
    ShopItemView* selectedItemView = nullptr;
    // What the preview character wears now: the selection completed by the items in use.
    std::vector<ShopItemData> previewItems;

    // The items in use, each time they may have changed.
    static inline Event<void(const std::vector<ShopItemData>&)> onCustomizationChange;
    // Answered by the live shop only; no answer (an empty list) means no shop.
    static inline Event<std::vector<ShopItemData>()> itensInUse;

    std::vector<ShopItemData> GetItemsUsed() const;
    void OnItemClick(ShopItemView* tile);
    void SelectItem(ShopItemData& item, ShopItemView* tile);
    void ShowItemsOnCharacter(const std::vector<ShopItemData>& items);
    void UseItem(const ShopItemData& item);
    void BuyItens();
    void DeselectItems();
    void ResetScreen();
    void LoadData();
    void KeepStoredLooksWhole();
    void SaveData();
    int SelectionPrice() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ResetBuyButton();
    void SetBuyButton(bool enabled, int price);
    void Announce();
    void RefreshSelectedMarkers();
    bool Purchase(int cost);
    ShopItemData* Find(const std::string& id);

    int buyListener_ = 0;
    bool activatedOnce_ = false;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        onCustomizationChange.Clear();
        itensInUse.Clear();
    }};
};

}  // namespace kickrally
