/*
 * Follows the delay and the hand-over between a transition request and its callback. A request
 * waits 1.25 s of game time, then sets the curtain's "change" trigger and stores the callback; the
 * curtain's end event, passed through the relay, runs that callback once. The tests fire the end
 * event themselves, so they can place it before, after or without a pending request.
 */
#include <string>
#include <vector>

#include "match_fixture.hpp"
#include "platform/animation/animator.hpp"
#include "progression/canvas_animation_controller.hpp"
#include "progression/canvas_manager.hpp"

namespace kickrally::testing {
namespace {

// The match overlay with a curtain that only records "change": the test plays the curtain's
// animation event itself, at the moment it chooses.
class PointTransitionTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        platform::SceneObject& overlay = engine().CreateObject("Overlay");
        platform::SceneObject& curtainObject = engine().CreateObject("Curtain", &overlay);
        // The still controller never uses up the trigger, so it stays set until a test looks at
        // it.
        curtain = &curtainObject.AddComponentWith<platform::Animator>(
            [](platform::Animator& a) { a.SetController(StillController({"change"})); });
        manager = &overlay.AddComponentWith<CanvasManager>(
            [&](CanvasManager& m) { m.matchEndAnimator = curtain; });
        relay = &curtainObject.AddComponentWith<CanvasAnimationController>(
            [&](CanvasAnimationController& c) { c.canvasManager = manager; });
    }

    bool CurtainCalled() const { return curtain->IsTriggerSet("change"); }
    // The curtain animation's event at the moment the curtain has closed.
    void CurtainCloses() { relay->OnAnimationEvent("OnTransitionEnd"); }

    platform::Animator* curtain = nullptr;
    CanvasManager* manager = nullptr;
    CanvasAnimationController* relay = nullptr;
    std::vector<std::string> ran;
};

TEST_F(PointTransitionTest, CurtainComesAfterOneAndAQuarterSecondsAndTheCallbackWaitsForItsEnd) {
    CanvasManager::Transition([&] { ran.push_back("serve"); });
    // 1.2 s and then 1.27 s in total lie on either side of the 1.25 s delay.
    engine().RunFor(1.2);
    EXPECT_FALSE(CurtainCalled());
    engine().RunFor(0.07);
    EXPECT_TRUE(CurtainCalled());
    engine().RunFor(2);
    EXPECT_TRUE(ran.empty()) << "runs only when the curtain reports its end";
    CurtainCloses();
    EXPECT_EQ(ran, (std::vector<std::string>{"serve"}));
    // The first end report used up the callback, so a repeated one finds nothing to run.
    CurtainCloses();
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(PointTransitionTest, TwoRequestsBeforeTheEndRunOnlyTheLaterCallbackOnce) {
    CanvasManager::Transition([&] { ran.push_back("first"); });
    engine().RunFor(0.5);
    CanvasManager::Transition([&] { ran.push_back("second"); });
    // The two delays end 1.25 s and 1.75 s after the first request; at 2.5 s both are over.
    engine().RunFor(2);
    CurtainCloses();
    CurtainCloses();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(PointTransitionTest, AnEndReportWithNothingPendingDoesNothing) {
    CurtainCloses();
    CanvasManager::Transition([&] { ran.push_back("serve"); });
    // The delay is still running, so this report must neither run the callback nor use it up: the
    // later one still does.
    CurtainCloses();
    EXPECT_TRUE(ran.empty()) << "the callback is stored only when the delayed step runs";
    engine().RunFor(1.3);
    CurtainCloses();
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(PointTransitionTest, FrozenGameTimeHoldsTheCurtainBack) {
    platform::Time::SetTimeScale(0);
    CanvasManager::Transition([&] { ran.push_back("serve"); });
    engine().RunFor(5);
    EXPECT_FALSE(CurtainCalled());
    platform::Time::SetTimeScale(1);
    // The 5 s at time scale 0 counted for nothing, so the whole 1.25 s is still to come.
    engine().RunFor(1.2);
    EXPECT_FALSE(CurtainCalled());
    engine().RunFor(0.07);
    EXPECT_TRUE(CurtainCalled());
}

TEST_F(PointTransitionTest, AnOverlayDestroyedBeforeTheDelayDropsTheRequest) {
    CanvasManager::Transition([&] { ran.push_back("serve"); });
    engine().Destroy(manager->gameObject());
    engine().RunFor(2);
    EXPECT_EQ(CanvasManager::instance, nullptr);
    // The listener is static and would otherwise keep a callback that refers to this test's
    // locals.
    EXPECT_FALSE(static_cast<bool>(CanvasManager::transitionListener));
}

}  // namespace
}  // namespace kickrally::testing
