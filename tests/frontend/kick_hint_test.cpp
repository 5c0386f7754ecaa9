// The lines that tell how to kick name the way of what the user last played with: the swipe for a
// finger or the mouse, the kick key for the keyboard, the stick and the kick button for a
// controller; they follow a rebinding and the language, and the function keys change nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/input_device.hpp"
#include "match/input_bindings.hpp"
#include "platform/input.hpp"
#include "platform/scene_manager.hpp"
#include "platform/translation.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/versus_screen.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::frontend_test {
namespace {

using platform::Key;
using platform::Translation;

class KickHints : public test_support::EngineTest {
  protected:
    KickHints() : EngineTest({.folderPrefix = "kickrally-kick-hint"}) {}

    void SetUp() override {
        EngineTest::SetUp();
        Translation::SetCatalogFolder(KICKRALLY_LOCALE_DIR);
        RegisterScenes(engine(), assets);
        engine().scenes().LoadScene(kStartupScene);
        StartLadder(engine(), *assets);
        engine().RunFor(1);
        ASSERT_NE(CanvasManager::instance, nullptr);
    }
    void TearDown() override {
        InputBindings::Active().ResetToDefaults(engine().settings());
        Translation::Use(Translation::kEnglish);
        EngineTest::TearDown();
    }

    // The start screen's line under the title, as the player reads it.
    std::string Hint() {
        const platform::Text* hint =
            CanvasManager::instance->startScreen->FindChild("Hint")->GetComponent<platform::Text>();
        return Translation::Translate(hint->text);
    }
    void Tap(Key key) {
        engine().input().KeyDown(key);
        engine().RunFrames(1);
        engine().input().KeyUp(key);
        engine().RunFrames(2);
    }

    std::shared_ptr<GameAssets> assets = LoadGameAssets(DefaultAssetFolder());
};

TEST_F(KickHints, TheLineFollowsTheDeviceLastUsed) {
    EXPECT_EQ(Hint(), "Swipe to kick the ball over the net") << "before anything is pressed";
    for (Key key : {Key::F11, Key::Escape}) {
        Tap(key);
        EXPECT_EQ(InputDeviceWatcher::current(), InputDevice::Pointer)
            << "full screen and the pause are no way of playing";
        if (key == Key::Escape) {
            Tap(Key::Escape);  // the question before quitting, asked on the start screen
        }
    }
    Tap(Key::K);
    EXPECT_EQ(Hint(), "Aim, then press Space to kick the ball over the net");

    engine().input().GamepadAdded(0);
    engine().input().GamepadAxisMoved(0, platform::GamepadAxis::LeftX, 0.9f);
    engine().RunFrames(2);
    EXPECT_EQ(Hint(), "Tilt the stick, then press South button to kick the ball over the net");
    engine().input().GamepadAxisMoved(0, platform::GamepadAxis::LeftX, 0);

    engine().input().MouseDown(0, {5, 5});
    engine().RunFrames(1);
    engine().input().MouseUp(0, {5, 5});
    engine().RunFrames(2);
    EXPECT_EQ(Hint(), "Swipe to kick the ball over the net");
}

TEST_F(KickHints, TheLineNamesTheKickAsBoundInTheUsersLanguage) {
    ASSERT_FALSE(
        InputBindings::Active().BindKey(InputAction::Kick, Key::RightShift, engine().settings()));
    Tap(Key::K);
    EXPECT_EQ(Hint(), "Aim, then press Right Shift to kick the ball over the net");
    Translation::Use("pt_BR");
    engine().RunFrames(1);
    EXPECT_EQ(Hint(), "Mire e aperte Shift direito para chutar a bola por cima da rede");
    Translation::Use("es");
    engine().RunFrames(1);
    EXPECT_EQ(Hint(), "Apunta y pulsa Mayús der. para patear la pelota por encima de la red");
}

// The first serve's hint is a hand that swipes: a player with the keys or a controller reads
// their way in words under it, a player with a finger or the mouse sees the hand alone.
TEST_F(KickHints, TheFirstServesHintTellsTheKeysInWordsAndTheSwipeByTheHandAlone) {
    CanvasManager::instance->startScreenButton->Click();
    engine().RunFor(6);
    VersusScreen::instance->playButton->Click();
    engine().RunFor(4);
    platform::SceneObject* hand = engine().Find("TutorialHand");
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->activeInHierarchy()) << "a fresh player is shown the first serve";
    const platform::Text* caption = hand->FindChild("Caption")->GetComponent<platform::Text>();
    EXPECT_EQ(caption->text, "");
    EXPECT_FALSE(hand->FindChild("Backing")->activeSelf());

    Tap(Key::K);
    EXPECT_EQ(caption->text, "Aim, then press Space to serve!");
    EXPECT_TRUE(hand->FindChild("Backing")->activeSelf());
}

}  // namespace
}  // namespace kickrally::frontend_test
