// A whole match as it sounds: every kick, every point and the end are heard, the court's
// ambience plays under it, and the praise messages chime.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "autoplay/autoplay.hpp"
#include "foundation/extension_methods.hpp"
#include "match_aids/match_sounds.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "rally_recorder.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/audio/recording_output.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::scenario_test {
namespace {

using audio_test::Played;

// Plays one seeded match through the scripted user and compares two logs of it: the sounds that
// reached the audio output, and the rally events the recorder collected. The recording output goes
// in before any scene is registered or loaded, so sounds from the start-up scene onwards are in
// the record. The test then counts sounds by clip name and events by event name, and expects the
// numbers to agree.
class MatchSoundsScenario : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Random::Seed(11);
        ExtensionMethods::SeedShuffle(11);
        assets_ = LoadGameAssets(DefaultAssetFolder());
        // The engine takes ownership of the output, while the record it fills stays in the fixture
        // for the test to read.
        engine().audio().UseOutput(std::make_unique<audio_test::RecordingOutput>(record_));
        RegisterScenes(engine(), assets_);
        engine().scenes().LoadScene(kStartupScene);
        recorder_ = &engine().CreateObject("RallyRecorder").AddComponent<RallyRecorder>();
    }

    // Matches the whole clip name and keeps the order of playing; a clip that was never heard
    // gives an empty list.
    std::vector<Played> Plays(const std::string& clip) const {
        std::vector<Played> found;
        std::copy_if(record_.played.begin(), record_.played.end(), std::back_inserter(found),
                     [&](const Played& p) { return p.clip == clip; });
        return found;
    }
    long Events(const std::string& name) const {
        return std::count(recorder_->events.begin(), recorder_->events.end(), name);
    }

    audio_test::PlayRecord record_;
    std::shared_ptr<GameAssets> assets_;
    RallyRecorder* recorder_ = nullptr;
};

TEST_F(MatchSoundsScenario, EveryKickPointAndTheEndAreHeardOverTheAmbience) {
    std::string failure;
    const auto report = PlayMatch(engine(), assets_->characters.characters.back(), failure);
    ASSERT_TRUE(report.has_value()) << failure;

    const std::vector<Played> kicks = Plays("kick");
    EXPECT_EQ(static_cast<long>(kicks.size()), Events("hit"));
    const auto* sounds = engine().FindObjectOfType<MatchSounds>();
    ASSERT_NE(sounds, nullptr);
    // Serves and returns share the clip "kick", so pitch is what tells them apart. A return played
    // at exactly this pitch would be counted as a serve and break the equality below.
    const float servePitch = sounds->kicks.at(Attacks::Serve).pitch;
    const auto serves = std::count_if(kicks.begin(), kicks.end(),
                                      [&](const Played& kick) { return kick.pitch == servePitch; });
    EXPECT_EQ(serves, Events("serve user") + Events("serve opponent"))
        << "each serve is heard as one, whatever strike its side played last";
    EXPECT_GT(static_cast<long>(kicks.size()), serves) << "the returns are heard by their strike";
    EXPECT_EQ(static_cast<long>(Plays("point").size()),
              Events("point user") + Events("point opponent"));
    EXPECT_FALSE(Plays("bounce").empty());
    EXPECT_EQ(Plays("win").size(), report->playerWon ? 1u : 0u);
    EXPECT_EQ(Plays("loss").size(), report->playerWon ? 0u : 1u);

    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // played.
    ASSERT_FALSE(record_.played.empty());
    const Played& ambience = record_.played.front();
    // Searching backwards from position 0 can only match at the very start, so 0 means the name
    // has this prefix.
    EXPECT_EQ(ambience.clip.rfind("ambience/", 0), 0u) << ambience.clip;
    EXPECT_TRUE(ambience.loop);
    EXPECT_FALSE(ambience.stopped) << "it plays on while the match scene is there";
    EXPECT_FALSE(Plays("praise").empty());
}

}  // namespace
}  // namespace kickrally::scenario_test
