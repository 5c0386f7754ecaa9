// The way through the game from the start screen, the whole game headless as a player starts
// it: where each button of the start menu leads and how each screen is left again, free play
// against a beaten opponent, and Play, Next match and Retry arriving at the versus screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/start_menu.hpp"
#include "match/global_manager.hpp"
#include "platform/input.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"
#include "progression/versus_screen.hpp"
#include "replay/replay_keeper.hpp"
#include "replay/replay_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::frontend_test {
namespace {

using platform::SceneObject;

// Plays the whole game on a headless engine: each test starts from the start screen that SetUp
// reaches, then clicks, presses keys or raises a result event, lets game time pass, and reads
// which screens are active. The screens are reached through the static instances of CanvasManager
// and VersusScreen, so the helpers look them up at every call and stay right after a restart has
// built new ones. Time has to pass between an action and the check wherever a screen comes in over
// several frames. Two parameterized suites run one body over a table, for the menu's buttons and
// for the two ways a match can end.
class TheWayThrough : public test_support::EngineTest {
  protected:
    TheWayThrough() : EngineTest({.folderPrefix = "kickrally-start-menu"}) {}

    // The base set-up comes first, because Start already works on the engine. When an assertion in
    // Start fails fatally here, gtest skips the test body.
    void SetUp() override {
        EngineTest::SetUp();
        Start();
    }

    // The game from its first scene, on whatever the store holds, up to its start screen.
    void Start() {
        // The scenes have to be registered before one of them can be loaded by name.
        RegisterScenes(engine(), assets);
        engine().scenes().LoadScene(kStartupScene);
        StartLadder(engine(), *assets);
        engine().RunFor(1);
        // Checked before StartScreen(), which goes through this pointer.
        ASSERT_NE(CanvasManager::instance, nullptr);
        ASSERT_TRUE(StartScreen().activeInHierarchy());
    }

    // Starts the game again with one stored value. The value goes in after the new engine is there
    // and before Start, so that whatever reads the store while the scenes load already finds it.
    void RestartWith(const char* key, int value) {
        RestartEngine();
        engine().settings().SetInt(key, value);
        Start();
    }

    SceneObject& StartScreen() { return *CanvasManager::instance->startScreen; }
    StartMenu& Menu() { return *StartScreen().GetComponent<StartMenu>(); }
    VersusScreen& Versus() { return *VersusScreen::instance; }

    // Holds the key for one frame and leaves it up for another, so that the next call is a new
    // press and not the same key still held. Callers need no extra frames of their own.
    void PressEscape() {
        engine().input().KeyDown(platform::Key::Escape);
        engine().RunFrames(1);
        engine().input().KeyUp(platform::Key::Escape);
        engine().RunFrames(1);
    }

    // Ends the match in play as the referee does, and lets the result screen come in.
    void End(Event<void()>& result) {
        result.Raise();
        engine().RunFor(2);
    }

    // Kept across RestartWith, so a restarted game gets the same assets and the tests can compare
    // its sprites with them.
    std::shared_ptr<GameAssets> assets = LoadGameAssets(DefaultAssetFolder());
};

// Each button of the menu opens its screen over the start screen; Escape closes it again, and
// so does the screen's own way back.
struct MenuCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    std::string name;
    // A pointer to member, because no StartMenu exists yet when the table of cases is built; the
    // test applies it to the live menu.
    platform::Button* StartMenu::*button;
    // A function and not a member pointer, since some screens belong to the VersusScreen and not
    // to the menu.
    SceneObject* (*screen)(StartMenu&);
    // Called only while the screen is open: PageBack finds its button by what is active at that
    // moment.
    platform::Button* (*back)(StartMenu&);
};

class MenuButtons : public TheWayThrough, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButtons, OpenTheirScreenAndEscapeOrBackLeadsToTheMenuAgain) {
    const MenuCase& c = GetParam();
    StartMenu& menu = Menu();
    // Both ways back are tried in one game, so the second round also shows that the first left the
    // menu in working order.
    for (bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "the screen's way back");
        ASSERT_TRUE((menu.*c.button)->Click());
        engine().RunFrames(2);
        SceneObject* screen = c.screen(menu);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->activeInHierarchy());

        if (byEscape) {
            // PressEscape runs its own two frames, so only the click below needs one more.
            PressEscape();
        } else {
            ASSERT_TRUE(c.back(menu)->Click());
            engine().RunFrames(1);
        }
        EXPECT_FALSE(screen->activeInHierarchy());
        EXPECT_TRUE(StartScreen().activeInHierarchy());
        // A screen may neither leave the game paused behind it nor, when Escape closes it, let the
        // same key end the game.
        EXPECT_FALSE(engine().clock().paused());
        EXPECT_FALSE(engine().quitRequested());
    }
}

// The parameter has no name because the shop hangs on the VersusScreen; it is there only to fit
// the function type in MenuCase.
SceneObject* Shop(StartMenu&) {
    return VersusScreen::instance->customizationCanvas;
}
SceneObject* Upgrades(StartMenu&) {
    return VersusScreen::instance->upgradeScreen;
}
platform::Button* UpgradesBack(StartMenu&) {
    return VersusScreen::instance->backButton;
}
// Finds the button by the name of its object, so renaming the child "Back" breaks the shop's case.
platform::Button* ShopBack(StartMenu&) {
    return VersusScreen::instance->customizationCanvas->FindChild("Back")
        ->GetComponent<platform::Button>();
}
// The menu keeps the back buttons of its pages in one list, and a button on a closed page is not
// active in the hierarchy. The first active one is therefore taken as the open page's, which
// relies on one page being open at a time. A page that is closed gives null.
platform::Button* PageBack(StartMenu& menu, SceneObject* page) {
    for (platform::Button* back : menu.backButtons) {
        if (back->gameObject().activeInHierarchy() && page->activeInHierarchy()) {
            return back;
        }
    }
    return nullptr;
}

// The lambdas capture nothing, which lets them turn into the plain function pointers MenuCase
// holds. For the quit question the way back is its No button.
INSTANTIATE_TEST_SUITE_P(
    StartMenu, MenuButtons,
    testing::Values(MenuCase{"Shop", &StartMenu::shopButton, Shop, ShopBack},
                    MenuCase{"Upgrades", &StartMenu::upgradesButton, Upgrades, UpgradesBack},
                    MenuCase{"Trophies", &StartMenu::trophiesButton,
                             [](StartMenu& m) { return m.trophiesScreen; },
                             [](StartMenu& m) { return PageBack(m, m.trophiesScreen); }},
                    MenuCase{"FreePlay", &StartMenu::freePlayButton,
                             [](StartMenu& m) { return m.freePlayScreen; },
                             [](StartMenu& m) { return PageBack(m, m.freePlayScreen); }},
                    MenuCase{"Settings", &StartMenu::settingsButton,
                             [](StartMenu& m) { return m.settingsScreen; },
                             [](StartMenu& m) { return PageBack(m, m.settingsScreen); }},
                    MenuCase{"QuitAsksFirst", &StartMenu::quitButton,
                             [](StartMenu& m) { return m.quitQuestion; },
                             [](StartMenu& m) { return m.quitNo; }}),
    [](const testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

// With no screen open, Escape brings up the quit question instead of closing something. The
// question alone requests nothing; the click on Yes does so at once, with no frame run in between.
TEST_F(TheWayThrough, QuitAfterTheQuestionEndsTheGameAndEscapeOnTheMenuAsksIt) {
    PressEscape();
    ASSERT_TRUE(Menu().quitQuestion->activeInHierarchy());
    EXPECT_FALSE(engine().quitRequested());
    ASSERT_TRUE(Menu().quitYes->Click());
    EXPECT_TRUE(engine().quitRequested());
}

// A keyboard player goes down from Play through the menu's two columns, not past them.
TEST_F(TheWayThrough, TheDownKeyGoesFromPlayThroughEveryRowOfTheMenu) {
    // Focus is set by hand so that the walk starts on Play whatever the ring stood on before.
    engine().focusNavigator().Focus(CanvasManager::instance->startScreenButton);
    std::vector<std::string> visited;
    for (int press = 0; press < 4; ++press) {
        // Down for a frame and up for a frame makes four separate presses, so the walk does not
        // depend on how a held key repeats.
        engine().input().KeyDown(platform::Key::DownArrow);
        engine().RunFrames(1);
        engine().input().KeyUp(platform::Key::DownArrow);
        engine().RunFrames(1);
        visited.push_back(platform::FocusNavigator::focused()->gameObject().name);
    }
    // Upgrades and free play, the menu's other two buttons, are not met on the way down.
    EXPECT_EQ(visited, (std::vector<std::string>{"ShopButton", "TrophiesButton", "SettingsButton",
                                                 "QuitButton"}));
}

// The upgrade screen is the same one that comes before a match, where it carries the play button.
// Opened from the menu it has to offer the back button instead, and must not bring the versus
// screen with it.
TEST_F(TheWayThrough, UpgradesBrowsedFromTheMenuOfferNoPlay) {
    Menu().upgradesButton->Click();
    engine().RunFrames(1);
    EXPECT_FALSE(Versus().playButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(Versus().backButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(Versus().versusCanvas->activeInHierarchy());
}

TEST_F(TheWayThrough, TheCabinetShowsEveryCupWithItsCount) {
    // The number in the key is the cup's index: cup 1 has been won twice, and cup 0 has no entry,
    // which counts as not won.
    RestartWith("tournaments/1", 2);
    Menu().trophiesButton->Click();
    // The sizes are compared first, because the lines below index into the lists.
    ASSERT_EQ(Menu().trophyCounts.size(), assets->trophies.size());
    EXPECT_EQ(Menu().trophyCounts[0]->text, "Not won yet");
    EXPECT_EQ(Menu().trophyCounts[1]->text, "Won 2 times");
    // The sprite follows the count: cup 1 with two wins shows its unlocked picture, cup 0 with
    // none its locked one.
    EXPECT_EQ(Menu().trophyViews[1]->trophyImage->sprite, assets->trophies[1].unlockedSprite);
    EXPECT_EQ(Menu().trophyViews[0]->trophyImage->sprite, assets->trophies[0].lockedSprite);
}

TEST_F(TheWayThrough, PlayLeadsToTheVersusScreenBeforeTheFirstMatchOfALaunch) {
    // The flag is static, so its starting value is checked before the test builds on it.
    ASSERT_TRUE(GlobalManager::firstMatch);
    ASSERT_TRUE(CanvasManager::instance->startScreenButton->Click());
    engine().RunFrames(2);
    EXPECT_TRUE(Versus().versusCanvas->activeInHierarchy());
    // The versus screen is up after two frames and gives way by itself, so five seconds later the
    // play button must be there without another click.
    engine().RunFor(5);
    EXPECT_TRUE(Versus().playButton->gameObject().activeInHierarchy())
        << "the upgrade screen follows, with the shop and the play button";
}

// With no ladder progress stored there is no beaten opponent, so the hint takes the place of the
// slots.
TEST_F(TheWayThrough, AFreshPlayerHasNobodyToPlayInFreePlay) {
    Menu().freePlayButton->Click();
    EXPECT_TRUE(Menu().freePlayHint->gameObject().activeInHierarchy());
    for (const StartMenu::FreeMatchSlot& slot : Menu().freeMatchSlots) {
        EXPECT_FALSE(slot.button->gameObject().activeInHierarchy());
    }
}

TEST_F(TheWayThrough, AFreeMatchIsPlayedOnItsCourtForNoPrizeAndLeavesTheLadderAsItWas) {
    // A matchId of 2 means that opponents 0 and 1 are beaten and opponent 2 is next. The slots
    // list the beaten ones backwards: slot 0 holds opponent 1, slot 1 holds opponent 0, and slot 2
    // stays hidden.
    RestartWith("matchId", 2);
    // Read before the match, to be compared once it has been won and left.
    const int coins = engine().settings().GetInt("coins", 0);
    Menu().freePlayButton->Click();
    ASSERT_TRUE(Menu().freeMatchSlots[1].button->gameObject().activeInHierarchy());
    EXPECT_EQ(Menu().freeMatchSlots[0].caption->text, "Nina Solano") << "the latest beaten first";
    EXPECT_EQ(Menu().freeMatchSlots[1].caption->text, "Pip Marlow");
    EXPECT_FALSE(Menu().freeMatchSlots[2].button->gameObject().activeInHierarchy());

    ASSERT_TRUE(Menu().freeMatchSlots[1].button->Click());
    engine().RunFor(1);
    // A free match is told from a ladder match by this pointer being set; it has to be null again
    // after the match.
    ASSERT_NE(LevelManager::freeMatch, nullptr);
    EXPECT_EQ(LevelManager::currentEnemy->name(), "Pip Marlow");
    EXPECT_FALSE(StartScreen().activeInHierarchy()) << "straight into the match";
    EXPECT_FALSE(Versus().versusCanvas->activeInHierarchy());

    End(GlobalManager::onPlayerWin);
    // Asks for the holder's own switch, so the check does not pass merely because a parent is
    // hidden.
    EXPECT_FALSE(CanvasManager::instance->prizeHolder->activeSelf());
    ASSERT_TRUE(CanvasManager::instance->nextMatchButton->Click());
    engine().RunFor(1);
    EXPECT_EQ(engine().settings().GetInt("coins", 0), coins);
    // The win does not move the ladder on: matchId is still 2, so the next opponent is again the
    // one who was due before the free match.
    EXPECT_EQ(engine().settings().GetInt("matchId", 0), 2);
    EXPECT_EQ(LevelManager::freeMatch, nullptr);
    EXPECT_EQ(LevelManager::currentEnemy->name(), "Bruno Calder") << "back on the ladder";
    EXPECT_TRUE(Versus().versusCanvas->activeInHierarchy());
}

// Both pointers can be formed before any game runs: the event is static, and the button is a
// member pointer applied to the CanvasManager of the moment.
struct AfterMatchCase {
    std::string name;
    Event<void()>* result;
    platform::Button* CanvasManager::*button;
};

class AfterAMatch : public TheWayThrough, public testing::WithParamInterface<AfterMatchCase> {};

TEST_P(AfterAMatch, TheButtonLeadsToTheVersusScreenWithoutASecondPlay) {
    CanvasManager::instance->startScreenButton->Click();
    // Six seconds take the game past the versus screen to the upgrade screen, where the play
    // button can be clicked.
    engine().RunFor(6);
    Versus().playButton->Click();
    engine().RunFor(4);
    End(*GetParam().result);
    ASSERT_TRUE((CanvasManager::instance->*GetParam().button)->Click());
    engine().RunFor(1.5);

    // The start screen must stay away: the player goes on to the next match without pressing Play
    // there again.
    EXPECT_FALSE(StartScreen().activeInHierarchy());
    EXPECT_TRUE(Versus().versusCanvas->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Flow, AfterAMatch,
                         testing::Values(AfterMatchCase{"NextMatch", &GlobalManager::onPlayerWin,
                                                        &CanvasManager::nextMatchButton},
                                         AfterMatchCase{"Retry", &GlobalManager::onPlayerLose,
                                                        &CanvasManager::retryButton}),
                         [](const testing::TestParamInfo<AfterMatchCase>& info) {
                             return info.param.name;
                         });

// As the window plays the ladder, recorded, so that the result screens have their Save replay
// button under the main one: a keyboard player's Enter goes on from each screen to the next,
// it does not buy an upgrade or save the replay.
TEST_F(TheWayThrough, TheRingComesToNextMatchAndRetryNotToSaveReplay) {
    // Each result gets a game of its own, since the ring has to be followed from the start screen
    // every time.
    for (Event<void()>* result : {&GlobalManager::onPlayerWin, &GlobalManager::onPlayerLose}) {
        RestartEngine();
        // The recording is begun on the fresh engine before the match is set up, and handed to the
        // keeper once the ladder has started. Start() is not used here, because the match is set
        // up as MatchSetUp::Window, the same value the replay is begun with.
        Replay begun = BeginReplay(engine(), *assets, 7, "", Scenes::Normal, MatchSetUp::Window);
        SetUpMatch(engine(), assets, MatchSetUp::Window);
        StartLadder(engine(), *assets);
        ReplayKeeper::BeginLadder(engine(), std::move(begun));
        engine().RunFor(1);
        engine().focusNavigator().Focus(CanvasManager::instance->startScreenButton);
        // From here on only the focused widget is pressed and no button is clicked by name, so a
        // wrong focus would lead the game astray just as it would a keyboard player.
        engine().focusNavigator().Press();
        engine().RunFor(6);
        ASSERT_EQ(platform::FocusNavigator::focused(), Versus().playButton)
            << "the upgrade screen's ring starts on Play, not on a buy button";
        engine().focusNavigator().Press();
        engine().RunFor(4);
        End(*result);
        // The addresses of the events tell the cases apart: a win goes on through Next match, a
        // loss through Retry.
        platform::Button* main = result == &GlobalManager::onPlayerWin
                                     ? CanvasManager::instance->nextMatchButton
                                     : CanvasManager::instance->retryButton;
        ASSERT_TRUE(main->gameObject().activeInHierarchy());
        // Nothing may be focused at all, so the message below checks for null before it asks for a
        // name.
        const platform::Widget* focused = platform::FocusNavigator::focused();
        EXPECT_EQ(focused, main) << "the ring is on "
                                 << (focused ? focused->gameObject().name : "nothing");
    }
}

// The loss comes from the raised event and not from goals, so the score is still the one the match
// began with.
TEST_F(TheWayThrough, TheLossScreenShowsTheFinalScore) {
    CanvasManager::instance->startScreenButton->Click();
    engine().RunFor(6);
    Versus().playButton->Click();
    engine().RunFor(4);
    End(GlobalManager::onPlayerLose);
    EXPECT_EQ(CanvasManager::instance->finalScore->text, "0 : 0");
}

}  // namespace
}  // namespace kickrally::frontend_test
