// The developer's aids: the Left Control cheats (several in one frame, coins that stay after a
// restart), the debug screen's three buttons, the memory log, and the aids a plain start leaves
// out of the player's way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/cheater.hpp"
#include "diagnostics/debug_canvas.hpp"
#include "diagnostics/fps_display.hpp"
#include "diagnostics/memory_usage_tracker.hpp"
#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "match_aids/special_controller.hpp"
#include "platform/input.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "scenes/developer_aids.hpp"
#include "tests/support/engine_test.hpp"

namespace {

using kickrally::CoinsManager;
using kickrally::Delegate;
using kickrally::GlobalManager;
using platform::Key;

// Drives the developer's aids through key presses and button clicks, and judges them by what they
// log, raise and show. The fixture gathers log lines in one list and the names of three game
// events in another, in the order they arrive. Cheat tests call StartGame and then Press; after
// RestartEngine they call Listen and StartGame again. DebugScreen builds on the same fixture: it
// loads a small counted scene, adds the full set of aids and works the debug screen's buttons.
class DeveloperAids : public test_support::EngineTest {
  protected:
    DeveloperAids() {
        // The listener captures this fixture, so its id is kept for the destructor to unsubscribe
        // with.
        logListener_ =
            platform::Log::Subscribe([this](const std::string& line, const std::string&,
                                            platform::LogLevel) { log.push_back(line); });
        Listen();
    }
    // The log and the three events are reached through their classes, not through this fixture. A
    // listener left behind would write into vectors that are already gone.
    ~DeveloperAids() override {
        platform::Log::Unsubscribe(logListener_);
        GlobalManager::startNextMatch -= nextMatch_;
        GlobalManager::onPlayerScore -= score_;
        kickrally::SpecialController::fillSpecialBar -= fill_;
    }

    // Separate from the constructor so that a test can subscribe again after RestartEngine.
    void Listen() {
        GlobalManager::startNextMatch += nextMatch_;
        GlobalManager::onPlayerScore += score_;
        kickrally::SpecialController::fillSpecialBar += fill_;
    }

    void StartGame() {
        Create("CoinsManager").AddComponent<CoinsManager>();
        Create("Cheater").AddComponent<kickrally::Cheater>();
        // One frame passes before a test presses a key, so both components are in place when the
        // keys arrive.
        engine().Frame();
    }

    // The keys go down together and are held for a frame.
    void Press(std::initializer_list<Key> keys) {
        for (Key key : keys) {
            engine().input().KeyDown(key);
        }
        // This frame sees the whole combination at once. The frame after the release lets the same
        // key count as a new press next time, which the tests that press the panel key twice rely
        // on.
        engine().Frame();
        for (Key key : keys) {
            engine().input().KeyUp(key);
        }
        engine().Frame();
    }

    std::vector<std::string> Cheats() const {
        std::vector<std::string> cheats;
        for (const std::string& line : log) {
            // With 0 as the start position rfind can match at the beginning of the line alone, so
            // a line that mentions a cheat further on is not counted.
            if (line.rfind("Cheat: ", 0) == 0) {
                cheats.push_back(line);
            }
        }
        return cheats;
    }

    std::vector<std::string> log;
    std::vector<std::string> raised;

  private:
    platform::Log::ListenerId logListener_ = 0;
    // The three delegates are fields because the destructor has to remove the same ones that
    // Listen added. They share one list, so a single comparison covers which events came and in
    // what order.
    Delegate<void()> nextMatch_ =
        Delegate<void()>::FromFunction([this] { raised.push_back("startNextMatch"); });
    Delegate<void(bool)> score_ = Delegate<void(bool)>::FromFunction(
        [this](bool byPlayer) { raised.push_back(byPlayer ? "playerScore" : "enemyScore"); });
    Delegate<void()> fill_ =
        Delegate<void()>::FromFunction([this] { raised.push_back("fillSpecialBar"); });
};

TEST_F(DeveloperAids, LeftControlWithEAndRInOneFrameFiresBoth) {
    StartGame();
    // R goes down before E, yet the special is filled before the coins come: the order is the
    // cheater's own, not that of the keys.
    Press({Key::LeftControl, Key::R, Key::E});

    EXPECT_EQ(Cheats(), (std::vector<std::string>{"Cheat: Fill special", "Cheat: Get Coins"}));
    EXPECT_EQ(raised, std::vector<std::string>{"fillSpecialBar"});
    EXPECT_EQ(CoinsManager::currentCoins(), 1000);
}

TEST_F(DeveloperAids, AllFourCheatsInOrderPutTimeBackToNormal) {
    StartGame();
    // Time starts slowed down, so a scale of 1 at the end shows that the cheats reset it.
    platform::Time::SetTimeScale(0.2f);
    Press({Key::LeftControl, Key::W, Key::Q, Key::R, Key::E});

    EXPECT_EQ(Cheats(), (std::vector<std::string>{"Cheat: Next match", "Cheat: Score",
                                                  "Cheat: Fill special", "Cheat: Get Coins"}));
    // Four cheats leave three entries, since the coin cheat raises none of the watched events.
    EXPECT_EQ(raised,
              (std::vector<std::string>{"startNextMatch", "playerScore", "fillSpecialBar"}));
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(DeveloperAids, TheLettersAloneOrWithTheOtherControlDoNothing) {
    StartGame();
    Press({Key::Q, Key::W, Key::E, Key::R});
    // The coin cheat is the one tried with Right Control because it would show twice, in the log
    // and in the balance.
    Press({Key::RightControl, Key::R});

    EXPECT_TRUE(Cheats().empty());
    EXPECT_EQ(CoinsManager::currentCoins(), 0);
}

TEST_F(DeveloperAids, CheatedCoinsAreStillThereWhenTheGameStartsAgain) {
    StartGame();
    Press({Key::LeftControl, Key::R});
    // No cheat is pressed after this, so the 1000 coins found below can only have been read back
    // from the store.
    RestartEngine();
    Listen();
    StartGame();

    EXPECT_EQ(CoinsManager::currentCoins(), 1000);
    EXPECT_EQ(CoinsManager::TotalCoinsEarned(), 1000);
}

TEST_F(DeveloperAids, TheMemoryLogWritesTheHeapInWholeMegabytesEverySecond) {
    Create("Memory").AddComponent<kickrally::MemoryUsageTracker>();
    // The extra hundredth carries the run just past the third second, so lines at 1, 2 and 3
    // seconds make exactly three.
    engine().RunFor(3.01);

    int lines = 0;
    for (const std::string& entry : log) {
        // Value gives true or false, which adds 1 or 0. MatchesRegex has to match the whole entry,
        // hence the leading ".*" for whatever stands before "Info", and digits directly before
        // "MB" rule out a fraction.
        lines += testing::Value(entry, testing::MatchesRegex(".*Info: Memory Usage: [0-9]+MB"));
    }
    EXPECT_EQ(lines, 3);
}

// A plain start has the frame-rate panel behind F3 and nothing else.
TEST_F(DeveloperAids, APlainStartHasOnlyTheFrameRatePanel) {
    kickrally::BuildDeveloperAids(engine(), false);
    engine().Frame();
    // Passing true finds hidden objects too. The panel starts hidden, so it would be missed
    // without it, and the null checks at the end cover aids that exist but are switched off.
    auto* display = engine().FindObjectOfType<kickrally::FPSDisplay>(true);
    ASSERT_NE(display, nullptr);
    platform::SceneObject* panel = &display->gameObject();
    EXPECT_FALSE(panel->activeSelf());

    Press({kickrally::kFrameRatePanelKey});
    EXPECT_TRUE(panel->activeSelf());
    Press({kickrally::kFrameRatePanelKey});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine().FindObjectOfType<kickrally::Cheater>(true), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<kickrally::TarnUtils::DebugCanvas>(true), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<kickrally::MemoryUsageTracker>(true), nullptr);
}

class DebugScreen : public DeveloperAids {
  protected:
    DebugScreen() {
        // The scene counts its builds. The load below accounts for the first, so a reset has to
        // bring the count to 2.
        engine().scenes().Register("Court", [this](platform::Engine& e) {
            ++courtBuilds;
            e.CreateObject("CourtThing");
        });
        engine().scenes().LoadScene("Court");
        kickrally::BuildDeveloperAids(engine(), true);
        // The debug screen is still hidden at this point, so the search has to include inactive
        // objects.
        debug = engine().FindObjectOfType<kickrally::TarnUtils::DebugCanvas>(true);
        fpsPanel = debug->fpsPanel;
    }

    void Open() {
        Press({kickrally::kDebugScreenKey});
        engine().Frame();
    }

    kickrally::TarnUtils::DebugCanvas* debug = nullptr;
    platform::SceneObject* fpsPanel = nullptr;
    int courtBuilds = 0;
};

TEST_F(DebugScreen, IsHiddenUntilTheDeveloperKeyOpensIt) {
    engine().Frame();
    EXPECT_FALSE(debug->gameObject().activeSelf());
    Open();
    EXPECT_TRUE(debug->gameObject().activeSelf());
    EXPECT_EQ(debug->versionNumber->text, "v" KICKRALLY_VERSION);
    EXPECT_FALSE(debug->platform->text.empty());
}

TEST_F(DebugScreen, TogglePanelShowsAndHidesTheFrameRatePanelOnceEvenAfterASecondSetup) {
    Open();
    // If a second Setup hooked the button up again, one click would toggle the panel twice and
    // leave it hidden.
    debug->Setup();
    debug->togglePanel->Click();
    EXPECT_TRUE(fpsPanel->activeSelf());
    debug->togglePanel->Click();
    EXPECT_FALSE(fpsPanel->activeSelf());
}

TEST_F(DebugScreen, ResetSceneReloadsTheSceneBeingPlayedAndStaysOpen) {
    Open();
    debug->resetScene->Click();
    // The reload is given a frame to happen before the builds are counted.
    engine().Frame();

    EXPECT_EQ(courtBuilds, 2);
    // The check includes the parents, so the screen must neither close nor lose an active parent
    // when the court is replaced.
    EXPECT_TRUE(debug->gameObject().activeInHierarchy());
}

TEST_F(DebugScreen, ClearPrefsDeletesEverySavedKey) {
    engine().settings().SetInt("coins", 500);
    engine().settings().SetInt("tournamentId", 2);
    Open();
    debug->clearPrefs->Click();

    EXPECT_FALSE(engine().settings().HasKey("coins"));
    EXPECT_FALSE(engine().settings().HasKey("tournamentId"));
}

}  // namespace
