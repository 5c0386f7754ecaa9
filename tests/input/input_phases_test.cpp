// The engine's input state: raw events queued between frames become touch phases, button and key
// presses that every component reads the same way for a whole frame.

#include <cstdio>
#include <string>
#include <vector>

#include "input_fixture.hpp"

namespace input_test {
namespace {

using platform::Input;
using platform::Key;
using platform::TouchPhase;

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the five phases. With no default label in the switch, a
    // compiler's enum check can point out a phase that was added but not named here.
    return "?";
}

// "id Phase (x, y)" of every touch in order, joined by "; ".
std::string DescribeTouches() {
    // Stays empty when there are no touches, which is why a frame without fingers is written as ""
    // in the table.
    std::string text;
    for (int i = 0; i < Input::touchCount(); ++i) {
        platform::Touch t = Input::GetTouch(i);
        char entry[80];
        // %g drops trailing zeros, so a position of 10.0 prints as "10", the form the expected
        // strings use. snprintf cuts an entry that would pass 80 bytes instead of writing beyond
        // the buffer. The separator goes before every entry but the first.
        std::snprintf(entry, sizeof entry, "%s%d %s (%g, %g)", i ? "; " : "", t.fingerId,
                      PhaseName(t.phase), t.position.x, t.position.y);
        text += entry;
    }
    return text;
}

enum class Op { Down, Move, Up, Cancel };

// One reported event. Up and Cancel carry a position too: a finger lifted at b after going down at
// a is shown as Ended at b.
struct Step {
    Op op;
    int id;
    Vec2 at;
};

// A script of frames: `frames[i]` holds the events reported before frame i and `shown[i]` the text
// expected after it. An empty inner list is a frame with nothing reported, used to see what is
// carried over from earlier frames.
struct PhaseCase {
    const char* name;
    // The events reported before each frame, and what the frame shows.
    std::vector<std::vector<Step>> frames;
    // Indexed by the frame number, so it needs at least as many entries as `frames`.
    std::vector<std::string> shown;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of a dump of its bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

// Three distinct points, so that a position in the output tells which event supplied it.
constexpr Vec2 a{10, 20}, b{30, 40}, c{50, 60};

// Down at a, Move to b and Up at c in a single frame give "1 Began (10, 20)" and then "1 Ended
// (50, 60)": the start and the end each get a frame, and b is not shown. Two taps by one finger in
// a single frame therefore need four frames to play out. Events wait per finger, so a quick tap of
// finger 2 does not delay a move of finger 1.
const PhaseCase kPhaseCases[] = {
    {"HeldStillIsStationary",
     {{{Op::Down, 1, a}}, {}, {}},
     {"1 Began (10, 20)", "1 Stationary (10, 20)", "1 Stationary (10, 20)"}},
    {"MovedOnlyInTheFrameItMoved",
     {{{Op::Down, 1, a}}, {{Op::Move, 1, b}}, {}},
     {"1 Began (10, 20)", "1 Moved (30, 40)", "1 Stationary (30, 40)"}},
    {"MovedAwayAndBackWithinAFrameIsStationary",
     {{{Op::Down, 1, a}}, {{Op::Move, 1, b}, {Op::Move, 1, a}}},
     {"1 Began (10, 20)", "1 Stationary (10, 20)"}},
    {"LiftedIsEndedThenGone",
     {{{Op::Down, 1, a}}, {{Op::Up, 1, b}}, {}},
     {"1 Began (10, 20)", "1 Ended (30, 40)", ""}},
    {"CanceledThenGone",
     {{{Op::Down, 1, a}}, {{Op::Cancel, 1, a}}, {}},
     {"1 Began (10, 20)", "1 Canceled (10, 20)", ""}},
    {"DownAndUpBetweenTwoFramesBeginsThenEnds",
     {{{Op::Down, 1, a}, {Op::Up, 1, b}}, {}, {}},
     {"1 Began (10, 20)", "1 Ended (30, 40)", ""}},
    {"MovedInTheFrameItWentDownBeginsWhereItWentDownAndMovesNext",
     {{{Op::Down, 1, a}, {Op::Move, 1, b}}, {}, {}},
     {"1 Began (10, 20)", "1 Moved (30, 40)", "1 Stationary (30, 40)"}},
    {"MovedAndLiftedInTheFrameItWentDownBeginsWhereItWentDown",
     {{{Op::Down, 1, a}, {Op::Move, 1, b}, {Op::Up, 1, c}}, {}},
     {"1 Began (10, 20)", "1 Ended (50, 60)"}},
    {"CanceledInTheFrameItWentDownStillBegins",
     {{{Op::Down, 1, a}, {Op::Cancel, 1, a}}, {}, {}},
     {"1 Began (10, 20)", "1 Canceled (10, 20)", ""}},
    {"SameFingerTappingTwiceInOneFrameIsTwoTouches",
     {{{Op::Down, 1, a}, {Op::Up, 1, a}, {Op::Down, 1, b}, {Op::Up, 1, b}}, {}, {}, {}},
     {"1 Began (10, 20)", "1 Ended (10, 20)", "1 Began (30, 40)", "1 Ended (30, 40)"}},
    {"FingersAreListedInTheOrderTheyWentDown",
     {{{Op::Down, 2, a}}, {{Op::Down, 1, b}}, {{Op::Up, 2, a}}, {}},
     {"2 Began (10, 20)", "2 Stationary (10, 20); 1 Began (30, 40)",
      "2 Ended (10, 20); 1 Stationary (30, 40)", "1 Stationary (30, 40)"}},
    {"AnotherFingersQuickTapDoesNotHoldBackThisFingersMove",
     {{{Op::Down, 1, a}}, {{Op::Down, 2, b}, {Op::Up, 2, b}, {Op::Move, 1, c}}, {}},
     {"1 Began (10, 20)", "1 Moved (50, 60); 2 Began (30, 40)",
      "1 Stationary (50, 60); 2 Ended (30, 40)"}},
    {"EventsOfFingersNotOnTheScreenAreIgnored", {{{Op::Move, 5, a}, {Op::Up, 6, a}}, {}}, {"", ""}},
};

class TouchPhases : public EngineInputTest, public ::testing::WithParamInterface<PhaseCase> {
  protected:
    // Only hands the event to the driver; its effect is looked at after the next frame. Each case
    // returns the driver's void call, so none falls through to the next.
    void Report(const Step& step) {
        switch (step.op) {
            case Op::Down:
                return driver().TouchDown(step.id, step.at);
            case Op::Move:
                return driver().TouchMove(step.id, step.at);
            case Op::Up:
                return driver().TouchUp(step.id, step.at);
            case Op::Cancel:
                return driver().TouchCancel(step.id, step.at);
        }
    }
};

TEST_P(TouchPhases, EachFrameShowsTheTouchesAsTheFingersLeftThem) {
    const PhaseCase& script = GetParam();
    for (std::size_t frame = 0; frame < script.frames.size(); ++frame) {
        // All events of the frame are reported before the engine advances; a frame run between
        // them would spread them out and lose the same-frame cases.
        for (const Step& step : script.frames[frame]) {
            Report(step);
        }
        Frames(1);
        // EXPECT lets the remaining frames run after a mismatch, and the message counts frames
        // from 1.
        EXPECT_EQ(DescribeTouches(), script.shown[frame]) << "frame " << frame + 1;
    }
}

// The case names become parts of test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Input, TouchPhases, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

using MouseInput = EngineInputTest;

TEST_F(MouseInput, PressIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    driver().MouseDown(0, a);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Moving while the button is held updates the position without making a second press.
    driver().MouseMove(b);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), b);
    driver().MouseUp(0, c);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), c);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Press and release arrive in one batch, yet each gets its own frame, and the position follows: a
// with the press, b with the release.
TEST_F(MouseInput, ClickBetweenTwoFramesIsDownInOneAndUpInTheNextWithItsPositions) {
    driver().MouseDown(0, a);
    driver().MouseUp(0, b);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), a);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), b);
}

TEST_F(MouseInput, PressThatMovesInItsFirstFrameIsDownWhereItWentDown) {
    // This move comes before the press and is overtaken by it, while the move to b comes after it
    // and waits a frame. The first frame therefore shows a, neither c nor b.
    driver().MouseMove(c);
    driver().MouseDown(0, a);
    driver().MouseMove(b);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), a);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), b);
}

TEST_F(MouseInput, ButtonsAreIndependentAndUnknownButtonsReadFalse) {
    driver().MouseDown(1, a);
    // Button 7 is reported as pressed and still reads false, as does the negative index, which was
    // not reported at all.
    driver().MouseDown(7, a);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

TEST_F(MouseInput, WheelNotchesOfAFrameAddUpAndLastOneFrame) {
    driver().MouseWheel({0, 1});
    driver().MouseWheel({0.5f, 2});
    Frames(1);
    // 0 + 0.5 and 1 + 2. These values are exact in binary floating point, so plain equality works.
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0.5f, 3));
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
}

using KeyInput = EngineInputTest;

TEST_F(KeyInput, RepeatedDownOfAHeldKeyIsNotASecondPress) {
    driver().KeyDown(Key::F1);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::F1));
    EXPECT_TRUE(Input::GetKey(Key::F1));
    // A second down without an up between them, as a keyboard's auto-repeat sends.
    driver().KeyDown(Key::F1);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::F1));
    EXPECT_TRUE(Input::GetKey(Key::F1));
    driver().KeyUp(Key::F1);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(Key::F1));
}

TEST_F(KeyInput, TapBetweenTwoFramesIsPressedInOneAndReleasedInTheNext) {
    driver().KeyDown(Key::Space);
    driver().KeyUp(Key::Space);
    driver().KeyDown(Key::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    // The release is already queued, but the key still counts as held in the frame that shows its
    // press.
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "another key's tap holds nothing back";
    Frames(1);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
}

TEST_F(KeyInput, ALossOfTheWindowsFocusIsToldForOneFrameEvenWhenRegainedBeforeIt) {
    EXPECT_TRUE(Input::hasFocus());
    driver().FocusChanged(false);
    Frames(1);
    EXPECT_TRUE(Input::focusLost());
    EXPECT_FALSE(Input::hasFocus());
    Frames(1);
    EXPECT_FALSE(Input::focusLost()) << "told once";

    // Ends the first loss, so the false and true that follow are a complete loss and return within
    // one frame. `focusLost` reports that it happened, `hasFocus` the state at the end.
    driver().FocusChanged(true);
    driver().FocusChanged(false);
    driver().FocusChanged(true);
    Frames(1);
    EXPECT_TRUE(Input::focusLost()) << "the user went away between two frames";
    EXPECT_TRUE(Input::hasFocus());
}

TEST_F(KeyInput, HeldModifierAndALetterAreBothDownInTheSameFrame) {
    driver().KeyDown(Key::LeftControl);
    driver().KeyDown(Key::E);
    driver().KeyDown(Key::R);
    Frames(1);
    EXPECT_TRUE(Input::GetKey(Key::LeftControl));
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
    EXPECT_TRUE(Input::GetKeyDown(Key::R));
    EXPECT_FALSE(Input::GetKey(Key::RightControl)) << "each side is its own key";
    // Releasing a key that was not down must leave the held modifier alone.
    driver().KeyUp(Key::RightAlt);
    Frames(1);
    EXPECT_TRUE(Input::GetKey(Key::LeftControl));
    EXPECT_FALSE(Input::GetKeyDown(Key::E));
}

// A component reads the frame's input in its Update: input is applied before any of them runs.
class TouchReader : public platform::Component {
  public:
    // Adds one entry per Update, so the list's length also shows how many frames the component
    // ran.
    void Update() override { seen.push_back(Input::touchCount()); }
    std::vector<int> seen;
};

TEST_F(EngineInputTest, ComponentsSeeTheEventsReportedBeforeTheirFrame) {
    auto& reader = engine().CreateObject("Reader").AddComponent<TouchReader>();
    driver().TouchDown(0, a);
    Frames(1);
    driver().TouchUp(0, a);
    // The first of these frames still counts the lifted finger, as an ended touch; the second has
    // none. Together with the frame of the press this gives 1, 1, 0.
    Frames(2);
    EXPECT_EQ(reader.seen, (std::vector<int>{1, 1, 0}));
}

TEST_F(EngineInputTest, TouchOutsideTheListIsAClearError) {
    // With no finger down the list is empty, so even index 0 is out of range.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

}  // namespace
}  // namespace input_test
