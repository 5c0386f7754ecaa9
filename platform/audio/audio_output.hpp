#pragma once
// Where the audio system's sounds go: the sound device through SDL_mixer in the game, a recorder
// in tests. A voice is one sound playing; looping voices play until stopped.

#include "platform/audio/sound_clip.hpp"

namespace platform {

class AudioOutput {
  public:
    static constexpr int kNoVoice = -1;

    virtual ~AudioOutput() = default;

    // Starts the clip at `volume` (0..1) and `pitch` (1 as made, 2 an octave up and twice as
    // fast); the output keeps what it needs of the clip. Returns the voice, or kNoVoice when none
    // is free.
    virtual int Play(const SoundClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    // 0..1 over every voice; 0 is silence.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace platform
