// The pause: it freezes the game's clock and the swipe input and opens the panel; resuming
// gives back the time scale and the input the game had, also in the user's slow motion; a
// window that loses the focus pauses; leaving the match never leaves the next one frozen.

#include <gtest/gtest.h>

#include "foundation/extension_methods.hpp"
#include "frontend/pause_menu.hpp"
#include "tests/frontend/pause_fixture.hpp"

namespace frontend_test {
namespace {

using kickrally::PauseMenu;

class Pause : public PauseTest {
  protected:
    bool PanelShown() { return Find("Panel").activeInHierarchy(); }
};

TEST_F(Pause, EscapeFreezesTimeAndInputAndEscapeAgainGivesThemBack) {
    PressEscape();
    const float frozen = now();
    Frames(30);

    EXPECT_TRUE(menu->paused());
    EXPECT_FLOAT_EQ(now(), frozen);
    EXPECT_FALSE(input->swipeActive);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Find("PauseButton").activeSelf());

    PressEscape();
    Frames(30);
    EXPECT_FALSE(menu->paused());
    EXPECT_GT(now(), frozen);
    EXPECT_TRUE(input->swipeActive);
    EXPECT_FALSE(PanelShown());
}

TEST_F(Pause, InputThatWasOffBeforeThePauseStaysOffAfterIt) {
    kickrally::InputManager::setEnable.Raise(false);  // between two points
    menu->Pause();
    menu->Resume();
    EXPECT_FALSE(input->swipeActive);
}

TEST_F(Pause, ResumeRunsAtTheSlowMotionTheGameHadSet) {
    platform::Time::SetTimeScale(0.2f);
    menu->Pause();
    Frames(60);
    menu->Resume();
    const float resumed = now();
    Frames(60);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);
    EXPECT_NEAR(now() - resumed, 0.2f, 1e-4f);
}

TEST_F(Pause, ASlowMotionEasingInDuringThePauseEndsAtItsScaleWithoutMovingTheGame) {
    // The user's slow motion eases over real time, so it may finish while the game is paused.
    input->StartRoutine(kickrally::ExtensionMethods::LerpTimeScale(0.2f, 0.5f));
    Frames(10);
    menu->Pause();
    const float frozen = now();
    Frames(60);
    EXPECT_FLOAT_EQ(now(), frozen);
    menu->Resume();
    Frames(1);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);
    EXPECT_GT(now(), frozen);
}

TEST_F(Pause, AWindowLosingTheFocusPauses) {
    engine().input().FocusChanged(false);
    Frames(1);
    EXPECT_TRUE(menu->paused());
    engine().input().FocusChanged(true);
    Frames(10);
    EXPECT_TRUE(menu->paused()) << "the user resumes when ready";
}

TEST_F(Pause, ThePanelsButtonsPauseResumeAndQuit) {
    int quits = 0;
    auto onQuit = kickrally::Delegate<void()>::FromFunction([&] { ++quits; });
    PauseMenu::onQuitToStartScreen += onQuit;

    Click("PauseButton");
    EXPECT_TRUE(menu->paused());
    Click("Panel/Card/Resume");
    EXPECT_FALSE(menu->paused());

    menu->Pause();
    Click("Panel/Card/Quit");
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(menu->paused());
    EXPECT_FALSE(engine().clock().paused());
    PauseMenu::onQuitToStartScreen -= onQuit;
}

TEST_F(Pause, TheCourtSeesNoPressWhilePaused) {
    menu->Pause();
    engine().input().MouseDown(0, {540, 300});
    Frames(1);
    EXPECT_FALSE(input->inputStarted);
    engine().input().MouseUp(0, {540, 300});
    Frames(1);
}

TEST_F(Pause, AMatchThatGoesWhilePausedLeavesTheClockRunning) {
    menu->Pause();
    engine().Destroy(menu->gameObject());
    Frames(1);
    const float before = now();
    Frames(10);
    EXPECT_GT(now(), before);
}

}  // namespace
}  // namespace frontend_test
