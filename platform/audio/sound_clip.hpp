#pragma once
// One sound of the game as the mixer plays it: a name and mono samples from -1 to 1 at a known
// rate. The game makes its own sounds (SoundSynth), so a clip is plain data.

#include <string>
#include <vector>

namespace platform {

inline constexpr int kSoundSampleRate = 48000;

struct SoundClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = kSoundSampleRate;

    float Duration() const {
        return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    }
};

}  // namespace platform
