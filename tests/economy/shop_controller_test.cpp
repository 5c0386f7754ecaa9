// The shop: the stored states of its items, the price of a selection, purchases that are whole
// or nothing (even when the game is killed in the middle of one), equipping one item per type,
// the preview, and what it tells the characters.

#include "economy/shop_controller.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/coins_manager.hpp"
#include "economy/shop_item_view.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "progression/trophies_controller.hpp"
#include "tests/support/child_ready.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/temp_folder.hpp"

namespace kickrally {
namespace {

using platform::SceneObject;

// Builds one catalogue entry. The three flags are only the state an item starts with in an empty
// store; once the shop has run, the tests look at the unlocked, purchased and inUse fields
// instead.
ShopItemData Item(std::string id, ShopItemTypes type, int price, bool unlocked, bool owned,
                  bool worn = false) {
    ShopItemData item;
    item.id = std::move(id);
    item.type = type;
    item.price = price;
    item.startsUnlocked = unlocked;
    item.startsPurchased = owned;
    item.startsInUse = worn;
    return item;
}

// Two owned hairs (one worn), an owned shirt worn, two shirts and one pair of shorts for sale,
// a locked shirt, and shorts that the trophy 2 unlocks.
std::vector<ShopItemData> Catalogue() {
    ShopItemData trophyShorts = Item("shorts_trophy", ShopItemTypes::shorts, 320, false, false);
    // The same id 2 appears as the key in unlockHints, in the trophy that the tests trigger and in
    // the stored key "tournaments/2", so they have to change together.
    trophyShorts.unlockedByTrophy = 2;
    return {trophyShorts,
            Item("hair_short", ShopItemTypes::hair, 0, true, true, true),
            Item("hair_long", ShopItemTypes::hair, 0, true, true),
            Item("shirt_blue", ShopItemTypes::shirt, 0, true, true, true),
            Item("shirt_red", ShopItemTypes::shirt, 60, true, false),
            Item("shirt_gold", ShopItemTypes::shirt, 200, true, false),
            Item("shirt_secret", ShopItemTypes::shirt, 500, false, false),
            Item("shorts_white", ShopItemTypes::shorts, 0, true, true, true),
            Item("shorts_navy", ShopItemTypes::shorts, 40, true, false)};
}

// Starts an engine whose settings live in the given folder, with the coins manager and the tile
// template that a shop needs. Calling it again with the same folder is how the tests play a
// restart, and the kill test uses it both in the child and to read what the child left.
std::unique_ptr<platform::Engine> StartGame(const std::filesystem::path& folder) {
    auto game = test_support::StartEngine(folder);
    game->CreateObject("CoinsManager").AddComponent<CoinsManager>();
    game->templates().Register("Test/Tile", [](SceneObject& root) {
        // Each marker is a child of the tile's root, so every tile switches its own indicators.
        auto marker = [&](const char* name) { return &root.engine().CreateObject(name, &root); };
        root.AddComponentWith<ShopItemView>([&](ShopItemView& v) {
            v.usingIndicator = marker("Using");
            v.selectedIndicator = marker("Selected");
            v.lockedIndicator = marker("Locked");
            v.coinsHolder = marker("Price");
            // The price label sits on the holder object itself, so hiding the holder hides the
            // price with it.
            v.coinsPrice = &v.coinsHolder->AddComponent<platform::Text>();
        });
    });
    return game;
}

class Shop : public ::testing::Test {
  protected:
    // The first start of a test goes through Restart too, so a fresh and a later start build the
    // same screen.
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        Restart();
    }
    // The engine goes while the console is still silent; the console is then switched on again
    // because its setting is shared with the tests that follow.
    void TearDown() override {
        game.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    // Ends the running game and starts a new one on the same folder, so only what was stored
    // survives. The widget pointers are set again, since the old ones belonged to the engine that
    // is gone.
    void Restart() {
        shop = nullptr;
        // Assigning the new engine alone would create it before the old one is destroyed, and both
        // would have the same folder open for a moment.
        game.reset();
        game = StartGame(folder.Path());
        // Subscribed before the shop is created, because the shop already announces the items in
        // use while it starts and a test compares that first announcement.
        ShopController::onCustomizationChange +=
            Delegate<void(const std::vector<ShopItemData>&)>::FromFunction(
                [this](const std::vector<ShopItemData>& items) { told = items; });
        SceneObject& screen = game->CreateObject("Shop");
        SceneObject& buy = game->CreateObject("Buy", &screen);
        buyButton = &buy.AddComponent<platform::Button>();
        priceText = &game->CreateObject("Price", &screen).AddComponent<platform::Text>();
        buyLabel = &game->CreateObject("BuyLabel", &buy).AddComponent<platform::Text>();
        statusText = &game->CreateObject("Status", &screen).AddComponent<platform::Text>();
        shop = &screen.AddComponentWith<ShopController>([&](ShopController& s) {
            s.buyButton = buyButton;
            s.priceText = priceText;
            s.buyLabel = buyLabel;
            s.statusText = statusText;
            s.unlockHints = {{2, "Win the third cup"}};
            s.baseShopItensData = Catalogue();
            s.itemView = game->templates().Load("Test/Tile");
        });
        // One frame runs before a test looks at or taps anything.
        game->Frame();
    }

    // Sets the balance to an exact figure through the difference: with 30 coins held, asking for
    // 100 changes them by 70.
    void GiveCoins(int coins) { CoinsManager::ChangeCoins(coins - CoinsManager::currentCoins()); }
    // Searches the tiles the shop built, by item id. An unknown id gives null, which Data and Tap
    // don't check, so they take only ids from Catalogue.
    ShopItemView* Tile(const std::string& id) const {
        for (ShopItemView* tile : shop->itens) {
            if (tile->itemData->id == id) {
                return tile;
            }
        }
        return nullptr;
    }
    // The reference leads to the tile's live data, so a flag read after a tap or purchase is the
    // current one. It must not be kept across a Restart.
    const ShopItemData& Data(const std::string& id) const { return *Tile(id)->itemData; }
    void Tap(const std::string& id) { Tile(id)->OnClick(); }
    // Keeps the order of the items, so comparing two id lists checks their order as well as their
    // content.
    std::vector<std::string> Ids(const std::vector<ShopItemData>& items) const {
        std::vector<std::string> ids;
        for (const ShopItemData& item : items) {
            ids.push_back(item.id);
        }
        return ids;
    }
    // The default of -1 tells a key that was never written from a stored 0.
    int Stored(const std::string& key) { return game->settings().GetInt(key, -1); }

    // Lives as long as the fixture object, so the stored state outlasts each Restart within a
    // test.
    test_support::TempFolder folder{"kickrally-shop"};
    std::unique_ptr<platform::Engine> game;
    ShopController* shop = nullptr;
    platform::Button* buyButton = nullptr;
    platform::Text* priceText = nullptr;
    platform::Text* buyLabel = nullptr;
    platform::Text* statusText = nullptr;
    // Holds the latest announcement only, as each one replaces the list.
    std::vector<ShopItemData> told;
    // The ids of the items announced unlocked, for the tests that listen.
    std::vector<std::string> announced;
};

TEST_F(Shop, AFreshStoreGetsTheStartFlagsAndTheItemsInUseAreAnnounced) {
    EXPECT_EQ(Ids(shop->GetItemsUsed()),
              (std::vector<std::string>{"hair_short", "shirt_blue", "shorts_white"}));
    // The same list has to come from three places: the shop's own query, the event and the static
    // accessor.
    EXPECT_EQ(Ids(told), Ids(shop->GetItemsUsed()));
    EXPECT_EQ(Ids(ShopController::itensInUse()), Ids(shop->GetItemsUsed()));
    EXPECT_TRUE(Data("shirt_red").unlocked);
    EXPECT_FALSE(Data("shirt_secret").unlocked);
    EXPECT_TRUE(Tile("shirt_secret")->lockedIndicator->activeSelf());
    EXPECT_FALSE(Tile("shirt_secret")->coinsHolder->activeSelf()) << "a locked item has no price";
    EXPECT_TRUE(Tile("shirt_red")->coinsHolder->activeSelf());
    EXPECT_FALSE(buyButton->interactable);
    EXPECT_EQ(priceText->text, "0");
}

// An owned item needs no purchase step. Both keys are checked because wearing one hair must also
// store that the other was taken off, or a restart would find two in use.
TEST_F(Shop, TappingAnOwnedHairWearsItAtOnceAndStoresIt) {
    Tap("hair_long");
    EXPECT_TRUE(Data("hair_long").inUse);
    EXPECT_FALSE(Data("hair_short").inUse);
    EXPECT_EQ(Ids(told), (std::vector<std::string>{"hair_long", "shirt_blue", "shorts_white"}));
    EXPECT_EQ(Stored("hair_long/inUse"), 1);
    EXPECT_EQ(Stored("hair_short/inUse"), 0);
    EXPECT_TRUE(Tile("hair_long")->usingIndicator->activeSelf());
    EXPECT_FALSE(Tile("hair_short")->usingIndicator->activeSelf());
}

TEST_F(Shop, ASelectionPaysOnlyForItsUnownedItemsAndASecondShirtReplacesTheFirst) {
    // More than any selection below costs, so the balance can't be what disables the button.
    GiveCoins(1000);
    Tap("shirt_red");
    Tap("shorts_navy");
    Tap("hair_long");
    // The red shirt at 60 and the navy shorts at 40 make 100; the owned hair adds nothing.
    EXPECT_EQ(shop->SelectionPrice(), 100) << "three items of which one is owned";
    EXPECT_EQ(priceText->text, "100");
    EXPECT_TRUE(buyButton->interactable);
    Tap("shirt_gold");
    // The gold shirt takes the place of the red one, so the total is 200 + 40 = 240 and not 300.
    EXPECT_EQ(priceText->text, "240");
    EXPECT_FALSE(Data("shirt_red").selected);
    EXPECT_FALSE(Tile("shirt_red")->selectedIndicator->activeSelf());
    EXPECT_TRUE(Tile("shirt_gold")->selectedIndicator->activeSelf());
}

TEST_F(Shop, ThePreviewWearsTheSelectionCompletedByTheItemsInUse) {
    Tap("shirt_gold");
    // The selection comes first, followed by the worn items of the types it leaves open. The blue
    // shirt is absent because the gold one fills that type.
    EXPECT_EQ(Ids(shop->previewItems),
              (std::vector<std::string>{"shirt_gold", "hair_short", "shorts_white"}));
    EXPECT_FALSE(Data("shirt_gold").inUse) << "trying on is not wearing";
    // Dropping the selection leaves the preview with just the items in use.
    shop->ResetScreen();
    EXPECT_EQ(Ids(shop->previewItems), Ids(shop->GetItemsUsed()));
}

TEST_F(Shop, BuyingWithExactlyEnoughCoinsWearsEveryBoughtItemAlsoAfterARestart) {
    GiveCoins(100);
    Tap("shirt_red");
    Tap("shorts_navy");
    // Goes through the button, so its connection to the purchase is tested along with the
    // purchase.
    buyButton->Click();
    EXPECT_EQ(CoinsManager::currentCoins(), 0);
    // The announced list follows catalogue order, not the order of the taps.
    EXPECT_EQ(Ids(told), (std::vector<std::string>{"hair_short", "shirt_red", "shorts_navy"}));
    EXPECT_TRUE(shop->selectedItems.empty());
    EXPECT_EQ(priceText->text, "0");
    // From here on the values come from the store, which shows that coins, ownership and worn
    // items were all written.
    Restart();
    EXPECT_EQ(CoinsManager::currentCoins(), 0);
    EXPECT_TRUE(Data("shirt_red").purchased);
    EXPECT_TRUE(Data("shorts_navy").inUse);
    EXPECT_FALSE(Data("shirt_blue").inUse);
}

TEST_F(Shop, OneCoinShortDisablesTheButtonSaysWhatIsMissingAndTheOperationBuysNothing) {
    // The selection costs 60 + 40 = 100, so 99 is the closest balance that must be refused.
    GiveCoins(99);
    Tap("shirt_red");
    Tap("shorts_navy");
    EXPECT_FALSE(buyButton->interactable);
    EXPECT_EQ(priceText->text, "100") << "the total is what the selection costs";
    EXPECT_EQ(buyLabel->text, "1 coin missing");
    // Called directly because the button is disabled: the purchase has to check the balance
    // itself. A refusal still empties the selection.
    shop->BuyItens();
    EXPECT_EQ(CoinsManager::currentCoins(), 99);
    EXPECT_FALSE(Data("shirt_red").purchased);
    EXPECT_FALSE(Data("shorts_navy").inUse);
    EXPECT_TRUE(shop->selectedItems.empty());
    // A 0 and not -1, since the shop writes the start flags of unowned items as well.
    EXPECT_EQ(Stored("shirt_red/purchased"), 0);
}

// A locked item is not for sale: it may be tried on, but a purchase leaves it locked and
// unowned rather than handing it over for nothing.
TEST_F(Shop, ALockedItemInASelectionIsNeitherPaidForNorGiven) {
    // Exactly the price of the navy shorts. If the locked shirt's 500 counted, the purchase would
    // be refused.
    GiveCoins(40);
    Tap("shirt_secret");
    Tap("shorts_navy");
    EXPECT_EQ(priceText->text, "40");
    shop->BuyItens();
    EXPECT_EQ(CoinsManager::currentCoins(), 0);
    EXPECT_TRUE(Data("shorts_navy").inUse);
    EXPECT_FALSE(Data("shirt_secret").purchased);
    // The locked shirt was not handed over, so the shirt worn before stays on.
    EXPECT_TRUE(Data("shirt_blue").inUse);
}

// A locked item tried on says how it unlocks; one that a trophy unlocks is unlocked, kept and
// announced when that trophy is first won, and stays unlocked after a restart.
TEST_F(Shop, ALockedItemSaysHowItUnlocks) {
    Tap("shorts_trophy");
    EXPECT_EQ(statusText->text, "Win the third cup");
    Tap("shirt_secret");
    EXPECT_EQ(statusText->text, "Not for sale yet") << "nothing unlocks it";
    // The status line follows the latest tap, and an unlocked item has no hint to show.
    Tap("shirt_red");
    EXPECT_EQ(statusText->text, "");
}

TEST_F(Shop, TheFirstWinOfItsTrophyUnlocksAnItemForGood) {
    ShopController::onItemsUnlocked +=
        Delegate<void(const std::vector<ShopItemData>&)>::FromFunction(
            [this](const std::vector<ShopItemData>& items) { announced = Ids(items); });
    // A trophy with another id comes first, to show that the id decides and not just any win.
    Trophy other{1, "", "", 1};
    TrophiesController::onTrophyWon.Trigger(&other);
    EXPECT_FALSE(Data("shorts_trophy").unlocked);
    EXPECT_TRUE(announced.empty());

    Trophy cup{2, "", "", 1};
    TrophiesController::onTrophyWon.Trigger(&cup);
    EXPECT_TRUE(Data("shorts_trophy").unlocked);
    EXPECT_EQ(announced, std::vector<std::string>{"shorts_trophy"});
    EXPECT_FALSE(Tile("shorts_trophy")->lockedIndicator->activeSelf());
    EXPECT_EQ(Stored("shorts_trophy/unlocked"), 1);
    // Cleared so that a second announcement for the same trophy would show up.
    announced.clear();
    TrophiesController::onTrophyWon.Trigger(&cup);
    EXPECT_TRUE(announced.empty()) << "announced at the first win only";
}

TEST_F(Shop, ATrophyWonBeforeItsItemWasOnSaleHasUnlockedIt) {
    // Writes the stored win directly and raises no event, so the unlocking can only come from the
    // shop reading the store as it starts.
    game->settings().SetInt("tournaments/2", 1);
    Restart();
    EXPECT_TRUE(Data("shorts_trophy").unlocked);
    EXPECT_FALSE(Data("shirt_secret").unlocked) << "the catalogue's flag keeps its meaning";
}

// The game is killed at a random moment of a purchase of two items: the store then holds the
// coins and both items as before it, or the coins spent and both items owned.
TEST(ShopKilled, APurchaseKilledHalfwayIsKeptWholeOrNotAtAll) {
    test_support::TempFolder folder("kickrally-shop-kill");
    platform::Log::SetConsoleEnabled(false);
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Created before the fork so that parent and child share it.
        test_support::ChildReady ready;
        pid_t pid = fork();
        if (pid == 0) {
            auto game = StartGame(folder.Path());
            // Exactly the price of both items, 60 + 40, so a whole purchase leaves 0 and the two
            // allowed outcomes can't be confused.
            CoinsManager::ChangeCoins(100 - CoinsManager::currentCoins());
            SceneObject& screen = game->CreateObject("Shop");
            auto& shop = screen.AddComponentWith<ShopController>([&](ShopController& s) {
                s.baseShopItensData = Catalogue();
                s.itemView = game->templates().Load("Test/Tile");
            });
            for (ShopItemView* tile : shop.itens) {
                if (tile->itemData->id == "shirt_red" || tile->itemData->id == "shorts_navy") {
                    tile->OnClick();
                }
            }
            // Sent right before the purchase, so the parent's delay is counted from about its
            // start.
            ready.Send();
            shop.BuyItens();
            // Keeps the child here until it is killed; otherwise it would go on into the parent's
            // half of the loop.
            pause();
        }
        ASSERT_TRUE(ready.Wait());
        // The delay grows by 150 microseconds an attempt, from 0 to 2850, to hit different points
        // of the purchase.
        usleep(static_cast<useconds_t>(attempt * 150));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before the parent opens the same folder.
        waitpid(pid, &status, 0);

        // No shop is created here, so the values are read as the child left them, before a
        // starting shop could change them.
        auto game = StartGame(folder.Path());
        platform::SettingsStore& store = game->settings();
        int coins = store.GetInt("coins");
        int shirt = store.GetInt("shirt_red/purchased", 0);
        int shorts = store.GetInt("shorts_navy/purchased", 0);
        SCOPED_TRACE("killed during attempt " + std::to_string(attempt));
        EXPECT_EQ(shirt, shorts);
        EXPECT_EQ(coins, shirt == 1 ? 0 : 100);
        // The next attempt has to begin with neither item owned.
        store.DeleteAll();
    }
    platform::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace kickrally

namespace kickrally {
namespace {

// Stored looks that no purchase can leave behind are read as what they must have been.
struct StoredLooksCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Written over what the fixture's first start has already stored; keys not listed keep their
    // values.
    std::vector<std::pair<std::string, int>> stored;
    std::vector<std::string> worn;
    // The id of the item whose ownership is checked, which need not be one that is worn.
    const char* owned;
    bool ownedExpected;
};

class StoredLooks : public Shop, public testing::WithParamInterface<StoredLooksCase> {};

TEST_P(StoredLooks, FallBackToWhatAPurchaseCouldLeave) {
    for (const auto& [key, value] : GetParam().stored) {
        game->settings().SetInt(key, value);
    }
    // The shop has to read the changed store from the beginning, as the one from SetUp has already
    // taken its states.
    Restart();
    EXPECT_EQ(Ids(shop->GetItemsUsed()), GetParam().worn);
    EXPECT_EQ(Data(GetParam().owned).purchased, GetParam().ownedExpected);
}

// In the second case the first start has stored hair_short as worn, so adding hair_long leaves two
// in use; the earlier one in the catalogue stays on, and the other remains owned.
INSTANTIATE_TEST_SUITE_P(
    Shop, StoredLooks,
    testing::Values(StoredLooksCase{"ALockedItemMarkedOwnedAndWornIsNeither",
                                    {{"shirt_secret/purchased", 1}, {"shirt_secret/inUse", 1}},
                                    {"hair_short", "shirt_blue", "shorts_white"},
                                    "shirt_secret",
                                    false},
                    StoredLooksCase{"TwoHairsInUseKeepTheFirstOn",
                                    {{"hair_long/inUse", 1}},
                                    {"hair_short", "shirt_blue", "shorts_white"},
                                    "hair_long",
                                    true}),
    [](const testing::TestParamInfo<StoredLooksCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kickrally
