// The pressed look of the game's buttons: pressed with the mouse or a finger, or disabled, the
// pictures and labels under a button darken and it sinks a hundredth of its height; released
// or enabled, every colour and the place come back exactly.

#include <gtest/gtest.h>

#include <string>

#include "frontend/custom_button.hpp"
#include "frontend/custom_button_children_move_down.hpp"
#include "platform/ui/pointer_event_receiver.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace platform {
// The fixture builds a button with a backdrop and three child graphics, adds the visual component
// under test and notes where the button rests. Tests then press through the simulated pointer or
// call the component directly, and compare colours and place with the pressed or the resting look.
// The component finishes its set-up only at the end of the first frame, so most tests run
// Frames(1) before acting, and one deliberately switches the button earlier. The PrintTo overloads
// make failed comparisons readable.
inline void PrintTo(Rgba c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Has to live in the namespace of Vec3, because the test library finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(Vec3 v, std::ostream* os) {
    *os << ToString(v);
}
}  // namespace platform

namespace ui_test {
namespace {

using kickrally::CustomButton;
using kickrally::CustomButtonChildrenMoveDown;
using platform::Rgba;
using platform::Vec3;

constexpr Vec2 kAt{540, 400};
constexpr Vec2 kBeside{900, 1500};
constexpr Rgba kFace{0.2f, 0.6f, 1.0f, 1};
constexpr Rgba kShadow{0, 0, 0, 0.5f};
// Bright and saturated enough that darkening would change it, so a backdrop that keeps its colour
// was really left out.
constexpr Rgba kBackdrop{0.9f, 0.9f, 0.2f, 1};

class PressedLook : public InterfaceTest {
  protected:
    // A button 100 units tall with its own backdrop, a face, a half-transparent shadow and a
    // white label below it (the label hidden until shown, as some are).
    template <class Visual = CustomButton>
    Visual& Build(bool startsInteractable = true) {
        button = &AddButton("Play", kAt, {400, 100});
        // Set before the visual is added, so set-up already sees a button that starts disabled.
        button->interactable = startsInteractable;
        platform::SceneObject& object = button->gameObject();
        backdrop = &object.AddComponent<platform::Image>();
        backdrop->color = kBackdrop;
        face = &Child<platform::Image>("Face", kFace);
        shadow = &Child<platform::Image>("Shadow", kShadow);
        label = &Child<platform::Text>("Label", Rgba::White());
        label->gameObject().SetActive(false);
        Visual& visual = object.AddComponent<Visual>();
        // Noted before any frame runs, so before the button can have sunk.
        restingPlace = object.localPosition();
        return visual;
    }

    template <class Graphic>
    Graphic& Child(const char* name, Rgba color) {
        auto& graphic = engine().CreateObject(name, &button->gameObject()).AddComponent<Graphic>();
        graphic.color = color;
        return graphic;
    }

    Vec3 place() const { return button->gameObject().localPosition(); }

    void ExpectAtRest() {
        EXPECT_EQ(face->color, kFace);
        EXPECT_EQ(shadow->color, kShadow);
        EXPECT_EQ(label->color, Rgba::White());
        EXPECT_EQ(place(), restingPlace);
    }

    // White is capped to half brightness; the black shadow stays black but turns opaque. With a
    // height of 100, a hundredth is one unit down.
    void ExpectPressedLook() {
        EXPECT_EQ(label->color, Rgba(0.5f, 0.5f, 0.5f, 1));
        EXPECT_EQ(shadow->color, Rgba(0, 0, 0, 1));
        EXPECT_EQ(place(), Vec3(restingPlace.x, restingPlace.y - 1, 0));
        EXPECT_EQ(backdrop->color, kBackdrop) << "the button's own picture keeps its colour";
    }

    platform::Button* button = nullptr;
    platform::Image* backdrop = nullptr;
    platform::Image* face = nullptr;
    platform::Image* shadow = nullptr;
    platform::Text* label = nullptr;
    Vec3 restingPlace;
};

class PressedLookByPointer : public PressedLook, public testing::WithParamInterface<PointerKind> {};

TEST_P(PressedLookByPointer, PressDarkensAndSinksReleaseRestoresTheExactColoursAndPlace) {
    Build();
    Frames(1);

    Down(GetParam(), kAt);
    ExpectPressedLook();
    Up(GetParam(), kAt);
    ExpectAtRest();
    // The visual must not swallow the press: the button still reports its click.
    EXPECT_EQ(journal.back(), "Play.Click");
}

TEST_P(PressedLookByPointer, ReleasingOutsideTheButtonAlsoRestoresIt) {
    Build();
    Frames(1);

    Down(GetParam(), kAt);
    // The pointer has left by the time it lifts, so restoring cannot depend on the release landing
    // on the button.
    Move(GetParam(), kBeside);
    Up(GetParam(), kBeside);
    ExpectAtRest();
}

INSTANTIATE_TEST_SUITE_P(Pointers, PressedLookByPointer,
                         testing::Values(PointerKind::Mouse, PointerKind::Touch),
                         [](const auto& info) { return NameOf(info.param); });

struct DarkeningCase {
    const char* name;
    Rgba rest;
    Rgba pressed;
};

// Saturation and brightness are each capped at 0.5 and alpha becomes 1. Pure red has both at 1:
// the largest channel drops to 0.5 and the others rise to 0.5 * (1 - 0.5) = 0.25. The last case
// has brightness 0.2 and saturation (0.2 - 0.1) / 0.2 = 0.5, within both caps, so it stays.
const DarkeningCase kDarkeningCases[] = {
    {"WhiteBecomesGreyAtHalfBrightness", {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}},
    {"PureRedLosesHalfItsSaturationAndBrightness", {1, 0, 0, 1}, {0.5f, 0.25f, 0.25f, 1}},
    {"HalfTransparentBecomesOpaque", {0, 0, 1, 0.5f}, {0.25f, 0.25f, 0.5f, 1}},
    {"AColourAlreadyDarkAndDullStaysAsItIs", {0.2f, 0.15f, 0.1f, 1}, {0.2f, 0.15f, 0.1f, 1}},
};

class Darkening : public PressedLook, public testing::WithParamInterface<DarkeningCase> {};

TEST_P(Darkening, CapsSaturationAndBrightnessKeepingTheHue) {
    CustomButton& visual = Build();
    // Changed before the first frame ends, because set-up records the colours that a release gives
    // back.
    face->color = GetParam().rest;
    Frames(1);

    visual.PressEffect();
    // The pressed colour is computed and may round, hence the tolerance. The released colour must
    // match exactly, as a stored copy does.
    EXPECT_NEAR(face->color.r, GetParam().pressed.r, 1e-5f);
    EXPECT_NEAR(face->color.g, GetParam().pressed.g, 1e-5f);
    EXPECT_NEAR(face->color.b, GetParam().pressed.b, 1e-5f);
    EXPECT_EQ(face->color.a, GetParam().pressed.a);
    visual.ReleaseEffect();
    EXPECT_EQ(face->color, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(Colours, Darkening, testing::ValuesIn(kDarkeningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PressedLook, SetUpWaitsForTheEndOfTheFirstFrameAndAddsAPointerReceiver) {
    CustomButton& visual = Build();
    // Adding the component alone sets nothing up.
    EXPECT_FALSE(visual.initizalized);
    Frames(1);

    EXPECT_TRUE(visual.initizalized);
    EXPECT_EQ(visual.height, 100);
    EXPECT_EQ(visual.originalColors.size(), 3u) << "face, shadow and the hidden label";
    EXPECT_NE(button->GetComponent<platform::PointerEventReceiver>(), nullptr);
}

TEST_F(PressedLook, DisablingTwiceDarkensOnceAndEnablingRestoresEverything) {
    CustomButton& visual = Build();
    Frames(1);

    visual.Disable();
    // The colour caps give the same result twice, but a second sink would show as two units, and
    // recording the colours again would make Enable restore the dark ones.
    visual.Disable();
    ExpectPressedLook();
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(visual.interactable);

    visual.SetEnableState(true);
    ExpectAtRest();
    EXPECT_TRUE(button->interactable);
}

TEST_F(PressedLook, PointerUpOnADisabledButtonLeavesThePressedLook) {
    CustomButton& visual = Build();
    Frames(1);
    visual.Disable();

    // Called directly, past the button's own check for being interactable, so the visual has to
    // ignore it by itself. The mouse press below takes the normal route.
    visual.OnPointerUp({});
    ExpectPressedLook();
    Down(PointerKind::Mouse, kAt);
    Up(PointerKind::Mouse, kAt);
    ExpectPressedLook();
}

TEST_F(PressedLook, AButtonThatStartsDisabledLooksPressedOnceSetUp) {
    Build(false);
    // Nobody calls Disable here; set-up itself must notice the button's state.
    Frames(1);

    ExpectPressedLook();
}

// Screens switch their buttons as they open, before the buttons' first frame is over.
TEST_F(PressedLook, SwitchedBeforeSetUpItKeepsItsRestingPlace) {
    CustomButton& visual = Build();
    visual.Disable();
    visual.Enable();
    visual.Disable();
    // The switches are only remembered until set-up. Sinking now would make set-up take the
    // lowered place for the resting one.
    EXPECT_EQ(place(), restingPlace);
    Frames(1);

    ExpectPressedLook();
    visual.Enable();
    ExpectAtRest();
}

TEST_F(PressedLook, TheChildrenChosenAlsoShiftWhilePressed) {
    auto& visual = Build<CustomButtonChildrenMoveDown>();
    platform::SceneObject& icon = label->gameObject();
    icon.SetLocalPosition({30, 5, 0});
    visual.gameObjectsToMoveDown = {&icon};
    visual.displacement = {0, -8, 0};
    Frames(1);

    Down(PointerKind::Mouse, kAt);
    // 5 - 8 = -3. The position is relative to the button, so the button's own sink of one unit
    // does not enter into it.
    EXPECT_EQ(icon.localPosition(), Vec3(30, -3, 0));
    ExpectPressedLook();
    Up(PointerKind::Mouse, kAt);
    EXPECT_EQ(icon.localPosition(), Vec3(30, 5, 0));
    ExpectAtRest();
}

}  // namespace
}  // namespace ui_test
