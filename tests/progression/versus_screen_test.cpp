// The versus screen's flow from the start screen to play (the first match of a launch, a
// retry, a later match, a bonus stage, browsing from the start screen), the opponent on display,
// the trophy at stake, and the progression bar's arithmetic and victory animation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_config.hpp"
#include "match/global_manager.hpp"
#include "platform/template_store.hpp"
#include "progression/level_manager.hpp"
#include "progression/trophies_controller.hpp"
#include "progression/versus_screen.hpp"
#include "tests/support/engine_test.hpp"

using namespace kickrally;

namespace {

// The fixture builds tournaments from a roster of five rivals, a progression bar with six icons,
// and a versus screen that contains such a bar. A test picks the match through LevelManager's
// static pointers, then either drives the bar directly or raises onStartGame and walks the screen
// from the versus panel to the upgrades and the Play button. Counters subscribed to the
// game-start, tap and bar-finish events show how often each step happened. The bar must be set up
// for a tournament before its current match is marked and its victory animation played.
class Versus : public test_support::EngineTest {
  protected:
    Versus() {
        // The flag is static, so it is put into a known state here; a test of a launch's first
        // match sets it again before creating the screen.
        GlobalManager::firstMatch = false;
        // Tournament picks rivals by entry index, so five rivals allow at most five entries.
        for (int i = 0; i < 5; ++i) {
            CharacterConfig c;
            c.prefabName = "Rival" + std::to_string(i);
            // The short name is the one on the bar's icons, the long one is for the versus screen.
            c.names = {"R" + std::to_string(i), "Rival " + std::to_string(i)};
            c.flag = "flags/red_mesa";
            roster.push_back(c);
        }
        GlobalManager::onGameStart += Count(gameStarts);
        VersusScreen::onTapToPlay += Count(taps);
    }
    // The counter is captured by reference and must outlive the subscription, which the fixture's
    // own members do.
    Delegate<void()> Count(int& counter) {
        return Delegate<void()>::FromFunction([&counter] { ++counter; });
    }

    // A tournament of `types`, one opponent for each non-bonus entry.
    TournamentConfig Tournament(std::vector<MatchType> types) {
        TournamentConfig t;
        t.trophy = 1;
        for (std::size_t i = 0; i < types.size(); ++i) {
            MatchConfig m;
            m.matchId = static_cast<int>(i);
            m.type = types[i];
            // The index is that of the entry, not of the opponent, so a bonus leaves a gap:
            // Normal, Bonus, Normal gives R0, none, R2. The pointer goes into roster, which must
            // not grow after this.
            m.characterConfig = types[i] == MatchType::Bonus ? nullptr : &roster[i];
            m.icon = "icons/" + std::to_string(i);
            m.defeatedIcon = "icons/" + std::to_string(i) + "_defeated";
            t.matches.push_back(m);
        }
        return t;
    }

    ProgressionIcon& CreateIcon(platform::SceneObject& parent) {
        platform::SceneObject& object = Create("Icon", &parent);
        auto& picture = Create("Picture", &object).AddComponent<platform::Image>();
        auto& border = Create("Border", &object).AddComponent<platform::Image>();
        platform::SceneObject& defeated = Create("Defeated", &object);
        platform::SceneObject& champion = Create("Champion", &object);
        platform::SceneObject& current = Create("Current", &object);
        auto& name = Create("Name", &object).AddComponent<platform::Text>();
        return object.AddComponentWith<ProgressionIcon>([&](ProgressionIcon& i) {
            i.icon = &picture;
            i.border = &border;
            // The two border colours differ, so a test can tell the current opponent's border from
            // the others.
            i.currentEnemyColor = {1, 0.8f, 0, 1};
            i.normalEnemyColor = {1, 1, 1, 1};
            i.defeatCheckIcon = &defeated;
            i.championTitle = &champion;
            i.currentEnemyIcon = &current;
            i.enemyName = &name;
        });
    }

    // Six slots are more than any tournament here needs, which leaves spare icons for the bar to
    // hide. Without a parent the bar stands alone, as the arithmetic tests use it.
    ProgressionBarController& CreateBar(platform::SceneObject* parent = nullptr) {
        platform::SceneObject& object = Create("ProgressBar", parent);
        auto& fill = Create("Fill", &object).AddComponent<platform::Image>();
        std::vector<ProgressionIcon*> slots;
        for (int i = 0; i < 6; ++i) {
            slots.push_back(&CreateIcon(object));
        }
        auto& bar =
            object.AddComponentWith<ProgressionBarController>([&](ProgressionBarController& b) {
                b.icons = slots;
                b.fill = &fill;
                // Half a second keeps the whole victory animation well inside the two seconds the
                // tests let it run.
                b.animationDuration = 0.5f;
            });
        bar.onFinishBarAnimation += Count(barFinishes);
        return bar;
    }

    VersusScreen& CreateScreen() {
        platform::SceneObject& object = Create("Versus");
        // Nothing on the object may start before its fields are filled in, so it is activated only
        // at the end.
        object.SetActive(false);
        auto* panel = &Create("VersusPanel", &object);
        auto* upgrades = &Create("Upgrades", &object);
        auto* label = &Create("Tournament", panel).AddComponent<platform::Text>();
        auto* name = &Create("Name", panel).AddComponent<platform::Text>();
        auto* flag = &Create("Flag", panel).AddComponent<platform::Image>();
        auto* normal = &Create("Normal", panel);
        auto* champion = &Create("Champion", panel);
        auto* display = &Create("Enemy", panel);
        // A position away from the origin shows later that the rival's model took over this
        // placeholder's place.
        display->SetPosition({50, 0, 50});
        // The button hangs under the upgrades, so it can be reached only once that screen is open.
        auto* play = &Create("Play", upgrades).AddComponent<platform::Button>();
        ProgressionBarController* bar = &CreateBar(panel);
        VersusScreen& screen = object.AddComponentWith<VersusScreen>([&](VersusScreen& s) {
            s.versusCanvas = panel;
            s.upgradeScreen = upgrades;
            s.currentTournament = label;
            s.enemyName = name;
            s.enemyFlag = flag;
            s.normalBackground = normal;
            s.championBackground = champion;
            s.currentEnemy = display;
            s.playButton = play;
            s.progressBar = bar;
        });
        // The panel starts hidden, so finding it active later proves that the screen opened it.
        panel->SetActive(false);
        object.SetActive(true);
        return screen;
    }

    // The pointers lead into t.matches, so the tournament must stay alive and its list unchanged
    // while the test runs. The first match has no previous one, hence the null.
    void PlayMatch(TournamentConfig& t, int index) {
        LevelManager::currentTournament = &t;
        LevelManager::previousMatch = index > 0 ? &t.matches[index - 1] : nullptr;
        LevelManager::currentMatch = &t.matches[index];
    }

    std::vector<CharacterConfig> roster;
    int gameStarts = 0, taps = 0, barFinishes = 0;
};

// The bar's arithmetic: match k of n stands at k / (n - 1) of the bar, before and after the
// victory animation alike.

struct BarCase {
    std::string name;
    int matches;
    int current;
    // The fill before the animation, which still stands at the previous match: (current - 1) /
    // (matches - 1), or 0 for the first match.
    float staticFill;
    // The fill once the animation is over: current / (matches - 1).
    float animatedFill;
};

class BarArithmetic : public Versus, public testing::WithParamInterface<BarCase> {};

TEST_P(BarArithmetic, SetUpAndVictoryLandWhereTheirDivisionsPutThem) {
    const BarCase& c = GetParam();
    TournamentConfig t = Tournament(std::vector<MatchType>(c.matches, MatchType::Normal));
    PlayMatch(t, c.current);
    ProgressionBarController& bar = CreateBar();
    bar.SetupBar(t);
    // Although the new match is passed in, the bar first shows the state before the victory, so
    // that UpdateBar has something to animate.
    bar.SetCurrentBarConfig(LevelManager::currentMatch);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount, c.staticFill);

    bar.UpdateBar(LevelManager::previousMatch, LevelManager::currentMatch);
    engine().RunFor(2);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount, c.animatedFill);
    // The finish is reported once even for the first match, where previousMatch is null and the
    // fill does not move.
    EXPECT_EQ(barFinishes, 1);
}

// ThirdOfFive, for example, has current 2 of 5 matches: the fill starts at 1 / 4 and ends at 2 /
// 4.
INSTANTIATE_TEST_SUITE_P(Versus, BarArithmetic,
                         testing::Values(BarCase{"SecondOfTwoFillsTheBar", 2, 1, 0, 1},
                                         BarCase{"SecondOfThreeMovesHalfway", 3, 1, 0, 0.5f},
                                         BarCase{"ThirdOfThreeFillsTheBar", 3, 2, 0.5f, 1},
                                         BarCase{"SecondOfFiveMovesAQuarter", 5, 1, 0, 0.25f},
                                         BarCase{"ThirdOfFive", 5, 2, 0.25f, 0.5f},
                                         BarCase{"FirstMatchStaysAtTheStart", 5, 0, 0, 0}),
                         [](const testing::TestParamInfo<BarCase>& info) {
                             return info.param.name;
                         });

TEST_F(Versus, TheSecondMatchOfFiveMarksTheFirstOpponentBeatenAndTheSecondCurrent) {
    TournamentConfig t = Tournament(std::vector<MatchType>(5, MatchType::Normal));
    PlayMatch(t, 1);
    ProgressionBarController& bar = CreateBar();
    bar.SetupBar(t);
    bar.SetCurrentBarConfig(LevelManager::currentMatch);
    // The first opponent still carries the current mark, since the victory over it has not been
    // played yet.
    EXPECT_TRUE(bar.icons[0]->currentEnemyIcon->activeSelf());
    EXPECT_EQ(bar.icons[0]->icon->sprite, "icons/0");

    bar.UpdateBar(LevelManager::previousMatch, LevelManager::currentMatch);
    // Early in the animation the beaten picture and the check are already there, while the finish
    // is still to come.
    engine().RunFor(0.15);
    EXPECT_EQ(bar.icons[0]->icon->sprite, "icons/0_defeated");
    EXPECT_TRUE(bar.icons[0]->defeatCheckIcon->activeSelf());
    EXPECT_EQ(barFinishes, 0);
    engine().RunFor(1.5);

    EXPECT_FALSE(bar.icons[0]->currentEnemyIcon->activeSelf());
    // The current mark and the border colour have moved on together, and the first icon's border
    // is back to normal.
    EXPECT_TRUE(bar.icons[1]->currentEnemyIcon->activeSelf());
    EXPECT_EQ(bar.icons[1]->border->color, bar.icons[1]->currentEnemyColor);
    EXPECT_EQ(bar.icons[0]->border->color, bar.icons[0]->normalEnemyColor);
}

TEST_F(Versus, TheOpponentsIconsSpreadAlongTheBarWhereTheFillReachesTheirMatches) {
    TournamentConfig t =
        Tournament({MatchType::Normal, MatchType::Bonus, MatchType::Normal, MatchType::Champion});
    ProgressionBarController& bar = CreateBar();
    // The track is centred on 0, so it runs from -450 to 450. Only the three opponents are spaced
    // out on it, at 0, 1/2 and 1 of its length; the bonus takes no place.
    bar.trackLength = 900;
    bar.SetupBar(t);
    EXPECT_FLOAT_EQ(bar.icons[0]->gameObject().localPosition().x, -450);
    EXPECT_FLOAT_EQ(bar.icons[1]->gameObject().localPosition().x, 0);
    EXPECT_FLOAT_EQ(bar.icons[2]->gameObject().localPosition().x, 450);
}

TEST_F(Versus, IconsShowOnlyTheOpponentsAndTheChampionWearsItsTitle) {
    TournamentConfig t =
        Tournament({MatchType::Normal, MatchType::Bonus, MatchType::Normal, MatchType::Champion});
    ProgressionBarController& bar = CreateBar();
    bar.SetupBar(t);

    // The second icon shows entry 2 of the tournament, because the bonus at entry 1 is passed
    // over.
    EXPECT_EQ(bar.icons[1]->enemyName->text, "R2");
    EXPECT_TRUE(bar.icons[2]->championTitle->activeSelf());
    EXPECT_FALSE(bar.icons[1]->championTitle->activeSelf());
    EXPECT_TRUE(bar.icons[2]->gameObject().activeSelf());
    EXPECT_FALSE(bar.icons[3]->gameObject().activeSelf()) << "three opponents, three icons";
}

TEST_F(Versus, ABonusMatchHidesTheBarAndFinishesItAtOnce) {
    TournamentConfig t = Tournament({MatchType::Normal, MatchType::Bonus, MatchType::Champion});
    PlayMatch(t, 1);
    ProgressionBarController& bar = CreateBar();
    bar.SetCurrentBarConfig(LevelManager::currentMatch);

    EXPECT_FALSE(bar.gameObject().activeSelf());
    // The finish comes within the call, before any frame runs, so a listener is not kept waiting
    // for an animation that will not play.
    EXPECT_EQ(barFinishes, 1);
}

// After a bonus stage the bar marks the opponents the user has beaten, no more: the bonus entry
// has no icon, so the opponent after it is the current one, not one already beaten.
struct AfterBonusCase {
    std::string name;
    int current;  // in the list of Normal, Normal, Bonus, Normal, Champion
    int beaten;   // icons marked beaten once the victory has played
    // This counts icons, not entries: with the bonus at entry 2, the opponent at entry 3 has icon
    // 2.
    int currentIcon;
    float fill;
};

class BarAfterBonus : public Versus, public testing::WithParamInterface<AfterBonusCase> {};

TEST_P(BarAfterBonus, MarksOnlyTheOpponentsBeaten) {
    const AfterBonusCase& c = GetParam();
    TournamentConfig t = Tournament({MatchType::Normal, MatchType::Normal, MatchType::Bonus,
                                     MatchType::Normal, MatchType::Champion});
    PlayMatch(t, c.current);
    ProgressionBarController& bar = CreateBar();
    bar.SetupBar(t);
    bar.SetCurrentBarConfig(LevelManager::currentMatch);
    // For the first case the previous match is the bonus itself, which has no icon to mark as
    // beaten.
    bar.UpdateBar(LevelManager::previousMatch, LevelManager::currentMatch);
    engine().RunFor(2);

    // Four of the five entries are opponents, so only the first four icons are in use.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("icon " + std::to_string(i));
        EXPECT_EQ(bar.icons[i]->defeatCheckIcon->activeSelf(), i < c.beaten);
        EXPECT_EQ(bar.icons[i]->currentEnemyIcon->activeSelf(), i == c.currentIcon);
    }
    EXPECT_FLOAT_EQ(bar.fill->fillAmount, c.fill);
}

// At entry 3 two opponents are beaten, icon 2 is current and the fill is 2 of the 3 steps between
// four icons. At entry 4 three are beaten, icon 3 is current and the fill is 3 / 3.
INSTANTIATE_TEST_SUITE_P(
    Versus, BarAfterBonus,
    testing::Values(AfterBonusCase{"TheOpponentAfterTheBonus", 3, 2, 2, 2.0f / 3},
                    AfterBonusCase{"TheChampion", 4, 3, 3, 1}),
    [](const testing::TestParamInfo<AfterBonusCase>& info) { return info.param.name; });

// The flow from the start screen.

// Every ladder match comes through the panel, so that coins can be spent before it: the first
// match of a launch and a retried match too.
struct EntryCase {
    std::string name;
    bool firstOfLaunch;
    bool retrying;
};

class PanelEntry : public Versus, public testing::WithParamInterface<EntryCase> {};

TEST_P(PanelEntry, ShowsThePanelAndStartsOnlyWhenPlayIsPressed) {
    TournamentConfig t = Tournament({MatchType::Normal, MatchType::Normal, MatchType::Champion});
    PlayMatch(t, 1);
    // Both flags are set before the screen exists and override the fixture's defaults, so each
    // case enters by its own route.
    GlobalManager::firstMatch = GetParam().firstOfLaunch;
    GlobalManager::retrying = GetParam().retrying;
    VersusScreen& screen = CreateScreen();
    GlobalManager::onStartGame.Raise();
    screen.OnScreenHidden();

    EXPECT_TRUE(screen.versusCanvas->activeSelf());
    // The label counts from one: with no tournament won yet it reads 0 + 1.
    EXPECT_EQ(screen.currentTournament->text, "Tournament 1");
    // Showing the panel uses up the retry flag, so it cannot affect the next match.
    EXPECT_FALSE(GlobalManager::retrying);
    // Neither entry may start play by itself; the tap comes only from the button below.
    EXPECT_EQ(taps, 0);
    // The button's parent has to be shown first, otherwise the click would not stand for something
    // the user can press.
    screen.ShowUpgradeScreen();
    ASSERT_TRUE(screen.playButton->Click());
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(GlobalManager::firstMatch);
}

INSTANTIATE_TEST_SUITE_P(Versus, PanelEntry,
                         testing::Values(EntryCase{"FirstMatchOfALaunch", true, false},
                                         EntryCase{"Retry", false, true}),
                         [](const testing::TestParamInfo<EntryCase>& info) {
                             return info.param.name;
                         });

TEST_F(Versus, ALaterMatchShowsThePanelThenUpgradesAndStartsWhenPlayIsPressed) {
    TournamentConfig t = Tournament({MatchType::Normal, MatchType::Normal, MatchType::Champion});
    PlayMatch(t, 1);
    // Two tournaments won make the current one the third, as the label must say.
    LevelManager::tournamentsWon = 2;
    VersusScreen& screen = CreateScreen();
    GlobalManager::onStartGame.Raise();
    EXPECT_TRUE(screen.versusCanvas->activeSelf());
    EXPECT_EQ(gameStarts, 1) << "the match is set going under the panel";

    screen.OnScreenHidden();
    EXPECT_EQ(screen.currentTournament->text, "Tournament 3");
    // The check is on the hierarchy because it is the hidden upgrade screen, the button's parent,
    // that keeps the button out of reach.
    EXPECT_FALSE(screen.playButton->gameObject().activeInHierarchy());
    screen.ShowUpgradeScreen();
    EXPECT_FALSE(screen.versusCanvas->activeSelf());
    ASSERT_TRUE(screen.playButton->interactable);
    screen.playButton->Click();

    EXPECT_EQ(taps, 1);
    // One start came under the panel and the second comes from Play.
    EXPECT_EQ(gameStarts, 2);
    // The button switches itself off after the press, so a second press cannot start the match
    // again.
    EXPECT_FALSE(screen.playButton->interactable);
}

TEST_F(Versus, TheChampionMatchShowsTheChampionBackground) {
    TournamentConfig t = Tournament({MatchType::Normal, MatchType::Champion});
    PlayMatch(t, 1);
    VersusScreen& screen = CreateScreen();
    // The background is chosen as soon as the panel opens, so OnScreenHidden is not needed here.
    GlobalManager::onStartGame.Raise();

    EXPECT_TRUE(screen.championBackground->activeSelf());
    EXPECT_FALSE(screen.normalBackground->activeSelf());
}

TEST_F(Versus, ABonusStageStartsOneSecondAfterItsPlayButton) {
    TournamentConfig t = Tournament({MatchType::Normal, MatchType::Bonus, MatchType::Champion});
    PlayMatch(t, 1);
    VersusScreen& screen = CreateScreen();
    // The handler is called directly, without the panel flow, so both readings below measure only
    // the delay.
    screen.OnTapToPlay();
    // The two runs bracket the one-second delay: nothing at 0.9 seconds, one start by 1.1.
    engine().RunFor(0.9);
    EXPECT_EQ(gameStarts, 0);
    engine().RunFor(0.2);
    EXPECT_EQ(gameStarts, 1);
}

TEST_F(Versus, TheOpponentStandsOnDisplayOnTheVersusCamerasLayer) {
    // The name is the folder "Characters/" followed by the prefabName of roster[1]; the model is
    // found only if the two agree.
    engine().templates().Register("Characters/Rival1", [](platform::SceneObject& root) {
        platform::SceneObject& body = root.engine().CreateObject("Body", &root);
        // The animator starts disabled, so the last check proves that the screen switched it on.
        body.AddComponent<platform::Animator>().SetEnabled(false);
    });
    TournamentConfig t = Tournament({MatchType::Normal, MatchType::Champion});
    PlayMatch(t, 1);
    VersusScreen& screen = CreateScreen();
    // The placeholder's address is kept because the screen replaces currentEnemy with the loaded
    // model. It is only compared afterwards, never followed.
    platform::SceneObject* display = screen.currentEnemy;
    LevelManager::onGetEnemyConfig.Raise(&roster[1]);
    engine().Frame();

    EXPECT_EQ(screen.enemyName->text, "Rival 1");
    EXPECT_EQ(screen.enemyFlag->sprite, "flags/red_mesa");
    ASSERT_NE(screen.currentEnemy, display);
    EXPECT_EQ(screen.currentEnemy->position(), platform::Vec3(50, 0, 50));
    EXPECT_EQ(screen.currentEnemy->layer, 11);
    platform::SceneObject* body = screen.currentEnemy->FindChild("Body");
    ASSERT_NE(body, nullptr);
    // The layer has to reach the children too, since the visible parts of a model may sit below
    // its root.
    EXPECT_EQ(body->layer, 11);
    EXPECT_TRUE(body->GetComponent<platform::Animator>()->enabled());
}

TEST_F(Versus, ATrophyOutsideTheCollectionIsNotShownAtStake) {
    std::vector<Trophy> trophies = {{0, "a", "a_locked"}, {1, "b", "b_locked"}};
    // No TrophiesController exists in this test; the delegate answers the query from the local
    // list, which must outlive the calls to OnNewTournament.
    TrophiesController::getTrophies +=
        Delegate<std::vector<Trophy>*()>::FromFunction([&trophies] { return &trophies; });
    VersusScreen& screen = CreateScreen();
    platform::SceneObject& holder = Create("AtStake");
    auto& image = holder.AddComponent<platform::Image>();
    // The view has no quantity label, so it must manage with the picture alone.
    screen.trophyToBeWon =
        &holder.AddComponentWith<TrophyView>([&](TrophyView& v) { v.trophyImage = &image; });
    TournamentConfig t = Tournament({MatchType::Normal});

    t.trophy = 1;
    screen.OnNewTournament(&t);
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(image.sprite, "b") << "shown unlocked though never won";
    // Ids 0 and 1 exist, so 2 is the first one outside the collection. The holder was just shown
    // for trophy 1, so finding it hidden proves that this call hid it.
    t.trophy = 2;
    screen.OnNewTournament(&t);
    EXPECT_FALSE(holder.activeSelf());
}

}  // namespace
