/*
 * Builds a mono clip by layering generated sound in a buffer whose length the constructor sets.
 * Tone and Noise add to what is already there, and whatever runs past the end is cut. Swell and
 * Seamless rework the whole buffer as it stands, so they have to follow the layers they should
 * affect. Sums may go beyond 1 in the meantime, because Build limits the samples, and does so on a
 * copy.
 */
#include "platform/audio/sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace platform {
namespace {
// Short enough to sound instant, long enough not to click.
constexpr float kRise = 0.003f;
constexpr float kFall = 0.004f;

float WaveAt(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * cycle));
        case Wave::Triangle:
            // Starts at 1, falls to -1 at half a cycle and climbs back; a quarter cycle gives 0.
            return static_cast<float>(4 * std::abs(cycle - 0.5) - 1);
        case Wave::Square:
            return cycle < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2 * cycle - 1);
    }
    return 0;
}
}  // namespace

SoundSynth::SoundSynth(float seconds, int sampleRate) {
    clip_.sampleRate = sampleRate;
    clip_.samples.assign(Index(std::max(seconds, 0.0f)), 0.0f);
}

std::size_t SoundSynth::Index(float seconds) const {
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(clip_.sampleRate)));
}

float SoundSynth::Envelope(float t, float length, double fade) const {
    const float rise = std::min(1.0f, t / kRise);
    // Reaches 0 at the layer's end. Rise and fall are multiplied, so a layer shorter than their 7
    // ms together never gets to full level.
    const float fall = std::clamp((length - t) / kFall, 0.0f, 1.0f);
    return rise * fall * static_cast<float>(fade);
}

double SoundSynth::FadePerSample(float decay) const {
    // The decay is per second: a second's worth of these factors multiplies to exp(-decay), so a
    // decay of 3 leaves about 5%.
    return std::exp(-double{decay} / clip_.sampleRate);
}

SoundSynth& SoundSynth::Tone(const ToneLayer& tone) {
    const std::size_t first = Index(tone.start);
    const std::size_t end = std::min(clip_.samples.size(), first + Index(tone.length));
    const double rate = clip_.sampleRate;
    // The slide is even in pitch (exponential in frequency), as an ear hears it. Pitch and fade
    // change by a constant factor each sample, which spares two exponentials a sample.
    const double slide = std::exp(std::log(double{tone.toHz} / tone.fromHz) / (tone.length * rate));
    const double fadeStep = FadePerSample(tone.decay);
    // Multiplied by the slide each sample: from 200 to 800 Hz it passes 400 halfway through. Both
    // frequencies must be above zero for the logarithm.
    double hz = tone.fromHz;
    double fade = 1;
    double phase = 0;
    for (std::size_t i = first; i < end; ++i) {
        const float t = static_cast<float>((i - first) / rate);
        clip_.samples[i] += tone.gain * Envelope(t, tone.length, fade) * WaveAt(tone.wave, phase);
        // Phase is summed step by step, so the wave stays continuous while the frequency changes.
        phase += hz / rate;
        hz *= slide;
        fade *= fadeStep;
    }
    return *this;
}

SoundSynth& SoundSynth::Noise(const NoiseLayer& noise) {
    const std::size_t first = Index(noise.start);
    const std::size_t end = std::min(clip_.samples.size(), first + Index(noise.length));
    const double rate = clip_.sampleRate;
    // Seeded from the layer, so building the same sound again repeats the same noise.
    std::minstd_rand random(noise.seed);
    std::uniform_real_distribution<float> white(-1, 1);
    // A one-pole low-pass; its smoothing factor follows from the cutoff.
    const float smoothing =
        1 - static_cast<float>(std::exp(-2 * std::numbers::pi * noise.cutoffHz / rate));
    const double fadeStep = FadePerSample(noise.decay);
    double fade = 1;
    float filtered = 0;
    for (std::size_t i = first; i < end; ++i) {
        // Moves part of the way towards each new random value. A low cutoff makes the steps small,
        // which dulls the noise and also quiets it.
        filtered += smoothing * (white(random) - filtered);
        const float t = static_cast<float>((i - first) / rate);
        clip_.samples[i] += noise.gain * Envelope(t, noise.length, fade) * filtered;
        fade *= fadeStep;
    }
    return *this;
}

SoundSynth& SoundSynth::Swell(float hz, float depth) {
    const double rate = clip_.sampleRate;
    for (std::size_t i = 0; i < clip_.samples.size(); ++i) {
        // Goes from 0 to 1 and back `hz` times a second; a depth of 0.4 swings the gain between 1
        // and 0.6.
        const double wave = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * hz * (i / rate));
        clip_.samples[i] *= static_cast<float>(1 - depth * wave);
    }
    return *this;
}

SoundSynth& SoundSynth::Seamless(float crossfade) {
    std::vector<float>& s = clip_.samples;
    // Capped at half the clip so that the blended head and tail cannot overlap.
    const std::size_t fade = std::min(Index(crossfade), s.size() / 2);
    const std::size_t kept = s.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float in = static_cast<float>(i) / static_cast<float>(fade);
        // Fades the tail out under the head. The first sample becomes s[kept], the one that
        // followed the last sample kept, so the jump back to the start continues the wave. Ten
        // seconds with a one-second crossfade leave nine.
        s[i] = s[i] * in + s[kept + i] * (1 - in);
    }
    s.resize(kept);
    return *this;
}

SoundClip SoundSynth::Build(std::string name) const {
    SoundClip clip = clip_;
    clip.name = std::move(name);
    for (float& sample : clip.samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return clip;
}

}  // namespace platform
