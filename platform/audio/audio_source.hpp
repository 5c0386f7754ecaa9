#pragma once
// A sound that belongs to a scene object: a court's ambience loop, a praise message's chime, an
// effect a component plays. A loop plays while the source is on and stops when it is switched
// off or destroyed, so leaving a scene silences its ambience.

#include <string>

#include "platform/audio/audio_output.hpp"
#include "platform/component.hpp"

namespace platform {

class AudioSource : public Component {
  public:
    std::string clip;  // the audio system's name of the sound
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    // Play each time the source is switched on (its first time included).
    bool playOnEnable = false;

    // A one-shot sound plays from its start, over any still sounding; a loop starts if it is
    // not playing yet.
    void Play();
    void Stop();
    // Another sound, through this source, at this source's pitch.
    void PlayOneShot(const std::string& otherClip, float volumeScale = 1);
    // Whether this source's loop is playing.
    bool isPlaying() const { return voice_ != AudioOutput::kNoVoice; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    int voice_ = AudioOutput::kNoVoice;
};

}  // namespace platform
