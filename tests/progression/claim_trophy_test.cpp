// The champion ceremony's claim panel: the claim pays the champion's prize once, the trophy
// flies into its slot, the count goes up in the row and the store, and the game moves on once.

#include <gtest/gtest.h>

#include "characters/character_config.hpp"
#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "progression/claim_trophy_controller.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"
#include "tests/support/engine_test.hpp"

using namespace kickrally;

namespace {

// Builds the claim panel by hand from bare scene objects, with two trophies and one slot for each,
// so the ceremony runs without the rest of the overlay. The constructor creates the coin balance
// and the trophy list, points the ladder's statics at the fixture's own champion and match, and
// then wires the panel. A test calls `Ceremony`, claims by the button, and lets engine time pass
// for the flight and the move onward, which `movedOn` counts.
class ClaimTrophy : public test_support::EngineTest {
  protected:
    ClaimTrophy() {
        Create("CoinsManager").AddComponent<CoinsManager>();
        Create("Trophies").AddComponentWith<TrophiesController>([](TrophiesController& c) {
            // Each entry is an id, the sprite of a won trophy and the sprite shown while it is
            // locked.
            c.trophies = {{0, "cups/a", "cups/a_locked"}, {1, "cups/b", "cups/b_locked"}};
        });
        champion.coins = 150;
        // These statics point into the fixture, so they hold only for the life of one test; the
        // next fixture sets them again.
        LevelManager::currentEnemy = &champion;
        LevelManager::currentMatch = &match;
        BuildPanel();
    }
    void BuildPanel() {
        for (int id = 0; id < 2; ++id) {
            // The flying trophy is looked up by name and id, so each id in the trophy list needs
            // its own template. An empty image is enough here.
            engine().templates().Register(
                "UI/FlyingTrophy/" + std::to_string(id),
                [](platform::SceneObject& root) { root.AddComponent<platform::Image>(); });
        }
        platform::SceneObject& screen = Create("ChampionScreen");
        auto& canvas = screen.AddComponent<platform::Canvas>();
        platform::SceneObject& row = Create("Row", &screen);
        std::vector<TrophyView*> views;
        for (int id = 0; id < 2; ++id) {
            platform::SceneObject& slot = Create("Slot", &row);
            // Places slot 0 at x = -200 and slot 1 at x = 200, both at y = -700, so the two
            // flights end at different points.
            slot.SetLocalPosition({-200.0f + 400.0f * static_cast<float>(id), -700, 0});
            auto& image = slot.AddComponent<platform::Image>();
            auto& count = Create("Quantity", &slot).AddComponent<platform::Text>();
            // Views are added in the order of their ids, and `Slot` relies on that because it uses
            // the id as an index.
            views.push_back(&slot.AddComponentWith<TrophyView>([&](TrophyView& v) {
                v.id = id;
                v.trophyImage = &image;
                v.quantity = &count;
            }));
        }
        auto& rowView = row.AddComponentWith<TrophiesVersusView>(
            [&](TrophiesVersusView& v) { v.trophiesView = views; });
        auto& trophy = Create("Trophy", &screen).AddComponent<platform::Image>();
        auto& button = Create("Claim", &screen).AddComponent<platform::Button>();
        auto& prize = Create("Prize", &screen).AddComponent<platform::Text>();
        platform::SceneObject& coins = Create("CoinsHolder", &screen);
        panel = &screen.AddComponentWith<ClaimTrophyController>([&](ClaimTrophyController& c) {
            c.canvas = &canvas;
            c.trophiesVersusView = &rowView;
            c.trophyImage = &trophy;
            c.claimTrophyButton = &button;
            c.prizeChampion = &prize;
            c.coinsHolder = &coins;
        });
    }

    // Sets the ceremony of trophy `id` going and plays the champion screen's arrival.
    void Ceremony(int id) {
        // The callback stands where the game would go on to its next match; counting its calls
        // reveals a second one. `Setup` comes before the arrival's end so that the panel already
        // knows its trophy and callback.
        panel->Setup(TrophiesController::getTrophy(id), [this] { ++movedOn; });
        panel->OnWinChampionAnimationEnd();
    }
    // The index is not checked: only 0 and 1 exist.
    TrophyView& Slot(int id) { return *panel->trophiesVersusView->trophiesView[id]; }

    CharacterConfig champion;
    MatchConfig match;
    ClaimTrophyController* panel = nullptr;
    int movedOn = 0;
};

TEST_F(ClaimTrophy, TheChampionScreenShowsTheTrophyAndThePrizeBeforeTheClaim) {
    Ceremony(1);

    EXPECT_EQ(panel->trophyImage->sprite, "cups/b");
    // Before the claim this text is the champion's prize; after it, the same text shows the
    // player's balance.
    EXPECT_EQ(panel->prizeChampion->text, "150");
    EXPECT_FALSE(panel->coinsHolder->activeSelf());
    EXPECT_TRUE(panel->claimTrophyButton->interactable);
    // The slot stays locked because this trophy has not been won yet.
    EXPECT_EQ(Slot(1).trophyImage->sprite, "cups/b_locked");
}

TEST_F(ClaimTrophy, AClaimPaysOnceCountsOnceAndMovesOnOnceAfterTheFlight) {
    Ceremony(1);
    panel->claimTrophyButton->Click();
    // Calls the handler directly, past the button that the first click has disabled, so the panel
    // itself has to refuse the second claim. Otherwise the balance would be 300.
    panel->OnClaimTrophyClick();

    EXPECT_EQ(CoinsManager::currentCoins(), 150);
    EXPECT_EQ(panel->prizeChampion->text, "150") << "the balance, prize included";
    EXPECT_TRUE(panel->coinsHolder->activeSelf());
    EXPECT_FALSE(panel->claimTrophyButton->interactable);
    EXPECT_EQ(TrophiesController::getTrophy(1)->quantityWon, 0) << "still in flight";
    // The flight lasts its second give or take a quarter, drawn at random.
    engine().RunFor(1.3);
    // The longest flight takes 1.25 seconds, so after 1.3 the trophy has landed whatever was
    // drawn.
    EXPECT_EQ(TrophiesController::getTrophy(1)->quantityWon, 1);
    EXPECT_EQ(Slot(1).trophyImage->sprite, "cups/b");
    // Landing and moving on are separate steps: the count is already up while the callback still
    // waits.
    EXPECT_EQ(movedOn, 0);
    engine().RunFor(2);

    EXPECT_EQ(movedOn, 1);
    // The number won is stored under the trophy's id, so it must be 1 here, as in memory.
    EXPECT_EQ(engine().settings().GetInt("tournaments/1"), 1);
    EXPECT_EQ(CoinsManager::currentCoins(), 150);
}

TEST_F(ClaimTrophy, ASecondCeremonyOfTheSameTrophyShowsX2InItsSlot) {
    for (int ceremony = 0; ceremony < 2; ++ceremony) {
        Ceremony(0);
        panel->claimTrophyButton->Click();
        // Each ceremony needs time to finish, flight and pause included, before the next `Setup`
        // replaces its trophy and callback.
        engine().RunFor(3.5);
    }

    EXPECT_EQ(movedOn, 2);
    EXPECT_TRUE(Slot(0).quantity->gameObject().activeSelf());
    EXPECT_EQ(Slot(0).quantity->text, "x2");
    // Two claims of 150 each: a repeated trophy still pays its full prize.
    EXPECT_EQ(CoinsManager::currentCoins(), 300);
}

}  // namespace
