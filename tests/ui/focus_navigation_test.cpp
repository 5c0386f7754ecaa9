// The menus without a pointer: Tab and the arrows move the focus ring between the buttons and
// sliders of the screen on top, Enter presses, and a controller's d-pad and south button do the
// same. The screen is a 2 by 2 grid of buttons over a slider and a Close button.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/focus_navigator.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/slider.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace ui_test {
namespace {

using platform::FocusNavigator;
using platform::GamepadButton;
using platform::Key;
using testing::ElementsAre;
using testing::IsEmpty;

// Key and controller presses go through the input driver, and the tests then read which widget has
// the focus, where the ring is and what was clicked. SetUp lays out six targets in canvas pixels
// with y counting upwards, and runs a frame before the test begins. Press drives the navigator as
// a player would, while FocusOn sets a starting point directly. Clicks land in the fixture's
// journal, so an empty journal proves that moving the focus pressed nothing.
class FocusNavigation : public InterfaceTest {
  protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        AddButton("TopLeft", {300, 1500});
        AddButton("TopRight", {780, 1500});
        AddButton("BottomLeft", {300, 1200});
        AddButton("BottomRight", {780, 1200});
        volume = &Place("Volume", {540, 900}, nullptr).AddComponent<platform::Slider>();
        volume->size = {640, 90};
        // Halfway leaves room for a step in both directions.
        volume->SetValueWithoutNotify(0.5f);
        AddButton("Close", {540, 600});
        Frames(1);
    }

    // Down and up get a frame each, so a second Press of the same key counts as a new press and
    // not as a key still held.
    void Press(Key key) {
        driver().KeyDown(key);
        Frames(1);
        driver().KeyUp(key);
        Frames(1);
    }
    // Speaks for controller 0, which the test has to announce with GamepadAdded first.
    void Press(GamepadButton button) {
        driver().GamepadButtonDown(0, button);
        Frames(1);
        driver().GamepadButtonUp(0, button);
        Frames(1);
    }

    // The name of the object in focus, "" for none.
    static std::string Focused() {
        platform::Widget* widget = FocusNavigator::focused();
        return widget ? widget->gameObject().name : "";
    }
    // The ASSERT leaves this helper alone: with a wrong name the test goes on, with the focus
    // where it was.
    void FocusOn(const std::string& name) {
        platform::SceneObject* object = engine().Find(name);
        ASSERT_NE(object, nullptr);
        engine().focusNavigator().Focus(object->GetComponent<platform::Widget>());
    }

    platform::Slider* volume = nullptr;
};

TEST_F(FocusNavigation, TabWalksTheScreenInReadingOrderAndShiftTabWalksBack) {
    std::vector<std::string> seen;
    // Seven presses for six targets, so the last one shows the walk starting over.
    for (int i = 0; i < 7; ++i) {
        Press(Key::Tab);
        seen.push_back(Focused());
    }
    EXPECT_THAT(seen, ElementsAre("TopLeft", "TopRight", "BottomLeft", "BottomRight", "Volume",
                                  "Close", "TopLeft"));
    // Shift stays down through the whole Tab press. The walk stood on TopLeft, so one step back
    // wraps round to Close.
    driver().KeyDown(Key::LeftShift);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Close");
    EXPECT_THAT(journal, IsEmpty()) << "moving the focus presses nothing";
}

struct ArrowCase {
    const char* name;
    const char* from;
    Key key;
    const char* to;
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.name;
}

// Volume's centre is at x 540, 240 from both BottomLeft (300) and BottomRight (780); the tie goes
// to BottomLeft. Unlike Tab, the arrows do not wrap at an edge.
const ArrowCase kArrowCases[] = {
    {"RightGoesToTheNeighbourOnTheRow", "TopLeft", Key::RightArrow, "TopRight"},
    {"DownGoesToTheButtonBelow", "TopLeft", Key::DownArrow, "BottomLeft"},
    {"DownFromTheGridReachesTheSliderUnderIt", "BottomRight", Key::DownArrow, "Volume"},
    {"UpFromTheSliderGoesBackToTheGrid", "Volume", Key::UpArrow, "BottomLeft"},
    {"NothingThatWayKeepsTheFocus", "TopLeft", Key::UpArrow, "TopLeft"},
    {"NothingThatWayOnTheRowEither", "TopRight", Key::RightArrow, "TopRight"},
};

// FocusNavigation is already a GoogleTest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Arrows : public FocusNavigation, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrows, MoveToTheNearestTargetThatWay) {
    const ArrowCase& c = GetParam();
    FocusOn(c.from);
    Press(c.key);
    EXPECT_EQ(Focused(), c.to);
}

INSTANTIATE_TEST_SUITE_P(FocusNavigation, Arrows, ::testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusNavigation, TheFirstEnterShowsTheRingAndTheNextPressesTheButtonInFocus) {
    EXPECT_FALSE(FocusNavigator::ringRect());
    Press(Key::Return);
    EXPECT_EQ(Focused(), "TopLeft");
    EXPECT_THAT(journal, IsEmpty());
    // An ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(FocusNavigator::ringRect());
    // TopLeft's own rectangle: centre (300, 1500) less half of 400 by 160 gives the corner (100,
    // 1420).
    EXPECT_EQ(*FocusNavigator::ringRect(), platform::Rect2(100, 1420, 400, 160));
    Press(Key::Return);
    EXPECT_THAT(journal, ElementsAre("TopLeft.Click"));
}

TEST_F(FocusNavigation, LeftAndRightMoveASliderInFocusByAStep) {
    FocusOn("Volume");
    Press(Key::RightArrow);
    EXPECT_FLOAT_EQ(volume->value(), 0.55f);
    // Two steps of 0.05 back from 0.55 pass the starting 0.5 and end at 0.45.
    Press(Key::LeftArrow);
    Press(Key::LeftArrow);
    EXPECT_FLOAT_EQ(volume->value(), 0.45f);
    EXPECT_EQ(Focused(), "Volume");
}

TEST_F(FocusNavigation, AControllersDpadAndFaceButtonsPlayTheMenusToo) {
    driver().GamepadAdded(0);
    // The first press merely puts the ring on TopLeft; the second moves it to TopRight.
    Press(GamepadButton::DpadRight);
    Press(GamepadButton::DpadRight);
    EXPECT_EQ(Focused(), "TopRight");
    Press(GamepadButton::South);
    EXPECT_THAT(journal, ElementsAre("TopRight.Click"));
}

TEST_F(FocusNavigation, APanelOverButtonsTakesThemOutOfReach) {
    // Covers y 1300 to 1700 over the full width, and so the top row (1420 to 1580), but stops
    // short of the bottom row, which ends at 1280.
    AddPanel("Sheet", {540, 1500}, {1080, 400});
    Frames(1);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "BottomLeft");
    Press(Key::UpArrow);
    EXPECT_EQ(Focused(), "BottomLeft") << "the buttons under the panel are not on top";
}

TEST_F(FocusNavigation, AScreenThatGoesHandsTheRingToTheFirstButtonLeft) {
    Press(Key::Tab);
    // The object in focus is the one that goes, so the navigator has to find a new target by
    // itself; TopRight is next in reading order.
    engine().Find("TopLeft")->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "TopRight");
    EXPECT_TRUE(FocusNavigator::ringRect());
}

TEST_F(FocusNavigation, APressWithTheMouseHidesTheRing) {
    Press(Key::Tab);
    // A spot above the top row, which ends at 1580, so the press hits no button and still hides
    // the ring.
    Down(PointerKind::Mouse, {540, 1800});
    Up(PointerKind::Mouse, {540, 1800});
    EXPECT_FALSE(FocusNavigator::ringRect());
    Frames(1);
    EXPECT_FALSE(FocusNavigator::ringRect()) << "and no screen change brings it back";
}

TEST_F(FocusNavigation, ATileOutOfItsScrollViewsSightIsReachedAndScrolledIntoView) {
    // Clears away the fixture's own targets, leaving the tiles as the one place the focus can go.
    for (const char* name : {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Close"}) {
        engine().Find(name)->SetActive(false);
    }
    volume->gameObject().SetActive(false);
    platform::SceneObject& list = Place("List", {540, 960}, nullptr);
    auto& view = list.AddComponent<platform::ScrollView>();
    view.size = {600, 800};
    platform::SceneObject& contentObject = engine().CreateObject("Content", &list);
    auto& content = contentObject.AddComponent<platform::Image>();
    content.size = {600, 2000};
    view.content = &content;
    // Tiles 400 units apart from near the content's top: the last three start out of sight.
    for (int i = 0; i < 5; ++i) {
        // With a parent given, positions count from the content's centre: 800, 400, 0, -400 and
        // -800.
        AddButton("Tile" + std::to_string(i), {0, 800 - 400.0f * i}, {500, 300}, &contentObject);
    }
    Frames(1);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        Press(Key::DownArrow);
        seen.push_back(Focused());
    }
    EXPECT_THAT(seen, ElementsAre("Tile0", "Tile1", "Tile2", "Tile3", "Tile4"));
    // Tile4's lower edge is at -950, which is 1950 below the content's top at 1000. Less the
    // view's height of 800, that is 1150, short of the 1200 at the very end.
    EXPECT_EQ(view.scrollOffset(), Vec2(0, 1150)) << "scrolled just far enough to show the last";
    Press(Key::Return);
    EXPECT_THAT(journal, ElementsAre("Tile4.Click"));
}

}  // namespace
}  // namespace ui_test
