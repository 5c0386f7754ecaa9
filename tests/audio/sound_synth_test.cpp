// The building blocks of the game's own sounds: a tone has its pitch and fades as asked, noise is
// as dark as its filter, a loop meets its own start, and nothing goes beyond full scale.

#include "platform/audio/sound_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace audio_test {
namespace {

using platform::SoundClip;
using platform::SoundSynth;

// Sign changes per second: twice the frequency of a pure tone.
float Crossings(const SoundClip& clip, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        count += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    }
    return static_cast<float>(count) * clip.sampleRate / static_cast<float>(to - from);
}

float Peak(const SoundClip& clip, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(clip.samples[i]));
    }
    return peak;
}

TEST(SoundSynth, AToneHasItsPitchAndSlidesToTheNext) {
    const SoundClip steady =
        SoundSynth(1).Tone({.fromHz = 1000, .toHz = 1000, .length = 1}).Build();
    EXPECT_NEAR(Crossings(steady, 0, steady.samples.size()), 2000, 10);
    const SoundClip slide = SoundSynth(1).Tone({.fromHz = 200, .toHz = 800, .length = 1}).Build();
    const std::size_t tenth = slide.samples.size() / 10;
    EXPECT_NEAR(Crossings(slide, 0, tenth), 2 * 200 * std::pow(4.0f, 0.05f), 30);
    EXPECT_NEAR(Crossings(slide, 9 * tenth, 10 * tenth), 2 * 200 * std::pow(4.0f, 0.95f), 60);
}

TEST(SoundSynth, AToneFadesAtItsDecayAndStopsAtItsEnd) {
    const SoundClip clip =
        SoundSynth(0.5f).Tone({.start = 0.1f, .length = 0.2f, .gain = 0.8f, .decay = 10}).Build();
    const auto at = [&](float s) { return static_cast<std::size_t>(s * clip.sampleRate); };
    EXPECT_EQ(Peak(clip, 0, at(0.1f)), 0) << "silent before its start";
    EXPECT_NEAR(Peak(clip, at(0.1f), at(0.11f)), 0.8f, 0.05f);
    EXPECT_NEAR(Peak(clip, at(0.2f), at(0.21f)), 0.8f * std::exp(-1.0f), 0.05f);
    EXPECT_EQ(Peak(clip, at(0.3f) + 1, clip.samples.size()), 0) << "silent after its end";
}

TEST(SoundSynth, DarkerNoiseChangesSignLessOften) {
    const SoundClip dark = SoundSynth(1).Noise({.cutoffHz = 200, .length = 1}).Build();
    const SoundClip bright = SoundSynth(1).Noise({.cutoffHz = 8000, .length = 1}).Build();
    EXPECT_LT(Crossings(dark, 0, dark.samples.size()) * 4,
              Crossings(bright, 0, bright.samples.size()));
}

TEST(SoundSynth, ASeamlessLoopRunsOnFromItsEndIntoItsStart) {
    const SoundClip loop =
        SoundSynth(2).Noise({.cutoffHz = 300, .length = 2, .gain = 1}).Seamless(0.25f).Build();
    EXPECT_EQ(loop.samples.size(), static_cast<std::size_t>(1.75f * loop.sampleRate));
    // Neighbouring samples of dark noise differ little; the loop point must not differ more.
    float largestStep = 0;
    for (std::size_t i = 1; i < loop.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(loop.samples[i] - loop.samples[i - 1]));
    }
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), largestStep);
}

TEST(SoundSynth, LayersAddUpButNeverBeyondFullScale) {
    const SoundClip clip = SoundSynth(0.1f)
                               .Tone({.wave = platform::Wave::Square, .length = 0.1f, .gain = 0.9f})
                               .Tone({.wave = platform::Wave::Square, .length = 0.1f, .gain = 0.9f})
                               .Build("loud");
    EXPECT_EQ(clip.name, "loud");
    EXPECT_FLOAT_EQ(Peak(clip, 0, clip.samples.size()), 1);
}

}  // namespace
}  // namespace audio_test
