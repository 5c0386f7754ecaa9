// The pause panel's settings: each slider and switch changes what it names and keeps it in the
// settings store; a stored switch the game cannot have written reads as its default; full screen
// chosen with F11 is kept too.

#include <gtest/gtest.h>

#include "frontend/fullscreen_choice.hpp"
#include "frontend/settings_panel.hpp"
#include "match/ui_game_data_config.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/settings_store.hpp"
#include "tests/frontend/pause_fixture.hpp"

namespace frontend_test {
namespace {

using kickrally::GlobalManager;
using kickrally::SettingsPanel;

// Works the pause panel the way a player does, by pressing, dragging and clicking on its controls,
// and then compares the places a setting shows up: the live game data, audio or window, the
// settings store and the widget itself. SetUp attaches the audio system to the store before it
// pauses, so volume and mute changes made in the panel have somewhere to be kept, and steps one
// frame before the first press. The last test skips the panel and puts a value straight into the
// store to check how it is read back.
class Settings : public PauseTest {
  protected:
    void SetUp() override {
        PauseTest::SetUp();
        engine().audio().AttachSettings(engine().settings());
        menu->Pause();
        Frames(1);
    }
    platform::SettingsStore& store() { return engine().settings(); }
    bool Shown(const std::string& path) { return Find(path).activeSelf(); }
};

TEST_F(Settings, TheSideSensitivitySliderChangesOnlyItsValueAndStoresIt) {
    // The slider runs from 0.5 to 3: a press halfway along is 1.75.
    PressTrack("Panel/Card/SensitivityX/Track", 0.5f);

    EXPECT_FLOAT_EQ(GlobalManager::GetGameData().sensibilityX, 1.75f);
    // The other axis must still hold the value from the game data asset, which shows that the two
    // sliders are not crossed.
    EXPECT_FLOAT_EQ(GlobalManager::GetGameData().sensibilityY, asset.sensibilityY);
    EXPECT_FLOAT_EQ(store().GetFloat("sensibilityX"), 1.75f);
    EXPECT_EQ(Find("Panel/Card/ValueX").GetComponent<platform::Text>()->text, "1.75");
}

TEST_F(Settings, DraggingTheDepthSensitivityCarriesItAndStoresWhereItWasLetGo) {
    platform::SceneObject& track = Find("Panel/Card/SensitivityY/Track");
    // The drag starts at the track's middle, where the value is 1.75. A quarter of the track adds
    // 0.25 * 2.5 = 0.625, giving the 2.375 expected below.
    Vec2 start = PixelOf(track);
    engine().input().MouseDown(0, start);
    // Press, move and release each get a frame of their own, so the panel sees a drag in progress
    // and not just its end.
    Frames(1);
    engine().input().MouseMove(start + Vec2{160, 0});  // a quarter of the 640 track further
    Frames(1);
    engine().input().MouseUp(0, start + Vec2{160, 0});
    Frames(1);

    // One pixel of the 640 is worth about 0.004, so the tolerance of 0.01 allows for an offset of
    // two pixels.
    EXPECT_NEAR(GlobalManager::GetGameData().sensibilityY, 2.375f, 0.01f);
    EXPECT_NEAR(store().GetFloat("sensibilityY"), 2.375f, 0.01f);
    EXPECT_FLOAT_EQ(GlobalManager::GetGameData().sensibilityX, asset.sensibilityX);
}

TEST_F(Settings, TheSoundSliderAndTheMuteAreTheStoredVolumeAndMute) {
    PressTrack("Panel/Card/Volume/Track", 0.25f);
    EXPECT_NEAR(engine().audio().masterVolume(), 0.25f, 1e-5f);
    EXPECT_NEAR(store().GetFloat(platform::AudioSystem::kVolumeKey), 0.25f, 1e-5f);

    // The mute is kept under its own key, apart from the volume, and the button's icon has to
    // follow the state.
    Click("Panel/Card/Mute");
    EXPECT_TRUE(engine().audio().muted());
    EXPECT_EQ(store().GetInt(platform::AudioSystem::kMutedKey), 1);
    EXPECT_EQ(Find("Panel/Card/Mute").GetComponent<platform::Image>()->icon,
              platform::Icon::SoundOff);
}

TEST_F(Settings, FullScreenIsAskedOfTheWindowAndStored) {
    EXPECT_FALSE(Shown("Panel/Card/Fullscreen/Box/Check"));
    Click("Panel/Card/Fullscreen/Box");
    // The panel passes the request on to the engine, stores 1 and shows the check; all three have
    // to agree after a single click.
    EXPECT_TRUE(engine().fullscreen());
    EXPECT_EQ(store().GetInt(SettingsPanel::kFullscreenKey), 1);
    EXPECT_TRUE(Shown("Panel/Card/Fullscreen/Box/Check"));
}

TEST_F(Settings, AnalyticsRecordingIsOnUntilSwitchedOffAndThatIsStored) {
    // Nothing has been stored by this test yet, so the check shown here is the default.
    EXPECT_TRUE(Shown("Panel/Card/Analytics/Box/Check"));
    Click("Panel/Card/Analytics/Box");
    EXPECT_EQ(store().GetInt("analytics/recording"), 0);
    EXPECT_FALSE(Shown("Panel/Card/Analytics/Box/Check"));
    Click("Panel/Card/Analytics/Box");
    EXPECT_EQ(store().GetInt("analytics/recording"), 1);
}

TEST_F(Settings, AStoredFullScreenTheGameCannotHaveWrittenReadsAsOff) {
    store().SetInt(SettingsPanel::kFullscreenKey, 7);
    // Only 1 is shown to mean on: a 7 falls back to off and is not taken as true merely for being
    // nonzero.
    EXPECT_FALSE(SettingsPanel::Fullscreen(store()));
    store().SetInt(SettingsPanel::kFullscreenKey, 1);
    EXPECT_TRUE(SettingsPanel::Fullscreen(store()));
}

// Full screen flipped outside the panel (F11 in the window) is kept as the panel's box is; a run
// whose window never changes (headless) leaves the stored choice alone.
class FullscreenKept : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().CreateObject("FullscreenChoice").AddComponent<kickrally::FullscreenChoice>();
    }
    int Stored() { return engine().settings().GetInt(SettingsPanel::kFullscreenKey, -1); }
};

TEST_F(FullscreenKept, F11BothWaysIsStored) {
    engine().RunFrames(1);
    engine().SetFullscreen(true);
    engine().RunFrames(1);
    EXPECT_EQ(Stored(), 1);
    engine().SetFullscreen(false);
    engine().RunFrames(1);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(FullscreenKept, ARunThatNeverFlipsItLeavesTheStoredChoice) {
    engine().settings().SetInt(SettingsPanel::kFullscreenKey, 1);
    engine().RunFrames(5);
    EXPECT_EQ(Stored(), 1);
}

}  // namespace
}  // namespace frontend_test
