// Where a press goes: the topmost widget that catches pointers under it takes it for its whole
// life, and the match's swipe input never sees a press the interface took. Each case is played
// with a finger and with the mouse, through the input driver, on a screen with a "Play" button
// and the court (nothing of the interface) above it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/pointer_event_receiver.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace ui_test {
namespace {

using platform::EventSystem;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr Vec2 kOnPlay{540, 400};      // Play covers x 340..740, y 320..480
constexpr Vec2 kBesidePlay{800, 400};  // just right of it
// This is 1000 pixels straight above kOnPlay. A drag between the two points, in either direction,
// counts as one swipe when the interface leaves the press alone.
constexpr Vec2 kOnCourt{540, 1400};
constexpr Vec2 kOnBothButtons{700, 400};  // where Shop, made later, covers Play

// What lies on the screen besides Play.
enum class Scene {
    PlayAlone,
    PlayDisabled,
    PanelOverPlay,
    ShopOverPlay,
    PlayFadedOut,
    PlayLocked,
    HigherCanvasOverPlay
};

// One pointer action. The test body hands it to Down, Move or Up of the fixture, which runs one
// frame after it, so two steps never fall into the same frame.
struct Step {
    enum Kind { Down, Move, Up } kind;
    Vec2 at;
};

// `expected` is the whole journal in order, so an extra notification fails the case just as a
// missing one does. `swipes` is the exact number of onSwipe calls. An empty journal with 0 swipes
// means the press was swallowed, and with 1 swipe it means the press passed through to the match.
struct RoutingCase {
    const char* name;
    Scene scene;
    std::vector<Step> steps;
    Journal expected;
    int swipes;
};

// The button that got Down also gets Up, wherever the release happens; Click follows only if the
// pointer is over that button again at the release. The names become part of the test names, so
// they must be unique and hold only letters, digits and underscores.
const RoutingCase kRoutingCases[] = {
    {"PressAndReleaseOnAButtonIsAClick",
     Scene::PlayAlone,
     {{Step::Down, kOnPlay}, {Step::Up, kOnPlay}},
     {"Play.Down", "Play.Up", "Play.Click"},
     0},
    {"ReleaseBesideTheButtonCancelsIt",
     Scene::PlayAlone,
     {{Step::Down, kOnPlay}, {Step::Move, kBesidePlay}, {Step::Up, kBesidePlay}},
     {"Play.Down", "Play.Exit", "Play.Up"},
     0},
    {"DragFromAButtonOntoTheCourtIsNoSwipe",
     Scene::PlayAlone,
     {{Step::Down, kOnPlay}, {Step::Move, kOnCourt}, {Step::Up, kOnCourt}},
     {"Play.Down", "Play.Exit", "Play.Up"},
     0},
    {"DragFromTheCourtOverAButtonPressesNothing",
     Scene::PlayAlone,
     {{Step::Down, kOnCourt}, {Step::Move, kOnPlay}, {Step::Up, kOnPlay}},
     {},
     1},
    {"LeavingAndComingBackStillClicks",
     Scene::PlayAlone,
     {{Step::Down, kOnPlay}, {Step::Move, kBesidePlay}, {Step::Move, kOnPlay}, {Step::Up, kOnPlay}},
     {"Play.Down", "Play.Exit", "Play.Enter", "Play.Up", "Play.Click"},
     0},
    {"DisabledButtonIgnoresThePressAndKeepsItFromTheCourt",
     Scene::PlayDisabled,
     {{Step::Down, kOnPlay}, {Step::Move, kOnCourt}, {Step::Up, kOnCourt}},
     {},
     0},
    {"PanelOverAButtonBlocksIt",
     Scene::PanelOverPlay,
     {{Step::Down, kOnPlay}, {Step::Move, kOnCourt}, {Step::Up, kOnCourt}},
     {},
     0},
    {"TopmostOfTwoOverlappingButtonsTakesThePress",
     Scene::ShopOverPlay,
     {{Step::Down, kOnBothButtons}, {Step::Up, kOnBothButtons}},
     {"Shop.Down", "Shop.Up", "Shop.Click"},
     0},
    {"ReleaseOverTheButtonOnTopIsNoClickOfTheOneBelow",
     Scene::ShopOverPlay,
     {{Step::Down, kOnPlay - Vec2{150, 0}},
      {Step::Move, kOnBothButtons},
      {Step::Up, kOnBothButtons}},
     {"Play.Down", "Play.Exit", "Play.Up"},
     0},
    {"ButtonOfAFadedOutGroupLetsTheSwipeThrough",
     Scene::PlayFadedOut,
     {{Step::Down, kOnPlay}, {Step::Move, kOnCourt}, {Step::Up, kOnCourt}},
     {},
     1},
    {"ButtonOfALockedGroupIgnoresThePress",
     Scene::PlayLocked,
     {{Step::Down, kOnPlay}, {Step::Move, kOnCourt}, {Step::Up, kOnCourt}},
     {},
     0},
    {"CanvasOfAHigherSortOrderLiesOnTop",
     Scene::HigherCanvasOverPlay,
     {{Step::Down, kOnPlay}, {Step::Up, kOnPlay}},
     {"Pause.Down", "Pause.Up", "Pause.Click"},
     0},
};

// Failures name the case, not its bytes.
void PrintTo(const RoutingCase& routing, std::ostream* os) {
    *os << routing.name;
}

// Adds the match's input to the interface fixture, so that one press can be checked from both
// sides: the journal shows what the widgets received and `swipes` what the match received.
class PointerRouting : public InterfaceTest,
                       public testing::WithParamInterface<std::tuple<RoutingCase, PointerKind>> {
  protected:
    using SwipeListener = kickrally::Delegate<void(Vec2, float)>;

    // The frame runs once both managers exist and before setEnable is raised, so the input manager
    // has already been through a frame when it is switched on.
    void SetUp() override {
        InterfaceTest::SetUp();
        engine()
            .CreateObject("GlobalManager")
            .AddComponentWith<kickrally::GlobalManager>([](kickrally::GlobalManager& g) {
                g.gameData.sensibilityX = 1;
                g.gameData.sensibilityY = 1;
            });
        engine().CreateObject("InputManager").AddComponent<kickrally::InputManager>();
        kickrally::InputManager::onSwipe += swipeListener_;
        Frames(1);
        kickrally::InputManager::setEnable.Raise(true);
    }
    // onSwipe is static and outlives the fixture, while the listener captures `this`. It has to be
    // removed here, or a swipe in a later test would call into a destroyed object.
    void TearDown() override {
        kickrally::InputManager::onSwipe -= swipeListener_;
        InterfaceTest::TearDown();
    }

    // Lays out the screen but runs no frame; the first step of the case does that. The order of
    // creation matters, because among widgets of one canvas the later made lies on top.
    void Build(Scene scene) {
        if (scene == Scene::HigherCanvasOverPlay) {
            // Made first, so only its sort order can put it on top.
            platform::SceneObject& top = AddCanvas("Pause Canvas", 5);
            AddButton("Pause", kOnPlay - kScreen * 0.5f, {400, 160}, &top);
        }
        // Play sits in a group of its own so that a CanvasGroup on the parent can fade or lock it
        // without touching the button itself.
        platform::SceneObject& group = engine().CreateObject("Group", canvas);
        // With a parent given, AddButton takes an offset from the parent's centre instead of a
        // pixel. (540, 400) less half the screen, (540, 960), gives (0, -560), which puts Play
        // back at kOnPlay.
        platform::Button& play = AddButton("Play", kOnPlay - kScreen * 0.5f, {400, 160}, &group);
        switch (scene) {
            case Scene::PlayDisabled:
                play.interactable = false;
                break;
            case Scene::PanelOverPlay:
                // The panel covers the whole screen, the court included, and has no recorder, so a
                // press it catches leaves the journal empty.
                AddPanel("Dialog", kScreen * 0.5f, {1080, 1920});
                break;
            case Scene::ShopOverPlay:
                // No parent is given, so Shop goes straight under the canvas, after the group, and
                // its position is in pixels.
                AddButton("Shop", kOnPlay + Vec2{300, 0});
                break;
            case Scene::PlayFadedOut:
                // Zero alpha takes the button out of the way of pointers altogether, so the drag
                // becomes a swipe. A locked group, below, still catches the press and merely keeps
                // the button from reacting.
                group.AddComponent<platform::CanvasGroup>().alpha = 0;
                break;
            case Scene::PlayLocked:
                group.AddComponent<platform::CanvasGroup>().interactable = false;
                break;
            // PlayAlone needs nothing more, and the higher canvas was already made above.
            default:
                break;
        }
    }

    int swipes = 0;

  private:
    // Kept as a member because the same delegate has to be handed to both += and -=.
    SwipeListener swipeListener_ = SwipeListener::FromFunction([this](Vec2, float) { ++swipes; });
};

// The comparison comes after the last step's frame, so whatever the release sets off in that frame
// is included.
TEST_P(PointerRouting, PressGoesToTheTopmostWidgetThatTakesIt) {
    const auto& [routing, kind] = GetParam();
    Build(routing.scene);
    for (const Step& step : routing.steps) {
        step.kind == Step::Down   ? Down(kind, step.at)
        : step.kind == Step::Move ? Move(kind, step.at)
                                  : Up(kind, step.at);
    }
    EXPECT_THAT(journal, ElementsAreArray(routing.expected));
    EXPECT_EQ(swipes, routing.swipes);
}

// Twelve cases times two pointer kinds give 24 tests. Finger and mouse share the expected values,
// so a difference between the two paths shows up as a failure of one of them.
INSTANTIATE_TEST_SUITE_P(Interface, PointerRouting,
                         testing::Combine(testing::ValuesIn(kRoutingCases),
                                          testing::Values(PointerKind::Touch, PointerKind::Mouse)),
                         [](const auto& info) {
                             // Gives names such as PressAndReleaseOnAButtonIsAClick_Finger.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    NameOf(std::get<1>(info.param));
                         });

using PointerRules = InterfaceTest;

// The second finger is claimed although the button tells nothing of it, which keeps it from the
// match as well. Its release comes first and must not end the press of finger 0: the single Up and
// Click belong to that finger.
TEST_F(PointerRules, ASecondFingerOnAHeldButtonIsIgnored) {
    AddButton("Play", kOnPlay);
    Down(PointerKind::Touch, kOnPlay, 0);
    Down(PointerKind::Touch, kOnPlay, 1);
    EXPECT_TRUE(EventSystem::IsPointerClaimed(1));
    Up(PointerKind::Touch, kOnPlay, 1);
    Up(PointerKind::Touch, kOnPlay, 0);
    EXPECT_THAT(journal, ElementsAre("Play.Down", "Play.Up", "Play.Click"));
}

TEST_F(PointerRules, AmongCanvasesOfEqualOrderTheLaterMadeStaysOnTopWhenTheEarlierReturns) {
    platform::SceneObject& popup = AddCanvas("Popup Canvas", 0);
    // The main canvas is passed as an explicit parent, so the position is an offset from its
    // centre, as for the popup's button.
    AddButton("Menu", kOnPlay - kScreen * 0.5f, {400, 160}, canvas);
    AddButton("Popup", kOnPlay - kScreen * 0.5f, {400, 160}, &popup);
    // Switched off and on again, the main canvas is the last to come back, and still lies under
    // the popup, which was made after it.
    canvas->SetActive(false);
    // The engine has to run a frame with the canvas off, so that switching it on is a real return.
    Frames(1);
    canvas->SetActive(true);
    Down(PointerKind::Touch, kOnPlay);
    Up(PointerKind::Touch, kOnPlay);
    EXPECT_THAT(journal, ElementsAre("Popup.Down", "Popup.Up", "Popup.Click"));
}

// The finger is still over the button when the touch is cancelled. Up arrives so that the button
// lets go, but it must not be taken for a release that clicks.
TEST_F(PointerRules, ACancelledTouchIsNoClick) {
    AddButton("Play", kOnPlay);
    Down(PointerKind::Touch, kOnPlay);
    driver().TouchCancel(0, kOnPlay);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Play.Down", "Play.Up"));
}

// The fixture's helpers press mouse button 0, so button 1 is driven directly. Its Down and Up
// still reach the object's handlers; the button just neither looks pressed nor clicks.
TEST_F(PointerRules, OnlyThePrimaryButtonClicksAndLooksPressed) {
    platform::Button& play = AddButton("Play", kOnPlay);
    driver().MouseDown(1, kOnPlay);
    Frames(1);
    EXPECT_FALSE(play.isPressed());
    driver().MouseUp(1, kOnPlay);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Play.Down", "Play.Up"));
}

// isHeld lasts from the press to the release, wherever the pointer goes. isPressed also needs the
// pointer to be over the button, so it drops beside it and comes back on return.
TEST_F(PointerRules, AButtonLooksPressedWhileHeldOverIt) {
    platform::Button& play = AddButton("Play", kOnPlay);
    Down(PointerKind::Touch, kOnPlay);
    EXPECT_TRUE(play.isPressed());
    Move(PointerKind::Touch, kBesidePlay);
    EXPECT_FALSE(play.isPressed());
    EXPECT_TRUE(play.isHeld());
    Move(PointerKind::Touch, kOnPlay);
    EXPECT_TRUE(play.isPressed());
    Up(PointerKind::Touch, kOnPlay);
    EXPECT_FALSE(play.isHeld());
}

// Disabling does not cut the press short: Up is still delivered, and the click is refused at the
// release.
TEST_F(PointerRules, AButtonDisabledWhileHeldGivesNoClick) {
    platform::Button& play = AddButton("Play", kOnPlay);
    Down(PointerKind::Mouse, kOnPlay);
    play.interactable = false;
    Up(PointerKind::Mouse, kOnPlay);
    EXPECT_THAT(journal, ElementsAre("Play.Down", "Play.Up"));
}

TEST_F(PointerRules, AButtonHiddenWhileHeldIsLetGoAndNeverClicks) {
    platform::Button& play = AddButton("Play", kOnPlay);
    Down(PointerKind::Touch, kOnPlay);
    // Unlike a disabled button, a hidden one gets no Up. It has to drop the hold by itself, or it
    // would come back still held.
    play.gameObject().SetActive(false);
    Up(PointerKind::Touch, kOnPlay);
    play.gameObject().SetActive(true);
    EXPECT_FALSE(play.isHeld());
    EXPECT_THAT(journal, ElementsAre("Play.Down"));
}

TEST_F(PointerRules, AClickThatClosesItsScreenEndsCleanly) {
    platform::SceneObject& screen = engine().CreateObject("Screen", canvas);
    platform::Button& close = AddButton("Close", kOnPlay - kScreen * 0.5f, {400, 160}, &screen);
    // Destroys the button's parent from inside the button's own click. The second press then finds
    // nothing there, so the journal holds one round.
    close.AddListener([this, &screen] { engine().Destroy(screen); });
    Down(PointerKind::Touch, kOnPlay);
    Up(PointerKind::Touch, kOnPlay);
    Down(PointerKind::Touch, kOnPlay);
    Up(PointerKind::Touch, kOnPlay);
    EXPECT_THAT(journal, ElementsAre("Close.Down", "Close.Up", "Close.Click"));
}

// The claim outlasts the release by design of the frame: a reader that looks in the release frame
// still sees the pointer as taken, and the claim is gone one frame later.
TEST_F(PointerRules, APressIsClaimedFromItsFrameToTheFrameOfItsRelease) {
    AddButton("Play", kOnPlay);
    int mouse = EventSystem::MousePointerId(0);
    Down(PointerKind::Mouse, kOnPlay);
    EXPECT_TRUE(EventSystem::IsPointerClaimed(mouse));
    Move(PointerKind::Mouse, kOnCourt);
    EXPECT_TRUE(EventSystem::IsPointerClaimed(mouse));
    Up(PointerKind::Mouse, kOnCourt);
    EXPECT_TRUE(EventSystem::IsPointerClaimed(mouse));
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerClaimed(mouse));
    Down(PointerKind::Mouse, kOnCourt);
    EXPECT_FALSE(EventSystem::IsPointerClaimed(mouse));
    // This query goes by position alone. It is true on Play even though the press now held began
    // on the court.
    EXPECT_TRUE(EventSystem::IsPointerOverInterface(kOnPlay));
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(kOnCourt));
}

TEST_F(PointerRules, WidgetsLandWhereTheCanvasIsDrawnOnAnotherScreen) {
    // Half the pixels: the reference canvas is scaled by one half around the screen's centre.
    engine().SetScreenSize({540, 960});
    // Play lies at canvas offset (0, -560), which is halved to (0, -280) from the screen centre
    // (270, 480). It is drawn around pixel (270, 200), covering x 170..370 and y 160..240.
    AddButton("Play", kOnPlay);
    Down(PointerKind::Touch, kOnPlay * 0.5f);
    Up(PointerKind::Touch, kOnPlay * 0.5f);
    // The button's place on the full-size screen now lies outside it, so this press adds nothing.
    Down(PointerKind::Touch, kOnPlay);
    Up(PointerKind::Touch, kOnPlay);
    EXPECT_THAT(journal, ElementsAre("Play.Down", "Play.Up", "Play.Click"));
}

TEST_F(PointerRules, AReceiverTellsItsListenersUntilTheyAreRemoved) {
    platform::Image& picture = AddPanel("Picture", kOnPlay, {400, 160});
    auto& receiver = picture.gameObject().AddComponent<platform::PointerEventReceiver>();
    // The id is kept because RemoveListener needs it. The position reported is in screen pixels.
    int id = receiver.onPointerClick.AddListener([this](const platform::PointerEventData& data) {
        journal.push_back("clicked at " + platform::ToString(data.position));
    });
    receiver.onPointerDown.AddListener(
        [this](const platform::PointerEventData&) { journal.push_back("down"); });
    Down(PointerKind::Touch, kOnPlay);
    Up(PointerKind::Touch, kOnPlay);
    // Removing the click listener leaves the one for presses alone, so the second press adds just
    // "down".
    receiver.onPointerClick.RemoveListener(id);
    Down(PointerKind::Touch, kOnPlay);
    Up(PointerKind::Touch, kOnPlay);
    EXPECT_THAT(journal, ElementsAre("down", "clicked at (540.00, 400.00)", "down"));
}

}  // namespace
}  // namespace ui_test
