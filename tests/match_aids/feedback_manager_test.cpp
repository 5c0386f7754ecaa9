/*
 * Sends the user's strike events through a player and checks which praise object is active
 * afterwards. Each test starts from the same canvas, manager and player; contacts go in through
 * Return, and Shown reads the outcome back as an index into the manager's list. A ball touching
 * the ground between contacts marks the end of a rally.
 */
#include <vector>

#include "tests/characters/character_fixture.hpp"
#include "match_aids/feedback_manager.hpp"

namespace kickrally::characters_test {
namespace {

// Three praise messages and the user's character, whose returns pick them.
class FeedbackTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        SceneObject& canvas = engine().CreateObject("Feedback");
        std::vector<SceneObject*> messages;
        for (const char* name : {"Nice", "Great", "Awesome"}) {
            messages.push_back(&engine().CreateObject(name, &canvas));
        }
        canvas.AddComponentWith<FeedbackManager>(
            [&](FeedbackManager& f) { f.feedbackMessages = messages; });
        player = &BuildPlayer({Strike(Attacks::Header, 1.5f, 0.25f)});
        player->currentStrikeConfig = player->strikesConfig[0];
        engine().Frame();
    }

    // The strike clip's contact of one of the user's returns.
    void Return() {
        // Set anew before each contact, so that every call counts as a return whatever the last
        // one did to the ball.
        player->ballControlled = ball;
        player->OnAnimationEvent("OnAttackHitBall");
    }
    // The index of the one message shown, or -1.
    int Shown() const {
        int shown = -1;
        const auto& messages = FeedbackManager::instance->feedbackMessages;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            if (messages[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one message at a time";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    PlayerBehaviour* player = nullptr;
};

TEST_F(FeedbackTest, SuccessiveReturnsOfARallyCycleThroughTheMessages) {
    EXPECT_EQ(Shown(), -1);
    std::vector<int> shown;
    for (int hit = 0; hit < 4; ++hit) {
        Return();
        shown.push_back(Shown());
    }
    // Four returns over three messages: 0, 1, 2, then round to 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(FeedbackTest, TheNextRallyStartsAgainAtTheFirstMessage) {
    Return();
    Return();
    GlobalManager::onBallHitGround.Raise(ball);
    Return();
    // Two returns leave 1 showing, so without the ground hit the third would show 2.
    EXPECT_EQ(Shown(), 0);
}

TEST_F(FeedbackTest, TheServeAndACallWithNoHitChangeNothing) {
    Return();
    Return();
    player->OnAnimationEvent("OnHitBallServing");
    EXPECT_EQ(Shown(), 1) << "the serve is not a return";
    // A restart would show 0 here and an advance 2.
    FeedbackManager::OnPlayerHitBall(0);
    EXPECT_EQ(Shown(), 1);
}

}  // namespace
}  // namespace kickrally::characters_test
