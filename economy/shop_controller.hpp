#pragma once
// The customization shop: keeps which cosmetic items the user owns and wears, lets the user
// try a selection on the preview character, pays for its unowned items in one purchase and
// equips owned items at a tap, one item of each type worn at a time. It says what a selection
// costs and, when short, how many coins are missing, and how a locked item unlocks; an item
// that a trophy unlocks is unlocked when that trophy is first won.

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
struct Trophy;
class CustomButton;
class ShopItemView;

class ShopController : public platform::Component {
  public:
    // Set in the scene.
    platform::Button* buyButton = nullptr;
    CustomButton* buyButtonVisuals = nullptr;
    platform::Text* priceText = nullptr;
    platform::Text* buyLabel = nullptr;    // optional: "Buy", or "40 coins missing"
    platform::Text* statusText = nullptr;  // optional: how the locked item tried on unlocks
    // How each trophy's items unlock, in the player's words, by trophy id.
    std::map<int, std::string> unlockHints;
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
    // Items a trophy won has just unlocked.
    static inline Event<void(const std::vector<ShopItemData>&)> onItemsUnlocked;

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
    void SetBuyButton(bool enabled);
    void ShowSelectionStatus(const ShopItemData* tried, int price);
    void OnTrophyWon(Trophy* trophy);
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
        onItemsUnlocked.Clear();
    }};
};

}  // namespace kickrally
