// The swipe line drawn while the finger is down: when it shows, where its ends are and how its
// colour follows the swipe's length.

#include <cmath>
#include <string>

#include "input_fixture.hpp"

namespace input_test {
namespace {

using kickrally::InputManager;
using platform::Rgba;

// Compares each component within 1e-4, as the points come out of float projection arithmetic.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

class SwipeLine : public SwipeInputTest {
  protected:
    // The world point the line camera puts under a pixel, at the line's distance.
    Vec3 LinePointUnder(Vec2 pixel) const {
        // The third component is the depth at which the pixel is turned into a world point, so it
        // has to be the line's own distance for the two to match.
        return inputCamera->ScreenToWorldPoint({pixel.x, pixel.y, input->lineDistanceToCamera});
    }

    // Leaves the finger down after the frame that shows the move, so the line is still there to
    // check; a lift would hide it and zero its points.
    void TouchAndMove(Vec2 from, Vec2 to) {
        driver().TouchDown(0, from);
        Frames(1);
        driver().TouchMove(0, to);
        Frames(1);
    }
};

TEST_F(SwipeLine, CopyOfTheTemplateBelongsToTheInputAndStartsHidden) {
    ASSERT_NE(input->swipeLine, nullptr);
    EXPECT_EQ(line().gameObject().parent(), &input->gameObject());
    EXPECT_FALSE(line().enabled());
}

TEST_F(SwipeLine, ShowsFromTouchHidesInsideTheDeadZoneAndClearsOnLift) {
    Vec2 start{540, 540};
    driver().TouchDown(0, start);
    Frames(1);
    EXPECT_TRUE(line().enabled());
    ExpectNear(line().points[0], LinePointUnder(start));
    ExpectNear(line().points[1], LinePointUnder(start));

    driver().TouchMove(0, {560, 540});  // 0.02 units, inside the dead zone of 0.1
    Frames(1);
    EXPECT_FALSE(line().enabled());

    // 540 pixels up is half a screen width, well past the dead zone, so the line comes back within
    // the same touch.
    driver().TouchMove(0, {540, 1080});
    Frames(1);
    EXPECT_TRUE(line().enabled());
    ExpectNear(line().points[1], LinePointUnder({540, 1080}));

    driver().TouchUp(0, {540, 1080});
    Frames(1);
    EXPECT_FALSE(line().enabled());
    ExpectNear(line().points[0], {0, 0, 0});
    ExpectNear(line().points[1], {0, 0, 0});
}

// With the swipe disabled the touch still shows the line, but its second end stays at the start
// although the finger moved 540 pixels.
TEST_F(SwipeLine, SwitchedOffDragDrawsOnlyItsStartingPoint) {
    InputManager::setEnable.Raise(false);
    TouchAndMove({540, 540}, {540, 1080});
    EXPECT_TRUE(line().enabled());
    ExpectNear(line().points[1], LinePointUnder({540, 540}));
}

// blend is twice the swipe over the sensitivity's length, held at 1: 0.25 gives 0.5 / 1.414 =
// 0.354, while 0.8 would give 1.6 / 1.414 = 1.13 and is cut to 1.
struct ColourCase {
    const char* name;
    float swipeY;  // with sensitivity (1, 1), whose length is sqrt(2)
    float blend;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

const ColourCase kColourCases[] = {
    {"QuarterUnitIsTwoQuartersOverRootTwo", 0.25f, 0.5f / std::sqrt(2.0f)},
    {"LongSwipeIsClampedToTheEndColour", 0.8f, 1},
};

class SwipeLineColour : public SwipeLine, public ::testing::WithParamInterface<ColourCase> {};

// The swipe is in screen widths of 1080 pixels, so 0.25 moves the finger 270 pixels up. Both ends
// must have the same colour: the line has no gradient along it.
TEST_P(SwipeLineColour, BothEndsBlendFromTheInitialToTheEndColour) {
    // Black to white: every channel but alpha is the blend.
    TouchAndMove({540, 270}, {540, 270 + GetParam().swipeY * 1080});
    float blend = GetParam().blend;
    for (Rgba colour : {line().startColor, line().endColor}) {
        EXPECT_NEAR(colour.r, blend, 1e-4);
        EXPECT_NEAR(colour.g, blend, 1e-4);
        EXPECT_NEAR(colour.b, blend, 1e-4);
        EXPECT_NEAR(colour.a, 1, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(InputManager, SwipeLineColour, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReachCase {
    const char* name;
    Vec2 sensitivity;
    Vec2 from, to;
    Vec2 drawnEnd;  // pixels
};
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

// A swipe component is held at +-1: one screen width over the sensitivity from the start.
const ReachCase kReachCases[] = {
    {"UpPastOneUnitIsHeldAWidthAboveTheStart", {1, 1}, {540, 270}, {540, 1770}, {540, 1350}},
    {"DownPastOneUnitIsHeldAWidthBelowTheStart", {1, 1}, {540, 1700}, {600, 100}, {600, 620}},
    {"SensitivityShortensTheReach", {2, 1}, {540, 270}, {1240, 400}, {1080, 400}},
    {"InsideOneUnitFollowsTheFinger", {2, 1}, {540, 270}, {940, 800}, {940, 800}},
};

class SwipeLineReach : public SwipeLine, public ::testing::WithParamInterface<ReachCase> {};

// At sensitivity 2 the reach is 1080 / 2 = 540 pixels, so a finger going from x 540 to 1240 is
// drawn at 1080, while its y of 400 is within reach and kept. Each axis is held on its own, so a
// clamped line can point in another direction than the finger.
TEST_P(SwipeLineReach, DrawnEndFollowsTheFingerUpToOneUnitOfSwipe) {
    const ReachCase& c = GetParam();
    SetSensitivity(c.sensitivity);
    TouchAndMove(c.from, c.to);
    ExpectNear(line().points[0], LinePointUnder(c.from));
    ExpectNear(line().points[1], LinePointUnder(c.drawnEnd));
}

INSTANTIATE_TEST_SUITE_P(InputManager, SwipeLineReach, ::testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace input_test
