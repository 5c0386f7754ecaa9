// What the game asks to hear and what reaches the output: sounds made once and only when heard,
// volume and pitch kept in range, the player's volume and mute kept across runs.

#include "platform/audio/audio_system.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/button_click_sound.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "tests/audio/recording_output.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/temp_folder.hpp"

namespace audio_test {
namespace {

using platform::AudioSource;
using platform::AudioSystem;
using platform::SettingsStore;
using platform::SoundClip;

// Runs the engine's audio system against a recording output, so a test compares what the game
// asked for with what arrived in record_. Until a test calls Listen() there is no output. The
// "kick" clip counts in made_ how often it is built, and a log listener gathers warnings in
// warned_.
class AudioSystemTest : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio().Register("kick", [this] {
            // Counted inside the factory, not at registration, so made_ tells a registered sound
            // from one that was really built.
            ++made_;
            return platform::SoundSynth(0.1f).Tone({.fromHz = 150, .toHz = 50}).Build();
        });
        warnings_ = platform::Log::Subscribe(
            [this](const std::string& message, const std::string& context, platform::LogLevel l) {
                if (l == platform::LogLevel::Warning) {
                    // Message and context are joined into one string, so a test can search either
                    // with a single find.
                    warned_.push_back(message + " | " + context);
                }
            });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be gone before the fixture is
        // destroyed; a later log message would otherwise call into a dead object.
        platform::Log::Unsubscribe(warnings_);
        EngineTest::TearDown();
    }

    AudioSystem& audio() { return engine().audio(); }
    // The order of this call matters: what a test does before it happens without an output, and
    // what it does after is recorded.
    void Listen() { audio().UseOutput(std::make_unique<RecordingOutput>(record_)); }

    PlayRecord record_;
    int made_ = 0;
    std::vector<std::string> warned_;
    platform::Log::ListenerId warnings_ = 0;
};

TEST_F(AudioSystemTest, WithoutAnOutputNothingIsEvenMade) {
    audio().PlayOneShot("kick");
    EXPECT_FALSE(audio().audible());
    // The clip was registered in SetUp, so 0 means that the play request did not run its factory.
    EXPECT_EQ(made_, 0) << "a silent game pays nothing for its sounds";
}

TEST_F(AudioSystemTest, ASoundIsMadeAtItsFirstPlayAndKeptForTheNext) {
    Listen();
    audio().PlayOneShot("kick");
    audio().PlayOneShot("kick", 0.5f, 1.2f);
    EXPECT_EQ(made_, 1);
    ASSERT_EQ(record_.played.size(), 2u);
    EXPECT_EQ(record_.played[1].clip, "kick");
    EXPECT_FLOAT_EQ(record_.played[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(record_.played[1].pitch, 1.2f);
}

TEST_F(AudioSystemTest, AnUnknownSoundIsReportedOnceAndPlaysNothing) {
    Listen();
    audio().PlayOneShot("whistle");
    audio().PlayOneShot("whistle");
    EXPECT_TRUE(record_.played.empty());
    // Two plays, one warning: a sound asked for again and again must not flood the log.
    ASSERT_EQ(warned_.size(), 1u);
    EXPECT_NE(warned_[0].find("\"whistle\""), std::string::npos) << warned_[0];
}

TEST_F(AudioSystemTest, VolumeAndPitchOutsideTheirRangeAreClamped) {
    Listen();
    // The first pair is what the caller asks for, the second what the output must receive.
    struct Case {
        float volume, pitch, playedVolume, playedPitch;
    };
    // Volume 2 comes out as 1 and -1 as 0; pitch 10 and 0 land on the two pitch limits. NaN
    // compares false with any bound, so a plain comparison could let it through; here it must end
    // at the lower limit of both ranges.
    for (Case c : {Case{2, 10, 1, AudioSystem::kMaxPitch}, Case{-1, 0, 0, AudioSystem::kMinPitch},
                   Case{NAN, NAN, 0, AudioSystem::kMinPitch}}) {
        audio().PlayOneShot("kick", c.volume, c.pitch);
        EXPECT_FLOAT_EQ(record_.played.back().volume, c.playedVolume) << c.volume;
        EXPECT_FLOAT_EQ(record_.played.back().pitch, c.playedPitch) << c.pitch;
    }
}

TEST_F(AudioSystemTest, MuteSilencesTheOutputAndUnmuteBringsTheVolumeBack) {
    Listen();
    audio().SetMasterVolume(0.6f);
    EXPECT_FLOAT_EQ(record_.masterVolume, 0.6f);
    audio().SetMuted(true);
    EXPECT_FLOAT_EQ(record_.masterVolume, 0);
    // Changed while muted, the volume is only remembered. Unmuting then sends 0.3, the newest
    // choice, and not the 0.6 that was in force when the mute began.
    audio().SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(record_.masterVolume, 0) << "a volume change does not unmute";
    audio().SetMuted(false);
    EXPECT_FLOAT_EQ(record_.masterVolume, 0.3f);
}

TEST_F(AudioSystemTest, TheStoredChoiceReachesAnOutputOpenedLater) {
    SettingsStore& store = engine().settings();
    store.SetFloat(AudioSystem::kVolumeKey, 0.25f);
    store.SetInt(AudioSystem::kMutedKey, 0);
    audio().AttachSettings(store);
    // The order is the point here: the settings are attached while there is no output, so the
    // volume has to be handed over when one is opened. The record starts at -1, so 0.25 can't be
    // there by default.
    Listen();
    EXPECT_FLOAT_EQ(record_.masterVolume, 0.25f);
}

// A source on a scene object: its loop lasts as long as the object is on.
TEST_F(AudioSystemTest, ALoopingSourcePlaysWhileItsObjectIsOn) {
    Listen();
    platform::SceneObject& court = engine().CreateObject("Court");
    // The play expected right after this call depends on clip, loop and playOnEnable being set by
    // the time the source is enabled.
    court.AddComponentWith<AudioSource>([](AudioSource& s) {
        s.clip = "kick";
        s.loop = true;
        s.playOnEnable = true;
    });
    ASSERT_EQ(record_.played.size(), 1u);
    EXPECT_TRUE(record_.played[0].loop);
    court.GetComponent<AudioSource>()->Play();
    EXPECT_EQ(record_.played.size(), 1u) << "a loop already playing is not started twice";
    court.SetActive(false);
    EXPECT_TRUE(record_.played[0].stopped);
    // Switching on again starts a new voice instead of reviving the old one: entry 0 stays stopped
    // and entry 1 is the one that Destroy must stop.
    court.SetActive(true);
    engine().Destroy(court);
    ASSERT_EQ(record_.played.size(), 2u);
    EXPECT_TRUE(record_.played[1].stopped) << "leaving the scene silences its ambience";
}

TEST_F(AudioSystemTest, AOneShotSourcePlaysEachTimeItsObjectIsShown) {
    Listen();
    platform::SceneObject& message = engine().CreateObject("Praise");
    // Hidden before the source is added; on an active object playOnEnable would sound at once and
    // add a third play.
    message.SetActive(false);
    message.AddComponentWith<AudioSource>([](AudioSource& s) {
        s.clip = "kick";
        s.pitch = 1.5f;
        s.playOnEnable = true;
    });
    EXPECT_TRUE(record_.played.empty()) << "hidden at first: silent";
    message.SetActive(true);
    message.SetActive(false);
    message.SetActive(true);
    ASSERT_EQ(record_.played.size(), 2u);
    EXPECT_FLOAT_EQ(record_.played[1].pitch, 1.5f);
}

TEST_F(AudioSystemTest, AButtonClicksWhenPressedAndNotWhenItCannotBe) {
    Listen();
    platform::SceneObject& object = engine().CreateObject("Retry");
    auto& button = object.AddComponent<platform::Button>();
    object.AddComponentWith<kickrally::ButtonClickSound>(
        [](kickrally::ButtonClickSound& s) { s.clip = "kick"; });
    // Both clicks go through the same call, so the single recorded "kick" shows that interactable
    // decides whether the sound is heard.
    button.Click();
    button.interactable = false;
    button.Click();
    EXPECT_EQ(record_.Clips(), std::vector<std::string>{"kick"});
}

// The player's choice, in the store the game keeps its progress in.
class AudioSettings : public ::testing::Test {
  protected:
    // The console switch is shared by the whole process, so TearDown turns it on again for the
    // tests that follow.
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }
    std::filesystem::path File() const { return folder_.Path() / "settings.db"; }

    test_support::TempFolder folder_;
};

TEST_F(AudioSettings, VolumeAndMuteSurviveARestart) {
    {
        // The store is declared before the audio system and so outlives it inside this block. Both
        // are gone at the closing brace, which leaves the file as the only way for the values to
        // reach the second pair.
        SettingsStore store(File());
        AudioSystem audio;
        audio.AttachSettings(store);
        audio.SetMasterVolume(0.4f);
        audio.SetMuted(true);
    }
    SettingsStore store(File());
    AudioSystem audio;
    audio.AttachSettings(store);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.4f);
    EXPECT_TRUE(audio.muted());
}

TEST_F(AudioSettings, AStoredValueOutOfRangeIsReportedAndLeftForThePlayerToReplace) {
    std::vector<std::string> warned;
    // Listens before the store is opened and takes every log level, so the count of two below also
    // rules out other messages on the way.
    auto id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string& context, platform::LogLevel) {
            warned.push_back(message + " | " + context);
        });
    SettingsStore store(File());
    store.SetFloat(AudioSystem::kVolumeKey, 3);
    store.SetInt(AudioSystem::kMutedKey, 7);
    AudioSystem audio;
    audio.AttachSettings(store);
    // Done before the assertions, because a failing ASSERT leaves the test early and the listener
    // holds a reference to the local list.
    platform::Log::Unsubscribe(id);

    // Neither 3 nor 7 is clamped or read as "on": each falls back to its default, full volume and
    // not muted.
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
    EXPECT_FALSE(audio.muted());
    ASSERT_EQ(warned.size(), 2u);
    // The indexes rely on the volume being checked before the mute.
    EXPECT_NE(warned[0].find("audio/volume must be from 0 to 1"), std::string::npos) << warned[0];
    EXPECT_NE(warned[0].find(File().string()), std::string::npos) << "names the store file";
    EXPECT_NE(warned[1].find("audio/muted must be 0 or 1"), std::string::npos) << warned[1];
    EXPECT_FLOAT_EQ(store.GetFloat(AudioSystem::kVolumeKey), 3) << "the stored value is kept";
}

}  // namespace
}  // namespace audio_test
