// The bonus stage's rules and screens: the kicks left, the end when they run out or every barrel
// is hit, the tally, the payment and the first-time call to action. Shots are ended by raising
// the ball's announcements, as the ball does.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "progression/versus_screen.hpp"
#include "tests/bonus/bonus_fixture.hpp"

namespace kickrally::bonus_test {
namespace {

// The stage is built without a ball, so a shot ends only when a test raises the ball's event, and
// no physics decides the outcome.
class Rules : public BonusTest {
  protected:
    // Sets the stage before Build hands it to the assets. The first barrel is red at {-2, 3}; the
    // others stand at depth 5, 1.5 apart, golden and red by turns. Four barrels are thus red,
    // golden, red, golden.
    void Field(int chances, int barrels) {
        stage = OneBarrel({-2, 3});
        stage.chances = chances;
        for (int i = 1; i < barrels; ++i) {
            PongBarrelTypes type = i % 2 ? PongBarrelTypes::golden : PongBarrelTypes::red;
            stage.barrels.push_back({type, {-2.0f + 1.5f * static_cast<float>(i), 5}});
        }
        Build(false);
        // Raised after Build, which has run a frame, so the stage's components are in place to
        // hear it.
        GlobalManager::onGameStart.Raise();
    }
    // One kick ending as 'h' (the first standing barrel) or 'm' (a miss), then the pause.
    void Play(char outcome) {
        Kick({0.5f, 0.5f});
        if (outcome == 'h') {
            // A hit barrel leaves the list, so index 0 is a new barrel at each hit. With none
            // left, the lookup throws.
            PongBarrel& barrel = BarrelAt(0);
            // No ball is there to mark the barrel, so the flag is set by hand before the event, as
            // listeners would find it after a real hit.
            barrel.collected = true;
            PongBall::onBallInsideCup.Raise(&barrel);
        } else {
            PongBall::onBallHitGround.Raise();
        }
        // Longer than the half second the rules wait after a shot, so the stage has either ended
        // or is ready for the next kick.
        engine().RunFor(0.6);
    }
};

struct StageCase {
    const char* name;
    int chances, barrels;
    std::string kicks;
    bool isWin;
    int chancesLeft;
};

void PrintTo(const StageCase& c, std::ostream* out) {
    *out << c.name;
}

class StageEnd : public Rules, public testing::WithParamInterface<StageCase> {};

TEST_P(StageEnd, ComesAfterTheLastKickOrTheLastBarrel) {
    const StageCase& c = GetParam();
    Field(c.chances, c.barrels);
    for (std::size_t i = 0; i < c.kicks.size(); ++i) {
        // Checked before each kick, so a case fails if the stage ends earlier than its string of
        // kicks says.
        ASSERT_TRUE(ends.empty()) << "the stage ended before kick " << i + 1;
        Play(c.kicks[i]);
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].isWin, c.isWin);
    EXPECT_EQ(rules->chances, c.chancesLeft);
    EXPECT_EQ(wins, 1) << "the stage counts as won for the ladder either way";
    EXPECT_TRUE(finalScreen->gameObject().activeSelf());
    // The fixture sets this to true before each test, so it is the stage that clears it.
    EXPECT_FALSE(GlobalManager::firstMatch);
}

// A kick costs a chance whether it hits or misses. In "mhh" the chances go 3, 2, 1, 0 and the
// second hit takes the last barrel, so it is a win with none left; "hh" wins with one to spare.
INSTANTIATE_TEST_SUITE_P(
    PongController, StageEnd,
    testing::Values(StageCase{"KicksRunOutWithBarrelsLeft", 3, 4, "mmm", false, 0},
                    StageCase{"EveryBarrelHitEndsEarly", 3, 2, "hh", true, 1},
                    StageCase{"TheLastBarrelWithTheLastKick", 3, 2, "mhh", true, 0},
                    StageCase{"TheLastKickEndsOnAHitWithBarrelsLeft", 2, 3, "mh", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rules, TheChancesLabelCountsDownAtEachKick) {
    Field(3, 4);
    EXPECT_EQ(ui->chancesText->text, "x3");
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Kick({0.5f, 0.5f});
        // Read between the kick and the end of its shot, so a label that changed only at the
        // landing would fail.
        shown.push_back(ui->chancesText->text);
        PongBall::onBallHitGround.Raise();
        engine().RunFor(0.6);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"x2", "x1", "x0"}));
}

TEST_F(Rules, TheStageEndsHalfASecondAfterTheLastShot) {
    Field(1, 2);
    Kick({0.5f, 0.5f});
    PongBall::onBallHitGround.Raise();
    // The two runs bracket the pause: nothing at 0.45 seconds, ended by 0.55.
    engine().RunFor(0.45);
    EXPECT_TRUE(ends.empty());
    engine().RunFor(0.1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Rules, AHitBarrelLeavesTheAimAtOnceAndTheSceneThreeSecondsLater) {
    Field(3, 3);
    platform::SceneObject* first = Barrels()[0];
    Play('h');
    // Barrels() returns a new vector at each call, so both iterators of the count must come from
    // one stored copy.
    const std::vector<platform::SceneObject*> standing = Barrels();
    EXPECT_EQ(standing.size(), 2u);
    EXPECT_EQ(std::count(standing.begin(), standing.end(), first), 0);
    EXPECT_NE(engine().Find(first->name), nullptr);
    // With the 0.6 seconds inside Play this makes 3.1, just past the three the barrel stays. The
    // pointer in first must not be used after this.
    engine().RunFor(2.5);
    EXPECT_EQ(engine().FindObjectsOfType<PongBarrel>().size(), 2u);
}

TEST_F(Rules, TheFinalScreenShowsTheTallyAndPaysOnceThoughPressedTwice) {
    Field(3, 3);
    Play('h');  // red, 25
    Play('h');  // golden, 75
    Play('m');
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(finalScreen->redBarrels->text, "1");
    EXPECT_EQ(finalScreen->goldenBarrels->text, "1");
    EXPECT_EQ(finalScreen->misses->text, "1");
    EXPECT_EQ(finalScreen->coinsEarned->text, "100");

    const int before = CoinsManager::currentCoins();
    EXPECT_TRUE(finalScreen->nextLevelButton->Click());
    EXPECT_FALSE(finalScreen->nextLevelButton->Click());
    // Calls the handler past the button, which has already refused a second click, so the handler
    // too must not pay again.
    finalScreen->OnNextLevelButtonClicked();
    // Gives a second payment or a second next match time to show up before the counts are checked.
    engine().RunFor(1);
    EXPECT_EQ(CoinsManager::currentCoins(), before + 100);
    EXPECT_EQ(engine().settings().GetInt("coins"), before + 100);
    EXPECT_EQ(nextMatches, 1);
}

TEST_F(Rules, TheCallToActionIsRememberedAfterTheFirstStage) {
    Field(3, 2);
    platform::SceneObject* hint = ui->callToAction;
    EXPECT_TRUE(hint->activeSelf());
    VersusScreen::onTapToPlay.Raise();
    EXPECT_EQ(engine().settings().GetInt("PongCallToAction"), 1);
    EXPECT_TRUE(hint->activeSelf()) << "it stays a little while";
    engine().RunFor(3.1);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(Rules, ALaterStageStartsWithTheCallToActionHidden) {
    // Stored before the stage is built, so the stage finds it when it starts.
    engine().settings().SetInt("PongCallToAction", 1);
    Field(3, 2);
    EXPECT_FALSE(ui->callToAction->activeSelf());
}

TEST_F(Rules, TheBarrelsChangePlacesFromStageToStage) {
    Field(3, 4);
    std::vector<Vec3> placed;
    for (platform::SceneObject* barrel : Barrels()) {
        placed.push_back(barrel->position());
    }
    std::vector<Vec3> designed;
    for (const BonusConfig::Barrel& b : stage.barrels) {
        designed.push_back({b.position.x, 0, b.position.y});
    }
    // The fixture seeds the shuffle with 7, which makes this repeatable. With a free seed, four
    // barrels could fall back into their designed order.
    EXPECT_NE(placed, designed);
    // The shuffle may only swap places: none is lost, used twice or made up. The design's flat y
    // is the scene's z.
    EXPECT_TRUE(std::is_permutation(placed.begin(), placed.end(), designed.begin()));
}

}  // namespace
}  // namespace kickrally::bonus_test
