#pragma once
// Makes the game's sounds from tones and noise, so that every effect and ambience is our own and
// costs no file: a recipe lays tones (with a pitch slide) and filtered noise bursts on a timeline,
// each fading out at its own rate, and builds the clip.
//
//     SoundSynth(0.2f).Tone({.fromHz = 150, .toHz = 50, .length = 0.15f, .decay = 25}).Build();

#include <string>

#include "platform/audio/sound_clip.hpp"

namespace platform {

enum class Wave { Sine, Triangle, Square, Saw };

// One tone: starts at `start` seconds, lasts `length`, slides from `fromHz` to `toHz`, starts at
// `gain` and fades by e every 1/`decay` seconds (0 holds it).
struct ToneLayer {
    Wave wave = Wave::Sine;
    float fromHz = 440;
    float toHz = 440;
    float start = 0;
    float length = 0.1f;
    float gain = 0.5f;
    float decay = 0;
};

// White noise through a low-pass at `cutoffHz`: a thud is low, a hiss high.
struct NoiseLayer {
    float cutoffHz = 2000;
    float start = 0;
    float length = 0.1f;
    float gain = 0.5f;
    float decay = 0;
    unsigned seed = 1;
};

class SoundSynth {
  public:
    explicit SoundSynth(float seconds, int sampleRate = kSoundSampleRate);

    SoundSynth& Tone(const ToneLayer& tone);
    SoundSynth& Noise(const NoiseLayer& noise);
    // A slow swell of everything laid so far: the gain moves between 1 - `depth` and 1.
    SoundSynth& Swell(float hz, float depth);
    // Blends the last `crossfade` seconds into the start, so the clip loops without a click (and
    // becomes that much shorter).
    SoundSynth& Seamless(float crossfade);
    // Samples beyond -1..1 are clipped.
    SoundClip Build(std::string name = {}) const;

  private:
    // The layer's gain at `t` seconds into it: a short rise, the fade so far, a short fall at its
    // end.
    float Envelope(float t, float length, double fade) const;
    // What a fade of `decay` (e-folds a second) keeps of the sound from one sample to the next.
    double FadePerSample(float decay) const;
    std::size_t Index(float seconds) const;

    SoundClip clip_;
};

}  // namespace platform
