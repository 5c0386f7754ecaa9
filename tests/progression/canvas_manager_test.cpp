// The match overlay as the match scene wires it, with its own animation: the start screen, the
// win screen with the prize and the next-match button that pays it once, the loss screen with
// retry, a champion's win, and the curtain that covers the court between two points.

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/claim_trophy_controller.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/match_scene.hpp"
#include "tests/progression/ladder_fixture.hpp"

namespace kickrally::ladder_test {
namespace {

// Drives the overlay from outside, through the static game events and button clicks, and reads
// back what a player would see: which objects are active, the texts, and the height of each
// screen. The constructor builds the overlay and starts recording three outgoing events by name in
// `raised`. A test then raises a win or a loss, lets engine time pass so the animations move the
// screens, clicks, and compares `raised` and the coin balance with what one single click should
// cause.
class Overlay : public LadderTest {
  protected:
    Overlay() : assets(LoadGameAssets(DefaultAssetFolder())) {
        engine().CreateObject("CoinsManager").AddComponent<CoinsManager>();
        // Without its panel the versus screen starts each match as the start screen is left.
        engine().CreateObject("VersusScreen").AddComponent<VersusScreen>();
        // `CanvasManager::instance` is read right after this call, so building the overlay has to
        // set it without waiting for a frame.
        match_scene::BuildOverlay(engine(), *assets);
        overlay = CanvasManager::instance;
        Count(GlobalManager::startNextMatch, "startNextMatch");
        Count(GlobalManager::retry, "retry");
        Count(GlobalManager::onGameStart, "onGameStart");
        engine().Frame();
    }
    // Appends the event's name instead of adding to a number, so one list shows both the order of
    // events and how often each was raised. The lambda keeps the bare pointer, so pass string
    // literals only.
    void Count(Event<void()>& event, const char* name) {
        event += Delegate<void()>::FromFunction([this, name] { raised.push_back(name); });
    }
    // The match just won, as the ladder leaves it: the opponent still the scene's.
    void WinAgainst(CharacterConfig& opponent, MatchType type = MatchType::Normal) {
        // The opponent's index comes from pointer subtraction, so `opponent` must be an element of
        // `roster` and not a copy: `roster[2]` gives 2, and `Match` turns that back into
        // `&roster[2]`.
        won = Match(0, static_cast<int>(&opponent - roster.data()), type);
        // `previousMatch` keeps this address after the method returns, which is why `won` is a
        // member and not a local. Both statics are set before the raise so that its handlers find
        // them.
        LevelManager::previousMatch = &won;
        LevelManager::currentEnemy = &opponent;
        GlobalManager::onPlayerWin.Raise();
    }
    // A height of 0 means the screen is fully in view, and above 900 it is out of view. The result
    // of `Find` is dereferenced unchecked, so the name must exist in the scene.
    float ScreenY(const char* name) { return engine().Find(name)->localPosition().y; }

    std::shared_ptr<GameAssets> assets;
    CanvasManager* overlay = nullptr;
    MatchConfig won;
    std::vector<std::string> raised;
};

TEST_F(Overlay, TheStartScreenIsUpUntilPlayIsPressedThenTheMatchStarts) {
    EXPECT_TRUE(overlay->startScreen->activeSelf());
    // A frame has already run in the constructor, so this shows that the match does not start by
    // itself.
    EXPECT_TRUE(raised.empty());

    EXPECT_TRUE(overlay->startScreenButton->Click());

    EXPECT_FALSE(overlay->startScreen->activeSelf());
    EXPECT_EQ(raised, std::vector<std::string>{"onGameStart"});
    EXPECT_FALSE(GlobalManager::firstMatch);
}

TEST_F(Overlay, AWinShowsThePrizeAndNextMatchPaysItOnce) {
    CharacterConfig& opponent = roster[0];
    // The expected text and balance below both depend on this amount.
    opponent.coins = 100;
    WinAgainst(opponent);
    // No engine time has passed since the win was raised, so the screen is still on its way in and
    // the click must be refused.
    EXPECT_FALSE(overlay->prizeHolder->activeSelf());
    EXPECT_FALSE(overlay->nextMatchButton->Click()) << "not before the win screen is in";

    engine().RunFor(1);
    EXPECT_TRUE(overlay->prizeHolder->activeSelf());
    EXPECT_EQ(overlay->prize->text, "100");
    EXPECT_FLOAT_EQ(ScreenY("WinScreen"), 0);

    EXPECT_TRUE(overlay->nextMatchButton->Click());
    // A second accepted click would bring the balance to 200 and add another "startNextMatch" to
    // `raised`.
    EXPECT_FALSE(overlay->nextMatchButton->Click());
    EXPECT_EQ(CoinsManager::currentCoins(), 100);
    EXPECT_EQ(store().GetInt("coins"), 100);
    EXPECT_EQ(raised, std::vector<std::string>{"startNextMatch"});
}

TEST_F(Overlay, ALossOffersRetryAndChangesNoCoins) {
    GlobalManager::onPlayerLose.Raise();
    engine().RunFor(1);
    EXPECT_FLOAT_EQ(ScreenY("LoseScreen"), 0);

    EXPECT_TRUE(overlay->retryButton->Click());
    EXPECT_FALSE(overlay->retryButton->Click());
    // Comparing the whole list also proves that the refused second click raised nothing.
    EXPECT_EQ(raised, std::vector<std::string>{"retry"});
    EXPECT_EQ(CoinsManager::currentCoins(), 0);
    engine().RunFor(0.2);
    EXPECT_GT(ScreenY("LoseScreen"), 900) << "the loss screen leaves before the reload";
}

TEST_F(Overlay, AChampionsWinRunsTheCeremonyPaysAtTheClaimAndMovesOnOnce) {
    std::vector<std::string> log;
    // Subscribed before the win is raised, so that no line of the ceremony is missed. The listener
    // writes to a local vector and must be removed before the test returns.
    auto id = platform::Log::Subscribe([&](const std::string& line, const std::string&,
                                           platform::LogLevel) { log.push_back(line); });
    WinAgainst(roster[2], MatchType::Champion);
    platform::Button* claim = overlay->claimTrophyController->claimTrophyButton;
    engine().RunFor(1.2);
    EXPECT_FALSE(claim->interactable) << "not before the champion screen is in";
    // Together with the run above this makes 1.8 seconds since the win: at 1.2 the claim is still
    // locked, at 1.8 it must be open.
    engine().RunFor(0.6);
    platform::Log::Unsubscribe(id);

    EXPECT_THAT(log, testing::Contains("[CanvasManager] Win throphy screen pops!"));
    EXPECT_FLOAT_EQ(ScreenY("ChampionScreen"), 0);
    EXPECT_FALSE(overlay->nextMatchButton->Click()) << "the champion's way on is the claim";
    ASSERT_TRUE(claim->Click());
    EXPECT_FALSE(claim->Click());
    // The fixture gives the third opponent 300 coins, so a claim paid twice would show 600.
    EXPECT_EQ(CoinsManager::currentCoins(), roster[2].coins);
    // Long enough for the trophy's flight and the pause after it, since the game moves on only
    // then.
    engine().RunFor(3);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "startNextMatch"), 1);
}

TEST_F(Overlay, TheCurtainCoversTheCourtBeforeTheServeIsPreparedBehindIt) {
    bool served = false;
    // Starts at a height the check below rejects, so a callback that never ran cannot pass for a
    // covered court.
    float curtainAtServe = -1;
    CanvasManager::Transition([&] {
        served = true;
        // The height has to be sampled inside the callback, because by the time the run ends the
        // curtain has left again.
        curtainAtServe = ScreenY("Curtain");
    });
    engine().RunFor(1.2);
    EXPECT_GT(ScreenY("Curtain"), 900) << "out of view until the point's pause is over";
    engine().RunFor(1);

    EXPECT_TRUE(served);
    EXPECT_FLOAT_EQ(curtainAtServe, 0);
    EXPECT_GT(ScreenY("Curtain"), 900) << "and out of view again afterwards";
}

}  // namespace
}  // namespace kickrally::ladder_test
