// The keys' and the controller's aim: an arrow moved smoothly by the aim keys or set by the left
// stick, reported by the kick key as the swipe a finger travelling that far would make (the
// sensitivity and the dead zone apply), and by the walk key as a tap under its tip. Each shot
// starts at the neutral aim, and a menu on top keeps the keys for itself.

#include <gtest/gtest.h>

#include <string>

#include "input_fixture.hpp"
#include "platform/ui/focus_navigator.hpp"

namespace input_test {
namespace {

using platform::GamepadAxis;
using platform::GamepadButton;
using platform::Key;

constexpr float kNear = 1e-4f;

class KeyboardAim : public SwipeInputTest {
  protected:
    void Tap(Key key) {
        driver().KeyDown(key);
        Frames(1);
        driver().KeyUp(key);
        Frames(1);
    }
    // The key down for `frames` frames of 0.01 s.
    void Hold(Key key, int frames) {
        driver().KeyDown(key);
        Frames(frames);
        driver().KeyUp(key);
        Frames(1);
    }
    void Stick(Vec2 deflection) {
        driver().GamepadAxisMoved(0, GamepadAxis::LeftX, deflection.x);
        driver().GamepadAxisMoved(0, GamepadAxis::LeftY, deflection.y);
        Frames(1);
    }
    void PressButton(GamepadButton button) {
        driver().GamepadButtonDown(0, button);
        Frames(1);
        driver().GamepadButtonUp(0, button);
        Frames(1);
    }
    Vec2 LastSwipe() const { return swipes.empty() ? Vec2{-9, -9} : swipes.back().swipe; }
    Vec2 ScreenOf(Vec3 world) const {
        Vec3 screen = inputCamera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
};

TEST_F(KeyboardAim, KickAtTheNeutralAimIsTheSwipeOfThatDisplacementScaled) {
    struct {
        Vec2 sensitivity;
        Vec2 swipe;
    } cases[] = {{{1, 1}, {0, 0.45f}}, {{2, 1.5f}, {0, 0.675f}}};
    for (const auto& c : cases) {
        SetSensitivity(c.sensitivity);
        Tap(Key::Space);
        EXPECT_NEAR(LastSwipe().x, c.swipe.x, kNear);
        EXPECT_NEAR(LastSwipe().y, c.swipe.y, kNear);
    }
    EXPECT_EQ(swipes.size(), 2u);
    EXPECT_TRUE(taps.empty());
}

TEST_F(KeyboardAim, HoldingAKeyMovesTheAimSmoothlyAndTheNextShotStartsNeutral) {
    Hold(Key::RightArrow, 10);  // 0.1 s at 0.9 screen widths a second
    Hold(Key::UpArrow, 5);
    Tap(Key::Space);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(LastSwipe().x, 0.09f, kNear);
    EXPECT_NEAR(LastSwipe().y, 0.495f, kNear);
    Tap(Key::Space);
    EXPECT_NEAR(LastSwipe().x, 0, kNear);
    EXPECT_NEAR(LastSwipe().y, 0.45f, kNear);
}

TEST_F(KeyboardAim, TheAimStopsWhereASwipeComponentWouldPassOne) {
    SetSensitivity({2, 4});
    Hold(Key::LeftArrow, 200);
    Hold(Key::UpArrow, 200);
    Tap(Key::Space);
    EXPECT_NEAR(LastSwipe().x, -1, kNear);
    EXPECT_NEAR(LastSwipe().y, 1, kNear);
}

TEST_F(KeyboardAim, AnAimInsideTheDeadZoneKicksNothingAndIsNoTap) {
    Hold(Key::DownArrow, 45);
    Tap(Key::Space);
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(taps.empty());
}

TEST_F(KeyboardAim, AKickWhileTheInputIsOffReportsNothingAndAPlayableShotStartsNeutral) {
    kickrally::InputManager::setEnable.Raise(false);
    Hold(Key::RightArrow, 20);
    Tap(Key::Space);
    EXPECT_TRUE(swipes.empty());
    EXPECT_NEAR(input->aimDisplacement.x, 0.18f, kNear) << "the aim waits for the shot";
    kickrally::InputManager::setEnable.Raise(true);
    Tap(Key::Space);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(LastSwipe().x, 0, kNear);
}

TEST_F(KeyboardAim, TheArrowRunsFromTheCharacterAsFarAsTheFingerWouldHaveAndHasAHead) {
    platform::SceneObject& character = engine().CreateObject("Character");
    character.SetPosition({1, 0, -4});
    input->aimOrigin = &character;
    Hold(Key::RightArrow, 10);
    ASSERT_TRUE(line().isActiveAndEnabled());
    Vec2 start = PixelOf({1, 0, -4});
    Vec2 from = ScreenOf(line().points[0]);
    Vec2 to = ScreenOf(line().points[1]);
    EXPECT_NEAR(from.x, start.x, 0.5f);
    EXPECT_NEAR(from.y, start.y, 0.5f);
    EXPECT_NEAR(to.x - from.x, 0.09f * 1080, 0.5f);
    EXPECT_NEAR(to.y - from.y, 0.45f * 1080, 0.5f);
    for (platform::LineWidget* head : input->aimHead) {
        ASSERT_NE(head, nullptr);
        EXPECT_TRUE(head->isActiveAndEnabled());
        EXPECT_NEAR(ScreenOf(head->points[0]).y, to.y, 0.5f);
        EXPECT_LT(ScreenOf(head->points[1]).y, to.y) << "the head points back along the shaft";
    }
    Tap(Key::Space);
    EXPECT_NEAR(ScreenOf(line().points[1]).y - from.y, 0.45f * 1080, 0.5f)
        << "the next shot's arrow is neutral";
}

TEST_F(KeyboardAim, TheWalkKeyTapsTheGroundUnderTheArrowsTip) {
    kickrally::InputManager::setEnable.Raise(false);  // walking is for while the ball is away
    Hold(Key::LeftArrow, 10);
    Tap(Key::LeftShift);
    ASSERT_EQ(taps.size(), 1u);
    // Without a character the arrow starts at the middle of the screen, a fifth of it up.
    Vec2 tip = Vec2{540, 384} + Vec2{-0.09f, 0.45f} * 1080;
    Vec2 under = PixelOf(taps[0]);
    EXPECT_NEAR(under.x, tip.x, 0.5f);
    EXPECT_NEAR(under.y, tip.y, 0.5f);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(KeyboardAim, AMenuOnTopKeepsTheKeys) {
    platform::SceneObject& canvas = engine().CreateObject("Menu");
    canvas.AddComponent<platform::Canvas>();
    engine().CreateObject("Play", &canvas).AddComponent<platform::Button>().size = {400, 160};
    Frames(1);
    Hold(Key::RightArrow, 10);
    Tap(Key::Space);
    EXPECT_TRUE(swipes.empty());
    EXPECT_FALSE(line().isActiveAndEnabled());
    canvas.SetActive(false);
    Tap(Key::Space);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(LastSwipe().x, 0, kNear) << "the menu's keys moved no arrow";
}

TEST_F(KeyboardAim, TheStickSetsTheAimByItsDeflectionAndTheSouthButtonKicks) {
    driver().GamepadAdded(0);
    SetSensitivity({1, 2});
    Stick({0.5f, 0.4f});
    PressButton(GamepadButton::South);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(LastSwipe().x, 0.5f, kNear);
    EXPECT_NEAR(LastSwipe().y, 0.8f, kNear);
    Stick({0.2f, 0.1f});  // inside the stick's dead zone: the aim is the shot's own
    PressButton(GamepadButton::South);
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_NEAR(LastSwipe().x, 0, kNear);
    EXPECT_NEAR(LastSwipe().y, 0.9f, kNear);
}

TEST_F(KeyboardAim, AFingerTakesOverFromTheKeysAndHidesTheArrow) {
    Hold(Key::RightArrow, 10);
    Drag({540, 540}, {540, 1080});
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(LastSwipe().y, 0.5f, kNear);
    Frames(1);
    EXPECT_FALSE(line().isActiveAndEnabled()) << "a finger's player sees no arrow";
}

}  // namespace
}  // namespace input_test
