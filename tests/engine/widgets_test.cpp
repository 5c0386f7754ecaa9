// Buttons: a click runs the listeners only when the button can be pressed, which a locked
// canvas group anywhere above it prevents.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

using platform::Button;
using platform::CanvasGroup;
using platform::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using test_support::EngineTest;

// A screen with a group holding a panel holding the "Retry" button.
class Buttons : public EngineTest {
  public:
    Buttons()
        : screen(Create("Screen")),
          panel(Create("Panel", &screen)),
          group(screen.AddComponent<CanvasGroup>()),
          button(Create("Retry", &panel).AddComponent<Button>()) {
        button.AddListener([this] { clicks.push_back("first"); });
        button.AddListener([this] { clicks.push_back("second"); });
    }

    // Members are initialised in the order declared here, so screen must stay ahead of panel and
    // group, and panel ahead of button: each is built from an earlier one.
    SceneObject& screen;
    SceneObject& panel;
    CanvasGroup& group;
    Button& button;
    std::vector<std::string> clicks;
};

TEST_F(Buttons, AClickRunsTheListenersInTheOrderTheyWereAdded) {
    EXPECT_TRUE(button.Click());
    EXPECT_THAT(clicks, ElementsAre("first", "second"));
}

struct BlockedCase {
    const char* name;
    // Puts one obstacle in the way of a click. It cannot capture, so it reaches everything through
    // the fixture, whose members are public for that reason.
    void (*block)(Buttons&);
};

class BlockedButton : public Buttons, public testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedButton, IgnoresTheClick) {
    GetParam().block(*this);

    EXPECT_FALSE(button.Click());
    EXPECT_THAT(clicks, IsEmpty());
}

// Each case breaks one condition and leaves the others as they were. The locked group and the
// destroyed screen sit two levels above the button, the inactive panel one.
INSTANTIATE_TEST_SUITE_P(
    Buttons, BlockedButton,
    testing::Values(
        BlockedCase{"NotInteractable", [](Buttons& b) { b.button.interactable = false; }},
        BlockedCase{"GroupAboveLocked", [](Buttons& b) { b.group.interactable = false; }},
        BlockedCase{"ParentInactive", [](Buttons& b) { b.panel.SetActive(false); }},
        BlockedCase{"ComponentDisabled", [](Buttons& b) { b.button.SetEnabled(false); }},
        BlockedCase{"Destroyed", [](Buttons& b) { platform::Engine::Get().Destroy(b.screen); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(Buttons, AnUnlockedGroupWithAFadedAlphaStillLetsClicksThrough) {
    // Even a fully transparent group lets the click through: interactable blocks it, alpha does
    // not.
    group.alpha = 0;
    EXPECT_TRUE(button.Click());
}

TEST_F(Buttons, RemovedListenersNoLongerRun) {
    int id = button.AddListener([this] { clicks.push_back("third"); });
    button.RemoveListener(id);
    EXPECT_TRUE(button.Click());
    button.RemoveAllListeners();
    // True with no listeners left: the result tells whether the button could be pressed, not
    // whether anything ran.
    EXPECT_TRUE(button.Click());

    EXPECT_THAT(clicks, ElementsAre("first", "second"));
}

TEST_F(Buttons, AListenerThatRemovesOthersDuringAClickLetsThemFinishThisClick) {
    button.RemoveAllListeners();
    button.AddListener([this] {
        clicks.push_back("closer");
        // Empties the list while the click is still going through it. The first click must yet
        // reach "after"; the second finds nobody, so each name appears once.
        button.RemoveAllListeners();
    });
    button.AddListener([this] { clicks.push_back("after"); });

    button.Click();
    button.Click();

    EXPECT_THAT(clicks, ElementsAre("closer", "after"));
}

}  // namespace
