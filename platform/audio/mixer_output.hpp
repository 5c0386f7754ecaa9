#pragma once
// The sound device, mixed by SDL_mixer: sixteen voices for effects (the oldest gives way when all
// are busy) and four kept for loops, so an ambience is never cut off by a burst of kicks. Pitch
// is played by resampling the clip with SDL's audio stream.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_output.hpp"
#include "platform/audio/mixer_library.hpp"

namespace platform {

class MixerOutput : public AudioOutput {
  public:
    // The default device (SDL_AUDIODRIVER chooses the driver); none, with the reason, when the
    // machine has no sound.
    static std::unique_ptr<MixerOutput> Open(std::string& whyNot);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int Play(const SoundClip& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void SetMasterVolume(float volume) override;

  private:
    static constexpr int kLoopVoices = 4;
    static constexpr int kVoices = kLoopVoices + 16;
    static constexpr int kEffectGroup = 1;

    // One mixer channel and the samples it plays, which the mixer reads without copying.
    struct Voice {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    explicit MixerOutput(const MixerLibrary& mix) : mix_(mix) {}
    int FreeVoice(bool loop) const;
    bool Convert(const SoundClip& clip, float pitch, std::vector<std::int16_t>& out) const;

    const MixerLibrary& mix_;
    std::array<Voice, kVoices> voices_;
    int deviceRate_ = 0;
};

}  // namespace platform
