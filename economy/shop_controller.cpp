/*
 * Runs the cosmetics shop on one run-time copy of the catalogue, whose flags are read from the
 * settings store and written back after changes. Awake fills that copy before it builds the tiles,
 * because tiles and selection hold raw pointers into it and it must not be resized while they
 * live. A tap goes through OnItemClick to SelectItem, which prices the selection and dresses the
 * preview; an owned item is also worn at once, while an unowned one waits for BuyItens. Purchase
 * changes coins and ownership together, and a failed one is undone by reading the store again.
 */
#include "economy/shop_controller.hpp"

#include <algorithm>
#include <string>

#include "economy/character_customizer2.hpp"
#include "economy/coins_manager.hpp"
#include "economy/shop_item_view.hpp"
#include "economy/upgrade_view.hpp"
#include "frontend/custom_button.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "progression/trophies_controller.hpp"

namespace kickrally {

namespace {
// The fallback counts only while the key is absent: a start flag of true with no key gives true,
// but a stored 0 gives false whatever the flag says. A stored value other than 1 also reads as
// false.
bool Stored(const platform::SettingsStore& store, const std::string& key, bool fallback) {
    return store.GetInt(key, fallback ? 1 : 0) == 1;
}

bool TrophyWon(const platform::SettingsStore& store, int trophy) {
    return trophy >= 0 && store.GetInt("tournaments/" + std::to_string(trophy), 0) > 0;
}
}  // namespace

void ShopController::Awake() {
    ResetBuyButton();
    if (buyButton) {
        buyListener_ = buyButton->AddListener([this] { BuyItens(); });
    }
    LoadData();
    for (ShopItemData& item : shopItensData) {
        auto holder = itensHolder.find(item.type);
        platform::SceneObject* parent = holder == itensHolder.end() ? nullptr : holder->second;
        ShopItemView* tile = nullptr;
        if (itemView) {
            tile = engine().templates().Instantiate(*itemView, parent).GetComponent<ShopItemView>();
        }
        if (tile) {
            tile->Setup(&item);
            tile->onClickListener = Bind(this, &ShopController::OnItemClick);
        }
        // A null is pushed when no tile could be made, so itens keeps one entry per item in
        // catalogue order; this is why the loops over it test for null.
        itens.push_back(tile);
    }
    itensInUse += Bind(this, &ShopController::GetItemsUsed);
    // After the collection has counted the win, so that the store already holds it.
    TrophiesController::onTrophyWon.Insert(Bind(this, &ShopController::OnTrophyWon), this, -10);
}

// Items already unlocked are passed over, so winning the same trophy again saves and announces
// nothing. Listeners get copies taken after the flag was set, and hear of them only once the save
// has been tried and the tiles set up again.
void ShopController::OnTrophyWon(Trophy* trophy) {
    if (!trophy) {
        return;
    }
    std::vector<ShopItemData> unlocked;
    for (ShopItemData& item : shopItensData) {
        if (item.unlockedByTrophy == trophy->id && !item.unlocked) {
            item.unlocked = true;
            unlocked.push_back(item);
            platform::Log::Info("[ShopController] The trophy " + std::to_string(trophy->id) +
                                " unlocks " + item.id);
        }
    }
    if (unlocked.empty()) {
        return;
    }
    SaveData();
    for (ShopItemView* tile : itens) {
        if (tile && tile->itemData) {
            tile->Setup(tile->itemData);
        }
    }
    onItemsUnlocked.Raise(unlocked);
}

void ShopController::OnEnable() {
    if (activatedOnce_) {
        return;
    }
    activatedOnce_ = true;
    Announce();
    if (displayCharacter) {
        displayCharacter->dummyCharacter = true;
    }
    ShowItemsOnCharacter(GetItemsUsed());
}

void ShopController::OnDisable() {
    Announce();
}

void ShopController::OnDestroy() {
    itensInUse -= Bind(this, &ShopController::GetItemsUsed);
    TrophiesController::onTrophyWon.Remove(Bind(this, &ShopController::OnTrophyWon));
    if (buyButton && buyListener_) {
        buyButton->RemoveListener(buyListener_);
    }
}

std::vector<ShopItemData> ShopController::GetItemsUsed() const {
    std::vector<ShopItemData> used;
    std::copy_if(shopItensData.begin(), shopItensData.end(), std::back_inserter(used),
                 [](const ShopItemData& item) { return item.inUse; });
    return used;
}

void ShopController::Announce() {
    onCustomizationChange.Raise(GetItemsUsed());
}

ShopItemData* ShopController::Find(const std::string& id) {
    auto it = std::find_if(shopItensData.begin(), shopItensData.end(),
                           [&](const ShopItemData& item) { return item.id == id; });
    return it == shopItensData.end() ? nullptr : &*it;
}

void ShopController::OnItemClick(ShopItemView* tile) {
    if (!tile || !tile->itemData) {
        return;
    }
    ShopItemData* item = Find(tile->itemData->id);
    if (!item) {
        return;
    }
    SelectItem(*item, tile);
    if (item->purchased) {
        UseItem(*item);
        Announce();
    }
    tile->Setup(item);
    SaveData();
}

void ShopController::SelectItem(ShopItemData& item, ShopItemView* tile) {
    platform::Log::Info("[ShopController] Selecting " + item.id + " and " +
                        (tile ? tile->gameObject().name : std::string("no tile")));
    auto sameType = std::find_if(selectedItems.begin(), selectedItems.end(),
                                 [&](const ShopItemData* s) { return s->type == item.type; });
    // A type's slot is reused, so the list keeps at most one item per type: shirt A, hair B, then
    // shirt C leaves C and B. Tapping the selected item again does not deselect it.
    if (sameType == selectedItems.end()) {
        selectedItems.push_back(&item);
    } else if (*sameType != &item) {
        (*sameType)->selected = false;
        *sameType = &item;
    }
    item.selected = true;
    RefreshSelectedMarkers();
    selectedItem = &item;
    selectedItemView = tile;
    if (tile) {
        tile->Setup(&item);
    }
    std::vector<ShopItemData> selection;
    for (const ShopItemData* s : selectedItems) {
        selection.push_back(*s);
    }
    ShowItemsOnCharacter(selection);
    int price = SelectionPrice();
    // The test for a price above 0 is needed because a balance of 0 covers a cost of 0: without
    // it, a selection of only owned or locked items would enable the button.
    SetBuyButton(price > 0 && CoinsManager::CanBuy(price));
    ShowSelectionStatus(&item, price);
}

// The total is what the selection costs, bought or not; the button says how many coins are
// missing when the balance is short, and the line under it how the item tried on unlocks.
void ShopController::ShowSelectionStatus(const ShopItemData* tried, int price) {
    if (priceText) {
        priceText->text = std::to_string(price);
    }
    // At a price of 120, a balance of 80 gives 40 missing, while a balance of 200 gives -80 and
    // the label stays "Buy".
    const int missing = price - CoinsManager::currentCoins();
    if (buyLabel) {
        buyLabel->text = missing > 0 ? UpgradeView::CoinsMissing(missing) : "Buy";
    }
    if (!statusText) {
        return;
    }
    statusText->text.clear();
    if (tried && !tried->unlocked) {
        auto hint = unlockHints.find(tried->unlockedByTrophy);
        statusText->text = hint != unlockHints.end() ? hint->second : "Not for sale yet";
    }
}

void ShopController::RefreshSelectedMarkers() {
    for (ShopItemView* tile : itens) {
        if (!tile) {
            continue;
        }
        tile->HideSelected();
        bool chosen = std::any_of(selectedItems.begin(), selectedItems.end(),
                                  [&](const ShopItemData* s) { return s == tile->itemData; });
        if (chosen) {
            tile->Select();
        }
    }
}

// Owned and locked items add nothing: an unlocked shirt at 50, owned hair at 30 and a locked head
// at 200 cost 50. Purchase hands items over on the same unlocked test, so the two must change
// together. With one item per type, seven types and the catalogue reader's price limit of 1000000,
// the sum stays within 7000000.
int ShopController::SelectionPrice() const {
    int price = 0;
    for (const ShopItemData* item : selectedItems) {
        if (item->unlocked && !item->purchased) {
            price += item->price;
        }
    }
    return price;
}

// Selected items win over worn ones of the same type, and worn ones fill the remaining types:
// trying shirt C while shirt A and hair B are worn shows C and B. No inUse flag changes here.
void ShopController::ShowItemsOnCharacter(const std::vector<ShopItemData>& items) {
    previewItems = items;
    for (const ShopItemData& used : GetItemsUsed()) {
        bool covered = std::any_of(previewItems.begin(), previewItems.end(),
                                   [&](const ShopItemData& p) { return p.type == used.type; });
        if (!covered) {
            previewItems.push_back(used);
        }
    }
    if (displayCharacter) {
        displayCharacter->SetupForDummyCharacter(previewItems);
    }
}

// Sets the flag on every item of the type, so putting one on takes the others off in the same
// pass. The change is in memory only; saving and announcing it is left to the callers.
void ShopController::UseItem(const ShopItemData& item) {
    for (ShopItemData& other : shopItensData) {
        if (other.type == item.type) {
            other.inUse = other.id == item.id;
        }
    }
    for (ShopItemView* tile : itens) {
        if (tile && tile->itemData && tile->itemData->type == item.type) {
            tile->Setup(tile->itemData);
        }
    }
}

void ShopController::BuyItens() {
    if (selectedItems.empty()) {
        return;
    }
    int cost = SelectionPrice();
    // A purchase the store could not keep (it has said why) is undone here too: the items go
    // back to what is stored, and the preview takes off what was only tried on.
    if (CoinsManager::CanBuy(cost) && !Purchase(cost)) {
        // Purchase has returned, so its transaction is over and the store holds the old values
        // again. LoadData overwrites the flags in place, which keeps the pointers in selectedItems
        // usable for DeselectItems below.
        LoadData();
        for (ShopItemView* tile : itens) {
            if (tile && tile->itemData) {
                tile->Setup(tile->itemData);
            }
        }
        ShowItemsOnCharacter(GetItemsUsed());
    }
    DeselectItems();
    Announce();
    ResetBuyButton();
    SaveData();
}

// The coins and every item's keys change in one transaction: a game killed halfway through
// keeps the whole purchase or none of it, never the coins spent without the items.
bool ShopController::Purchase(int cost) {
    platform::SettingsStore& store = engine().settings();
    // Opened before Buy and SaveData, which open transactions of their own, so that their changes
    // are kept only if this one is. Otherwise the rollback step registered in ChangeCoins restores
    // the balance and tells the counters.
    platform::SettingsStore::Transaction purchase(store);
    if (!CoinsManager::Buy(cost)) {
        return false;
    }
    for (ShopItemData* item : selectedItems) {
        // A locked item is only tried on: it is not for sale, so it is never handed over.
        if (item->unlocked) {
            item->purchased = true;
            UseItem(*item);
        }
    }
    SaveData();
    // The items' flags in memory are already changed here and no rollback step covers them, so on
    // false the caller must reload them, as BuyItens does.
    return purchase.Commit();
}

void ShopController::DeselectItems() {
    if (selectedItem) {
        selectedItem->selected = false;
    }
    if (selectedItemView) {
        selectedItemView->HideSelected();
    }
    selectedItem = nullptr;
    selectedItemView = nullptr;
    for (ShopItemData* item : selectedItems) {
        item->selected = false;
    }
    for (ShopItemView* tile : itens) {
        if (tile) {
            tile->HideSelected();
        }
    }
    selectedItems.clear();
}

void ShopController::ResetScreen() {
    ResetBuyButton();
    Announce();
    // The preview drops what was only tried on.
    ShowItemsOnCharacter(GetItemsUsed());
    SaveData();
    DeselectItems();
}

void ShopController::ResetBuyButton() {
    if (buyButtonVisuals) {
        buyButtonVisuals->Disable();
    }
    SetBuyButton(false);
    ShowSelectionStatus(nullptr, 0);
}

void ShopController::SetBuyButton(bool enabled) {
    if (buyButtonVisuals) {
        buyButtonVisuals->SetEnableState(enabled);
    }
    if (buyButton) {
        buyButton->interactable = enabled;
    }
}

void ShopController::LoadData() {
    const platform::SettingsStore& store = engine().settings();
    // True on the first load, when the copy is still empty. A reload of the same catalogue skips
    // the refill, which would leave the pointers held by tiles and selectedItems dangling; only
    // the flags are read anew.
    if (shopItensData.size() != baseShopItensData.size()) {
        shopItensData.clear();
        for (const ShopItemData& base : baseShopItensData) {
            shopItensData.push_back(base.Copy());
        }
    }
    for (ShopItemData& item : shopItensData) {
        // A trophy won before its item was in the catalogue (or while the shop was not
        // running) has unlocked it all the same.
        item.unlocked = Stored(store, item.UnlockedKey(), item.startsUnlocked) ||
                        TrophyWon(store, item.unlockedByTrophy);
        item.purchased = Stored(store, item.PurchasedKey(), item.startsPurchased);
        item.inUse = Stored(store, item.InUseKey(), item.startsInUse);
    }
    KeepStoredLooksWhole();
}

// What a purchase can never leave behind is read as what it must have been: a locked item is
// not owned (nor worn), and of several items of one kind in use the first is kept on. The
// store is left as it is until the next save.
void ShopController::KeepStoredLooksWhole() {
    std::vector<ShopItemTypes> kindsInUse;
    for (ShopItemData& item : shopItensData) {
        if (!item.unlocked && (item.purchased || item.inUse)) {
            platform::Log::Warning("[ShopController] The stored \"" + item.PurchasedKey() +
                                   "\" marks the locked item '" + item.id +
                                   "' as owned; reading it as not owned");
            item.purchased = item.inUse = item.startsPurchased && item.startsUnlocked;
        }
        // Comes after the lock check, so a locked item just taken off cannot claim its kind's
        // place and push out an owned one.
        if (!item.inUse) {
            continue;
        }
        if (std::find(kindsInUse.begin(), kindsInUse.end(), item.type) != kindsInUse.end()) {
            platform::Log::Warning("[ShopController] The stored \"" + item.InUseKey() +
                                   "\" puts '" + item.id +
                                   "' on beside another item of its kind; leaving it off");
            item.inUse = false;
            continue;
        }
        kindsInUse.push_back(item.type);
    }
}

// Writes all three flags of each item, so once a save is kept the keys exist and the start flags
// no longer decide in LoadData. The selected flag is not stored.
void ShopController::SaveData() {
    platform::SettingsStore& store = engine().settings();
    platform::SettingsStore::Transaction save(store);
    for (const ShopItemData& item : shopItensData) {
        store.SetInt(item.UnlockedKey(), item.unlocked ? 1 : 0);
        store.SetInt(item.PurchasedKey(), item.purchased ? 1 : 0);
        store.SetInt(item.InUseKey(), item.inUse ? 1 : 0);
    }
    save.Commit();
    store.Save();
}

}  // namespace kickrally
