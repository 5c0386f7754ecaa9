// The Replays screen opened from the start menu is left with Escape or the controller's east
// button as with its Back button, so that a player without a mouse is not stuck there.

#include <gtest/gtest.h>

#include "platform/input.hpp"
#include "replay/replays_screen.hpp"
#include "tests/support/engine_test.hpp"

namespace replay_test {
namespace {

class ReplaysScreen : public test_support::EngineTest {
  protected:
    void Build() {
        kickrally::ReplaysScreenActions actions;
        actions.back = [this] { ++backs; };
        actions_ = actions;
        kickrally::BuildReplaysScreen(engine(), {}, 0, actions_);
        engine().RunFrames(1);
    }

    int backs = 0;

  private:
    kickrally::ReplaysScreenActions actions_;
};

TEST_F(ReplaysScreen, EscapeOrTheEastButtonGoesBackOncePerPress) {
    Build();
    engine().input().KeyDown(platform::Key::Escape);
    engine().RunFrames(1);
    engine().input().KeyUp(platform::Key::Escape);
    engine().RunFrames(2);
    EXPECT_EQ(backs, 1);

    engine().input().GamepadAdded(0);
    engine().input().GamepadButtonDown(0, platform::GamepadButton::East);
    engine().RunFrames(1);
    engine().input().GamepadButtonUp(0, platform::GamepadButton::East);
    engine().RunFrames(2);
    EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace replay_test
