/*
 * Plays whole matches point by point and checks the score, the order of serves and the final
 * result. A score event updates the board; unless it ends the match, the curtain is called after
 * the delay, and the next serve happens only when the relay reports the curtain closed. Serves,
 * wins and losses go into one list, so their order is checked along with their number. Each point
 * but the last of a match therefore has to pass through the full curtain sequence before the next
 * is raised.
 */
#include <string>
#include <vector>

#include "analytics/analytic_variables.hpp"
#include "match/score_controller.hpp"
#include "match_fixture.hpp"
#include "platform/animation/animator.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_animation_controller.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/level_manager.hpp"

namespace kickrally::testing {
namespace {

using platform::SceneObject;

// The score board and the overlay's curtain on the match fixture; every serve event and every
// end of the match is written down in order.
class ScoreFlowTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        BuildOverlay();
        board = &BuildScoreBoard();
        owner_ = &engine().CreateObject("Owner").AddComponent<ListenerOwner>();
        // The serve events take an owner with each listener, while the win and loss events take
        // plain delegates that TearDown removes by hand.
        GlobalManager::putPlayerToServe.Insert(Note("user serves"), owner_, 0);
        GlobalManager::putEnemyToServe.Insert(Note("opponent serves"), owner_, 0);
        GlobalManager::onPlayerWin += won_;
        GlobalManager::onPlayerLose += lost_;
    }

    void TearDown() override {
        GlobalManager::onPlayerWin -= won_;
        GlobalManager::onPlayerLose -= lost_;
        MatchFixture::TearDown();
    }

    // Can be called again within a test, to stand for the board of the next match scene.
    ScoreController& BuildScoreBoard() {
        SceneObject& canvas = engine().CreateObject("ScoreBoard");
        auto label = [&](const char* name) {
            return &engine().CreateObject(name, &canvas).AddComponent<platform::Text>();
        };
        platform::Text* user = label("PlayerScore");
        platform::Text* opponent = label("EnemyScore");
        platform::Text* name = label("EnemyName");
        auto* flag = &engine().CreateObject("EnemyFlag", &canvas).AddComponent<platform::Image>();
        // The labels exist before the controller is added and are wired in its set-up callback, so
        // its start-up can already write to them.
        return canvas.AddComponentWith<ScoreController>([&](ScoreController& s) {
            s.playerScoreText = user;
            s.enemyScoreText = opponent;
            s.enemyName = name;
            s.enemyFlag = flag;
        });
    }

    // A point, then the curtain as the game plays it: called 1.25 s later, closed a moment after.
    void PointAndCurtain(bool userScores) {
        if (userScores) {
            GlobalManager::onPlayerScore.Raise(true);
        } else {
            GlobalManager::onEnemyScore.Raise(true);
        }
        // The checks at 1.2 s and 1.3 s enclose the 1.25 s delay.
        engine().RunFor(1.2);
        EXPECT_FALSE(curtain->IsTriggerSet("change"));
        engine().RunFor(0.1);
        curtainCalls += curtain->IsTriggerSet("change") ? 1 : 0;
        // The still controller leaves the trigger set, so without this reset the next point would
        // find it set before its delay is over.
        curtain->ResetTrigger("change");
        // Compares with the count kept from the previous point, so a serve that comes too early is
        // caught at the point that caused it.
        EXPECT_EQ(events.size(), eventsBefore_) << "nothing is served before the curtain closes";
        relay->OnTransitionEnd();
        eventsBefore_ = events.size();
    }

    std::string Score() const {
        return board->playerScoreText->text + "-" + board->enemyScoreText->text;
    }

    ScoreController* board = nullptr;
    platform::Animator* curtain = nullptr;
    CanvasAnimationController* relay = nullptr;
    std::vector<std::string> events;
    int curtainCalls = 0;

  private:
    void BuildOverlay() {
        SceneObject& overlay = engine().CreateObject("Overlay");
        SceneObject& curtainObject = engine().CreateObject("Curtain", &overlay);
        curtain = &curtainObject.AddComponentWith<platform::Animator>(
            [](platform::Animator& a) { a.SetController(StillController({"change"})); });
        auto& manager = overlay.AddComponentWith<CanvasManager>(
            [&](CanvasManager& m) { m.matchEndAnimator = curtain; });
        relay = &curtainObject.AddComponentWith<CanvasAnimationController>(
            [&](CanvasAnimationController& c) { c.canvasManager = &manager; });
    }

    Delegate<void()> Note(std::string what) {
        // The text is captured by value because the delegate outlives this call.
        return Delegate<void()>::FromFunction([this, what] { events.push_back(what); });
    }

    ListenerOwner* owner_ = nullptr;
    std::size_t eventsBefore_ = 0;
    Delegate<void()> won_ = Note("win");
    Delegate<void()> lost_ = Note("loss");
};

TEST_F(ScoreFlowTest, UserOpponentUserUserEndsThreeOneWithTheWinAndOneServePerOtherPoint) {
    PointAndCurtain(true);
    EXPECT_EQ(Score(), "1-0");
    PointAndCurtain(false);
    PointAndCurtain(true);
    EXPECT_EQ(events, (std::vector<std::string>{"user serves", "opponent serves", "user serves"}));

    // The deciding point is raised directly, since PointAndCurtain would wait for a curtain that
    // must not come.
    GlobalManager::onPlayerScore.Raise(true);
    engine().RunFor(3);
    // Reports an end although no curtain was called: a serve left pending by mistake would run now
    // and appear after the win.
    relay->OnTransitionEnd();
    EXPECT_EQ(events,
              (std::vector<std::string>{"user serves", "opponent serves", "user serves", "win"}));
    // Three of the four points called the curtain; the final one did not.
    EXPECT_EQ(curtainCalls, 3);
    EXPECT_FALSE(curtain->IsTriggerSet("change")) << "no curtain after the final point";
    EXPECT_EQ(Score(), "3-1");
    // The stored score joins its numbers with an underscore, user first, unlike the dash of the
    // test's own Score().
    EXPECT_EQ(AnalyticVariables::lastScore, "3_1");
}

TEST_F(ScoreFlowTest, TheOpponentsThirdPointLosesTheMatchWithNoServe) {
    PointAndCurtain(false);
    PointAndCurtain(true);
    PointAndCurtain(false);
    // False means that the ball came down outside the court; the point counts all the same.
    GlobalManager::onEnemyScore.Raise(false);
    engine().RunFor(3);
    relay->OnTransitionEnd();
    EXPECT_EQ(events, (std::vector<std::string>{"opponent serves", "user serves", "opponent serves",
                                                "loss"}));
    EXPECT_EQ(Score(), "1-3");
    EXPECT_EQ(AnalyticVariables::lastScore, "1_3");
}

TEST_F(ScoreFlowTest, AMaximumScoreOfOneEndsTheMatchAtTheFirstPoint) {
    // Changed after the board has started, so the limit has to be read when a point is scored.
    board->maxScore = 1;
    GlobalManager::onEnemyScore.Raise(true);
    engine().RunFor(3);
    EXPECT_EQ(events, (std::vector<std::string>{"loss"}));
    EXPECT_FALSE(curtain->IsTriggerSet("change"));
}

TEST_F(ScoreFlowTest, ALaterScoreBoardShowsTheRememberedOpponent) {
    CharacterConfig opponent;
    opponent.names = {"Pip", "Pip Marlow"};
    opponent.flag = "flags/harbor_bay";
    // The board shows the second of the two names. The config is a local that stays alive to the
    // end of the test.
    LevelManager::onGetEnemyConfig.Raise(&opponent);
    EXPECT_EQ(board->enemyName->text, "Pip Marlow");

    // The next match scene brings a board of its own; no new opponent is announced yet.
    engine().Destroy(board->gameObject());
    // Gives the engine a frame to finish removing the old board before the new one is built.
    engine().Frame();
    board = &BuildScoreBoard();
    // No opponent was announced to this board, so the name and the flag must have been kept
    // outside the destroyed one.
    EXPECT_EQ(board->enemyName->text, "Pip Marlow");
    EXPECT_EQ(board->enemyFlag->sprite, "flags/harbor_bay");
    EXPECT_EQ(Score(), "0-0") << "each match starts at 0-0";
}

}  // namespace
}  // namespace kickrally::testing
