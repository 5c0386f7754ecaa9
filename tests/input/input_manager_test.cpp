// The match's swipe input: which gestures are swipes and which are taps, what they report, and
// how the switch and the forced end cut a gesture short.

#include <cmath>
#include <string>
#include <vector>

#include "input_fixture.hpp"

namespace input_test {
namespace {

using kickrally::InputManager;

// Sends touches and mouse moves through the input driver, runs frames, and compares what
// InputManager reported to the fixture's listeners. A gesture is measured from where it went down
// to where it lifts: at least as long as the dead zone it is a swipe, shorter than that and brief
// enough it is a tap on the ground under the finger, and otherwise it reports nothing. The later
// tests cut a gesture short through the static events setEnable and forceInputEnd. Lists that a
// test fills more than once have to be cleared between rounds, because the listeners only append.
constexpr float kNear = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
}

// The tolerance is wider than for swipes, because a ground point is turned into a pixel by the
// camera and back into a point by a ray.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The expected swipe is (to - from) / 1080 times the sensitivity, axis by axis. From {270, 540} to
// {540, 1080} with {2, 0.5} that gives 0.25 * 2 = 0.5 across and 0.5 * 0.5 = 0.25 up.
struct UnitsCase {
    const char* name;
    Vec2 from, to;
    Vec2 sensitivity;
    Vec2 swipe;
};
void PrintTo(const UnitsCase& c, std::ostream* os) {
    *os << c.name;
}

// The screen is 1080 x 1920: a unit is 1080 pixels on both axes.
const UnitsCase kUnitsCases[] = {
    {"HalfTheWidthUpIsHalfAUnitOnATallScreen", {540, 540}, {540, 1080}, {1, 1}, {0, 0.5f}},
    {"VerticalSensitivityScalesOnlyTheVerticalPart", {540, 540}, {540, 1080}, {3, 2}, {0, 1}},
    {"EachAxisHasItsOwnSensitivity", {270, 540}, {540, 1080}, {2, 0.5f}, {0.5f, 0.25f}},
    {"LeftAndDownAreNegative", {810, 1080}, {540, 540}, {1, 1}, {-0.25f, -0.5f}},
};

class SwipeUnits : public SwipeInputTest, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(SwipeUnits, LiftingReportsTheScaledDisplacementAndThePressDuration) {
    const UnitsCase& c = GetParam();
    SetSensitivity(c.sensitivity);
    Drag(c.from, c.to);
    ASSERT_EQ(swipes.size(), 1u);
    ExpectNear(swipes[0].swipe, c.swipe);
    // Drag runs one frame after the touch and one after the move before it lifts, so the gesture
    // lasts two frames, 0.02 s.
    EXPECT_NEAR(swipes[0].duration, 2 * kFrame, 1e-5);
    EXPECT_TRUE(taps.empty());
}

INSTANTIATE_TEST_SUITE_P(InputManager, SwipeUnits, ::testing::ValuesIn(kUnitsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sensitivity is read when the gesture ends: half a unit upwards, doubled at the last moment,
// is reported as 1.
TEST_F(SwipeInputTest, SensitivityChangedDuringAGestureAppliesToItsReport) {
    driver().TouchDown(0, {540, 540});
    Frames(1);
    driver().TouchMove(0, {540, 1080});
    Frames(1);
    SetSensitivity({1, 2});
    driver().TouchUp(0, {540, 1080});
    Frames(1);
    ASSERT_EQ(swipes.size(), 1u);
    ExpectNear(swipes[0].swipe, {0, 1});
}

// The limit itself belongs to the swipe: 0.5 against a dead zone of 0.5 counts, against 0.5001 it
// does not.
TEST_F(SwipeInputTest, DragExactlyAsLongAsTheDeadZoneIsASwipeAndAHairShorterIsNot) {
    struct {
        float deadZone;
        std::size_t swipes;
    } cases[] = {{0.5f, 1}, {0.5001f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deadZone);
        swipes.clear();
        input->deadZone = c.deadZone;
        // 270 and 810 pixels are exactly 0.25 and 0.75 units: the swipe is 0.5 to the bit.
        Drag({540, 270}, {540, 810});
        EXPECT_EQ(swipes.size(), c.swipes);
    }
}

TEST_F(SwipeInputTest, MouseDragIsASwipeLikeATouch) {
    driver().MouseDown(0, {540, 540});
    Frames(1);
    driver().MouseMove({540, 1080});
    Frames(1);
    driver().MouseUp(0, {540, 1080});
    Frames(1);
    ASSERT_EQ(swipes.size(), 1u);
    ExpectNear(swipes[0].swipe, {0, 0.5f});
}

// The second finger goes down far away and lifts in the same frame as the first. Were it followed,
// the swipe would start or end near {100, 1800}; the one report must be the first finger's half
// unit.
TEST_F(SwipeInputTest, SecondFingerNeitherStartsNorDisturbsTheFirstFingersGesture) {
    driver().TouchDown(0, {540, 540});
    Frames(1);
    driver().TouchDown(1, {100, 1800});
    driver().TouchMove(0, {540, 1080});
    Frames(1);
    driver().TouchUp(1, {100, 1800});
    driver().TouchUp(0, {540, 1080});
    Frames(2);
    ASSERT_EQ(swipes.size(), 1u);
    ExpectNear(swipes[0].swipe, {0, 0.5f});
    EXPECT_TRUE(taps.empty());
}

// Gives a press by its length in frames; at 0.01 s each, 20 frames are the longest tap and 21 are
// already too long.
struct TapCase {
    const char* name;
    int frames;  // of 0.01 s, from touching to lifting
    bool tap;
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

const TapCase kTapCases[] = {
    {"PressOfTwoTenthsIsATap", 20, true},
    {"PressOfTwentyOneHundredthsIsNeitherTapNorSwipe", 21, false},
};

class TapDuration : public SwipeInputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapDuration, StillPressReportsTheGroundPointOnlyWhenShort) {
    // Any point the main camera sees will do: PixelOf gives the pixel to press, and the tap has to
    // lead back to the same point.
    Vec3 ground{2, 0, 3};
    Press(PixelOf(ground), GetParam().frames);
    if (GetParam().tap) {
        // Guards the test itself: if the frames did not add up to 0.2 s, the case would no longer
        // stand on the limit.
        ASSERT_NEAR(input->inputEndTime - input->inputStartTime, 0.2, 1e-6)
            << "the press must last exactly the longest tap";
    }
    EXPECT_TRUE(swipes.empty());
    ASSERT_EQ(taps.size(), GetParam().tap ? 1u : 0u);
    if (GetParam().tap) {
        ExpectNear(taps[0], ground);
    }
}

INSTANTIATE_TEST_SUITE_P(InputManager, TapDuration, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Twelve frames of 1/60 s are 0.2 s, right on the limit of a tap, and 1/60 has no exact binary
// value. The difference of two clock readings can thus land a hair to either side, and none of
// these presses may be lost to that.
TEST_F(SwipeInputTest, PressOfTwelveFramesAtSixtyASecondIsATapAtAnyGameTime) {
    constexpr double kSixtieth = 1.0 / 60;
    Vec3 ground{1, 0, 2};
    int presses = 0;
    // Late in a long session too: there a float of game time is coarse.
    for (int longFrames : {0, 3000, 30000}) {
        // The waits add up over the rounds. A float near 33000 moves in steps of 1/256 s, about
        // 0.004, far too coarse to decide a limit of 0.2 s.
        for (int i = 0; i < longFrames; ++i) {
            engine().Frame(1);
        }
        // Pauses of different lengths let each press start at another game time, and so with
        // another rounding.
        for (int pause = 1; pause <= 24; ++pause) {
            for (int i = 0; i < pause; ++i) {
                engine().Frame(kSixtieth);
            }
            driver().TouchDown(0, PixelOf(ground));
            for (int i = 0; i < 12; ++i) {
                engine().Frame(kSixtieth);
            }
            driver().TouchUp(0, PixelOf(ground));
            engine().Frame(kSixtieth);
            // The taps are not cleared here, so their number has to grow by one with each press.
            ++presses;
            ASSERT_EQ(taps.size(), static_cast<std::size_t>(presses))
                << "the press after " << engine().clock().timeAsDouble() << " s of game";
        }
    }
}

TEST_F(SwipeInputTest, DragThatMovesInTheFrameItWentDownMeasuresFromWhereItWentDown) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        swipes.clear();
        if (mouse) {
            driver().MouseDown(0, {540, 540});
            // The pointer is already at 810 when the first frame sees it. Measured from there the
            // swipe would be 0.25; from the 540 where it went down it is 0.5.
            driver().MouseMove({540, 810});
        } else {
            driver().TouchDown(0, {540, 540});
            driver().TouchMove(0, {540, 810});
        }
        Frames(1);
        if (mouse) {
            driver().MouseMove({540, 1080});
        } else {
            driver().TouchMove(0, {540, 1080});
        }
        Frames(1);
        if (mouse) {
            driver().MouseUp(0, {540, 1080});
        } else {
            driver().TouchUp(0, {540, 1080});
        }
        Frames(1);
        ASSERT_EQ(swipes.size(), 1u);
        ExpectNear(swipes[0].swipe, {0, 0.5f});
    }
}

// The drag leaves its start and end behind in the input manager. A tap that follows at once must
// not be measured with them, even when it goes down and up before a single frame has run.
TEST_F(SwipeInputTest, QuickTapAfterASwipeIsATapNotTheSwipeAgain) {
    Vec3 ground{-3, 0, -4};
    for (bool liftedBetweenTheSameFrames : {false, true}) {
        SCOPED_TRACE(liftedBetweenTheSameFrames ? "down and up in one frame" : "up a frame later");
        swipes.clear();
        taps.clear();
        Drag({540, 540}, {540, 1080});
        driver().TouchDown(0, PixelOf(ground));
        if (!liftedBetweenTheSameFrames) {
            Frames(1);
        }
        driver().TouchUp(0, PixelOf(ground));
        // Two frames leave room for a press that began and ended between frames to be worked
        // through.
        Frames(2);
        EXPECT_EQ(swipes.size(), 1u) << "only the drag is a swipe";
        ASSERT_EQ(taps.size(), 1u);
        ExpectNear(taps[0], ground);
    }
}

// The last move and the lift fall into one frame, so the frame before still has the finger at the
// earlier point. The slide is short enough to stay a tap.
TEST_F(SwipeInputTest, TapIsAimedWhereTheFingerLiftsNotWhereItLastMoved) {
    Vec3 lastMove{0.1f, 0, 0.1f}, lift{0.2f, 0, 0.3f};
    driver().TouchDown(0, PixelOf({0, 0, 0}));
    Frames(1);
    driver().TouchMove(0, PixelOf(lastMove));
    Frames(1);
    driver().TouchMove(0, PixelOf(lift));
    driver().TouchUp(0, PixelOf(lift));
    Frames(1);
    ASSERT_EQ(taps.size(), 1u);
    ExpectNear(taps[0], lift);
}

TEST_F(SwipeInputTest, TapReportsThePointUnderTheLiftOnlyWhereTheRayMeetsTheGround) {
    // Looking level over the court: the middle of the screen looks along the ground, the top
    // half at the sky and the bottom half at the court.
    mainCamera->gameObject().SetPosition({0, 1, -10});
    // From a height of 1 with a level view, the ray through the middle runs parallel to the ground
    // and never meets it.
    mainCamera->gameObject().LookAt({0, 1, 0});
    Press({540, 960}, 2);
    Press({540, 1500}, 2);
    EXPECT_TRUE(taps.empty());
    Press({540, 400}, 2);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_NEAR(taps[0].y, 0, 1e-4);
    // The point must lie in front of the camera, which stands at z = -10, and not where the ray
    // would meet the ground behind it.
    EXPECT_GT(taps[0].z, -10);
}

TEST_F(SwipeInputTest, SwitchingOffMidDragAbandonsTheGesture) {
    std::vector<bool> announced;
    auto announcer =
        kickrally::Delegate<void(bool)>::FromFunction([&](bool on) { announced.push_back(on); });
    // The event is static and the listener writes to a local list, so it has to be taken off again
    // before the test ends.
    InputManager::onSetEnable += announcer;
    driver().TouchDown(0, {540, 540});
    Frames(1);
    driver().TouchMove(0, {540, 1080});
    Frames(1);
    // Makes sure that a drag is really under way, as otherwise there would be nothing to abandon.
    ASSERT_TRUE(line().enabled());
    InputManager::setEnable.Raise(false);
    // Checked with no frame in between: the switch ends the gesture at once, and the lift that
    // comes later finds none to report.
    EXPECT_FALSE(input->inputStarted);
    EXPECT_FALSE(line().enabled());
    driver().TouchUp(0, {540, 1080});
    Frames(2);
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(announced, std::vector<bool>{false});
    InputManager::onSetEnable -= announcer;
}

// Calls the three steps of a gesture directly, since the point is what they do while the switch is
// off. InputEnd still answers true for a swipe and logs it, but the listeners hear nothing.
TEST_F(SwipeInputTest, SwitchedOffLongDragIsASwipeThatIsLoggedButNotReported) {
    std::vector<std::string> lines;
    auto id = platform::Log::Subscribe([&](const std::string& message, const std::string&,
                                           platform::LogLevel) { lines.push_back(message); });
    InputManager::setEnable.Raise(false);
    input->InputStart({540, 540});
    input->InputMove({540, 1080});
    EXPECT_TRUE(input->InputEnd({540, 1080}));
    // Unsubscribed before the list it writes to goes away.
    platform::Log::Unsubscribe(id);
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(lines, std::vector<std::string>{"Swipe (0.00, 0.50)"});
}

TEST_F(SwipeInputTest, ForcedEndDuringATapReportsTheGroundUnderTheFingerAndEndsTheGesture) {
    Vec3 ground{0.2f, 0, 0.3f};
    driver().TouchDown(0, PixelOf({0, 0, 0}));
    Frames(1);
    driver().TouchMove(0, PixelOf(ground));  // a small slide, well inside the dead zone
    Frames(3);
    // The event's answer tells what the gesture was: false for a tap, as here, and true for a
    // swipe. No frame is needed, since the tap is reported during the call.
    EXPECT_FALSE(InputManager::forceInputEnd.Raise());
    ASSERT_EQ(taps.size(), 1u);
    ExpectNear(taps[0], ground);
    // The finger is still down after the forced end; its lift must not report the same tap a
    // second time.
    driver().TouchUp(0, PixelOf(ground));
    Frames(2);
    EXPECT_EQ(taps.size(), 1u) << "lifting after the forced end reports nothing more";
    EXPECT_TRUE(swipes.empty());
}

// The finger never lifts here, so the swipe is measured to where it last moved: 540 pixels up,
// half a unit.
TEST_F(SwipeInputTest, ForcedEndDuringADragReportsTheSwipe) {
    driver().TouchDown(0, {540, 540});
    Frames(1);
    driver().TouchMove(0, {540, 1080});
    Frames(1);
    EXPECT_TRUE(InputManager::forceInputEnd.Raise());
    ASSERT_EQ(swipes.size(), 1u);
    ExpectNear(swipes[0].swipe, {0, 0.5f});
}

// Both events are static and outlive the object. A subscription left behind would call into a
// destroyed input manager the next time one of them is raised.
TEST_F(SwipeInputTest, DestroyedInputManagerLeavesTheSwitchAndTheForcedEnd) {
    engine().Destroy(input->gameObject());
    EXPECT_FALSE(InputManager::setEnable.HasSubscribers());
    EXPECT_FALSE(InputManager::forceInputEnd.HasSubscribers());
}

}  // namespace
}  // namespace input_test
