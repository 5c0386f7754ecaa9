// The pause panel's controls page, played with the keys alone: it opens from the panel, shows
// every binding, rebinds the one chosen to the next key pressed or says why not, keeps the old
// binding on Escape, and goes back with Escape.

#include <gtest/gtest.h>

#include <string>

#include "frontend/controls_panel.hpp"
#include "match/input_bindings.hpp"
#include "pause_fixture.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/focus_navigator.hpp"

namespace frontend_test {
namespace {

using kickrally::InputAction;
using kickrally::InputBindings;
using platform::Key;

// The panel's controls page is driven here from an already paused match. SetUp pauses with Escape
// and opens the page with a mouse click; from there a test chooses a cell with Choose, answers
// with Press or PressEscape, and reads the outcome back. The outcome is checked in up to three
// places: the text in the cell, the active InputBindings and the settings store.
class ControlsPage : public PauseTest {
  protected:
    void SetUp() override {
        PauseTest::SetUp();
        PressEscape();
        Click("Panel/Card/Controls");
    }

    // Down and up each get a frame of their own, so two presses in a row are seen as two and no
    // key is still held when the next step begins.
    void Press(Key key) {
        engine().input().KeyDown(key);
        Frames(1);
        engine().input().KeyUp(key);
        Frames(1);
    }
    // Chooses a cell with the keys, as a player without a mouse does.
    void Choose(const std::string& path) {
        // Focus is set directly on the cell, which must carry a Button itself; Return then presses
        // whatever has the focus.
        platform::SceneObject& cell = Find(path);
        engine().focusNavigator().Focus(cell.GetComponent<platform::Button>());
        Press(Key::Return);
    }
    // The label is looked for in the cell and its children, unlike Message, whose object holds the
    // text itself.
    std::string Shown(const std::string& path) {
        return Find(path).GetComponentInChildren<platform::Text>()->text;
    }
    std::string Message() {
        return Find("Panel/Card/ControlsPage/Message").GetComponent<platform::Text>()->text;
    }
};

TEST_F(ControlsPage, OpensFromThePanelAndShowsEveryBinding) {
    EXPECT_TRUE(Find("Panel/Card/ControlsPage").activeInHierarchy());
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/kick/KeyCell"), "Space");
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/kick/ButtonCell"), "South button");
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/aimUp/KeyCell"), "Up arrow");
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/pause/KeyCell"), "Esc");
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/pause/ButtonCell"), "Start button");
}

TEST_F(ControlsPage, TheNextKeyPressedIsTheNewBindingAndIsKept) {
    Choose("Panel/Card/ControlsPage/kick/KeyCell");
    EXPECT_EQ(InputBindings::Active().Of(InputAction::Kick).key, Key::Space)
        << "the Enter that chose the cell is not the new key";
    Press(Key::K);
    EXPECT_EQ(InputBindings::Active().Of(InputAction::Kick).key, Key::K);
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/kick/KeyCell"), "K");
    // The store keeps the key as its name in text, under a path made of the action and the kind of
    // input.
    EXPECT_EQ(engine().settings().GetString("controls/kick/key"), "K");
}

TEST_F(ControlsPage, AKeyAnotherActionHasIsRefusedWithTheReason) {
    Choose("Panel/Card/ControlsPage/walk/KeyCell");
    // Space is the kick's key at this point, so walk must keep Left Shift.
    Press(Key::Space);
    EXPECT_EQ(Message(), "Space is already used for Kick.");
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/walk/KeyCell"), "Left Shift");
}

TEST_F(ControlsPage, EscapeWhileWaitingKeepsTheBindingAndTheNextEscapeGoesBack) {
    Choose("Panel/Card/ControlsPage/kick/KeyCell");
    // Escape has two meanings on this page: while a cell waits for a key it only ends the waiting,
    // and otherwise it leaves the page. Neither may resume the match.
    PressEscape();
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/kick/KeyCell"), "Space");
    EXPECT_TRUE(Find("Panel/Card/ControlsPage").activeInHierarchy());
    EXPECT_TRUE(menu->paused());
    PressEscape();
    EXPECT_FALSE(Find("Panel/Card/ControlsPage").activeInHierarchy());
    EXPECT_TRUE(menu->paused()) << "back on the pause panel, still paused";
}

TEST_F(ControlsPage, TheResetPutsEveryBindingBack) {
    Choose("Panel/Card/ControlsPage/kick/KeyCell");
    Press(Key::K);
    Click("Panel/Card/ControlsPage/Reset");
    EXPECT_EQ(Shown("Panel/Card/ControlsPage/kick/KeyCell"), "Space");
    // The reset removes the stored entry instead of writing Space into it.
    EXPECT_FALSE(engine().settings().HasKey("controls/kick/key"));
}

}  // namespace
}  // namespace frontend_test
