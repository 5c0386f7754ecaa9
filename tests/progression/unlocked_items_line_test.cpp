// The champion screen's news from the shop: the items a trophy unlocks are named, and the first
// one's swatch appears when the star flown from the trophy lands on it.

#include <gtest/gtest.h>

#include <string>

#include "economy/shop_controller.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "progression/unlocked_items_line.hpp"
#include "tests/support/engine_test.hpp"

using namespace kickrally;

namespace {

// The fixture puts an UnlockedItemsLine on a small champion screen, with a trophy as the start of
// the flight and a swatch as its target. Raising ShopController::onItemsUnlocked shows the holder
// and its text at once, while the swatch waits for the flying star. The component sits on the very
// object it hides, so it has to hear the event while inactive.
class UnlockedItems : public test_support::EngineTest {
  protected:
    UnlockedItems() {
        // The template must be registered before the Load call below asks for it by name.
        engine().templates().Register(
            "Star", [](platform::SceneObject& root) { root.AddComponent<platform::Image>(); });
        platform::SceneObject& screen = Create("ChampionScreen");
        auto& canvas = screen.AddComponent<platform::Canvas>();
        platform::SceneObject& trophy = Create("Trophy", &screen);
        holder = &Create("UnlockedItems", &screen);
        line = &Create("Line", holder).AddComponent<platform::Text>();
        swatch = &Create("Swatch", holder).AddComponent<platform::Image>();
        holder->AddComponentWith<UnlockedItemsLine>([&](UnlockedItemsLine& l) {
            l.holder = holder;
            l.line = line;
            l.swatch = swatch;
            l.flightStart = &trophy;
            l.canvas = &canvas;
            l.flyingStar = engine().templates().Load("Star");
        });
    }

    platform::SceneObject* holder = nullptr;
    platform::Text* line = nullptr;
    platform::Image* swatch = nullptr;
};

TEST_F(UnlockedItems, StayHiddenUntilATrophyUnlocksSomethingThenNameItAndFlyItsStar) {
    EXPECT_FALSE(holder->activeSelf());
    ShopItemData gold;
    gold.id = "shirt_gold";
    // The green of 0.8 differs from plain white, so the last check proves that the colour came
    // from this first item.
    gold.itemSprite = {1, 0.8f, 0.15f, 1};
    ShopItemData head;
    head.id = "head_small";
    ShopController::onItemsUnlocked.Raise({gold, head});

    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(line->text, "New in the shop: Gold shirt, Small head");
    EXPECT_FALSE(swatch->gameObject().activeSelf()) << "not before the star lands";
    // One simulated second is enough for the star to finish its flight.
    engine().RunFor(1);
    EXPECT_TRUE(swatch->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(swatch->color.g, 0.8f);
}

TEST(UnlockedItemNames, PutTheKindOfItemLast) {
    EXPECT_EQ(UnlockedItemsLine::ItemName("skin_ebony"), "Ebony skin");
    // Only the part before the first underscore moves to the end: "hair" and "blue_spikes" become
    // "Blue spikes hair".
    EXPECT_EQ(UnlockedItemsLine::ItemName("hair_blue_spikes"), "Blue spikes hair");
    // An id without an underscore has no kind to move and is only capitalised.
    EXPECT_EQ(UnlockedItemsLine::ItemName("cap"), "Cap");
}

}  // namespace
