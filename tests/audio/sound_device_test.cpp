// The real mixer on SDL's disk driver, which writes what a speaker would play into a file: a kick
// is heard, a muted kick and an idle game are silence, and a machine without sound plays on.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/log.hpp"
#include "tests/support/temp_folder.hpp"

namespace audio_test {
namespace {

using platform::AudioSystem;

// 16-bit stereo at the mixer's rate.
constexpr std::uintmax_t kBytesPerSecond = platform::kSoundSampleRate * 2 * 2;

// Plays through the real device code while SDL writes the output to a file in a temporary folder.
// A test opens the device, plays or does not, then calls LoudestAfter, which waits for enough
// sound, closes the output and returns the peak sample of the file.
class SoundDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        // Both variables must be set before a test opens the device. The final 1 overwrites an
        // existing value, which also undoes the unknown driver name that one test leaves behind.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
        audio_.Register("kick", [] {
            return platform::SoundSynth(0.15f)
                .Tone({.fromHz = 150, .toHz = 50, .length = 0.15f, .gain = 0.9f, .decay = 20})
                .Build();
        });
    }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    std::filesystem::path File() const { return folder_.Path() / "speaker.raw"; }

    // The loudest sample the device was given, once it has written `seconds` of sound.
    int LoudestAfter(double seconds) {
        // The limit keeps a stalled device from hanging the test; the size check further down then
        // fails instead.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A stereo frame takes four bytes, so 0.3 seconds are 1.2 bytes for each unit of the
        // sample rate.
        const auto wanted = static_cast<std::uintmax_t>(seconds * kBytesPerSecond);
        while (FileSize() < wanted && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Closed before the file is measured and read, so that it no longer grows between the two.
        audio_.CloseOutput();
        std::ifstream in(File(), std::ios::binary);
        std::vector<std::int16_t> samples(FileSize() / sizeof(std::int16_t));
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        // Without this check an empty file would give a peak of 0 and pass for silence.
        EXPECT_GE(samples.size() * sizeof(std::int16_t), wanted) << "the device wrote too little";
        int loudest = 0;
        for (std::int16_t s : samples) {
            // Widened to int first, since the lowest sample, -32768, has no positive counterpart
            // in 16 bits.
            loudest = std::max(loudest, std::abs(int{s}));
        }
        return loudest;
    }

    std::uintmax_t FileSize() const {
        std::error_code ignored;
        const std::uintmax_t size = std::filesystem::file_size(File(), ignored);
        // The file may not exist yet while the wait loop polls, so an error counts as nothing
        // written.
        return ignored ? 0 : size;
    }

    test_support::TempFolder folder_;
    AudioSystem audio_;
};

TEST_F(SoundDevice, AKickIsHeard) {
    ASSERT_TRUE(audio_.OpenDevice());
    audio_.PlayOneShot("kick");
    // The 0.3 seconds cover the whole 0.15 second kick, and 8000 is about a quarter of the 16-bit
    // full scale.
    EXPECT_GT(LoudestAfter(0.3), 8000) << "a kick at full volume is loud";
}

TEST_F(SoundDevice, AKickAtAHigherPitchIsHeardToo) {
    ASSERT_TRUE(audio_.OpenDevice());
    audio_.PlayOneShot("kick", 1, 2.5f);
    EXPECT_GT(LoudestAfter(0.3), 8000);
}

TEST_F(SoundDevice, ADeviceAskedForOpensAtTheNextFrame) {
    audio_.OpenDeviceAtNextFrame();
    // The request alone opens nothing; BeginFrame carries it out.
    EXPECT_FALSE(audio_.audible());
    audio_.BeginFrame();
    ASSERT_TRUE(audio_.audible());
    audio_.PlayOneShot("kick");
    EXPECT_GT(LoudestAfter(0.3), 8000);
}

TEST_F(SoundDevice, ADeviceAskedForAndClosedBeforeTheFrameIsNeverOpened) {
    audio_.OpenDeviceAtNextFrame();
    // Closing also has to cancel a request still waiting, or the next BeginFrame would open the
    // device after all.
    audio_.CloseOutput();
    audio_.BeginFrame();
    EXPECT_FALSE(audio_.audible());
}

TEST_F(SoundDevice, NothingPlayedIsSilence) {
    ASSERT_TRUE(audio_.OpenDevice());
    EXPECT_EQ(LoudestAfter(0.3), 0);
}

TEST_F(SoundDevice, AMutedKickIsSilence) {
    ASSERT_TRUE(audio_.OpenDevice());
    audio_.SetMuted(true);
    audio_.PlayOneShot("kick");
    EXPECT_EQ(LoudestAfter(0.3), 0);
}

TEST_F(SoundDevice, WithoutASoundDeviceTheGamePlaysOnInSilence) {
    // Replaces the driver chosen in SetUp, so it must come before OpenDevice.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio_.OpenDevice());
    audio_.PlayOneShot("kick");
    EXPECT_EQ(audio_.StartLoop("kick"), platform::AudioOutput::kNoVoice);
    EXPECT_FALSE(audio_.audible());
}

}  // namespace
}  // namespace audio_test
